/*
 * Derives a widget's tint from two flags, enabled and pressed, with each change going through
 * ApplyColor.
 */
#include "runtime/widgets/controls/Button.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::widgets {

void Button::SetIsEnabled(bool value) {
    interactive = value;
    if (auto* collider = GetComponent<engine::BoxCollider>()) {
        // With its collider off, a button held by a finger still gets its release from UiCamera
        // but no click.
        collider->SetEnabled(value);
    }
    ApplyColor();
}

void Button::SetTintTarget(engine::SceneObject* target) {
    // The old target goes back to white before it is let go, or it would keep this button's tint.
    TintWith(Color::White());
    tintTarget = target;
    ApplyColor();
}

void Button::ApplyColor() {
    if (!interactive) {
        TintWith(DisabledColor);
        return;
    }
    TintWith(pressed ? DefaultColor * PressedColor : DefaultColor);
}

void Button::TintWith(const Color& color) {
    if (auto* widget = tintTarget ? tintTarget->GetComponent<Widget>() : nullptr) {
        widget->Tint = color;
    }
}

void Button::OnPress(bool isDown) {
    pressed = isDown;
    ApplyColor();
}

void Button::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    tintTarget = context.GetNode(properties, "tint");
}

void Button::OnCloned(const engine::CloneMap& map) {
    map.Remap(tintTarget);
    // The finger holds the source object, so a clone made during a press would never get the
    // release.
    pressed = false;
}

}  // namespace kelvos::widgets
