#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class UXLabel;

// A short text over a spot of the board, such as why a deployment failed, that fades away.
class BattleMessageView final : public Object, public virtual IViewFrameTimeObserver {
public:
    explicit BattleMessageView(const std::string& labelName);

    void Show(Vec3 worldPosition, bool error, const std::string& message);
    // Despite its name, this only gives a message that is not fading yet 0.75 s more.
    void HideImmediately();

    void OnViewFrameTime(float dt) override;

private:
    void KeepInSight();

    static constexpr float HEIGHT_OFFSET = 5.0f;
    static constexpr float DELAY = 1.25f;
    static constexpr float FADE_TIME = 0.5f;

    Ref<UXLabel> label;
    float curTime = 0.0f;
};

}  // namespace kelvos
