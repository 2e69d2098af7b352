#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

KELVOS_ENUM(TweenStyle, Once, Loop, PingPong);

// Moves one value of its object between two ends. It runs while it is enabled, and one that runs
// once disables itself at the end.
//
// In a bundle each kind has `from`, `to`, `duration`, `style` and `linear`.
class Tween : public engine::Component {
public:
    // Runs on from where it stands, toward the end or toward the beginning.
    void Play(bool forward);
    bool IsForward() const { return playsForward; }
    // Goes back to, and shows, the beginning.
    void ResetToBeginning();
    // Shows the value at a factor from 0 to 1, without moving the tween there.
    void Sample(float factor);

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnFrame(float dt) override;

    float Duration = 1.0f;
    float Factor = 0.0f;
    TweenStyle Style = TweenStyle::Once;
    bool Linear = false;

protected:
    virtual void Apply(float share) = 0;
    void Restart(float seconds);

private:
    bool playsForward = true;
};

// Fades its object; see AlphaOf.
class AlphaTween final : public Tween {
public:
    // From the alpha that the object has now.
    static AlphaTween* Begin(engine::SceneObject* object, float duration, float alpha);
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;

    float From = 1.0f;
    float To = 1.0f;

private:
    void Apply(float share) override;
};

// A tween between two vectors.
class VectorTween : public Tween {
public:
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;

    Vec3 From;
    Vec3 To;
};

// Changes its object's local scale.
class ScaleTween final : public VectorTween {
public:
    static ScaleTween* Begin(engine::SceneObject* object, float duration, Vec3 scale);

private:
    void Apply(float share) override;
};

// Changes its object's local position.
class PositionTween final : public VectorTween {
public:
    static PositionTween* Begin(engine::SceneObject* object, float duration, Vec3 position);

private:
    void Apply(float share) override;
};

// Changes its object's local Euler angles.
class RotationTween final : public VectorTween {
private:
    void Apply(float share) override;
};

}  // namespace kelvos::widgets
