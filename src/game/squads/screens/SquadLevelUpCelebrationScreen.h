#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

class PerkVO;
class UXButton;
class UXGrid;
class UXLabel;

// Celebrates one new squad level: the level, the activation slots that it adds and the perks that it opens for
// investment.
class SquadLevelUpCelebrationScreen final : public ClosableScreen {
public:
    static constexpr const char* SHOW_ANIM = "Show";
    static constexpr const char* UNLOCKED_SLOT_ID_PREFIX = "UnlockedSlot";

    SquadLevelUpCelebrationScreen(int32_t squadLevel, std::vector<PerkVO*> perksUnlockedForInvest);

    void OnScreenLoaded() override;
    void OnDestroyElement() override;
    bool IsFullScreen() const override { return true; }
    bool WantTransitions() const override { return false; }

    int32_t SquadLevel() const { return squadLevel; }

private:
    void AddSlotCards();
    void AddPerkCards();
    void OnContinueClicked(UXButton* button);

    Ref<UXLabel> titleLabel;
    Ref<UXLabel> squadLevelLabel;
    Ref<UXButton> primaryBtn;
    Ref<UXLabel> primaryBtnLabel;
    Ref<UXLabel> unlockedItemsDescLabel;
    Ref<UXGrid> unlockedItemsGrid;
    int32_t squadLevel;
    std::vector<Ref<PerkVO>> unlockedPerks;
};

}  // namespace kelvos
