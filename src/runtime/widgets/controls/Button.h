#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/camera/IPointerHandler.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class PropertyBag;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// Tints a widget while its object is pressed or disabled. What a click does is up to other components.
//
// In a bundle: "Button" with `tint`, a node.
class Button final : public engine::Component, public virtual IPointerHandler {
public:
    // A disabled button has its collider switched off.
    bool IsEnabled() const { return interactive; }
    void SetIsEnabled(bool value);
    engine::SceneObject* TintTarget() const { return tintTarget; }
    void SetTintTarget(engine::SceneObject* target);
    // Shows a change of the colours below.
    void ApplyColor();

    void OnPress(bool isDown) override;
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;

    Color DefaultColor = Color::White();
    Color PressedColor{0.8f, 0.8f, 0.8f};
    Color DisabledColor{0.45f, 0.42f, 0.4f};

private:
    void TintWith(const Color& color);

    Weak<engine::SceneObject> tintTarget;
    bool interactive = true;
    bool pressed = false;
};

}  // namespace kelvos::widgets
