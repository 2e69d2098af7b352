#pragma once

#include "game/core/animation/Anim.h"
#include "game/core/animation/Easing.h"

namespace kelvos {

class UXElement;

// Moves an element from where it is when the animation begins.
class AnimUXPosition final : public AbstractAnimVector {
public:
    AnimUXPosition(UXElement* target, float duration, Vec3 endPos);

    void SetEndPos(Vec3 endPos);

    void OnBegin() override;
    void OnUpdate(float dt) override;

    Ref<UXElement> Target;
};

// Scales an element from the size that it has when the animation begins.
class AnimUXScale final : public AbstractAnimVector {
public:
    AnimUXScale(UXElement* target, float duration, Vec3 endScale);

    void SetEndScale(Vec3 endScale);

    void OnBegin() override;
    void OnUpdate(float dt) override;

    Ref<UXElement> Target;
};

}  // namespace kelvos
