#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class Sprite;

// A progress bar: its value fills the first of its children that is a sprite.
//
// In a bundle: "Slider" with `value`.
class Slider final : public engine::Component {
public:
    float Value() const { return value; }
    // Clamped to 0..1; NaN counts as 0.
    void SetValue(float newValue);
    Sprite* Foreground() const;

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnEnable() override;

private:
    float value = 1.0f;
};

}  // namespace kelvos::widgets
