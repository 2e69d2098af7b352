/*
 * Looks up the interface's root, camera and anchor by name, and attaches screens beneath them. The
 * constructor finds the root, and Init must follow before other calls, because the cameras and the
 * anchor are unset until then. UXSceneCamera starts from the same root but swaps it for a renamed
 * clone on its own layer. Whether widgets are touched depends on the toolkit camera's event mask,
 * which is kept apart from the mask that decides what is drawn.
 */
#include "game/views/camera/UXCamera.h"

#include "game/core/scene/SceneUtils.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/camera/UiCamera.h"

namespace kelvos {

namespace {

// Returns the pointer it was given, so a lookup can be checked and stored in one expression, even
// in a constructor's initialiser.
template <class T>
T* Required(T* found, const std::string& complaint) {
    if (!found) {
        throw std::runtime_error(complaint);
    }
    return found;
}

}  // namespace

UXCamera::UXCamera() : uxRoot(Required(engine::SceneObject::Find(UX_ROOT_NAME), "Unable to find UX Root")) {}

void UXCamera::Init(float) {
    // Unlike the lookups below, a root without this component is accepted.
    if (auto* root = uxRoot->GetComponent<widgets::UiRoot>()) {
        root->SetEnabled(true);
    }
    engineCamera = Required(SceneUtils::FindCamera(UX_CAMERA_NAME), "Unable to find UX Camera");
    toolkitCamera = Required(engineCamera->GetComponent<widgets::UiCamera>(), "UiCamera is missing on UX Camera");
    uxAnchor = Required(engineCamera->GetSceneObject()->FindDescendant(UX_ANCHOR_NAME), "Unable to find UX Anchor");
    SetScale(1.0f);
}

void UXCamera::SetScale(float value) {
    scale = value;
    engineCamera->GetTransform()->SetLocalScale(Vec3::One() * value);
}

bool UXCamera::ReceiveEvents() const {
    // Compares the masks in full, so changing the culling mask while touches are on makes this
    // false until SetReceiveEvents(true) copies it again.
    return toolkitCamera->EventMask == engineCamera->CullingMask;
}

void UXCamera::SetReceiveEvents(bool value) {
    toolkitCamera->EventMask = value ? engineCamera->CullingMask : 0;
}

void UXCamera::HoldTouches() {
    ++touchHolds;
    SetReceiveEvents(false);
}

bool UXCamera::ReleaseTouches() {
    // With two holds the first release gives 1 and false, the second 0 and true. The clamp keeps a
    // surplus release from cancelling a later hold.
    touchHolds = std::max(touchHolds - 1, 0);
    return touchHolds == 0;
}

float UXCamera::ScreenTop() const {
    return engineCamera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y;
}

engine::SceneObject* UXCamera::HitTest(Vec2 screenPosition) const {
    return engineCamera->Enabled() ? toolkitCamera->HitTest(screenPosition) : nullptr;
}

float UXCamera::ScaleColliderHorizontally(float x) const {
    // Uses the root's scale, not the one from SetScale, which sits on the camera object. At a root
    // scale of 0.5, a length of 1.25 becomes 2.5 and rounds to the even 2.
    return RoundHalfEven(x / uxRoot->LocalScale().x);
}

float UXCamera::ScaleColliderVertically(float y) const {
    return RoundHalfEven(y / uxRoot->LocalScale().y);
}

float UXCamera::ScaleColliderInDepth(float z) const {
    return RoundHalfEven(z / uxRoot->LocalScale().z);
}

void UXCamera::SetParent(engine::SceneObject* object, engine::SceneObject* parent) {
    // Children are changed too, since a child left on another layer could fall outside the
    // camera's culling mask.
    object->SetLayerRecursively(parent->Layer());
    SceneUtils::ChangeSceneObjectParent(object, parent);
}

void UXCamera::AttachToMainAnchor(engine::SceneObject* object) {
    SetParent(object, uxAnchor);
}

void UXCamera::AddNewAnchor(engine::SceneObject* object) {
    // An object named "Hud" becomes "UX Anchor (Hud)". It hangs directly from the camera object,
    // and uxAnchor stays the main anchor.
    object->SetName(Format("{0} ({1})", uxAnchor->Name(), object->Name()));
    SetParent(object, engineCamera->GetSceneObject());
}

void UXSceneCamera::Init(float offset) {
    InitHelper(offset, "Scene", LAYER, 2.0f);
}

void UXSceneCamera::InitHelper(float offset, const std::string& name, int32_t layer, float depth) {
    constexpr float SCENE_ROOT_CLIP = 10.0f;
    // uxRoot still means the scene's own root here. The clone replaces it on the next line, so the
    // changes after that leave the original alone.
    const Vec3 position = uxRoot->Position() + Vec3::Right() * offset;
    uxRoot = uxRoot->Clone();
    uxRoot->SetName(Format("UX {0} Root", name));
    uxRoot->SetPosition(position);
    uxRoot->SetLayerRecursively(layer);

    const std::string noCamera = "Unable to find cloned " + name + " camera";
    // Searches inside the clone, because the original has a camera of the same name. The renaming
    // below means Init works once per object: a second call would find no such name and throw.
    engine::SceneObject* cameraObject = Required(uxRoot->FindDescendant(UX_CAMERA_NAME), noCamera);
    cameraObject->SetName(Format("UX {0} Camera", name));
    engineCamera = Required(cameraObject->GetComponent<engine::Camera>(), noCamera);
    toolkitCamera = Required(cameraObject->GetComponent<widgets::UiCamera>(), noCamera);
    uxAnchor = Required(cameraObject->FindDescendant(UX_ANCHOR_NAME), "Unable to find cloned " + name + " anchor");
    uxAnchor->SetName(Format("UX {0} Anchor", name));

    // UXCamera::Init does not run for this class, so the scale is read from the clone, which may
    // have been copied after a SetScale on the original.
    scale = cameraObject->LocalScale().x;
    engineCamera->NearClipPlane = -SCENE_ROOT_CLIP;
    engineCamera->FarClipPlane = SCENE_ROOT_CLIP;
    engineCamera->CullingMask = 1u << layer;
    engineCamera->Depth = depth;
    Disable();
    SetReceiveEvents(false);
}

}  // namespace kelvos
