#pragma once

namespace kelvos {

class SmartEntity;

// What one context button says. The id also names its caption, its default icon and its action;
// an id that ends in "Prestige" asks for the prestige look.
struct ContextButtonPlan {
    std::string id{};
    int credits = 0;
    int materials = 0;
    int contraband = 0;
    int crystals = 0;
    int timeInSeconds = 0;
    int badgeCount = 0;
    std::string spriteName{};
    std::string backgroundName{};
    // The crystal price without the running speed-up sale, shown struck through.
    std::optional<int> crystalsBeforeSale{};
    // Makes the price label a countdown.
    Delegate<int()> timerSeconds{};
};

// The circumstances in which a building is selected.
struct ContextMode {
    bool home = false;
    bool visiting = false;
    bool layoutTool = false;
    bool lifted = false;
};

// Decides which buttons a selected building offers, apart from how they are drawn.
namespace ContextButtonRules {

// In row order, left to right.
std::vector<ContextButtonPlan> ButtonsFor(SmartEntity* building, const ContextMode& mode);

// `contextId` is the id without its prestige suffix.
bool ShouldDisableContextButton(const std::string& contextId, const ContextButtonPlan& plan);

}  // namespace ContextButtonRules

}  // namespace kelvos
