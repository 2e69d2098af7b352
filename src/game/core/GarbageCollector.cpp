/*
 * Waits for a frame in which a hitch would not be noticed, counts down a few frames, removes
 * itself and runs the callbacks. Callbacks registered in the meantime join the same run.
 */
#include "game/core/GarbageCollector.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/Service.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/WipeCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {

void GarbageCollector::RegisterCompleteCallback(Delegate<void()> onComplete) {
    if (onComplete && !Contains(onCompleteCallbacks, onComplete)) {
        onCompleteCallbacks.push_back(std::move(onComplete));
    }
}

void GarbageCollector::OnFrame(float) {
    if (waiting) {
        if (!CanSufferHitch()) {
            return;
        }
        // From here on the moment is not judged again. The countdown starts in this same frame: 3
        // becomes 2 now, then 1, then 0, so the callbacks run two frames later.
        waiting = false;
        framesLeft = IsGameReloading() ? FRAMES_WHILE_RELOADING : FRAMES;
    }
    if (--framesLeft > 0) {
        return;
    }
    // Gone before the callbacks, so that one of them can ask for the next collection.
    engine::DestroyImmediate(this);
    for (const Delegate<void()>& callback : std::exchange(onCompleteCallbacks, {})) {
        callback();
    }
}

bool GarbageCollector::IsGameReloading() {
    // CanSufferHitch asks this first, which also keeps it from using either service while it is
    // null.
    return !Service::GameStateMachine || !Service::CameraManager;
}

bool GarbageCollector::CanSufferHitch() {
    if (IsGameReloading() || Service::GameStateMachine->IsIn<ApplicationLoadState>()) {
        return true;
    }
    // Asked before the transition, because a wipe that is being drawn forbids a hitch even while
    // the world is changing.
    if (Service::CameraManager->WipeCamera()->IsRendering()) {
        return false;
    }
    if (Service::WorldTransitioner->IsTransitioning()) {
        return true;
    }
    const MainCamera* camera = Service::CameraManager->MainCamera();
    if (camera->IsStillMoving() || camera->IsStillRotating() || Service::UXController->Intro ||
        Service::UserInputManager->IsPressed()) {
        return false;
    }
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // Outside playback, or with no current battle, nothing more stands in the way.
    return !(Service::GameStateMachine->IsIn<BattlePlaybackState>() && battle && battle->IsReplay);
}

}  // namespace kelvos
