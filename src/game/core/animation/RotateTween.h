#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos::engine {
class Transform;
}  // namespace kelvos::engine

namespace kelvos {

// Turns a transform between two world rotations. It plays from its making and ends by itself.
class RotateTween final : public Object, public virtual IViewFrameTimeObserver {
public:
    // Maps the elapsed fraction of the duration to the weight of the end rotation.
    using Curve = Delegate<float(float)>;
    using TweenDelegate = Delegate<void(RotateTween*)>;

    RotateTween(engine::Transform* transform, float duration, Quat startRotation, Quat endRotation,
                Curve animationCurve, TweenDelegate onComplete, TweenDelegate onUpdate);

    void Destroy();
    bool IsTweenComplete() const { return tweenComplete; }

    void OnViewFrameTime(float dt) override;

private:
    Ref<engine::Transform> transform;
    float duration;
    Quat startRotation;
    Quat endRotation;
    Curve animationCurve;
    TweenDelegate onComplete;
    TweenDelegate onUpdate;
    float time = 0.0f;
    bool tweenComplete = false;
};

}  // namespace kelvos
