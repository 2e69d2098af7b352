#pragma once

#include "game/board/components/TrapComponent.h"
#include "game/core/entities/Entity.h"

namespace kelvos::engine {
class Animator;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// A trap's animators and the states that it has yet to show.
class TrapViewComponent final : public ComponentBase {
public:
    explicit TrapViewComponent(engine::Animator* anim);

    void SetAnim(engine::Animator* anim);
    // What the trap holds: the first child of the animated object, or null.
    engine::SceneObject* Contents() const;

    Ref<engine::Animator> Anim;
    Ref<engine::Animator> TurretAnim;
    std::vector<TrapState> PendingStates;
};

}  // namespace kelvos
