#pragma once

namespace kelvos {

class UXButton;
class UXElement;
class UXLabel;
class UXSprite;

// The parts of one shown context button; it is the Tag of the button's root element.
class ContextButtonTag final : public Object {
public:
    // Dims the button or brings it back. A dimmed button is covered by a twin that takes the taps.
    void SetEnabled(bool enabled);
    void ShowCrystalCost(int crystals);
    void UpdateTimerLabel();

    std::string ContextId;
    std::string SpriteName;
    Ref<UXButton> ContextButton;
    Ref<UXButton> ContextDimButton;
    Ref<UXSprite> ContextIconSprite;
    Ref<UXSprite> ContextIconSpritePrestige;
    Ref<UXSprite> ContextBackground;
    Ref<UXLabel> ContextLabel;
    Ref<UXLabel> HardCostLabel;
    Ref<UXLabel> TimerLabel;
    Ref<UXElement> JewelWidget;
    Ref<UXLabel> JewelLabel;
    Ref<UXElement> SaleWidget;
    Ref<UXLabel> SaleLabel;
    Delegate<int()> TimerSecondsDelegate;

private:
    static constexpr int MAX_TIMER_LABEL_WIDTH = 108;
};

}  // namespace kelvos
