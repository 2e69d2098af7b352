#include "game/startup/Scenes.h"

#include "game/core/Engine.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/scene/WeaponTrail.h"
#include "game/platform/SocialPlatforms.h"
#include "game/startup/LoadingPicture.h"
#include "game/startup/Splash.h"
#include "game/ui/screens/armory/PrestigeUIMaterialControl.h"
#include "game/ui/screens/armory/PrestigeUIStateRandomizer.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/fx/lighting/PlanetaryLightingData.h"
#include "game/views/fx/scenes/AnimationEventManager.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/PlanetView.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/assets/AssetTypes.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Widgets.h"

namespace kelvos {
namespace {

using engine::SceneObject;

SceneObject* CreateLogo(const std::string& text, int32_t fontSize, Color color) {
    SceneObject* logo = SceneUtils::CreateChildSceneObject("Logo", SceneObject::Find("UX Anchor"));
    auto* label = logo->AddComponent<widgets::Label>();
    label->SetOverflow(widgets::Overflow::ResizeFreely);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetText(text);
    return logo;
}

engine::Camera* CreateMainCamera() {
    // The widgets, the loading scene, the hologram, the wipe and the projectors' booths have cameras of their own.
    constexpr uint32_t OTHER_CAMERAS_LAYERS = 1 << widgets::UI_LAYER | 1 << 9 | 1 << 11 | 1 << 12 | 1 << 13;

    SceneObject* object = SceneUtils::CreateChildSceneObject("Main Camera", New<SceneObject>(MainCamera::HARNESS_NAME));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->IsMain = true;
    camera->Depth = -1.0f;
    camera->CullingMask = ~OTHER_CAMERAS_LAYERS;
    // A long lens; the map's bounds do not hold with a wider one.
    camera->FieldOfView = 10.0f;
    camera->NearClipPlane = 10.0f;
    camera->FarClipPlane = 2000.0f;
    // Where a base is seen from: the map's camera takes this place as its default, and every
    // return to a base jumps back to it.
    constexpr float BACK = PlanetView::MAP_CAMERA_DEF_Y;
    object->SetLocalPosition({-BACK, PlanetView::MAP_CAMERA_DEF_Y, -BACK});
    object->LookAt(Vec3::Zero());
    return camera;
}

void FillSplashScene() {
    CreateMainCamera();
    widgets::CreateUiRoot();
    New<SceneObject>("Splash")->AddComponent<Splash>(CreateLogo("HALVORN", 72, Color::White()),
                                                     CreateLogo("KELVOS", 120, Color(1.0f, 0.76f, 0.28f)));
}

void FillMainScene() {
    CreateMainCamera();
    widgets::CreateUiRoot();
    // Both start disabled; the games service is switched on once start-up has finished.
    New<SceneObject>(GameServicesManager::SCENE_OBJECT_NAME)->AddComponent<GameServicesManager>()->SetEnabled(false);
    New<SceneObject>("Facebook Manager")->AddComponent<FacebookManager>();
    New<SceneObject>("Engine")->AddComponent<Engine>();
    // Until the loading screen has come, which takes some frames.
    LoadingPicture::Show();
}

}  // namespace

void Scenes::Register(engine::Application& application) {
    widgets::RegisterWidgetTypes();
    engine::AssetTypes::RegisterComponent<AnimationEventReceiver>("AnimationEventReceiver");
    engine::AssetTypes::RegisterComponent<AssetMeshData>("AssetMeshData");
    engine::AssetTypes::RegisterComponent<PlanetaryLightingData>("PlanetaryLightingData");
    engine::AssetTypes::RegisterComponent<PrestigeUIMaterialControl>("PrestigeUIMaterialControl");
    engine::AssetTypes::RegisterAsset("PrestigeUIStateRandomizer", &PrestigeUIStateRandomizer::Load);
    engine::AssetTypes::RegisterComponent<WeaponTrail>("WeaponTrail");

    application.RegisterScene(SPLASH, FillSplashScene);
    application.RegisterScene(Engine::MAIN_SCENE_NAME, FillMainScene);
}

}  // namespace kelvos
