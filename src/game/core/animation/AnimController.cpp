/*
 * Plays animations as numbered runs: each start appends a run to a list, and every view frame
 * advances the listed runs until their age reaches the duration. Animate begins at once or waits
 * on a view timer, and both ways meet in InternalAnimate. CompleteAnim takes a run out and stops
 * observing frame time once none is left.
 */
#include "game/core/animation/AnimController.h"

#include "game/core/Service.h"
#include "game/core/animation/Anim.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"

namespace kelvos {

AnimController::AnimController() {
    Service::AnimController = this;
}

void AnimController::Animate(Anim* anim) {
    CompleteAnim(anim);
    if (anim->Delay > 0.0f) {
        anim->DelayTimer = Service::ViewTimerManager->CreateViewTimer(
            anim->Delay, false, Bind(this, &AnimController::OnDelayComplete), anim);
    } else {
        InternalAnimate(anim);
    }
}

void AnimController::OnDelayComplete(uint32_t, const Cookie& cookie) {
    Anim* anim = cookie.As<Anim>();
    anim->DelayTimer = TimerId::INVALID;
    InternalAnimate(anim);
}

void AnimController::InternalAnimate(Anim* anim) {
    anims.push_back({anim, ++runsBegun});
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    anim->Begin();
}

void AnimController::CompleteAnim(Anim* anim) {
    Service::ViewTimerManager->EnsureTimerKilled(anim->DelayTimer);
    if (!anim->Playing) {
        return;
    }
    // The run goes before the callbacks, so a callback that restarts the animation adds a run that
    // survives and keeps the observer registered.
    std::erase_if(anims, [&](const Run& run) { return run.anim == anim; });
    anim->Complete();
    if (anims.empty()) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void AnimController::CompleteAndRemoveAnim(Anim* anim) {
    CompleteAnim(anim);
    // Its completion callback may have begun it again.
    std::erase_if(anims, [&](const Run& run) { return run.anim == anim; });
    anim->Cleanup();
}

bool AnimController::IsRunning(const Run& run) const {
    // Numbers only grow and runs are appended, so the list stays sorted for this search.
    return std::ranges::binary_search(anims, run.number, {}, &Run::number);
}

void AnimController::OnViewFrameTime(float dt) {
    // A copy, newest first, because callbacks may change the list during the pass.
    const std::vector<Run> runs(anims.rbegin(), anims.rend());
    for (const Run& run : runs) {
        if (!IsRunning(run)) {
            continue;
        }
        Anim* anim = run.anim;
        anim->Tick(dt);
        const bool finished = anim->Age >= anim->Duration;
        if (finished) {
            // The last update sees exactly the duration, say 1.0 rather than 1.02.
            anim->Age = anim->Duration;
        }
        anim->Update(dt);
        // The update callback may have completed or restarted it already.
        if (finished && IsRunning(run)) {
            CompleteAnim(anim);
        }
    }
}

}  // namespace kelvos
