#pragma once

#include "game/battle/triggers/ICombatTrigger.h"
#include "game/board/EntityElementPriorityPair.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class SmartEntity;

// Keeps the combat triggers of the current battle and fires each at most once: on a kill, a
// deployment, an attacker in range, or when its last-ditch time has come.
class CombatTriggerManager final : public Object, public virtual IEventObserver {
public:
    CombatTriggerManager();

    // Switches listening to kills and deployments on or off.
    void Enable(bool enable);
    void RegisterTrigger(ICombatTrigger* trigger);
    void RemoveTrigger(ICombatTrigger* trigger);
    // Also stops the releases that are under way.
    void UnregisterAllTriggers();

    void ExecuteLoadTriggers();
    void UpdateCurrentTime(uint32_t battleMillis);
    void InformAreaTriggerBuildings(const std::vector<EntityElementPriorityPair>& buildings, SmartEntity* troop);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    using TriggerList = std::vector<Ref<ICombatTrigger>>;

    static void TryAndTrigger(ICombatTrigger* trigger, SmartEntity* intruder);
    TriggerList& ListFor(CombatTriggerType type);
    void RunLastDitchPass(const TriggerList& triggers, uint32_t battleMillis);
    void OnEntityKilled(SmartEntity* entity);
    void OnUnitDeployed(SmartEntity* unit);

    TriggerList deathTriggers;
    TriggerList areaTriggers;
    TriggerList loadTriggers;
    TriggerList deployTriggers;
    // Removed by a kill, but perhaps still releasing troops.
    TriggerList removedTriggers;
    // No last-ditch pass is needed before this battle time.
    uint32_t lowestDelay = ICombatTrigger::EFFECTIVELY_NEVER;
};

}  // namespace kelvos
