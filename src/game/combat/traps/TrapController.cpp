/*
 * Takes traps through a battle, from registering their triggers to settling them at its end.
 * RegisterTraps must come first, since it also stores the creature records that a launch looks up.
 * A sprung trap then either gains turret components or launches a special attack, and the events
 * for kills, dropped troops and the battle's end move it on from there. State changes go through
 * SetTrapState, which keeps the stored state, the view and the listeners in step. A creature is
 * tied to its trap by a reference component, so that its death can be traced back.
 */
#include "game/combat/traps/TrapController.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/battle/triggers/TrapCombatTrigger.h"
#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/SpatialIndexController.h"
#include "game/board/TeamType.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TrackingComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/views/TrackingSceneObjectViewComponent.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/player/values/TrapEventData.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/world/life/TrapViewController.h"

namespace kelvos {

namespace {

constexpr const char* DISARM_EVENT_SUCCESS = "EventSuccess";
constexpr const char* TRAP_DESTRUCTION = "TrapDestruction";

// Accepts null and answers false for it, so callers can pass the trap component of an entity that
// may have none.
bool IsTrapOfType(const TrapComponent* trap, TrapEventType type) {
    return trap && trap->Type->EventType() == type;
}

// Looks the building up among the current player's own creature traps, so the answer has meaning
// just when that player is the defender; OnBattleEnd checks this first. A creature killed in the
// battle shows in the trap's state, which OnEntityKilled has set, and not in the record's Ready
// flag.
bool HoldsReadyCreature(const SmartEntity* trap) {
    const CreatureTrapData* data =
        Service::CurrentPlayer->GetCreatureTrapForBuilding(trap->BuildingComp->BuildingTO->Key);
    return data && data->Ready && trap->TrapComp->CurrentState() != TrapState::CreatureDestroyed;
}

}  // namespace

TrapController::TrapController() {
    Service::TrapController = this;
    for (const EventId id :
         {EventId::EntityKilled, EventId::BattleEndProcessing, EventId::SpecialAttackTroopsDeployed}) {
        Service::EventManager->RegisterObserver(this, id);
    }
}

// A null set of disabled buildings means that none is disabled. Traps in the set get no trigger.
void TrapController::RegisterTraps(CurrentBattle* battle) {
    for (const auto& trap : EntitiesOf(Service::EntityController->GetNodeList<TrapNode>())) {
        if (!battle->DisabledBuildings || !battle->DisabledBuildings->contains(trap->BuildingComp->BuildingTO->Key)) {
            Service::CombatTriggerManager->RegisterTrigger(New<TrapCombatTrigger>(trap));
        }
    }
    defenderCreatureTraps = battle->DefenderCreatureTraps;
}

void TrapController::ExecuteTrap(TrapComponent* trap, int32_t boardX, int32_t boardZ) {
    if (IsTrapOfType(trap, TrapEventType::Turret)) {
        // The swap comes before the state change, so listeners to TrapTriggered meet an entity
        // that already has its turret parts.
        SwapTrapToTurret(OwnerOf(trap));
        SetTrapState(trap, TrapState::Active);
    } else {
        LaunchSpecialAttack(trap, boardX, boardZ);
    }
}

void TrapController::LaunchSpecialAttack(TrapComponent* trap, int32_t boardX, int32_t boardZ) {
    SmartEntity* entity = OwnerOf(trap);
    auto* type = Service::StaticDataController->Get<SpecialAttackTypeVO>(trap->Type->ShipTED()->SpecialAttackName);
    SpecialAttack* attack = Service::SpecialAttackController->DeploySpecialAttack(
        type, TeamType::Defender, Units::BoardToWorldVec({boardX, boardZ}));
    // The attack may be null. The trap still goes through its state changes and effect below, but
    // no creature is linked.
    if (attack && IsTrapOfType(trap, TrapEventType::CreatureSpecialAttack)) {
        const std::string creatureUid = GetCreatureTrapLinkedUnit(entity);
        if (creatureUid.empty()) {
            Service::Logger->ErrorFormat(
                "Champion creature not found for trap: {0}. Special Attack with Creature not deployed.",
                entity->BuildingComp->BuildingType->Uid());
        } else {
            // OnTroopsDropped ignores an attack without a trap, so this link is what later ties
            // the dropped creature to its home.
            attack->Trap = trap;
            attack->LinkedUnit = creatureUid;
        }
    }
    // The two steps are both needed: Active sends TrapTriggered and Spent sends TrapDisarmed, and
    // going straight to Spent would leave out the first. With another disarm condition the state
    // is left alone here.
    if (trap->Type->DisarmConditions() == DISARM_EVENT_SUCCESS) {
        SetTrapState(trap, TrapState::Active);
        SetTrapState(trap, TrapState::Spent);
    }
    if (!type->IsDropship()) {
        // The delays are in milliseconds and the timer wants seconds: 1500 and 700 give 2.2. The
        // effect thus appears when the strike lands, not when it is launched.
        const float secondsToImpact = static_cast<float>(type->AnimationDelay() + type->HitDelay()) / 1000.0f;
        Service::ViewTimerManager->CreateViewTimer(secondsToImpact, false,
                                                   Bind(this, &TrapController::ShowStrikeEffect), entity);
    }
}

void TrapController::ShowStrikeEffect(uint32_t, const Cookie& trapEntity) {
    auto* entity = trapEntity.As<SmartEntity>();
    // The timer fires some time after the launch, and the entity may have lost its building or
    // view components by then.
    if (!entity->BuildingComp || !entity->SceneObjectViewComp) {
        return;
    }
    const BuildingTypeVO* type = entity->BuildingComp->BuildingType;
    if (!type->DestructFX().empty()) {
        const std::string assetName = Format(type->DestructFX(), type->SizeX(), type->SizeY());
        Service::FXManager->CreateAndAttachFXToEntity(entity, assetName, TRAP_DESTRUCTION, {}, false, {}, false);
    }
}

// Stores a new state, tells the view and sends the matching event; Armed and CreatureDestroyed
// send none. A call with the state the trap already has skips this unless forced, and then just
// refreshes the trap view.
void TrapController::SetTrapState(TrapComponent* trap, TrapState state, bool forceSet) {
    SmartEntity* entity = OwnerOf(trap);
    if (state != trap->CurrentState() || forceSet) {
        trap->SetCurrentState(state);
        if (TrapUtils::IsCurrentPlayerInDefensiveBattle(Service::GameStateMachine->CurrentState())) {
            // In the player's own defence the building's storage mirrors the trap: 1 while armed
            // and 0 in the other states.
            entity->BuildingComp->BuildingTO->CurrentStorage = state == TrapState::Armed ? 1 : 0;
        }
        Service::TrapViewController->UpdateTrapVisibility(entity);
        if (state == TrapState::Spent) {
            Service::EventManager->SendEvent(EventId::TrapDisarmed, trap);
        } else if (state == TrapState::Destroyed) {
            // Destroyed does not last: listeners to TrapDestroyed already read Spent from the
            // trap. The local state keeps the value Destroyed, and that is what the trap view
            // below receives.
            trap->SetCurrentState(TrapState::Spent);
            Service::EventManager->SendEvent(EventId::TrapDestroyed, trap);
        } else if (state == TrapState::Active) {
            Service::EventManager->SendEvent(EventId::TrapTriggered, trap);
        }
    }
    // This stands outside the test for a change, so the view is set even when the state stays the
    // same.
    if (entity->TrapViewComp) {
        Service::TrapViewController->SetTrapViewState(entity->TrapViewComp, state);
    }
}

void TrapController::DestroyTrap(SmartEntity* entity) {
    SetTrapState(entity->TrapComp, TrapState::Destroyed);
}

// Makes the trap a working turret on the same entity. SwapTurretToTrap undoes it, so a component
// added here has to be removed there too.
void TrapController::SwapTrapToTurret(SmartEntity* entity) {
    entity->HealthComp->ArmorType = ArmorType::Turret;
    auto* turretType = Service::StaticDataController->Get<TurretTypeVO>(entity->TrapComp->Type->TurretTED()->TurretUid);
    Service::EntityFactory->AddTurretComponentsToEntity(entity, turretType);
    // An entity without a scene object gets no tracking view. This follows the turret components
    // because the view is handed the entity's tracking component.
    if (entity->SceneObjectViewComp && !entity->TrackingSceneObjectViewComp) {
        entity->Add(New<TrackingSceneObjectViewComponent>(entity->SceneObjectViewComp->MainSceneObject(), turretType,
                                                          entity->TrackingComp));
    }
    Service::SpatialIndexController->ResetTurretScannedFlagForBoard();
}

void TrapController::SwapTurretToTrap(SmartEntity* entity) {
    // The health component may be absent by the time a turret is turned back. The armour is
    // restored from the building's type, since the swap overwrote it and kept no copy.
    if (entity->HealthComp) {
        entity->HealthComp->ArmorType = entity->BuildingComp->BuildingType->ArmorType();
    }
    SetTrapState(entity->TrapComp, TrapState::Spent);
    entity->Remove<ShooterComponent>();
    entity->Remove<TurretShooterComponent>();
    entity->Remove<TrackingComponent>();
    entity->Remove<TrackingSceneObjectViewComponent>();
    // SetTrapState may have updated the visibility while the turret components were still on, so
    // it is done again now that they are gone.
    Service::TrapViewController->UpdateTrapVisibility(entity);
}

EatResponse TrapController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::EntityKilled) {
        OnEntityKilled(cookie.As<SmartEntity>());
    } else if (id == EventId::SpecialAttackTroopsDeployed) {
        OnTroopsDropped(cookie.As<SpecialAttack>());
    } else {
        // Three events are registered, so what remains here is BattleEndProcessing. Registering
        // another would need a branch of its own, or it would end the battle for the traps.
        OnBattleEnd();
    }
    return EatResponse::NotEaten;
}

void TrapController::OnEntityKilled(SmartEntity* entity) {
    if (IsTrapOfType(entity->TrapComp, TrapEventType::Turret)) {
        SwapTurretToTrap(entity);
    } else if (entity->TrapComp) {
        SetTrapState(entity->TrapComp, TrapState::Spent);
    } else if (entity->EntityReferenceComp) {
        // The dead unit was not a trap but came out of one: OnTroopsDropped gave it this
        // reference. The type test also covers a source that has no trap component.
        TrapComponent* home = entity->EntityReferenceComp->SourceEntity->TrapComp;
        if (IsTrapOfType(home, TrapEventType::CreatureSpecialAttack)) {
            SetTrapState(home, TrapState::CreatureDestroyed);
        }
    }
}

void TrapController::OnTroopsDropped(SpecialAttack* attack) {
    if (!attack->Trap || !attack->DeployedTroops) {
        return;
    }
    SmartEntity* trapEntity = OwnerOf(attack->Trap);
    if (trapEntity && !attack->DeployedTroops->empty()) {
        // Just the first troop carries the reference, so its death alone marks the creature as
        // destroyed.
        attack->DeployedTroops->front()->Add(New<EntityReferenceComponent>(trapEntity));
    } else {
        Service::Logger->ErrorFormat("Trap entity with deployed troops not found for special attack: {0}",
                                     attack->VO->Uid());
    }
    // Clearing both links makes a repeated event for the same attack return at the top.
    attack->Trap = nullptr;
    attack->DeployedTroops.reset();
}

// A creature trap whose creature lives through the player's defence, against a raid or a mission's waves, counts
// as never gone off in the battle's report, and the server keeps it armed.
void TrapController::OnBattleEnd() {
    const bool isDefence = Service::CombatController->GetCurrentBattle()->IsDefense();
    for (const auto& entity : EntitiesOf(Service::EntityController->GetNodeList<TrapNode>())) {
        TrapComponent* trap = entity->TrapComp;
        // A turret trap that was not sprung, or was already turned back, is not Active and keeps
        // its state.
        if (IsTrapOfType(trap, TrapEventType::Turret) && trap->CurrentState() == TrapState::Active) {
            SwapTurretToTrap(entity);
        } else if (isDefence && IsTrapOfType(trap, TrapEventType::CreatureSpecialAttack) &&
                   HoldsReadyCreature(entity)) {
            SetTrapState(trap, TrapState::Armed);
        }
    }
    // The records belong to one battle; after this GetCreatureTrapLinkedUnit finds nothing until
    // RegisterTraps runs again.
    defenderCreatureTraps.clear();
}

// Acts just on buildings whose trap drops a creature; a building without a trap, or with another
// kind of trap, leaves the player's data unchanged.
void TrapController::OnTrapConstructionStarted(BuildingTypeVO* buildingType, const std::string& buildingId) {
    if (buildingType->TrapUid().empty()) {
        return;
    }
    auto* trap = Service::StaticDataController->Get<TrapTypeVO>(buildingType->TrapUid());
    if (trap->EventType() != TrapEventType::CreatureSpecialAttack) {
        return;
    }
    const bool isRovuz = Service::CurrentPlayer->Faction() == FactionType::Rovuz;
    // Without the trap's record no creature's record would be made for the new trap.
    Service::CurrentPlayer->SetupCreatureTrapData(isRovuz ? GameConstants::INITIAL_ROVUZ_TRAP_CREATURE_TO_UNLOCK
                                                          : GameConstants::INITIAL_EMPIRE_TRAP_CREATURE_TO_UNLOCK,
                                                  buildingId, trap);
}

// Matches by the building's key. An empty answer makes LaunchSpecialAttack log an error and leave
// the attack without its creature.
std::string TrapController::GetCreatureTrapLinkedUnit(const SmartEntity* entity) const {
    for (const CreatureTrapData* data : defenderCreatureTraps) {
        if (data->BuildingId == entity->BuildingComp->BuildingTO->Key) {
            return data->ChampionUid;
        }
    }
    return {};
}

// The damage comes from the turret or the special attack behind the trap. A creature trap falls to
// the default and shows 0.
int32_t TrapController::GetTrapDamageForUIDisplay(TrapTypeVO* trapType) const {
    switch (trapType->EventType()) {
        case TrapEventType::Turret:
            return Service::StaticDataController->Get<TurretTypeVO>(trapType->TurretTED()->TurretUid)->DPS();
        case TrapEventType::SpecialAttack:
            return Service::StaticDataController->Get<SpecialAttackTypeVO>(trapType->ShipTED()->SpecialAttackName)
                ->DPS();
        default:
            return 0;
    }
}

}  // namespace kelvos
