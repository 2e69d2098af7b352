#include "game/squads/screens/SquadInfoView.h"

#include "game/squads/screens/AbstractLeaderboardScreen.h"
#include "game/squads/screens/SquadJoinActionModule.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"

namespace kelvos {

SquadInfoView::SquadInfoView(AbstractLeaderboardScreen* screen) : screen(screen) {}

void SquadInfoView::OnScreenLoaded() {
    NotBuilt();
}

void SquadInfoView::Destroy() {
    NotBuilt();
}

}  // namespace kelvos
