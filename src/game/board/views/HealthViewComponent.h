#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

class SceneObjectViewComponent;
class TooltipHelper;
class UXSlider;

// The health bar over an entity, and a second one for its shield.
class HealthViewComponent final : public ComponentBase {
public:
    static constexpr float SECONDARY_HEIGHT_OFFSET = 1.0f;

    HealthViewComponent();

    void SetupElements();
    void SetupElements(SceneObjectViewComponent* view, bool primary, bool secondary);
    void TeardownElements();
    void SetEnabled(bool enable);
    void UpdateLocation();
    void UpdateHealth(int32_t health, int32_t maxHealth, bool secondary);

    bool WillFadeOnTimer() const;
    void GoAwayIn(float seconds);
    void RemoveSelf() { TeardownElements(); }
    void OnRemove() override { TeardownElements(); }

    int32_t HealthAmount = 0;
    int32_t MaxHealthAmount = 0;
    int32_t SecondaryHealthAmount = 0;
    int32_t SecondaryMaxHealthAmount = 0;
    bool IsInitialized = false;
    // The health render system fills the bar: a repair after a battle.
    bool AutoRegenerating = false;
    bool HasRubble = false;

private:
    Ref<UXSlider> slider;
    Ref<UXSlider> secondarySlider;
    Ref<TooltipHelper> tooltipHelper;
    Ref<TooltipHelper> secondaryTooltipHelper;
    bool secondaryOnly = false;
};

}  // namespace kelvos
