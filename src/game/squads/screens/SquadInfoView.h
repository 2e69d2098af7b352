#pragma once

namespace kelvos {

class AbstractLeaderboardScreen;
class Squad;
class SquadJoinActionModule;
class SquadMember;
class UXButton;
class UXElement;
class UXGrid;
class UXLabel;
class UXSprite;

// The overlay of a social list screen that shows one squad: its rank, score, description and members, whom the
// player can visit, and the button to join or apply.
class SquadInfoView final : public Object {
public:
    explicit SquadInfoView(AbstractLeaderboardScreen* screen);

    void OnScreenLoaded();
    void ToggleInfoVisibility(bool visible);
    void DisplaySquadInfo(Squad* squad, bool isJoinButtonVisible, const std::string& alertText);
    void AddSquadMember(SquadMember* member);
    void OnJoinClicked(UXButton* button);
    void Destroy();
    UXElement* Container() const { return squadInfoOverlay; }
    UXGrid* MemberGrid() const { return squadMemberGrid; }
    UXButton* RequestButton() const { return requestBtn; }

private:
    Weak<AbstractLeaderboardScreen> screen;
    Ref<SquadJoinActionModule> joinModule;
    Ref<UXElement> squadInfoOverlay;
    Ref<UXGrid> squadMemberGrid;
    Ref<UXButton> requestBtn;
    Ref<UXLabel> requestBtnLabel;
    Ref<UXLabel> squadNameLabel;
    Ref<UXLabel> squadRankLabel;
    Ref<UXLabel> squadScoreLabel;
    Ref<UXLabel> squadDescLabel;
    Ref<UXLabel> squadToJoinLabel;
    Ref<UXSprite> squadSymbolSprite;
    Ref<UXLabel> squadDetailsAlertLabel;
};

}  // namespace kelvos
