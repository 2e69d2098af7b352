/*
 * Moves the game from the battle's start state to play; in other states it does nothing, so it can
 * be called before each deployment.
 */
#include "game/combat/troops/AbstractDeployableController.h"

#include "game/core/Service.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"

namespace kelvos {

void AbstractDeployableController::EnsureBattlePlayState() {
    if (Service::GameStateMachine->IsIn<BattleStartState>()) {
        Service::GameStateMachine->SetState(New<BattlePlayState>());
    }
}

}  // namespace kelvos
