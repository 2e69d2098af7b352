/*
 * Takes the home base from damaged to healed after an attack, driven by the observed events. The
 * start of map processing decides whether repairs are allowed, each building whose view gets ready
 * is then entered with a health derived from its stored damage, and the end of the world load sets
 * up the bars. A repair ends when its bar has regenerated or when the game moves to a state that
 * does not keep repairs going; both ways write the reached health back as damage.
 */
#include "game/board/PostBattleRepairController.h"

#include "game/battle/pvp/PvpManager.h"
#include "game/board/BuildingController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/systems/HealthRenderSystem.h"
#include "game/board/views/HealthViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/fx/effects/StorageEffects.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/editing/BuildingTooltipController.h"

namespace kelvos {

namespace {

// Rounds down to whole points: a fraction of 0.75 with a maximum of 850 gives 637.
int32_t ShareOfMaxHealth(const SmartEntity* building, float fraction) {
    return FloorToInt(fraction * static_cast<float>(building->HealthComp->MaxHealth));
}

void RefreshFillState(SmartEntity* building) {
    Service::StorageEffects->UpdateFillState(building, building->BuildingComp->BuildingType);
}

}  // namespace

PostBattleRepairController::PostBattleRepairController() {
    Service::PostBattleRepairController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::GameStateAboutToChange, EventId::MapDataProcessingStart, EventId::BuildingViewReady,
               EventId::WorldLoadComplete, EventId::EntityHealthViewRegenerated});
}

EatResponse PostBattleRepairController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::MapDataProcessingStart:
            // Whatever was under repair has gone with the old world.
            std::erase_if(repairs, [](const Repair& repair) { return !repair.entity->BuildingComp; });
            // Until WorldLoadComplete clears this, new repairs get no bar elements and
            // UpdateEntityRepairs does nothing. canRepair is settled here because the handling of
            // BuildingViewReady depends on it.
            worldLoadPending = true;
            canRepair = CheckIfCanRepair();
            break;
        case EventId::BuildingViewReady:
            if (canRepair) {
                OnEntityLoaded(cookie.As<EntityViewParams>()->Entity);
            }
            break;
        case EventId::WorldLoadComplete:
            worldLoadPending = false;
            UpdateEntityRepairs(Service::GameStateMachine->CurrentState());
            break;
        case EventId::GameStateAboutToChange:
            UpdateEntityRepairs(cookie.TryAs<IState>());
            break;
        case EventId::EntityHealthViewRegenerated:
            OnHealthRegenerated(cookie.As<HealthViewComponent>());
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Only the home world qualifies. During application load the answer hangs on whether a battle took
// place offline, and a no also empties the stored damage. Otherwise the home and base edit states
// allow repairs without asking about battles.
bool PostBattleRepairController::CheckIfCanRepair() {
    const GameStateMachine* game = Service::GameStateMachine;
    if (!Service::WorldTransitioner->IsCurrentWorldHome()) {
        return false;
    }
    if (!game->IsIn<ApplicationLoadState>()) {
        return game->IsIn<HomeState>() || game->IsIn<EditBaseState>();
    }
    // Damage without an attack since the last session has been seen already.
    if (Service::PvpManager->GetBattlesThatHappenOffline().empty()) {
        Service::CurrentPlayer->DamagedBuildings.clear();
        return false;
    }
    return true;
}

void PostBattleRepairController::OnEntityLoaded(SmartEntity* entity) {
    if (!entity->BuildingComp || entity->WallComp || entity->ClearableComp || entity->TrapComp) {
        return;
    }
    if (const std::optional<int32_t> health = GetStartingHealth(entity)) {
        AddEntityForRepair(entity, *health);
    }
}

std::optional<int32_t> PostBattleRepairController::GetStartingHealth(SmartEntity* entity) const {
    const int32_t damage = GetOr(Service::CurrentPlayer->DamagedBuildings, entity->BuildingComp->BuildingTO->Key);
    // Damage is in percent, and values outside 1 to 100 mean nothing to repair. Damage 25 on a
    // building with 1000 maximum health starts it at 750; damage 100 starts it at 0, which is
    // still a valid repair.
    if (damage < 1 || damage > 100 || !entity->HealthComp) {
        return std::nullopt;
    }
    return ShareOfMaxHealth(entity, 1.0f - static_cast<float>(damage) / 100.0f);
}

void PostBattleRepairController::AddEntityForRepair(SmartEntity* entity, int32_t startingHealth) {
    if (!entity->HealthViewComp) {
        entity->Add(New<HealthViewComponent>());
    }
    const Repair repair{entity, entity->HealthViewComp};
    repair.view->UpdateHealth(startingHealth, entity->HealthComp->MaxHealth, false);
    entity->HealthComp->Health = startingHealth;
    if (!worldLoadPending) {
        repair.view->SetupElements();
    }
    Service::EntityController->GetViewSystem<HealthRenderSystem>()->UpdateRubbleStateFromHealthView(repair.view);
    // An entity already listed is restarted at the new health without a second entry, so the list
    // holds each entity once.
    if (!FindRepair(entity)) {
        repairs.push_back(repair);
    }
    StartHealthRepair(repair);
}

void PostBattleRepairController::StartHealthRepair(const Repair& repair) {
    SmartEntity* building = repair.entity;
    repairing = true;
    repair.view->AutoRegenerating = true;
    Service::EventManager->SendEvent(EventId::EntityPostBattleRepairStarted, building);
    if (building->SupportViewComp) {
        building->SupportViewComp->TeardownElements();
    }
    if (building->GeneratorViewComp) {
        building->GeneratorViewComp->SetEnabled(false);
    }
    RefreshFillState(building);
}

// A state outside the five named here ends running repairs, even when canRepair is false. Nothing
// happens while the world is still loading.
void PostBattleRepairController::UpdateEntityRepairs(IState* state) {
    if (worldLoadPending) {
        return;
    }
    const bool keepsRepairing = Cast<HomeState>(state) || Cast<EditBaseState>(state) || Cast<GalaxyState>(state) ||
                                Cast<ApplicationLoadState>(state) || Cast<BaseLayoutToolState>(state);
    if (repairing && !keepsRepairing) {
        StopHealthRepairs();
        return;
    }
    if (!canRepair) {
        return;
    }
    // Iterates over a copy, as the event sent by StartHealthRepair may lead observers to calls
    // that change the list.
    for (const Repair& repair : std::vector(repairs)) {
        if (!repairing) {
            StartHealthRepair(repair);
        } else {
            // The bars were held back while the world was loading.
            repair.view->SetupElements();
        }
    }
}

void PostBattleRepairController::OnHealthRegenerated(HealthViewComponent* view) {
    const Repair repair{OwnerOf(view), view};
    if (!repair.entity) {
        return;
    }
    // Forgotten before the stop is announced, so that the list is empty when the last building
    // finishes and AllPostBattleRepairFinished goes out.
    ForgetRepair(repair.entity);
    OnHeathRepairStopped(repair);
    CleanupEntityAfterRepair(repair);
}

void PostBattleRepairController::OnHeathRepairStopped(const Repair& repair) {
    SmartEntity* building = repair.entity;
    repair.view->TeardownElements();
    if (!building->BuildingComp) {
        return;
    }
    Service::EventManager->SendEvent(EventId::EntityPostBattleRepairFinished, building);
    if (repairs.empty()) {
        Service::EventManager->SendEvent(EventId::AllPostBattleRepairFinished);
    }
    Service::BuildingTooltipController->EnsureBuildingTooltip(building);
    if (building == Service::BuildingController->SelectedBuilding()) {
        Service::UXController->HUD->ShowContextButtons(building);
    }
}

// Works from the amounts in the view and turns them into whole percent. A view at 403 of 800 gives
// 50 percent, so damage 50 is stored and the health component ends at 400.
void PostBattleRepairController::CleanupEntityAfterRepair(const Repair& repair) {
    if (!repair.entity->BuildingComp) {
        return;
    }
    const HealthViewComponent* view = repair.view;
    // A view with no maximum counts as empty, which also avoids dividing by zero.
    const float fraction = view->MaxHealthAmount == 0
                               ? 0.0f
                               : static_cast<float>(view->HealthAmount) / static_cast<float>(view->MaxHealthAmount);
    if (fraction > RUBBLE_FRACTION) {
        Service::FXManager->RemoveAttachedRubbleFromEntity(repair.entity);
    }
    RefreshFillState(repair.entity);
    UpdateDamagePercentageFromHealth(repair.entity, FloorToInt(fraction * 100.0f));
}

void PostBattleRepairController::UpdateDamagePercentageFromHealth(SmartEntity* entity, int32_t healthPercentage) {
    // A fully healed building keeps an entry of 0, which GetStartingHealth rejects as nothing to
    // repair.
    Service::CurrentPlayer->DamagedBuildings[entity->BuildingComp->BuildingTO->Key] = 100 - healthPercentage;
    if (healthPercentage > RUBBLE_PERCENT) {
        entity->HealthComp->Health = ShareOfMaxHealth(entity, static_cast<float>(healthPercentage) / 100.0f);
    } else if (entity->HQComp) {
        // A base without a headquarters could not be defended at all.
        entity->HealthComp->Health = ShareOfMaxHealth(entity, RUBBLE_FRACTION);
        // At 20 percent or less CleanupEntityAfterRepair leaves the rubble in place, so it is
        // taken away here. A headquarters with 1000 maximum health at 10 percent gets health 200,
        // while its stored damage is 90.
        Service::FXManager->RemoveAttachedRubbleFromEntity(entity);
    } else {
        entity->HealthComp->Health = 0;
    }
}

// The list is asked too because repairing stays set when the last repair finishes by itself;
// StopHealthRepairs is what clears it.
bool PostBattleRepairController::IsEntityInRepair(SmartEntity* entity) const {
    return repairing && FindRepair(entity);
}

void PostBattleRepairController::StopHealthRepairs() {
    // The list stays full meanwhile, so that this does not count as all repairs having finished.
    for (const Repair& repair : std::vector(repairs)) {
        repair.view->AutoRegenerating = false;
        OnHeathRepairStopped(repair);
        CleanupEntityAfterRepair(repair);
    }
    repairs.clear();
    repairing = false;
}

// Only the regeneration stops: the entries stay, and IsEntityInRepair still answers true during a
// pause.
void PostBattleRepairController::PauseHealthRepairs(bool pause) {
    for (const Repair& repair : repairs) {
        repair.view->AutoRegenerating = !pause;
    }
}

void PostBattleRepairController::RemoveExistingRepair(SmartEntity* entity) {
    if (const Repair* repair = FindRepair(entity)) {
        // The pointer leads into the list, so the health must be written back before the entry is
        // erased. No finished event is sent on this path.
        CleanupEntityAfterRepair(*repair);
        ForgetRepair(entity);
    }
}

// A building with a scene object starts a visible repair at the given share. Without one only data
// is written: 0.5 becomes 50 percent health, and the stored damage of 50 is what OnEntityLoaded
// finds if the view becomes ready later.
void PostBattleRepairController::ForceRepairOnBuilding(SmartEntity* entity, float healthPercentage) {
    canRepair = true;
    if (entity->SceneObjectViewComp) {
        AddEntityForRepair(entity, ShareOfMaxHealth(entity, healthPercentage));
    } else {
        UpdateDamagePercentageFromHealth(entity, FloorToInt(healthPercentage * 100.0f));
    }
}

void PostBattleRepairController::ForceRepairOnAllBuildings(float healthPercentage) {
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        ForceRepairOnBuilding(building, healthPercentage);
    }
}

// The pointer is into the vector, so it is good only until the list next changes; null means no
// repair.
const PostBattleRepairController::Repair* PostBattleRepairController::FindRepair(const SmartEntity* entity) const {
    const auto found = std::ranges::find_if(repairs, [&](const Repair& repair) { return repair.entity == entity; });
    return found == repairs.end() ? nullptr : &*found;
}

void PostBattleRepairController::ForgetRepair(const SmartEntity* entity) {
    std::erase_if(repairs, [&](const Repair& repair) { return repair.entity == entity; });
}

}  // namespace kelvos
