#pragma once

#include "game/views/camera/CameraBase.h"

namespace kelvos::widgets {
class UiCamera;
}  // namespace kelvos::widgets

namespace kelvos::engine {
class Component;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// The camera of the user interface, with the anchor under which screens hang.
class UXCamera : public CameraBase {
public:
    static constexpr const char* UX_ROOT_NAME = "UX Root";
    static constexpr const char* UX_CAMERA_NAME = "UX Camera";
    static constexpr const char* UX_ANCHOR_NAME = "UX Anchor";

    // This and Init throw when the scene lacks one of the three objects.
    UXCamera();
    virtual void Init(float offset);

    // Screen pixels per unit of a layout.
    float Scale() const { return scale; }
    void SetScale(float value);
    // Whether this camera's widgets get touches.
    bool ReceiveEvents() const;
    void SetReceiveEvents(bool value);
    // The screens' animations that hold touches back while they play, however many overlap. Each hold turns
    // touches off; the last one let go leaves turning them on to its holder.
    void HoldTouches();
    // True when no other hold remains.
    bool ReleaseTouches();
    bool TouchesHeld() const { return touchHolds > 0; }
    engine::SceneObject* Anchor() const { return uxAnchor; }
    // The height of the screen's top edge in the world.
    float ScreenTop() const;
    // The widget that a touch there would reach; null when there is none or the camera is off.
    engine::SceneObject* HitTest(Vec2 screenPosition) const;

    // A length in the world as a whole number of the root's units.
    float ScaleColliderHorizontally(float x) const;
    float ScaleColliderVertically(float y) const;
    float ScaleColliderInDepth(float z) const;

    // The object takes the parent's layer and a neutral local pose.
    static void SetParent(engine::SceneObject* object, engine::SceneObject* parent);
    void AttachToMainAnchor(engine::SceneObject* object);
    void AddNewAnchor(engine::SceneObject* object);

protected:
    Ref<engine::SceneObject> uxRoot;
    Ref<engine::SceneObject> uxAnchor;
    Ref<widgets::UiCamera> toolkitCamera;
    float scale = 1.0f;
    int32_t touchHolds = 0;
};

// A second interface camera on a layer of its own, for loading scenes and the intro. It begins disabled.
class UXSceneCamera final : public UXCamera {
public:
    static constexpr int32_t LAYER = 9;

    // Clones the whole interface root, `offset` units to the right.
    void Init(float offset) override;

private:
    void InitHelper(float offset, const std::string& name, int32_t layer, float depth);
};

}  // namespace kelvos
