#include "game/squadwar/screens/SquadScreenWarLogView.h"

namespace kelvos {

SquadScreenWarLogView::SquadScreenWarLogView(SquadSlidingScreen* screen) : AbstractSquadScreenViewModule(screen) {}

int32_t SquadScreenWarLogView::RefreshBadge() {
    NotBuilt();
    return 0;
}

}  // namespace kelvos
