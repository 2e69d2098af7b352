#include "game/squadwar/screens/SquadScreenWarButtonView.h"

namespace kelvos {

SquadScreenWarButtonView::SquadScreenWarButtonView(SquadSlidingScreen* screen)
    : AbstractSquadScreenViewModule(screen) {}

void SquadScreenWarButtonView::RefreshView() {
    NotBuilt();
}

}  // namespace kelvos
