/*
 * Moves between the home base and the war board with a single wipe over a snapshot of the old
 * view. StartTransition blocks input and asks for the snapshot; the snapshot event triggers the
 * state change, and the board's own report lets the wipe go on. When the wipe ends,
 * OnTransitionInComplete gives input back and finishes the transition. The two subclasses choose
 * the wipe and the report to wait for, and the one towards the board also swaps cameras.
 */
#include "game/startup/world/Transitions.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/WarBoardCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/fx/audio/AudioManager.h"

namespace kelvos {

// The same wipe fills both the out and the in slot, since just one is played. The two false values
// switch off skipping and zooming out.
WarboardSnapshotTransition::WarboardSnapshotTransition(IState* state, IMapDataLoader* loader,
                                                       TransitionCompleteDelegate onComplete, WipeTransition wipe,
                                                       EventId boardReport)
    : AbstractTransition(state, loader, std::move(onComplete), false, false, wipe, wipe), boardReport(boardReport) {}

void WarboardSnapshotTransition::StartTransition() {
    Service::UserInputInhibitor->DenyAll();
    wipeDirection = WipeCamera::BOTTOM_TO_TOP;
    BeginTransitioning();
    // Its one wipe leads out and, once the other world is drawn, on in.
    BeginWipingIn();
    // Registered before the snapshot is requested, so that its event cannot be missed.
    Service::EventManager->RegisterObserver(this, {EventId::WipeCameraSnapshotTaken, boardReport});
    Service::CameraManager->WipeCamera()->TakeSnapshotForDelayedWipe(
        startWipeTransition, wipeDirection, Bind(this, &WarboardSnapshotTransition::OnTransitionInComplete));
}

// Handles each of the two events once, dropping the registration as it arrives. The state changes
// only after the snapshot is taken, because the picture has to show the world being left.
EatResponse WarboardSnapshotTransition::OnEvent(EventId id, const Cookie&) {
    Service::EventManager->UnregisterObserver(this, id);
    if (id == boardReport) {
        Service::CameraManager->WipeCamera()->ContinueWipe();
    } else if (transitionToState) {
        Service::GameStateMachine->SetState(transitionToState);
    }
    return EatResponse::NotEaten;
}

void WarboardSnapshotTransition::OnTransitionInComplete() {
    Service::UserInputInhibitor->AllowAll();
    AbstractTransition::OnTransitionInComplete();
}

BaseToWarboardTransition::BaseToWarboardTransition(IState* state, IMapDataLoader* loader,
                                                   TransitionCompleteDelegate onComplete)
    : WarboardSnapshotTransition(state, loader, std::move(onComplete), WipeTransition::FromBaseToWarboard,
                                 EventId::WarBoardLoadComplete) {}

EatResponse BaseToWarboardTransition::OnEvent(EventId id, const Cookie& cookie) {
    // The base call resumes the wipe first, so the sound starts with the board coming into view.
    WarboardSnapshotTransition::OnEvent(id, cookie);
    if (id == EventId::WarBoardLoadComplete) {
        Service::AudioManager->PlayAudio("sfx_ui_squadwar_warboard_open");
    }
    return EatResponse::NotEaten;
}

// The cameras and the input target are switched before the base call, which allows input again;
// the player's first touch therefore reaches the war board's camera.
void BaseToWarboardTransition::OnTransitionInComplete() {
    constexpr float WAR_BOARD_GROUND = -10000.0f;
    WarBoardCamera* camera = Service::CameraManager->WarBoardCamera();
    camera->Enable();
    camera->GroundOffset = WAR_BOARD_GROUND;
    Service::CameraManager->MainCamera()->Disable();
    Service::UserInputManager->SetActiveWorldCamera(camera);
    WarboardSnapshotTransition::OnTransitionInComplete();
}

// Waits for the board to be gone, not loaded, before the wipe continues.
WarboardToBaseTransition::WarboardToBaseTransition(IState* state, IMapDataLoader* loader,
                                                   TransitionCompleteDelegate onComplete)
    : WarboardSnapshotTransition(state, loader, std::move(onComplete), WipeTransition::FromWarboardToBase,
                                 EventId::WarBoardDestroyed) {}

}  // namespace kelvos
