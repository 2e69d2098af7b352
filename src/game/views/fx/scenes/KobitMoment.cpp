/*
 * Shows a worker in his own camera rig and takes him away again. The constructor loads the rig and
 * the model, and whichever arrives last sets off Assemble(), which joins them and starts the first
 * animation. HideKobitMoment() plays an exit and leaves the removal to a timer, while
 * DestroyKobitMoment() removes everything at once and reports that the animation is complete.
 * During the tutorial, input is denied from the start of the exit until the removal.
 */
#include "game/views/fx/scenes/KobitMoment.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/assets/AssetManager.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr const char* KOBIT_RIG_ASSET = "gui_3d_asset_camera_rig";
constexpr const char* KOBIT_MODEL_ASSET = "workerkobitui_neu-ani";
constexpr Vec3 KOBIT_RIG_OFFSET{2000.0f, 1000.0f, 0.0f};
constexpr float KOBIT_CAMERA_DEPTH = 1.0f;

bool IsInTutorial() {
    return Service::CurrentPlayer->CampaignProgress->FueInProgress;
}

}  // namespace

KobitMoment::KobitMoment() {
    Service::AssetManager->Load(rigHandle, KOBIT_RIG_ASSET, Bind(this, &KobitMoment::OnAssetLoaded), nullptr, true);
    Service::AssetManager->Load(modelHandle, KOBIT_MODEL_ASSET, Bind(this, &KobitMoment::OnAssetLoaded), nullptr,
                                false);
}

// The cookie is true for the rig and false for the model, and they may come in either order. If
// one of them can't be made, Assemble() never runs and the other stays hidden.
void KobitMoment::OnAssetLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    const bool isRig = cookie.As<bool>();
    engine::SceneObject* object = InstanceOfAsset(asset, isRig ? KOBIT_RIG_ASSET : KOBIT_MODEL_ASSET);
    if (!object) {
        return;
    }
    object->SetPosition(KOBIT_RIG_OFFSET);
    object->SetActive(false);
    (isRig ? rigSceneObject : modelSceneObject) = object;
    if (rigSceneObject && modelSceneObject) {
        Assemble();
    }
}

void KobitMoment::Assemble() {
    engine::SceneObject* stager = rigSceneObject->FindDescendant("AssetStager");
    engine::SceneObject* cameraObject = rigSceneObject->FindDescendant("GUIAssetCamera3D");
    // The animators are fetched only when both descendants exist, so the one test below covers all
    // four parts, and cameraObject can be used after it without another check.
    if (stager && cameraObject) {
        rigAnim = rigSceneObject->GetComponent<engine::Animator>();
        modelAnim = modelSceneObject->GetComponent<engine::Animator>();
    }
    if (!rigAnim || !modelAnim) {
        DestroyKobitMoment();
        return;
    }
    rigSceneObject->Rotate(Vec3::Up(), 180.0f);
    modelSceneObject->SetParent(stager);
    // The model was placed at the rig offset when it loaded. Under the stager it has to sit at
    // zero, or that offset could be added a second time.
    modelSceneObject->SetLocalPosition(Vec3::Zero());
    if (auto* camera = cameraObject->GetComponent<engine::Camera>()) {
        camera->Depth = KOBIT_CAMERA_DEPTH;
    }
    rigAnim->SetEnabled(true);
    modelAnim->SetEnabled(true);
    rigSceneObject->SetActive(true);
    modelSceneObject->SetActive(true);
    Animate(Mood::Show);
}

// The mood serves both as an index into the triggers and as the model's integer, so ExitHappy is
// trigger 2 and motivation 2. The enum and the array must keep the same order.
void KobitMoment::Animate(Mood mood) {
    constexpr std::array RIG_TRIGGERS = {"Show", "Exit", "ExitHappy"};
    rigAnim->SetTrigger(RIG_TRIGGERS[static_cast<size_t>(mood)]);
    modelAnim->SetInteger("Motivation", static_cast<int32_t>(mood));
}

void KobitMoment::HideKobitMoment(bool happy) {
    if (IsInTutorial()) {
        Service::UserInputInhibitor->DenyAll();
    }
    // Without both animators there is no exit to play, for instance when the loads haven't
    // finished, so the removal happens now. It also lifts the input block set just above.
    if (!rigAnim || !modelAnim) {
        DestroyKobitMoment();
        return;
    }
    Animate(happy ? Mood::ExitHappy : Mood::Exit);
    // A second call during the exit starts the three seconds afresh, and no earlier timer is left
    // to fire.
    Service::ViewTimerManager->EnsureTimerKilled(exitTimerId);
    exitTimerId = Service::ViewTimerManager->CreateViewTimer(EXIT_ANIMATION_TIME, false,
                                                             Bind(this, &KobitMoment::DestroyKobitMoment));
}

void KobitMoment::DestroyKobitMoment() {
    Service::ViewTimerManager->EnsureTimerKilled(exitTimerId);
    if (IsInTutorial()) {
        Service::UserInputInhibitor->AllowAll();
    }
    Service::EventManager->SendEvent(EventId::KobitPurchaseAnimationComplete);
    rigAnim = nullptr;
    modelAnim = nullptr;
    // The model goes first, since it is a child of the rig once they are assembled.
    engine::Destroy(std::exchange(modelSceneObject, nullptr));
    engine::Destroy(std::exchange(rigSceneObject, nullptr));
    Service::AssetManager->Release(rigHandle);
    Service::AssetManager->Release(modelHandle);
}

}  // namespace kelvos
