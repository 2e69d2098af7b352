#pragma once

namespace kelvos {

// Turns a held button into a stream of actions: nothing for a short delay, then ten a second.
class HoldRepeater final : public Object {
public:
    static constexpr float BUTTON_PRESS_DELAY_TIME = 0.4f;
    static constexpr float BUTTON_PRESS_REPEAT_TIME = 0.1f;

    bool IsRunning() const;
    // Ignored while another hold is running.
    void Start(Delegate<void()> repeatedAction);
    void Stop();

private:
    void OnButtonDelayTimer(uint32_t id, const Cookie& cookie);
    void OnButtonRepeatTimer();

    Delegate<void()> action;
    uint32_t buttonDelayTimer = 0;
    uint32_t buttonRepeatTimer = 0;
};

}  // namespace kelvos
