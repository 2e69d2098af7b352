/*
 * Contents looks through whichever animator is current, so SetAnim also changes what it returns;
 * with no animator it returns null.
 */
#include "game/board/views/TrapViewComponent.h"

#include "game/core/animation/Anim.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

TrapViewComponent::TrapViewComponent(engine::Animator* anim) : Anim(anim) {}

void TrapViewComponent::SetAnim(engine::Animator* anim) {
    Anim = anim;
}

engine::SceneObject* TrapViewComponent::Contents() const {
    return Anim ? Anim->GetSceneObject()->Child(0) : nullptr;
}

}  // namespace kelvos
