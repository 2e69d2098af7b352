#include "game/squadwar/SquadWarScreens.h"

#include "game/startup/assets/AssetHandle.h"

namespace kelvos {

SquadWarBattleEndScreen::SquadWarBattleEndScreen(bool) {
    NotBuilt();
}

}  // namespace kelvos
