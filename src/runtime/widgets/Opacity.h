#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// Below this nothing is drawn or touched.
inline constexpr float MIN_VISIBLE_ALPHA = 0.004f;

// Lets a clip or a tween fade any object: through its panel if it has one, and by itself otherwise.
//
// In a bundle: "AnimatedAlpha" with `alpha`.
class AnimatedAlpha final : public engine::Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnAnimate(std::string_view property, Vec4 value) override;

private:
    float alpha = 1.0f;
};

// The alpha of an object's panel, else of its AnimatedAlpha, else of its widget. Writing to an object
// with none of them adds an AnimatedAlpha.
float AlphaOf(const engine::SceneObject* object);
void SetAlphaOf(engine::SceneObject* object, float alpha);
// The factor by which an object fades itself and everything below it.
float SharedAlphaOf(const engine::SceneObject* object);

}  // namespace kelvos::widgets
