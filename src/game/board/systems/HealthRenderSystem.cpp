/*
 * Places the health views each frame and heals the ones flagged AutoRegenerating, in steps timed
 * by one shared clock. Each step also settles whether the building shows rubble. The step that
 * fills the bar clears the flag, tears down the view's elements and reports the end by a delayed
 * event.
 */
#include "game/board/systems/HealthRenderSystem.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/views/HealthViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/world/editing/BuildingTooltipController.h"

namespace kelvos {

void HealthRenderSystem::Update(float dt) {
    if (Service::BuildingTooltipController) {
        Service::BuildingTooltipController->ResetTooltipSlots();
    }
    for (const HealthViewNode* node : *Service::EntityController->GetNodeList<HealthViewNode>()) {
        node->HealthView->UpdateLocation();
        if (node->HealthView->AutoRegenerating) {
            UpdateAutoRegeneration(node->HealthView, dt);
        }
    }
}

// The base gain is 80, and a prestige HQ with a multiplier of 1.5 would make it 120. Without an
// HQ, or with a multiplier of zero or less, the base stays.
int32_t HealthRenderSystem::GetRegenerationGain() {
    const SmartEntity* hq = Service::BuildingLookupController->GetCurrentHQ();
    const float multiplier = GameConstants::PRESTIGE_BUILDING_REPAIR_RATE_MULTIPLIER;
    const bool boosted = hq && hq->BuildingComp->BuildingType->Prestige() && multiplier > 0.0f;
    return RoundToInt(HP_REGENERATION_PER_INTERVAL * (boosted ? multiplier : 1.0f));
}

void HealthRenderSystem::UpdateAutoRegeneration(HealthViewComponent* view, float dt) {
    // This adds dt once for each healing view, not once a frame. ForceUpdate passes a whole
    // interval, so each healing view then gains one step.
    timeSinceRegenerationUpdate += dt;
    if (timeSinceRegenerationUpdate < HP_REGENERATION_INTERVAL_TIME) {
        return;
    }
    timeSinceRegenerationUpdate = 0.0f;

    // The cap makes the last step land exactly on the maximum, which the equality test below
    // relies on.
    const int32_t health = std::min(view->HealthAmount + GetRegenerationGain(), view->MaxHealthAmount);
    view->UpdateHealth(health, view->MaxHealthAmount, false);
    if (health == view->MaxHealthAmount) {
        view->AutoRegenerating = false;
        view->TeardownElements();
        Service::ViewTimerManager->CreateViewTimer(REGENERATION_FINISHED_EVENT_DELAY, false,
                                                   Bind(this, &HealthRenderSystem::NotifyAutoRegenerationFinished),
                                                   view);
    }
    UpdateRubbleStateFromHealthView(view);
}

void HealthRenderSystem::NotifyAutoRegenerationFinished(uint32_t, const Cookie& view) {
    Service::EventManager->SendEvent(EventId::EntityHealthViewRegenerated, view);
}

void HealthRenderSystem::UpdateRubbleStateFromHealthView(HealthViewComponent* view) {
    // A maximum of zero counts as ruined and never reaches the division. Otherwise 199 of 1000 is
    // ruined and 200 is not.
    const bool ruined = view->MaxHealthAmount == 0 ||
                        static_cast<float>(view->HealthAmount) / static_cast<float>(view->MaxHealthAmount) <
                            HP_REGENERATION_PERCENT_THRESHOLD_RUBBLE;
    // The exchange stores the new state and returns the old one, so the effect is touched only
    // when the state flips.
    if (ruined == std::exchange(view->HasRubble, ruined)) {
        return;
    }
    if (ruined) {
        Service::FXManager->CreateAndAttachRubbleToEntity(OwnerOf(view));
    } else {
        Service::FXManager->RemoveAttachedRubbleFromEntity(OwnerOf(view));
    }
}

}  // namespace kelvos
