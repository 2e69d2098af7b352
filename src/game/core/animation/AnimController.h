#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class Anim;

// Advances the playing animations once a frame. Their callbacks may start and complete any animation.
class AnimController final : public Object, public virtual IViewFrameTimeObserver {
public:
    AnimController();

    // An animation that is playing completes first, with its callbacks, and begins anew.
    void Animate(Anim* anim);
    // One that still waits for its delay is dropped without any callback.
    void CompleteAnim(Anim* anim);
    void CompleteAndRemoveAnim(Anim* anim);

    void OnViewFrameTime(float dt) override;

private:
    // One playing of an animation; a restart makes a new one.
    struct Run {
        Ref<Anim> anim;
        uint64_t number = 0;
    };

    void InternalAnimate(Anim* anim);
    void OnDelayComplete(uint32_t id, const Cookie& cookie);
    bool IsRunning(const Run& run) const;

    std::vector<Run> anims;
    uint64_t runsBegun = 0;
};

}  // namespace kelvos
