/*
 * Turns the turret heads to random directions at random intervals while no battle or base editing
 * is on. World load starts this with one view timer per head; each expiry picks a new target and
 * arms the next timer. In playback with a record, the swings from before the battle are worked
 * through at once instead. Both ways share the lists of timers and heads, so each begins with
 * Stop, which empties them.
 */
#include "game/board/EntityIdleController.h"

#include "game/battle/record/BattlePlaybackController.h"
#include "game/battle/record/BattleRecord.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/components/TrackingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/math/MathUtils.h"
#include "game/core/math/Rand.h"
#include "game/core/time/TimerManager.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"

namespace kelvos {

namespace {

std::vector<TrackingComponent*> FindTurretHeads() {
    std::vector<TrackingComponent*> heads;
    for (const TrackingNode* node : *Service::EntityController->GetNodeList<TrackingNode>()) {
        // TrackingNode asks only for components, which a building of another type may carry as
        // well.
        if (node->BuildingComp->BuildingType->Type() == BuildingType::Turret) {
            heads.push_back(node->TrackingComp);
        }
    }
    return heads;
}

}  // namespace

EntityIdleController::EntityIdleController() {
    Service::EntityIdleController = this;
    Service::EventManager->RegisterObserver(this, {EventId::GameStateChanged, EventId::WorldLoadComplete});
}

void EntityIdleController::Start() {
    Stop(false);
    for (TrackingComponent* tracking : FindTurretHeads()) {
        tracking->MaxVelocity = TrackingComponent::IDLE_VELOCITY;
        trackComps.emplace_back(tracking);
        CreateRandomDelay(tracking, TimerId::INVALID);
    }
}

void EntityIdleController::Stop(bool reset) {
    for (const uint32_t id : std::exchange(idleTimers, {})) {
        Service::ViewTimerManager->KillViewTimer(id);
    }
    // The exchange empties the list first, so a head that was stopped without reset is not turned
    // back by a later Stop(true).
    for (TrackingComponent* tracking : std::exchange(trackComps, {})) {
        tracking->MaxVelocity = TrackingComponent::DEFAULT_VELOCITY;
        if (reset) {
            tracking->Mode = TrackingMode::Angle;
            tracking->TargetYaw = PI;
            tracking->TargetPitch = 0.0f;
        }
    }
}

// The first wait lies between 0 and 15 seconds, later ones between 10 and 25: a draw of 18 gives 8
// at first and 18 afterwards.
float EntityIdleController::GetRandomDelayTime(bool firstTime) {
    const float delay = Service::Rand->ViewRangeFloat(MIN_ANIMATION_DELAY, MAX_ANIMATION_DELAY);
    return firstTime ? delay - MIN_ANIMATION_DELAY : delay;
}

void EntityIdleController::UpdateWithRandomAngle(TrackingComponent* tracking) {
    tracking->Mode = TrackingMode::Angle;
    tracking->TargetYaw = Service::Rand->ViewRangeFloat(0.0f, MathUtils::TWO_PI);
    if (tracking->TrackPitch) {
        tracking->TargetPitch = Service::Rand->ViewRangeFloat(0.0f, TrackingComponent::MAX_PITCH_ANGLE);
    }
}

void EntityIdleController::CreateRandomDelay(TrackingComponent* tracking, uint32_t expiredTimerId) {
    // Dropping the expired id keeps the list at one timer per head. INVALID means that there was
    // no earlier timer, which selects the shorter first wait.
    RemoveFirst(idleTimers, expiredTimerId);
    const float delay = GetRandomDelayTime(expiredTimerId == TimerId::INVALID);
    idleTimers.push_back(Service::ViewTimerManager->CreateViewTimer(
        delay, false, Bind(this, &EntityIdleController::OnTurretTimer), tracking));
}

void EntityIdleController::OnTurretTimer(uint32_t id, const Cookie& cookie) {
    TrackingComponent* tracking = cookie.As<TrackingComponent>();
    UpdateWithRandomAngle(tracking);
    CreateRandomDelay(tracking, id);
}

void EntityIdleController::FastForwardTrackingAfterWorldLoad(float fastForwardTime) {
    // The time comes from a record, which may be anybody's. Only the last swing shows anyway.
    constexpr float MAX_FAST_FORWARD_SECONDS = 3600.0f;
    // Later delays last at least 10 seconds, so the cap limits FastForwardTracking to about 360
    // swings per head.
    fastForwardTime = std::min(fastForwardTime, MAX_FAST_FORWARD_SECONDS);

    Stop(false);
    for (TrackingComponent* tracking : FindTurretHeads()) {
        const float firstDelay = GetRandomDelayTime(true);
        // A head whose first swing was not yet due keeps its direction.
        if (fastForwardTime > firstDelay) {
            tracking->IdleFastForwardTimeRemaining = fastForwardTime - firstDelay;
            trackComps.emplace_back(tracking);
        }
    }
    // Until this timer fires, Stop can still call the swings off, as it kills the timer and drops
    // the heads.
    if (!trackComps.empty()) {
        idleTimers.push_back(Service::ViewTimerManager->CreateViewTimer(
            0.0f, false, Bind(this, &EntityIdleController::FastForwardTracking)));
    }
}

void EntityIdleController::FastForwardTracking() {
    for (TrackingComponent* tracking : std::exchange(trackComps, {})) {
        // With 36 seconds left, delays of 20 and 18 leave 16 and then -2: two swings, of which the
        // second stays. Listed heads start with time left, so at least one target is drawn.
        while (tracking->IdleFastForwardTimeRemaining >= 0.0f) {
            UpdateWithRandomAngle(tracking);
            tracking->IdleFastForwardTimeRemaining -= GetRandomDelayTime(false);
        }
        tracking->IdleFastForwardTimeRemaining = 0.0f;
        // Setting Yaw itself puts the head at its last target without a visible turn.
        tracking->Yaw = tracking->TargetYaw;
        tracking->Mode = TrackingMode::Disabled;
    }
}

EatResponse EntityIdleController::OnEvent(EventId id, const Cookie& cookie) {
    const GameStateMachine* game = Service::GameStateMachine;
    // Only two events are registered, so the branches below handle GameStateChanged, whose cookie
    // is compared with the state just left.
    if (id == EventId::WorldLoadComplete) {
        const BattleRecord* record =
            game->IsIn<BattlePlaybackState>() ? Service::BattlePlaybackController->CurrentBattleRecord.Get() : nullptr;
        if (record) {
            FastForwardTrackingAfterWorldLoad(record->ViewTimePassedPreBattle);
        } else {
            Start();
        }
    } else if (game->IsIn<BattleStartState>() || game->IsIn<BattlePlayState>()) {
        Stop(false);
    } else if (game->IsIn<EditBaseState>()) {
        Stop(true);
    } else if (game->IsIn<HomeState>() &&
               (cookie == TypeId::Of<EditBaseState>() || cookie == TypeId::Of<BaseLayoutToolState>())) {
        // A saved layout leads home from the layout tool itself, which editing stopped the turrets for.
        Start();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
