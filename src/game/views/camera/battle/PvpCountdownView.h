#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

// The HUD's countdown before a battle against another player. It runs from its making.
class PvpCountdownView final : public Object, public virtual IViewFrameTimeObserver {
public:
    explicit PvpCountdownView(Delegate<void()> onCountdownComplete);

    void Pause() { running = false; }
    void Resume() { running = true; }
    // Ends it without the callback; harmless when repeated.
    void Destroy();

    void OnViewFrameTime(float dt) override;

private:
    Delegate<void()> onCountdownComplete;
    float duration;
    float age = 0.0f;
    bool running = true;
};

}  // namespace kelvos
