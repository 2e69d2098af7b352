#pragma once

namespace kelvos {

class UXElement;

// Shows one earned star with its message, and then flies it to the HUD's star count.
class VictoryStarAnimation final : public Object {
public:
    using StarAnimationCompleteDelegate = Delegate<void(int32_t starNumber)>;

    VictoryStarAnimation(int32_t starNumber, std::string message);

    void Start(StarAnimationCompleteDelegate callback);

private:
    static constexpr float ANIMATION_TIME = 2.0f;
    static constexpr float TWEEN_TIME = 0.5f;
    static constexpr float SCREEN_SIZE_FACTOR = 0.5f;
    static constexpr float VERTICAL_MOVEMENT = 100.0f;

    void FlyAway();
    void OnArrived();
    void Complete();

    int32_t starNumber;
    std::string message;
    Ref<UXElement> starAnimator;
    Ref<UXElement> starAnchor;
    Vec3 originalLocation;
    StarAnimationCompleteDelegate onComplete;
};

}  // namespace kelvos
