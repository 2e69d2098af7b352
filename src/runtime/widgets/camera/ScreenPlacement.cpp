/*
 * Keeps objects where the screen's size or a running clip wants them. The anchor works out its
 * place anew every late frame from the UiCamera above it. The fit runs when UiCamera::OnFrame sees
 * a new screen size and when the parent changes. The fit and the animated offset both remember
 * what they have added so far and add only the difference.
 */
#include "runtime/widgets/camera/ScreenPlacement.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/camera/UiCamera.h"

namespace kelvos::widgets {

void ScreenAnchor::Apply() {
    engine::SceneObject* object = GetSceneObject();
    const UiCamera* camera = UiCamera::Above(object);
    if (!camera || !object->Parent()) {
        return;
    }
    const engine::SceneObject* eye = camera->GetSceneObject();
    // Measured from the camera's middle in its own units: a share of (1, 0.5) on a screen of 1280
    // by 720 units gives (640, 0).
    Vec3 place((PivotShare(ScreenSide) - Vec2(0.5f, 0.5f)) * camera->ScreenSizeInUnits());
    if (object->Parent() != eye) {
        place = object->Parent()->InverseTransformPoint(eye->TransformPoint(place));
    }
    // The depth stays the object's own, whatever the way through world space made of it.
    place.z = object->LocalPosition().z;
    if (place != object->LocalPosition()) {
        object->SetLocalPosition(place);
    }
}

void ScreenAnchor::OnLateFrame(float) {
    Apply();
}

void ScreenAnchor::OnLoad(const engine::PropertyBag& properties, engine::LoadContext&) {
    ScreenSide = properties.GetEnum("side", ScreenSide);
}

void ScreenFit::Apply() {
    engine::SceneObject* object = GetSceneObject();
    const UiCamera* camera = UiCamera::Above(object);
    if (!camera) {
        return;
    }
    const Vec2 extra = camera->ScreenSizeInUnits() - DESIGN_SIZE;
    const auto wholeUnits = [](Vec2 v) { return Vec2(std::round(v.x), std::round(v.y)); };
    // The total is rounded, not the step, so rounding errors do not pile up: at a share of 0.5,
    // extra widths of 121 and then 20 give moves of 61 and -51.
    const Vec2 move = wholeUnits(extra * positionShare) - appliedMove;
    const Vec2 growth = wholeUnits(extra * sizeShare) - appliedGrowth;
    appliedMove += move;
    appliedGrowth += growth;

    if (move != Vec2()) {
        object->SetLocalPosition(object->LocalPosition() + Vec3(move));
    }
    if (growth == Vec2()) {
        return;
    }
    if (auto* widget = GetComponent<Widget>()) {
        widget->SetSize(widget->Width() + RoundToInt(growth.x), widget->Height() + RoundToInt(growth.y));
    } else if (auto* panel = GetComponent<Panel>()) {
        panel->SetClipRegion(panel->ClipRegion() + Vec4(0.0f, 0.0f, growth.x, growth.y));
    } else if (auto* collider = GetComponent<engine::BoxCollider>()) {
        collider->Size += Vec3(growth);
    }
}

void ScreenFit::OnLoad(const engine::PropertyBag& properties, engine::LoadContext&) {
    positionShare = properties.GetVec2("position");
    sizeShare = properties.GetVec2("size");
}

void ScreenFit::OnParentChanged() {
    Apply();
}

void AnimatedOffset::OnAnimate(std::string_view property, Vec4 value) {
    if (property == "offset") {
        // Offsets of 10 and then 25 move the object by 10 and then by 15, and moves made by other
        // code in between survive.
        GetSceneObject()->SetLocalPosition(GetSceneObject()->LocalPosition() + value.Xyz() - applied);
        applied = value.Xyz();
    }
}

}  // namespace kelvos::widgets
