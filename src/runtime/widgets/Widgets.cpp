/*
 * Registers the widget components and assets under the names bundles use for them, and builds the
 * objects that a UI hangs from. CreateUiRoot registers first, then links root, camera and anchor,
 * puts them on the UI layer and adds their components. One mask made from that layer serves both
 * the camera's drawing and UiCamera's events, so the two agree on which objects count.
 */
#include "runtime/widgets/Widgets.h"

#include "runtime/engine/assets/AssetTypes.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Atlas.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/MaterialQuad.h"
#include "runtime/widgets/Opacity.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Picture.h"
#include "runtime/widgets/Sprite.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/camera/ScreenPlacement.h"
#include "runtime/widgets/camera/UiCamera.h"
#include "runtime/widgets/controls/Button.h"
#include "runtime/widgets/controls/ButtonTap.h"
#include "runtime/widgets/controls/Slider.h"
#include "runtime/widgets/controls/StyleOverrides.h"
#include "runtime/widgets/controls/TextInput.h"
#include "runtime/widgets/controls/Toggle.h"
#include "runtime/widgets/controls/TouchRelay.h"
#include "runtime/widgets/lists/ChildCentering.h"
#include "runtime/widgets/lists/Grid.h"
#include "runtime/widgets/lists/ScrollView.h"
#include "runtime/widgets/lists/Table.h"
#include "runtime/widgets/text/Font.h"
#include "runtime/widgets/tweens/Tween.h"
#include "runtime/widgets/tweens/TweenTrigger.h"

namespace kelvos::widgets {

// Bundles refer to a type by the text given here, so a changed text no longer matches bundles that
// use the old one. A widget class that bundles should name needs its own line. UiRoot and UiCamera
// have none; CreateUiRoot adds those itself.
void RegisterWidgetTypes() {
    engine::AssetTypes::RegisterAsset("atlas", &Atlas::Load);
    engine::AssetTypes::RegisterAsset("font", &Font::Load);

    engine::AssetTypes::RegisterComponent<AlphaTween>("AlphaTween");
    engine::AssetTypes::RegisterComponent<AnimatedAlpha>("AnimatedAlpha");
    engine::AssetTypes::RegisterComponent<AnimatedOffset>("AnimatedOffset");
    engine::AssetTypes::RegisterComponent<Button>("Button");
    engine::AssetTypes::RegisterComponent<ButtonTap>("ButtonTap");
    engine::AssetTypes::RegisterComponent<ChildCentering>("ChildCentering");
    engine::AssetTypes::RegisterComponent<Grid>("Grid");
    engine::AssetTypes::RegisterComponent<Label>("Label");
    engine::AssetTypes::RegisterComponent<MaterialQuad>("MaterialQuad");
    engine::AssetTypes::RegisterComponent<Panel>("Panel");
    engine::AssetTypes::RegisterComponent<Picture>("Picture");
    engine::AssetTypes::RegisterComponent<PositionTween>("PositionTween");
    engine::AssetTypes::RegisterComponent<RotationTween>("RotationTween");
    engine::AssetTypes::RegisterComponent<ScaleTween>("ScaleTween");
    engine::AssetTypes::RegisterComponent<ScreenAnchor>("ScreenAnchor");
    engine::AssetTypes::RegisterComponent<ScreenFit>("ScreenFit");
    engine::AssetTypes::RegisterComponent<ScrollView>("ScrollView");
    engine::AssetTypes::RegisterComponent<Slider>("Slider");
    engine::AssetTypes::RegisterComponent<Sprite>("Sprite");
    engine::AssetTypes::RegisterComponent<StyleOverrideApplier>("StyleOverrideApplier");
    engine::AssetTypes::RegisterComponent<StyleOverrideDefinitions>("StyleOverrideDefinitions");
    engine::AssetTypes::RegisterComponent<Table>("Table");
    engine::AssetTypes::RegisterComponent<TextInput>("TextInput");
    engine::AssetTypes::RegisterComponent<Toggle>("Toggle");
    engine::AssetTypes::RegisterComponent<TouchRelay>("TouchRelay");
    engine::AssetTypes::RegisterComponent<TweenTrigger>("TweenTrigger");
    engine::AssetTypes::RegisterComponent<Widget>("Widget");
}

engine::SceneObject* CreateUiRoot() {
    // The planes lie at -2 and 2, so the camera's own depth, where a child with a local z of 0
    // sits, is in the middle of the range.
    constexpr float CLIP_DISTANCE = 2.0f;
    RegisterWidgetTypes();

    auto* root = New<engine::SceneObject>("UX Root");
    auto* cameraObject = New<engine::SceneObject>("UX Camera");
    auto* anchor = New<engine::SceneObject>("UX Anchor");
    cameraObject->SetParent(root);
    anchor->SetParent(cameraObject);
    // Comes after both SetParent calls, since it reaches only what already hangs under the root.
    root->SetLayerRecursively(UI_LAYER);

    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    // Half the height of the view, so the screen is two world units high, as Lens::Orthographic
    // assumes.
    camera->OrthographicSize = 1.0f;
    camera->NearClipPlane = -CLIP_DISTANCE;
    camera->FarClipPlane = CLIP_DISTANCE;
    // A mask with one bit: layer 8 gives 1 << 8 = 256.
    camera->CullingMask = 1u << UI_LAYER;
    // Leaves the colours already drawn, so the UI lies over the scene.
    camera->Clear = engine::ClearMode::DepthOnly;

    root->AddComponent<UiRoot>();
    // Reads the mask set above, so it must stay below that line.
    cameraObject->AddComponent<UiCamera>()->EventMask = camera->CullingMask;
    anchor->AddComponent<ScreenAnchor>();
    return root;
}

}  // namespace kelvos::widgets
