/*
 * Holds a share and passes it to a child sprite as its fill amount.
 */
#include "runtime/widgets/controls/Slider.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Sprite.h"

namespace kelvos::widgets {

void Slider::SetValue(float newValue) {
    value = std::isnan(newValue) ? 0.0f : Clamp01(newValue);
    // The value is kept even when no sprite is there to show it.
    if (Sprite* fill = Foreground()) {
        fill->SetFillAmount(value);
    }
}

Sprite* Slider::Foreground() const {
    // Only direct children are searched, in their order.
    for (const engine::SceneObject* child : GetSceneObject()->Children()) {
        if (auto* sprite = child->GetComponent<Sprite>()) {
            return sprite;
        }
    }
    return nullptr;
}

void Slider::OnLoad(const engine::PropertyBag& properties, engine::LoadContext&) {
    // Stored as read; OnEnable sends it through SetValue, which clamps it and fills the sprite.
    value = properties.GetFloat("value", 1.0f);
}

void Slider::OnEnable() {
    SetValue(value);
}

}  // namespace kelvos::widgets
