#pragma once

#include "game/core/entities/Entity.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class CollectButton;
class SceneObjectViewComponent;
class SmartEntity;
class TooltipHelper;
class UXLabel;

// A generator's collect button, and the amount that floats up when it is tapped.
class GeneratorViewComponent final : public ComponentBase {
public:
    explicit GeneratorViewComponent(SmartEntity* entity);

    void SetEnabled(bool enable) { Enabled = enable; }
    // Ignored while the view is disabled.
    void ShowCollectButton(bool show);
    void ShowAmountCollectedText(int32_t amount, CurrencyType currency);
    void OnRemove() override;

    bool Enabled = false;

private:
    static constexpr float TOOLTIP_SHOW_DURATION = 2.0f;
    static constexpr float TIMER_INTERVAL_SEC = 0.01f;
    static constexpr float HEIGHT_RISE = 1.5f;
    static constexpr int32_t SHOW_TICKS = 200;

    void OnTextTimer();
    void KillTextTimer();

    Ref<SceneObjectViewComponent> viewComp;
    Ref<CollectButton> collectButton;
    Ref<UXLabel> textLabel;
    Ref<TooltipHelper> tooltipHelper;
    uint32_t textTimerId = 0;
    int32_t ticks = 0;
    float timerDt = 0.0f;
};

}  // namespace kelvos
