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

// Toggle reverses whatever the tween did last.
KELVOS_ENUM(PlayDirection, Forward, Reverse, Toggle);

// Plays the tweens of another object, when asked or when its own object is clicked.
//
// In a bundle: "TweenTrigger" with `target` (a node) and `direction`.
class TweenTrigger final : public engine::Component, public virtual IPointerHandler {
public:
    // Forward is as Direction says; backward is the opposite, and for Toggle the way back.
    void Play(bool forward);

    void OnClick() override;
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;

    Weak<engine::SceneObject> Target;
    PlayDirection Direction = PlayDirection::Forward;
};

}  // namespace kelvos::widgets
