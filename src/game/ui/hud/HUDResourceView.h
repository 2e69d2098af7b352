#pragma once

namespace kelvos::engine {
class Animator;
}  // namespace kelvos::engine

namespace kelvos {

class UXElement;
class UXLabel;
class UXSlider;

// One resource counter: a storage bar, an amount that ticks to each new value, and an icon that
// spins while the amount rises. Each of the three is optional. The owner calls Update every frame
// for as long as NeedsUpdate is set.
class HUDResourceView final : public Object {
public:
    static constexpr int NO_MAXIMUM = -1;

    HUDResourceView(std::string resourceId, UXSlider* slider, UXLabel* label, UXElement* animatorElement);

    // The first amount is always shown at once.
    void SetAmount(int desiredAmount, int maxAmount, bool animate);
    void Update(float dt);
    void SetVisible(bool visible);
    // Shows the current amount again and makes it the target.
    void TweakAmount();

    bool NeedsUpdate = false;

private:
    static constexpr int NO_AMOUNT = -1;
    static constexpr float ANIM_OFF_DELAY = 0.5f;

    void StartTick(bool rising);
    void FinishTick();
    void SyncView();
    bool CanSpin() const;
    void OnAnimOffTimer();

    std::string resourceId;
    Ref<UXSlider> slider;
    Ref<UXLabel> label;
    Ref<engine::Animator> animator;
    std::string restingState;
    bool animSpinningOn = false;
    uint32_t animOffTimerId = 0;

    int currentViewAmount = NO_AMOUNT;
    int desiredAmount = NO_AMOUNT;
    int maxAmount = NO_MAXIMUM;
    int tickerStartAmount = NO_AMOUNT;
    int tickerDeltaAmount = 0;
    float tickerDuration = 0;
    float tickerDt = 0;
};

}  // namespace kelvos
