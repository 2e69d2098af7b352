#pragma once

namespace kelvos {

class ScreenBase;
class Squad;
class UXButton;

// The one join action behind every join, apply and accept button: joins at once, applies through the join
// request screen, or leaves the current squad first, and reports the outcome.
class SquadJoinActionModule final : public Object {
public:
    SquadJoinActionModule(Squad* squad, ScreenBase* screen, UXButton* button);

    void SetSquad(Squad* squad);
    // The source names the place of the join for analytics.
    void JoinSquad(const std::string& biSource);
    void OnSquadJoined();
    void ShowInfoText(const std::string& text);

private:
    Ref<kelvos::Squad> squad;
    Weak<ScreenBase> screen;
    Ref<UXButton> button;
    std::string biSource;
};

}  // namespace kelvos
