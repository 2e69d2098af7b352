/*
 * Animates the local position or scale of a UI element: OnBegin reads the starting value, and
 * OnUpdate runs the base class and then writes Vector to the element.
 */
#include "game/views/fx/scenes/AnimUX.h"

#include "game/combat/targeting/Target.h"
#include "game/ui/framework/elements/UXElement.h"

namespace kelvos {

AnimUXPosition::AnimUXPosition(UXElement* target, float duration, Vec3 endPos)
    : AbstractAnimVector(duration, endPos), Target(target) {}

void AnimUXPosition::SetEndPos(Vec3 endPos) {
    End = endPos;
    // Delta depends on End, so a new goal needs it worked out again. Start stays the value read in
    // OnBegin.
    Delta = End - Start;
}

void AnimUXPosition::OnBegin() {
    Start = Target->LocalPosition();
    Delta = End - Start;
}

void AnimUXPosition::OnUpdate(float dt) {
    AbstractAnimVector::OnUpdate(dt);
    Target->SetLocalPosition(Vector);
}

AnimUXScale::AnimUXScale(UXElement* target, float duration, Vec3 endScale)
    : AbstractAnimVector(duration, endScale), Target(target) {}

void AnimUXScale::SetEndScale(Vec3 endScale) {
    End = endScale;
    Delta = End - Start;
}

void AnimUXScale::OnBegin() {
    Start = Target->LocalScale();
    Delta = End - Start;
}

void AnimUXScale::OnUpdate(float dt) {
    AbstractAnimVector::OnUpdate(dt);
    Target->SetLocalScale(Vector);
}

}  // namespace kelvos
