#include "game/events/newsfeed/CommandCenterTelvaneTab.h"

namespace kelvos {

CommandCenterTelvaneTab::CommandCenterTelvaneTab(TelvaneScreen* screen)
    : AbstractTelvaneTab(screen, TelvaneControllerType::CommandCenter) {}

}  // namespace kelvos
