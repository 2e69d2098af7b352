#pragma once

#include "game/core/IEventObserver.h"
#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

class UXButton;
class UXCheckbox;
class UXElement;
class UXLabel;
class UXSprite;
class UXTexture;

// The overview page of the squad screen: what the squad is and how it stands, with the owner's edit button,
// the way out of the squad and the way to the featured squads. It keeps no squad data: each refresh reads the
// current squad.
class SquadScreenOverviewView final : public AbstractSquadScreenViewModule, public virtual IEventObserver {
public:
    explicit SquadScreenOverviewView(SquadSlidingScreen* screen);

    void OnScreenLoaded() override;
    void ShowView() override;
    void HideView() override;
    void RefreshView() override;
    bool IsVisible() const override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    static constexpr std::array<EventId, 2> OBSERVED_EVENTS = {EventId::SquadDetailsUpdated, EventId::SquadLeveledUp};

    void OnTabButtonSelected(UXCheckbox* checkbox, bool selected);
    void SetupButtonBasedOnRole(UXElement* button) const;
    void OnEditClicked(UXButton* button);
    void OnFeaturedSquadsClicked(UXButton* button);
    void ContinueToFeaturedSquads();
    void OnLeaveClicked(UXButton* button);
    void ContinueLeaving();
    void OnLeaveConfirmed(const Cookie& result, const Cookie& cookie);
    void OnLeaveComplete(bool success, const Cookie& cookie);
    void ShowSlideButtonAgain();

    Ref<UXElement> overviewContainer;
    Ref<UXCheckbox> tabButton;
    Ref<UXLabel> statsScoreLabel;
    Ref<UXLabel> statsMembersLabel;
    Ref<UXLabel> statsActiveMembersLabel;
    Ref<UXButton> leaveButton;
    Ref<UXLabel> squadRankLabel;
    Ref<UXLabel> squadHighestRankLabel;
    Ref<UXTexture> factionTexture;
    Ref<UXButton> featureSquadButton;
    Ref<UXLabel> statsMembersTitle;
    Ref<UXLabel> statsActiveMembersTitle;
    Ref<UXLabel> statsScoreTitle;
    Ref<UXLabel> statsTrophiesTitle;
    Ref<UXLabel> statsTypeTitle;
    Ref<UXLabel> statsTrophiesLabel;
    Ref<UXLabel> statsTypeLabel;
    Ref<UXLabel> squadHighestRankTitleLabel;
    Ref<UXLabel> squadLevelLabel;
    Ref<UXLabel> squadTitleLabel;
    Ref<UXLabel> squadDescLabel;
    Ref<UXSprite> squadIcon;
    Ref<UXLabel> squadRankTitleLabel;
    Ref<UXButton> editButton;
    bool observing = false;
};

}  // namespace kelvos
