#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos::engine {
class ClipPlayer;
}  // namespace kelvos::engine

namespace kelvos {

using OnScreenTransitionComplete = Delegate<void()>;

class UXCamera;

// Plays a screen's opening or closing clip, with UI input off for as long as it
// lasts. Each playing clip holds touches off on its own, so that the first of two
// that overlap gives nothing back while the other still plays.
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
    void HoldTouches();
    void ReleaseTouches();

    // The clip of the transition that is waiting or playing.
    std::string clipName;
    Ref<engine::ClipPlayer> animation;
    OnScreenTransitionComplete onComplete;
    int waitFrames = 0;
    bool disabledColliders = false;
    // The camera whose touches this transition holds; a reload may have taken it.
    Weak<UXCamera> touchesHeldOn;
};

}  // namespace kelvos
