/*
 * Runs a wipe as a small state machine driven by frame time. The three Start methods funnel into
 * StartWipe, which redirects the cameras cast for the transition into textures, builds the
 * material and registers for frames. OnViewFrameTime moves the edge until the time is up, and
 * StopWipe then restores the cameras, frees the render objects and calls back. A snapshot wipe
 * first waits a few frames with its edge at rest, then takes a fresh destination texture and moves
 * on once ContinueWipe has been called. The transition field must not change in between, because
 * the later steps read it again.
 */
#include "game/views/camera/WipeCamera.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/startup/assets/GameShaders.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/WarBoardCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/fx/scenes/HoloController.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr int32_t WIPE_LAYER = 12;
// Above the depth of 2 that UXSceneCamera uses.
constexpr float WIPE_DEPTH = 3.0f;

enum class WipeRole { Main, Interface, Scene, Hologram, Stars, Hyperspace, WarBoard, Credits, Temporary };

// Roles are turned into cameras when a side is prepared, because some cameras come and go between
// wipes.
struct WipeCast {
    std::vector<WipeRole> source;
    std::vector<WipeRole> destination;
};

// A camera has a single TargetTexture, so a role on both sides would be taken from the source when
// the destination is prepared. Interface in the two transitions between base and war board is the
// one such case, and WaitsForSnapshot must name every transition of that kind.
WipeCast CastOf(WipeTransition transition) {
    using enum WipeRole;
    switch (transition) {
        case WipeTransition::FromIntroToBase:
        case WipeTransition::FromLoadingScreenToBase:
            return {{Scene}, {Main, Interface, Hologram}};
        case WipeTransition::FromBaseToBase:
            // The base is on screen before and after, so a throwaway camera fills the other side
            // and StopWipe turns the source cameras back on.
            return {{Main, Interface, Hologram}, {Temporary}};
        case WipeTransition::FromStoryToLoadingScreen:
            return {{Main, Interface, Hologram, Stars}, {Scene}};
        case WipeTransition::FromGalaxyToHyperspace:
            return {{Main, Interface, Stars}, {Hyperspace}};
        case WipeTransition::FromHyperspaceToBase:
            return {{Scene, Hyperspace}, {Main}};
        case WipeTransition::FromBaseToGalaxy:
            return {{Scene, Hologram}, {Main, Interface, Stars}};
        case WipeTransition::FromGalaxyToBase:
            return {{Scene}, {Main, Interface}};
        case WipeTransition::FromGalaxyToLoadingScreen:
            return {{Main, Interface, Stars}, {Scene}};
        case WipeTransition::FromLoadingScreenToWarboard:
            return {{Scene}, {WarBoard, Interface}};
        case WipeTransition::FromWarboardToLoadingScreen:
            return {{WarBoard, Interface}, {Scene}};
        case WipeTransition::FromBaseToWarboard:
            return {{Main, Interface}, {WarBoard, Interface}};
        case WipeTransition::FromWarboardToBase:
            return {{WarBoard, Interface}, {Main, Interface}};
        case WipeTransition::FromSettingsToCredits:
            return {{Main, Interface, Hologram}, {Credits}};
    }
    return {};
}

// These two use the interface camera on both sides, so their destination begins only after the snapshot.
bool WaitsForSnapshot(WipeTransition transition) {
    return transition == WipeTransition::FromBaseToWarboard || transition == WipeTransition::FromWarboardToBase;
}

engine::Camera* MakeTemporaryCamera() {
    auto* object = New<engine::SceneObject>("Temp Wipe Camera");
    object->SetPosition({0.0f, 50.0f, 0.0f});
    object->SetEulerAngles({0.0f, 50.0f, 0.0f});
    return object->AddComponent<engine::Camera>();
}

// Null for a camera that is not there at present.
engine::Camera* CameraInRole(WipeRole role) {
    const CameraManager& cameras = *Service::CameraManager;
    switch (role) {
        case WipeRole::Main:
            return cameras.MainCamera()->Camera();
        case WipeRole::Interface:
            return cameras.UXCamera()->Camera();
        case WipeRole::Scene:
            return cameras.UXSceneCamera()->Camera();
        case WipeRole::Hologram:
            return Service::HoloController ? Service::HoloController->GetActiveCamera() : nullptr;
        case WipeRole::Stars:
            return cameras.StarsCamera;
        case WipeRole::Hyperspace:
            return cameras.HyperspaceCamera;
        case WipeRole::WarBoard:
            return cameras.WarBoardCamera()->Camera();
        case WipeRole::Credits:
            return cameras.CreditsCamera;
        case WipeRole::Temporary:
            // This role creates an object at each lookup, so the list that holds it must be
            // restored with destroy set.
            return MakeTemporaryCamera();
    }
    return nullptr;
}

std::vector<Ref<engine::Camera>> CamerasInRoles(const std::vector<WipeRole>& roles) {
    std::vector<Ref<engine::Camera>> cameras;
    // A missing camera stays in the list as an empty reference. The list is therefore empty only
    // when no roles were looked up, which StopWipe relies on.
    std::ranges::transform(roles, std::back_inserter(cameras), CameraInRole);
    return cameras;
}

}  // namespace

WipeCamera::WipeCamera(Vec3 position) : QuadCamera("Wipe", position, WIPE_LAYER, WIPE_DEPTH) {}

void WipeCamera::StartLinearWipe(WipeTransition newTransition, float angle, WipeCompleteDelegate callback,
                                 const Cookie& cookie) {
    StartWipe({.shaderName = GameShaders::WIPE_LINEAR, .angle = angle}, newTransition, std::move(callback), cookie);
}

void WipeCamera::StartEllipticalWipe(WipeTransition newTransition, float centerX, float centerY,
                                     WipeCompleteDelegate callback, const Cookie& cookie) {
    const Shape shape{.shaderName = GameShaders::WIPE_ELLIPTICAL, .center = {centerX, centerY}};
    StartWipe(shape, newTransition, std::move(callback), cookie);
}

void WipeCamera::StartEllipticalWipeInward(WipeTransition newTransition, float centerX, float centerY,
                                           WipeCompleteDelegate callback, const Cookie& cookie) {
    const Shape shape{.shaderName = GameShaders::WIPE_ELLIPTICAL, .center = {centerX, centerY}, .inward = true};
    StartWipe(shape, newTransition, std::move(callback), cookie);
}

void WipeCamera::StartWipe(const Shape& shape, WipeTransition newTransition, WipeCompleteDelegate callback,
                           const Cookie& cookie) {
    // The callback of a wipe that is cut short may itself begin one.
    while (IsRendering()) {
        StopWipe();
    }
    // Stored after the loop, because StopWipe takes the old callback and cookie away and clears
    // inverted.
    completeCallback = std::move(callback);
    completeCookie = cookie;
    transition = newTransition;
    inverted = shape.inward;
    Service::UserInputManager->Enable(false);

    // The order is fixed: the material needs the textures, and the quad needs the material.
    SetupCameras();
    SetupMaterial(shape);
    StartRendering(true);
    wipeTime = 0.0f;
    // A step of zero seconds puts the edge at its starting place before the first frame is drawn.
    OnViewFrameTime(0.0f);
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void WipeCamera::SetupCameras() {
    if (transition == WipeTransition::FromLoadingScreenToBase) {
        CameraInRole(WipeRole::Main)->Clear = engine::ClearMode::SolidColor;
    }
    const WipeCast cast = CastOf(transition);
    srcCameras = CamerasInRoles(cast.source);
    srcRenderTexture = PrepareCameras(srcCameras);
    // For a transition that waits, dstCameras stays empty and dstRenderTexture null until
    // OnSnapShotTaken.
    if (!WaitsForSnapshot(transition)) {
        dstCameras = CamerasInRoles(cast.destination);
        dstRenderTexture = PrepareCameras(dstCameras);
    }
}

void WipeCamera::SetupMaterial(const Shape& shape) {
    const float cosine = std::cos(shape.angle);
    const float sine = std::sin(shape.angle);
    // Dividing by this sum makes the two weights add up to 1 in size: 45 degrees gives 0.5 and
    // 0.5, and 0 degrees gives 1 and 0. It cannot be zero, as sine and cosine never vanish
    // together.
    const float sum = std::abs(cosine) + std::abs(sine);
    CreateMaterial(shape.shaderName);
    // An inward wipe swaps the two pictures and also runs _travel backwards, so it still begins
    // with the source and ends with the destination.
    quadMaterial->SetTexture(inverted ? "_to" : "_from", srcRenderTexture);
    quadMaterial->SetTexture(inverted ? "_from" : "_to", dstRenderTexture);
    quadMaterial->SetFloat("_thickness", WIPE_THICKNESS);
    quadMaterial->SetFloat("_cos_sum", cosine / sum);
    quadMaterial->SetFloat("_sin_sum", sine / sum);
    quadMaterial->SetFloat("_xedge", cosine < 0.0f ? 1.0f : 0.0f);
    quadMaterial->SetFloat("_yedge", sine < 0.0f ? 1.0f : 0.0f);
    quadMaterial->SetFloat("_cx", shape.center.x);
    quadMaterial->SetFloat("_cy", shape.center.y);
    quadMaterial->SetFloat("_aspect", engine::Screen::Size().x / engine::Screen::Size().y);
}

void WipeCamera::OnViewFrameTime(float dt) {
    if (takingSnapshot) {
        // Starting from 4, the fourth frame brings this to 0. wipeTime stands still meanwhile, so
        // the edge does not move.
        if (--snapshotFramesToWait <= 0) {
            OnSnapShotTaken();
        }
        return;
    }
    wipeTime += dt;
    const float progress = std::min(wipeTime / WIPE_TIME, 1.0f);
    // The extra term starts the edge one thickness early: progress 0 gives -0.1, 0.5 gives 0.45
    // and 1 gives 1. Inverted, the same steps give 1.1, 0.55 and 0.
    const float travel = progress + (progress - 1.0f) * WIPE_THICKNESS;
    quadMaterial->SetFloat("_travel", inverted ? 1.0f - travel : travel);
    if (wipeTime >= WIPE_TIME) {
        // This must stay the last step, since it destroys quadMaterial and its callback may
        // already have started another wipe.
        StopWipe();
    }
}

void WipeCamera::StopWipe() {
    // DestroyRenderObjects below makes this true, so a repeated call cannot run the callback
    // twice.
    if (!IsRendering()) {
        return;
    }
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    wipeTime = 0.0f;
    continueWipeRequested = false;
    takingSnapshot = false;
    inverted = false;

    const bool staysInBase = transition == WipeTransition::FromBaseToBase;
    // Has to be read before the exchange below empties the list.
    const bool endedBeforeSnapshot = dstCameras.empty();
    // Cut short before it has a destination, a wipe must not leave the screen without any camera.
    RestoreCameras(std::exchange(srcCameras, {}), staysInBase || endedBeforeSnapshot, false);
    // The destination comes second on purpose: the interface camera can be in both lists, and must
    // end up enabled after the source pass has turned it off.
    RestoreCameras(std::exchange(dstCameras, {}), true, staysInBase);
    DestroyRenderObjects();
    // A change of world that was asked for while this wipe ran keeps input off until its own way in has wiped.
    if (!Service::WorldTransitioner || !Service::WorldTransitioner->HoldsInput()) {
        Service::UserInputManager->Enable(true);
    }

    // The callback runs last and is moved out first, so it can start a new wipe without its fields
    // being overwritten here.
    const Cookie cookie = std::exchange(completeCookie, {});
    std::exchange(completeCallback, nullptr)(cookie);
}

void WipeCamera::TakeSnapshotForDelayedWipe(WipeTransition newTransition, float angle, WipeCompleteDelegate callback,
                                            const Cookie&) {
    // This goes first because it may stop a running wipe, which would clear takingSnapshot. Its
    // zero step also needs that flag off to set _travel to -0.1.
    StartLinearWipe(newTransition, angle, std::move(callback));
    snapshotFramesToWait = FRAMES_FOR_SNAPSHOT;
    takingSnapshot = true;
}

void WipeCamera::OnSnapShotTaken() {
    // The source texture keeps the last picture that these drew into it.
    RestoreCameras(srcCameras, true, false);
    ReleaseTexture(dstRenderTexture);
    if (WaitsForSnapshot(transition)) {
        dstCameras = CamerasInRoles(CastOf(transition).destination);
    }
    // Must follow the restore above, which would otherwise clear the new target of a camera that
    // is on both sides.
    dstRenderTexture = PrepareCameras(dstCameras);
    // A snapshot wipe is always linear and so never inverted, which makes "_to" the destination's
    // slot.
    quadMaterial->SetTexture("_to", dstRenderTexture);

    takingSnapshot = false;
    // If ContinueWipe came early, the observer stays registered and the edge moves from the next
    // frame. Otherwise the wipe rests until ContinueWipe registers it again.
    if (!std::exchange(continueWipeRequested, false)) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    // Sent after takingSnapshot is cleared, so a listener may call ContinueWipe at once and have
    // the observer registered.
    Service::EventManager->SendEvent(EventId::WipeCameraSnapshotTaken);
}

void WipeCamera::ContinueWipe() {
    if (takingSnapshot) {
        // Remembered for OnSnapShotTaken, since the frames of the snapshot still have to pass.
        continueWipeRequested = true;
    } else if (IsRendering()) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
}

}  // namespace kelvos
