/*
 * Drives a factor between 0 and 1 over time and passes the eased result to the Apply of each kind
 * of tween, which sets alpha, scale, position or rotation. OnFrame moves the factor and samples
 * it; the Begin functions set both ends and restart the tween from the object's present state.
 */
#include "runtime/widgets/tweens/Tween.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Opacity.h"

namespace kelvos::widgets {

void Tween::Play(bool forward) {
    playsForward = forward;
    SetEnabled(true);
}

void Tween::ResetToBeginning() {
    // Neither the direction nor the enabled state changes, so a running tween goes on from here.
    Factor = 0.0f;
    Sample(Factor);
}

void Tween::Sample(float factor) {
    const float t = Clamp01(factor);
    // The curve is flat at both ends: a quarter of the way gives 0.0625 * 2.5, about 0.16, and
    // half gives 0.5.
    Apply(Linear ? t : t * t * (3.0f - 2.0f * t));
}

void Tween::Restart(float seconds) {
    Duration = seconds;
    Style = TweenStyle::Once;
    // Without a duration the end is shown at once and the tween stays disabled.
    Factor = seconds > 0.0f ? 0.0f : 1.0f;
    playsForward = true;
    Sample(Factor);
    SetEnabled(seconds > 0.0f);
}

void Tween::OnFrame(float dt) {
    // Without a duration one frame covers the whole way.
    const float step = Duration > 0.0f ? dt / Duration : 1.0f;
    Factor += playsForward ? step : -step;
    // Tested before the factor is wrapped or clamped, since a wrapped factor no longer shows that
    // the end was passed.
    const bool atEnd = playsForward ? Factor >= 1.0f : Factor <= 0.0f;
    // A loop keeps what it overshot: 1.2 becomes 0.2, and going backward -0.2 becomes 0.8.
    Factor = Style == TweenStyle::Loop ? Factor - std::floor(Factor) : Clamp01(Factor);
    Sample(Factor);
    if (atEnd && Style == TweenStyle::PingPong) {
        playsForward = !playsForward;
    } else if (atEnd && Style == TweenStyle::Once) {
        SetEnabled(false);
    }
}

void Tween::OnLoad(const engine::PropertyBag& properties, engine::LoadContext&) {
    Duration = properties.GetFloat("duration", Duration);
    Style = properties.GetEnum("style", Style);
    Linear = properties.GetBool("linear");
}

AlphaTween* AlphaTween::Begin(engine::SceneObject* object, float duration, float alpha) {
    // An existing tween is reused, so a new fade takes over from a running one. Both ends must be
    // set before Restart, which samples at once.
    auto* tween = object->GetOrAddComponent<AlphaTween>();
    tween->From = AlphaOf(object);
    tween->To = alpha;
    tween->Restart(duration);
    return tween;
}

void AlphaTween::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    Tween::OnLoad(properties, context);
    // Alpha is stored as a vector, of which only x counts; when absent it is 1.
    From = properties.GetVec3("from", Vec3::One()).x;
    To = properties.GetVec3("to", Vec3::One()).x;
}

void AlphaTween::Apply(float share) {
    SetAlphaOf(GetSceneObject(), Lerp(From, To, share));
}

void VectorTween::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    Tween::OnLoad(properties, context);
    From = properties.GetVec3("from");
    To = properties.GetVec3("to");
}

ScaleTween* ScaleTween::Begin(engine::SceneObject* object, float duration, Vec3 scale) {
    auto* tween = object->GetOrAddComponent<ScaleTween>();
    tween->From = object->LocalScale();
    tween->To = scale;
    tween->Restart(duration);
    return tween;
}

void ScaleTween::Apply(float share) {
    GetSceneObject()->SetLocalScale(Lerp(From, To, share));
}

PositionTween* PositionTween::Begin(engine::SceneObject* object, float duration, Vec3 position) {
    auto* tween = object->GetOrAddComponent<PositionTween>();
    tween->From = object->LocalPosition();
    tween->To = position;
    tween->Restart(duration);
    return tween;
}

void PositionTween::Apply(float share) {
    GetSceneObject()->SetLocalPosition(Lerp(From, To, share));
}

void RotationTween::Apply(float share) {
    // Angles are blended as plain numbers, so from 350 to 10 the turn goes back through 180.
    GetSceneObject()->SetLocalEulerAngles(Lerp(From, To, share));
}

}  // namespace kelvos::widgets
