#include "game/squads/screens/AbstractLeaderboardScreen.h"

#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/AbstractLeaderboardRowView.h"
#include "game/squads/screens/LeaderboardRows.h"
#include "game/squads/screens/SquadInfoView.h"
#include "game/ui/framework/controls/BackButtonHelper.h"
#include "runtime/widgets/lists/ScrollView.h"

namespace kelvos {

AbstractLeaderboardScreen::AbstractLeaderboardScreen() : ClosableScreen("gui_leaderboards") {}

void AbstractLeaderboardScreen::OnCreated() {
    ClosableScreen::OnCreated();
    InitTabInfo();
}

void AbstractLeaderboardScreen::OnViewFrameTime(float) {
    NotBuilt();
}

void AbstractLeaderboardScreen::OnRowSelected(AbstractLeaderboardRowView*) {
    NotBuilt();
}

void AbstractLeaderboardScreen::OnVisitClicked(UXButton*) {
    NotBuilt();
}

void AbstractLeaderboardScreen::ViewSquadInfoClicked(UXButton*) {
    NotBuilt();
}

void AbstractLeaderboardScreen::OnDestroyElement() {
    ClosableScreen::OnDestroyElement();
}

void AbstractLeaderboardScreen::OnScreenLoaded() {
    NotBuilt();
}

void AbstractLeaderboardScreen::Close(const Cookie& modalResult) {
    curTab = SocialTabs::Empty;
    ClosableScreen::Close(modalResult);
}

}  // namespace kelvos
