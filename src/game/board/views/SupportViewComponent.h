#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

class BuildingTooltip;
class TooltipHelper;

// Which kind of tooltip a building shows.
KELVOS_ENUM(SupportViewComponentState, Dormant, General, Bubble, BubbleHQ, BubbleArmoryUpgrade, BubbleShardUpgrade,
            Progress, IconProgress);

// The tooltip over a home building: its contract's timer, or a bubble that asks for attention.
class SupportViewComponent final : public ComponentBase {
public:
    SupportViewComponent();

    // Ignored while a tooltip is shown.
    void SetupElements(BuildingTooltip* tooltip, SupportViewComponentState state);
    void TeardownElements();
    BuildingTooltip* Tooltip() const { return buildingTooltip; }
    // Lets the tooltip controller decide afresh what to show.
    void Refresh();

    bool Enabled() const;
    void SetEnabled(bool enable);
    void UpdateLocation();
    void UpdateSelected(bool selected);
    void UpdateTime(int32_t timeLeft, int32_t timeTotal, bool updateProgress);
    void OnRemove() override { TeardownElements(); }

    SupportViewComponentState State = SupportViewComponentState::Dormant;

private:
    Ref<BuildingTooltip> buildingTooltip;
    Ref<TooltipHelper> tooltipHelper;
};

}  // namespace kelvos
