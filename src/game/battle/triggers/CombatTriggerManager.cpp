/*
 * Decides when the combat triggers of a battle fire, leaving what happens then to the trigger
 * itself. RegisterTrigger files them in one list per type; kills and deployments arrive through
 * OnEvent once Enable has been called, while load triggers, troops in range and the battle clock
 * come in through direct calls. Apart from the death of an area trigger's owner, these paths lead
 * to TryAndTrigger, which asks the trigger whether it has fired, so one that refuses an intruder
 * stays ready. Most loops walk a copy of their list, because firing or removing may change the
 * live one.
 */
#include "game/battle/triggers/CombatTriggerManager.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingPartComponents.h"
#include "game/board/components/TroopComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

constexpr std::array UNIT_DEPLOYED_EVENTS = {EventId::TroopDeployed, EventId::HeroDeployed, EventId::ChampionDeployed};

}  // namespace

CombatTriggerManager::CombatTriggerManager() {
    Service::CombatTriggerManager = this;
}

// Kills take the default priority, deployments AfterDefault. Both branches must name the same
// events, or the manager would go on hearing some of them after being switched off.
void CombatTriggerManager::Enable(bool enable) {
    EventManager* events = Service::EventManager;
    if (enable) {
        events->RegisterObserver(this, EventId::EntityKilled);
        for (const EventId id : UNIT_DEPLOYED_EVENTS) {
            events->RegisterObserver(this, id, EventPriority::AfterDefault);
        }
    } else {
        events->UnregisterObserver(this, EventId::EntityKilled);
        for (const EventId id : UNIT_DEPLOYED_EVENTS) {
            events->UnregisterObserver(this, id);
        }
    }
}

CombatTriggerManager::TriggerList& CombatTriggerManager::ListFor(CombatTriggerType type) {
    switch (type) {
        case CombatTriggerType::Area:
            return areaTriggers;
        case CombatTriggerType::Load:
            return loadTriggers;
        case CombatTriggerType::TroopDeploy:
            return deployTriggers;
        default:
            return deathTriggers;
    }
}

void CombatTriggerManager::RegisterTrigger(ICombatTrigger* trigger) {
    // The first area trigger on a building gives it the component with its radius; a later one
    // finds it there and leaves that radius as it is.
    if (trigger->Type == CombatTriggerType::Area && !trigger->Owner->AreaTriggerComp) {
        trigger->Owner->Add(New<AreaTriggerComponent>(trigger->AreaRadius()));
    }
    TriggerList& triggers = ListFor(trigger->Type);
    if (!Contains(triggers, trigger)) {
        triggers.emplace_back(trigger);
        // Keeps the next clock update from returning early past the new trigger's time. With 60000
        // stored, a trigger at 30000 lowers it to 30000, and one at 90000 changes nothing.
        lowestDelay = std::min(lowestDelay, trigger->LastDitchDelayMillis);
    }
}

// Searches all four lists instead of asking for the type, since OnOwnerKilled may have changed the
// type after the trigger was filed. Keeping it in removedTriggers lets UnregisterAllTriggers still
// cancel a release that is running.
void CombatTriggerManager::RemoveTrigger(ICombatTrigger* trigger) {
    removedTriggers.emplace_back(trigger);
    for (TriggerList* triggers : {&deathTriggers, &areaTriggers, &loadTriggers, &deployTriggers}) {
        std::erase(*triggers, trigger);
    }
}

void CombatTriggerManager::UnregisterAllTriggers() {
    for (TriggerList* triggers : {&deathTriggers, &areaTriggers, &loadTriggers, &deployTriggers, &removedTriggers}) {
        for (ICombatTrigger* trigger : std::exchange(*triggers, {})) {
            trigger->Cancel();
        }
    }
    lowestDelay = ICombatTrigger::EFFECTIVELY_NEVER;
}

void CombatTriggerManager::TryAndTrigger(ICombatTrigger* trigger, SmartEntity* intruder) {
    if (!trigger->IsAlreadyTriggered()) {
        trigger->Trigger(intruder);
    }
}

void CombatTriggerManager::ExecuteLoadTriggers() {
    for (ICombatTrigger* trigger : TriggerList(loadTriggers)) {
        TryAndTrigger(trigger, nullptr);
    }
}

void CombatTriggerManager::UpdateCurrentTime(uint32_t battleMillis) {
    if (battleMillis < lowestDelay) {
        return;
    }
    // Built anew by the two passes from the triggers that still wait. At 30000 ms with triggers at
    // 30000 and 90000, the first is due and 90000 becomes the next time to look.
    lowestDelay = ICombatTrigger::EFFECTIVELY_NEVER;
    RunLastDitchPass(areaTriggers, battleMillis);
    RunLastDitchPass(deathTriggers, battleMillis);
}

void CombatTriggerManager::RunLastDitchPass(const TriggerList& triggers, uint32_t battleMillis) {
    for (ICombatTrigger* trigger : TriggerList(triggers)) {
        if (battleMillis >= trigger->LastDitchDelayMillis) {
            TryAndTrigger(trigger, nullptr);
        } else if (!trigger->IsAlreadyTriggered()) {
            lowestDelay = std::min(lowestDelay, trigger->LastDitchDelayMillis);
        }
    }
}

void CombatTriggerManager::InformAreaTriggerBuildings(const std::vector<EntityElementPriorityPair>& buildings,
                                                      SmartEntity* troop) {
    for (const EntityElementPriorityPair& building : buildings) {
        // By index, since a story action may end the battle and empty the list.
        for (size_t index = 0; index < areaTriggers.size(); ++index) {
            if (areaTriggers[index]->Owner == building.Element) {
                TryAndTrigger(areaTriggers[index], troop);
            }
        }
    }
}

EatResponse CombatTriggerManager::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::EntityKilled) {
        OnEntityKilled(cookie.As<SmartEntity>());
    } else {
        OnUnitDeployed(cookie.As<SmartEntity>());
    }
    return EatResponse::NotEaten;
}

void CombatTriggerManager::OnEntityKilled(SmartEntity* entity) {
    for (ICombatTrigger* trigger : TriggerList(deathTriggers)) {
        if (trigger->Owner == entity) {
            TryAndTrigger(trigger, nullptr);
            RemoveTrigger(trigger);
        }
    }
    for (ICombatTrigger* trigger : TriggerList(areaTriggers)) {
        if (trigger->Owner == entity) {
            trigger->OnOwnerKilled();
            RemoveTrigger(trigger);
        }
    }
}

void CombatTriggerManager::OnUnitDeployed(SmartEntity* unit) {
    if (deployTriggers.empty() || !unit || !unit->TroopComp) {
        return;
    }
    // Triggers hold their troop id in lower case, so the unit's id must be lowered before the
    // comparison.
    const std::string troopId = Text::ToLower(unit->TroopComp->TroopType->TroopID());
    for (ICombatTrigger* trigger : TriggerList(deployTriggers)) {
        if (trigger->OwnerTroopId == troopId) {
            TryAndTrigger(trigger, nullptr);
        }
    }
}

}  // namespace kelvos
