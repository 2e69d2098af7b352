/*
 * Runs a celebration as a chain of load callbacks: the layout requests the rig, the rig requests
 * the model, and the finished model leads to Arrange, which mounts it, outlines it and starts the
 * animation. Subclasses supply the texts, the asset name and the placement through virtual hooks.
 * Closing with transitions gives the outlined materials a fading shader, and a frame observer then
 * copies the screen's alpha to them until it reaches zero. The material list ties the two halves
 * together, as OutlineModel fills it and the fade works through it.
 */
#include "game/ui/screens/celebrations/RigCelebrationScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "game/staticdata/FXUtils.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/world/AssetMeshData.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

RigCelebrationScreen::RigCelebrationScreen(const std::string& assetName, RigSetup setup)
    : ScreenBase(assetName), rigSetup(std::move(setup)) {}

void RigCelebrationScreen::OnScreenLoaded() {
    Service::UXController->HUD->SetVisible(false);
    CurrentBackButton = ui.OnClick("ButtonPrimaryAction", Bind(this, &RigCelebrationScreen::OnContinueClicked));
    CurrentBackDelegate = CurrentBackButton->OnClicked;
    AllowFUEBackButton = true;
    // Exempts the button from the input inhibitor, so that the player can leave even while other
    // input is held back.
    Service::UserInputInhibitor->AddToAllow(CurrentBackButton);
    InitLabels();
    Service::AssetManager->Load(rigHandle, rigSetup.rigAsset, Bind(this, &RigCelebrationScreen::OnRigLoaded));
}

// Some assets arrive as a copy of their own, the others as the one that everybody shares.
engine::SceneObject* RigCelebrationScreen::Instantiate(engine::EngineObject* asset) {
    auto* object = Cast<engine::SceneObject>(asset);
    return Service::AssetManager->IsAssetCloned(object->Name()) ? object : AssetManager::CloneSceneObject(object);
}

void RigCelebrationScreen::OnRigLoaded(engine::EngineObject* asset, const Cookie&) {
    rig = Instantiate(asset);
    rig->SetPosition(Vec3(0.0f, rigSetup.rigHeight, 0.0f));
    // The subclass names its model only now, when the rig is already stored, so PrepareModelAsset
    // may use FindInRig.
    Service::AssetManager->Load(modelHandle, PrepareModelAsset(), Bind(this, &RigCelebrationScreen::OnModelLoaded));
}

void RigCelebrationScreen::OnModelLoaded(engine::EngineObject* asset, const Cookie&) {
    model = Instantiate(asset);
    OnModelReady();
}

// Needs the rig, so it may be called from OnRigLoaded onwards. InitLabels runs before that and
// must not use it.
engine::SceneObject* RigCelebrationScreen::FindInRig(const std::string& name) const {
    return rig->FindDescendant(name);
}

void RigCelebrationScreen::Arrange() {
    if (engine::SceneObject* mount = FindInRig(rigSetup.mountName)) {
        model->SetParent(mount);
        PlaceModel(model);
        // A model without mesh data ends the sequence here: it stays on its mount, but the camera
        // depth, BeforeShow, the trigger and the played event are skipped. A missing mount skips
        // only the mounting and outlining, and the rest still runs.
        if (!OutlineModel()) {
            return;
        }
    }

    engine::SceneObject* cameraObject = FindInRig("CelebrationCamera");
    if (auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr) {
        // Above the world, below the interface.
        camera->Depth = 1.0f;
    }
    engine::SceneObject* display = FindInRig("BuildingDisplayRig");
    auto* rigAnimator = display ? display->GetComponent<engine::Animator>() : nullptr;
    BeforeShow(rigAnimator);
    if (rigAnimator) {
        rigAnimator->SetEnabled(true);
        rigAnimator->SetTrigger("Show");
    }
    Service::EventManager->SendEvent(rigSetup.playedEvent);
}

void RigCelebrationScreen::Place(engine::SceneObject* object, Vec3 position, Vec3 eulerAngles, Vec3 scale) {
    object->SetLocalPosition(position);
    object->SetLocalEulerAngles(eulerAngles);
    object->SetLocalScale(scale);
}

void RigCelebrationScreen::PlaceAsUnlockIcon(engine::SceneObject* placed, IUnlockableVO* record) {
    Place(placed, record->IconUnlockPosition(), record->IconUnlockRotation(), record->IconUnlockScale());
}

// False for a model that does not say what its parts are.
bool RigCelebrationScreen::OutlineModel() {
    constexpr float OUTLINE_WIDTH = 0.0008f;
    const auto* meshData = model->GetComponent<AssetMeshData>();
    if (!meshData) {
        return false;
    }
    for (engine::Renderer* renderer : meshData->SelectableRenderers()) {
        engine::Material* material = renderer->OwnMaterial();
        material->SetShader(Service::AssetManager->Shaders->GetShader(GameShaders::OUTLINE_UNLIT));
        material->SetColor("_OutlineColor", FXUtils::SELECTION_OUTLINE_COLOR);
        material->SetFloat("_Outline", OUTLINE_WIDTH);
        outLineMatList.emplace_back(material);
    }
    shadow = meshData->ShadowObject;
    if (shadow) {
        shadow->SetActive(KeepsShadow());
    }
    return true;
}

void RigCelebrationScreen::OnContinueClicked() {
    Close(true);
}

void RigCelebrationScreen::Close(const Cookie& modalResult) {
    // A second call must not close the base again or register the fade a second time.
    if (IsClosing()) {
        return;
    }
    ScreenBase::Close(modalResult);
    if (WantTransitions()) {
        FadeModel();
    }
}

void RigCelebrationScreen::FadeModel() {
    // The list is empty when the model has not been arranged yet or has no mesh data. No observer
    // is registered then, as there is nothing to fade.
    if (outLineMatList.empty()) {
        return;
    }
    if (shadow) {
        // The alpha is written only to the outlined materials, so the shadow would stay at full
        // strength while the model fades. It goes at once instead.
        shadow->SetActive(false);
    }
    for (engine::Material* material : outLineMatList) {
        material->SetShader(Service::AssetManager->Shaders->GetShader(GameShaders::UNLIT_TEXTURE_FADE));
    }
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void RigCelebrationScreen::OnViewFrameTime(float) {
    // With an alpha of 0.4 each material becomes white at 0.4 opacity. At zero the colour is
    // written one last time before the observer signs off, so the model does not stop at a faint
    // remainder.
    const float alpha = GetAlpha();
    for (engine::Material* material : outLineMatList) {
        material->SetMainColor(Color{1.0f, 1.0f, 1.0f, alpha});
    }
    if (alpha <= 0.0f) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void RigCelebrationScreen::OnDestroyElement() {
    // The screen can be destroyed before its alpha has reached zero, and the observer must not be
    // called after that.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    // The scene objects go before the handles of the assets they came from are released.
    engine::Destroy(model);
    engine::Destroy(rig);
    outLineMatList.clear();
    Service::AssetManager->Release(modelHandle);
    Service::AssetManager->Release(rigHandle);
    ScreenBase::OnDestroyElement();
}

}  // namespace kelvos
