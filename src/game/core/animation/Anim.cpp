/*
 * Runs timed animations that ease a value and write it to a transform or a material. Begin, Update
 * and Complete each call the subclass's hook first and the callback second, so a callback sees the
 * hook's result. Update does not advance Age, which the easing reads, so the caller has to.
 */
#include "game/core/animation/Anim.h"

#include "game/combat/targeting/Target.h"
#include "game/core/Service.h"
#include "game/core/animation/AnimController.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos {

void Anim::Begin() {
    Playing = true;
    OnBegin();
    OnBeginCallback(this);
}

void Anim::Update(float dt) {
    OnUpdate(dt);
    OnUpdateCallback(this, dt);
}

void Anim::Complete() {
    Playing = false;
    // Age is back at zero before the hook and the callback run.
    Age = 0.0f;
    OnComplete();
    OnCompleteCallback(this);
}

void Anim::Cleanup() {
    Tag = nullptr;
    OnBeginCallback = nullptr;
    OnUpdateCallback = nullptr;
    OnCompleteCallback = nullptr;
}

void AbstractAnimVector::SetEaseFunction(EasingDelegate ease) {
    Anim::SetEaseFunction(ease);
    // Replaces any separate easing that an axis had.
    EaseFunctionX = EaseFunctionY = EaseFunctionZ = ease;
}

void AbstractAnimVector::OnUpdate(float) {
    Vector = {EaseFunctionX(Age, Start.x, Delta.x, Duration), EaseFunctionY(Age, Start.y, Delta.y, Duration),
              EaseFunctionZ(Age, Start.z, Delta.z, Duration)};
}

AnimPosition::AnimPosition(engine::Transform* target, float duration, Vec3 endPosition)
    : AbstractAnimVector(duration, endPosition), Target(target) {}

void AnimPosition::OnBegin() {
    // Read at the start rather than at construction, so the move sets out from wherever the target
    // then is. Without a target, Delta is zero.
    Start = Target ? Target->LocalPosition() : End;
    Delta = End - Start;
}

void AnimPosition::OnUpdate(float dt) {
    AbstractAnimVector::OnUpdate(dt);
    if (engine::IsAlive(Target)) {
        Target->SetLocalPosition(Vector);
    } else {
        // A target destroyed midway ends the animation early.
        Service::AnimController->CompleteAndRemoveAnim(this);
    }
}

AnimScale::AnimScale(engine::Transform* target, float duration, Vec3 endScale)
    : AbstractAnimVector(duration, endScale), Target(target) {}

void AnimScale::OnBegin() {
    Start = Target->LocalScale();
    Delta = End - Start;
}

void AnimScale::OnUpdate(float dt) {
    AbstractAnimVector::OnUpdate(dt);
    Target->SetLocalScale(Vector);
}

AnimColor::AnimColor(engine::Material* material, float duration, Color startColor, Color endColor)
    : Anim(duration), material(material), startColor(startColor), deltaColor(endColor - startColor) {}

void AnimColor::OnUpdate(float) {
    const auto ease = [this](float Color::* channel) {
        // With a linear ease, a channel going from 0.2 to 1.0 has a delta of 0.8, and at Age 1 of
        // Duration 2 it is 0.6.
        return EaseFunction()(Age, startColor.*channel, deltaColor.*channel, Duration);
    };
    material->SetMainColor({ease(&Color::r), ease(&Color::g), ease(&Color::b), ease(&Color::a)});
}

}  // namespace kelvos
