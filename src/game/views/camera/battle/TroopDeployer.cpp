/*
 * Turns finger input into troops of the selected type. A press starts a hold timer; if it runs out
 * before a drag or a release, the first troop is placed and a repeating timer streams more. A
 * release ends the stream, or else goes to AbstractDeployer as an ordinary tap. Successive troops
 * step through OFFSETS, and the sequence starts over once the presses are far enough apart.
 */
#include "game/views/camera/battle/TroopDeployer.h"

#include "game/battle/BattleController.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/Units.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/camera/input/IUserInputObserver.h"
#include "game/views/camera/input/UserInputManager.h"

namespace kelvos {

bool TroopDeployer::EnterPlacementMode(TroopTypeVO* troopType) {
    if (currentTroopType) {
        // Stops the timers of the previous type, which would otherwise go on to deploy the new
        // one.
        ExitMode();
    }
    currentTroopType = troopType;
    BeginMode();
    return true;
}

void TroopDeployer::ExitMode() {
    KillSpawnTimers();
    currentTroopType = nullptr;
    AbstractDeployer::ExitMode();
}

void TroopDeployer::KillSpawnTimers() {
    Service::ViewTimerManager->EnsureTimerKilled(autoSpawnTimerID);
    Service::ViewTimerManager->EnsureTimerKilled(pressHoldTimerID);
}

void TroopDeployer::OnFingerPressed() {
    ViewTimerManager& timers = *Service::ViewTimerManager;
    timers.EnsureTimerKilled(pressHoldTimerID);
    // Tested before the timer is restarted: if it is still running, the last press was less than
    // 0.5 seconds ago and the offsets carry on, so a quick second tap lands at {-1, 0} instead of
    // {0, 0}.
    if (multiTapTimerID == TimerId::INVALID) {
        currentOffsetIndex = 0;
    }
    timers.EnsureTimerKilled(multiTapTimerID);
    multiTapTimerID =
        timers.CreateViewTimer(MULTI_TAP_DELAY_SEC, false, Bind(this, [this] { multiTapTimerID = TimerId::INVALID; }));
    pressHoldTimerID =
        timers.CreateViewTimer(AUTO_SPAWN_DELAY_SEC, false, Bind(this, &TroopDeployer::OnPressHoldTimer));
}

EatResponse TroopDeployer::OnFingerDragged(Vec3 groundPosition) {
    // A drag cancels a hold that is still pending, but not a stream that has begun.
    if (dragged) {
        Service::ViewTimerManager->EnsureTimerKilled(pressHoldTimerID);
    }
    if (!currentTroopType || autoSpawnTimerID == TimerId::INVALID) {
        return EatResponse::NotEaten;
    }
    // The stream follows the finger, and the map stays still.
    currentWorldPosition = groundPosition;
    return EatResponse::Eaten;
}

void TroopDeployer::OnFingerReleased() {
    // Has to be read before the timers are killed. A release that ends a stream must not place one
    // more troop as a tap.
    const bool wasStreaming = autoSpawnTimerID != TimerId::INVALID;
    KillSpawnTimers();
    if (!wasStreaming) {
        AbstractDeployer::OnFingerReleased();
    }
}

void TroopDeployer::OnPressHoldTimer() {
    KillSpawnTimers();
    // The first troop comes at once; the repeating timer would bring it only after a full
    // interval.
    Deploy();
    // Deploying may have ended the mode, or released the finger.
    if (!currentTroopType || !IsNotDraggedAndReleasingOwnPress()) {
        return;
    }
    // A scale of 2 gives 0.4 seconds between troops.
    const float interval = TROOP_SPAWN_RATE_SEC * static_cast<float>(currentTroopType->AutoSpawnRateScale());
    autoSpawnTimerID = Service::ViewTimerManager->CreateViewTimer(interval, true, Bind(this, &TroopDeployer::Deploy));
    Service::UserInputManager->ReleaseSubordinates(this, UserInputLayer::World, FINGER_ID);
}

void TroopDeployer::Deploy() {
    BattleController& battle = *Service::CombatController;
    TroopTypeVO* type = currentTroopType;
    if (!type || !IsBattleAcceptingUnits() || !CheckAnyLeft(battle.GetPlayerDeployableTroopCount(type->Uid()))) {
        return;
    }
    // A spreading scale of 2 turns {-1, 0} into {-2, 0}.
    const IntPosition offset = OFFSETS[currentOffsetIndex] * static_cast<int32_t>(type->AutoSpawnSpreadingScale());
    const IntPosition position = Units::NormalizeDeployPosition(DeployPosition() + offset);
    // Moves on even if the spawn below fails, and wraps from the fifth offset to the first.
    currentOffsetIndex = (currentOffsetIndex + 1) % OFFSETS.size();

    const TeamType team = PlayerTeam();
    const TroopSpawnMode mode =
        team == TeamType::Defender ? TroopSpawnMode::LeashedToBuilding : TroopSpawnMode::Unleashed;
    // When no troop results, nothing is recorded and no event is sent. Otherwise the battle
    // records it first, so observers of the event find it already counted.
    if (SmartEntity* troop = Service::TroopController->SpawnTroop(type, team, position, mode, true)) {
        PlaySpawnEffect(troop);
        battle.OnTroopDeployed(type->Uid(), team, position);
        Service::EventManager->SendEvent(EventId::TroopDeployed, troop);
    }
}

}  // namespace kelvos
