/*
 * Turns a transform a little on every view frame, from registration in the constructor until
 * Destroy unregisters it. A normal end sets the final rotation, reports completion and then
 * destroys the tween; a lost transform ends it without onComplete.
 */
#include "game/core/animation/RotateTween.h"

#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos {

RotateTween::RotateTween(engine::Transform* transform, float duration, Quat startRotation, Quat endRotation,
                         Curve animationCurve, TweenDelegate onComplete, TweenDelegate onUpdate)
    : transform(transform),
      duration(duration),
      startRotation(startRotation),
      endRotation(endRotation),
      animationCurve(animationCurve),
      onComplete(onComplete),
      onUpdate(onUpdate) {
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void RotateTween::Destroy() {
    onComplete = onUpdate = nullptr;
    animationCurve = nullptr;
    transform = nullptr;
    tweenComplete = true;
    // The time engine may already be gone, and then there is nothing to leave.
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void RotateTween::OnViewFrameTime(float dt) {
    if (!engine::IsAlive(transform)) {
        Destroy();
        return;
    }
    time += dt;
    // Without a duration the curve gets 1. On the last frame the fraction may pass 1, say 1.02.
    transform->SetRotation(Slerp(startRotation, endRotation, animationCurve(duration > 0.0f ? time / duration : 1.0f)));
    onUpdate(this);
    if (time < duration) {
        return;
    }
    // The update callback may have destroyed the transform.
    if (engine::IsAlive(transform)) {
        transform->SetRotation(endRotation);
    }
    onComplete(this);
    Destroy();
}

}  // namespace kelvos
