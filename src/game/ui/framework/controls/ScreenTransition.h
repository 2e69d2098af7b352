#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos::engine {
class ClipPlayer;
}  // namespace kelvos::engine

namespace kelvos {

using OnScreenTransitionComplete = Delegate<void()>;

// Plays a screen's opening or closing clip, with UI input off for as long as it
// lasts.
class ScreenTransition final : public Object, public virtual IViewFrameTimeObserver {
public:
    explicit ScreenTransition(engine::ClipPlayer* animation);

    // Completes a running transition first. With `delay` the clip begins two
    // frames from now.
    void PlayTransition(const std::string& transitionName, OnScreenTransitionComplete onTransitionComplete, bool delay);
    // Completes, and leaves the screen transparent.
    void Destroy();
    static void ForceAlpha(engine::ClipPlayer* animation, float alpha);

    void OnViewFrameTime(float dt) override;

private:
    static constexpr int WAIT_FRAMES = 2;

    void AnimationPlay();
    void AnimationStop();
    void AnimationComplete();

    // The clip of the transition that is waiting or playing.
    std::string clipName;
    Ref<engine::ClipPlayer> animation;
    OnScreenTransitionComplete onComplete;
    int waitFrames = 0;
    bool disabledColliders = false;
};

}  // namespace kelvos
