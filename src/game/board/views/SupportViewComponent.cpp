/*
 * Shows one tooltip at a time over a building and passes time, progress and selection on to it.
 * State is the gate: SetupElements acts only from Dormant, and TeardownElements returns there
 * after giving the tooltip back to the elements manager.
 */
#include "game/board/views/SupportViewComponent.h"

#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/BuildingTooltip.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/world/editing/BuildingTooltipController.h"
#include "game/views/world/editing/TooltipHelper.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

SupportViewComponent::SupportViewComponent() : tooltipHelper(New<TooltipHelper>()) {}

void SupportViewComponent::SetupElements(BuildingTooltip* tooltip, SupportViewComponentState state) {
    // A new tooltip needs a teardown first. The state passed in has to be other than Dormant,
    // since this test and UpdateLocation both read Dormant as nothing shown.
    if (State != SupportViewComponentState::Dormant) {
        return;
    }
    buildingTooltip = tooltip;
    State = state;
    tooltipHelper->SetupElements(OwnerOf(this)->SceneObjectViewComp, tooltip->TooltipElement, 0.0f, true, false);
}

void SupportViewComponent::TeardownElements() {
    if (buildingTooltip) {
        Service::UXController->MiscElementsManager->DestroyBuildingTooltip(std::exchange(buildingTooltip, nullptr));
    }
    State = SupportViewComponentState::Dormant;
    tooltipHelper->TeardownElements(false);
}

void SupportViewComponent::Refresh() {
    // Without this, a tooltip still up would make SetupElements return at once.
    TeardownElements();
    if (SmartEntity* building = OwnerOf(this)) {
        Service::BuildingTooltipController->EnsureBuildingTooltip(building);
    }
}

bool SupportViewComponent::Enabled() const {
    return tooltipHelper->Enabled();
}

void SupportViewComponent::SetEnabled(bool enable) {
    tooltipHelper->SetEnabled(enable);
}

void SupportViewComponent::UpdateLocation() {
    if (State != SupportViewComponentState::Dormant) {
        tooltipHelper->UpdateLocation(false);
    }
}

void SupportViewComponent::UpdateSelected(bool selected) {
    // Comes before the selection is set, because it drops the old tooltip; the mark has to go on
    // the new one, if there is one.
    Refresh();
    if (buildingTooltip) {
        buildingTooltip->SetSelected(selected);
    }
}

void SupportViewComponent::UpdateTime(int32_t timeLeft, int32_t timeTotal, bool updateProgress) {
    if (!buildingTooltip) {
        return;
    }
    buildingTooltip->SetTime(timeLeft);
    if (updateProgress) {
        buildingTooltip->SetProgress(timeLeft, timeTotal);
    }
}

}  // namespace kelvos
