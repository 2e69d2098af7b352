#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos {

// Sits on the Engine's object while a paced collection is pending. Unheld objects are freed after
// every frame anyway, so what is left of it is the pacing, on which transitions rely.
class GarbageCollector final : public engine::Component {
public:
    // A callback that is registered twice runs once.
    void RegisterCompleteCallback(Delegate<void()> onComplete);

    void OnFrame(float dt) override;

private:
    static constexpr int32_t FRAMES = 3;
    static constexpr int32_t FRAMES_WHILE_RELOADING = 4;

    static bool CanSufferHitch();
    static bool IsGameReloading();

    bool waiting = true;
    int32_t framesLeft = 0;
    std::vector<Delegate<void()>> onCompleteCallbacks;
};

}  // namespace kelvos
