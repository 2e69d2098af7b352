/*
 * Eases a depth towards 0 or 1 each frame and derives the object's scale and alpha from it.
 */
#include "runtime/widgets/controls/ButtonTap.h"

#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Opacity.h"

namespace kelvos::widgets {

void ButtonTap::OnPress(bool isDown) {
    down = isDown && IsActiveAndEnabled();
}

void ButtonTap::OnFrame(float dt) {
    // Clamp01 lands exactly on 0 or 1, so this comparison does end the movement.
    if (depth == (down ? 1.0f : 0.0f)) {
        return;
    }
    // Each way takes half the time: with 0.25 seconds, a frame of 0.025 moves the depth by 0.2.
    const float step = dt / (TransitionTime * 0.5f);
    Show(Clamp01(depth + (down ? step : -step)));
}

void ButtonTap::OnDisable() {
    down = false;
    if (depth > 0.0f) {
        // Snaps back, as the easing in OnFrame cannot be relied on once disabled.
        Show(0.0f);
    }
}

void ButtonTap::Show(float newDepth) {
    engine::SceneObject* object = GetSceneObject();
    // The resting look is read only when leaving rest; changes made by others during the movement
    // are overwritten.
    if (depth == 0.0f) {
        restScale = object->LocalScale();
        restAlpha = AlphaOf(object);
    }
    depth = newDepth;
    const float scale = Lerp(1.0f, DownScale, depth);
    object->SetLocalScale(restScale * Vec3(scale, scale, 1.0f));
    SetAlphaOf(object, restAlpha * Lerp(1.0f, DownAlpha, depth));
}

}  // namespace kelvos::widgets
