#pragma once

#include "game/core/animation/Easing.h"

namespace kelvos::engine {
class Material;
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

// A small view-side animation that the AnimController plays. A plain one serves as a timed driver
// whose update callback reads Age and Duration.
class Anim : public Object {
public:
    explicit Anim(float duration = 0.0f) : Duration(duration) {}

    EasingDelegate EaseFunction() const { return easeFunction; }
    virtual void SetEaseFunction(EasingDelegate ease) { easeFunction = ease; }

    void Begin();
    void Tick(float dt) { Age += dt; }
    void Update(float dt);
    void Complete();
    // Drops the tag and the callbacks.
    void Cleanup();

    float Age = 0.0f;
    float Duration;
    float Delay = 0.0f;
    uint32_t DelayTimer = 0;
    bool Playing = false;
    Cookie Tag;
    Delegate<void(Anim*)> OnBeginCallback;
    Delegate<void(Anim*, float dt)> OnUpdateCallback;
    Delegate<void(Anim*)> OnCompleteCallback;

protected:
    virtual void OnBegin() {}
    virtual void OnUpdate(float /*dt*/) {}
    virtual void OnComplete() {}

private:
    EasingDelegate easeFunction = Easing::Linear;
};

// Animates a vector, each axis with an easing of its own.
class AbstractAnimVector : public Anim {
public:
    // Sets all three axes too.
    void SetEaseFunction(EasingDelegate ease) override;

    Vec3 Start;
    Vec3 End;
    Vec3 Delta;
    Vec3 Vector;  // the current value
    EasingDelegate EaseFunctionX = Easing::Linear;
    EasingDelegate EaseFunctionY = Easing::Linear;
    EasingDelegate EaseFunctionZ = Easing::Linear;

protected:
    AbstractAnimVector(float duration, Vec3 end) : Anim(duration), End(end) {}

    void OnUpdate(float dt) override;
};

// Moves a transform from wherever it is when the animation begins. It ends if the target goes.
class AnimPosition final : public AbstractAnimVector {
public:
    AnimPosition(engine::Transform* target, float duration, Vec3 endPosition);

    Ref<engine::Transform> Target;

protected:
    void OnBegin() override;
    void OnUpdate(float dt) override;
};

// Scales a transform from whatever scale it has when the animation begins.
class AnimScale final : public AbstractAnimVector {
public:
    AnimScale(engine::Transform* target, float duration, Vec3 endScale);

    // Turns a playing animation towards another scale.
    void SetEndPos(Vec3 endScale) { Delta = endScale - Start; }

    Ref<engine::Transform> Target;

protected:
    void OnBegin() override;
    void OnUpdate(float dt) override;
};

// Blends a material's main colour between two given colours.
class AnimColor final : public Anim {
public:
    AnimColor(engine::Material* material, float duration, Color startColor, Color endColor);

protected:
    void OnUpdate(float dt) override;

private:
    Ref<engine::Material> material;
    Color startColor;
    Color deltaColor;
};

}  // namespace kelvos
