#include "game/squads/screens/LeaderboardsScreen.h"

#include "game/squads/records/PlayerLBEntity.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/controls/FactionSelectorDropDown.h"
#include "game/ui/framework/controls/PlanetSelectionDropDown.h"
#include "game/ui/framework/elements/UXButton.h"

namespace kelvos {

LeaderboardsScreen::LeaderboardsScreen(bool useTransition, const std::string&) : useScreenTransitions(useTransition) {}

void LeaderboardsScreen::OnDestroyElement() {
    AbstractLeaderboardScreen::OnDestroyElement();
}

void LeaderboardsScreen::OnScreenLoaded() {
    NotBuilt();
    Close(nullptr);
}

void LeaderboardsScreen::InitButtons() {
    AbstractLeaderboardScreen::InitButtons();
}

void LeaderboardsScreen::InitTabInfo() {
    NotBuilt();
}

void LeaderboardsScreen::InitIndividualGrids(UXGrid*) {
    NotBuilt();
}

void LeaderboardsScreen::OnRowSelected(AbstractLeaderboardRowView* row) {
    AbstractLeaderboardScreen::OnRowSelected(row);
}

FactionToggle LeaderboardsScreen::GetSelectedFaction() const {
    NotBuilt();
    return FactionToggle::All;
}

std::string LeaderboardsScreen::GetSelectedPlanetId() const {
    NotBuilt();
    return {};
}

void LeaderboardsScreen::OnVisitClicked(UXButton* button) {
    AbstractLeaderboardScreen::OnVisitClicked(button);
}

void LeaderboardsScreen::ViewSquadInfoClicked(UXButton* button) {
    AbstractLeaderboardScreen::ViewSquadInfoClicked(button);
}

}  // namespace kelvos
