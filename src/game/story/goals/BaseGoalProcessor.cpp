/*
 * Ties one goal to the event manager on one side and to its goal manager on the other. A subclass
 * registers through Observe, filters what reaches its OnEvent, and passes amounts through
 * RecordProgress to the parent, which holds the count. Destroy takes the registrations back.
 */
#include "game/story/goals/BaseGoalProcessor.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/records/StaticRecord.h"
#include "game/story/goals/AbstractGoalManager.h"

namespace kelvos {

BaseGoalProcessor::BaseGoalProcessor(StaticRecord* goalVO, AbstractGoalManager* parent)
    : parent(parent), goalVO(goalVO) {}

void BaseGoalProcessor::Observe(std::initializer_list<EventId> ids) {
    for (const EventId id : ids) {
        Service::EventManager->RegisterObserver(this, id);
        observedEvents.push_back(id);
    }
}

void BaseGoalProcessor::Destroy() {
    // The list is emptied before the loop starts, so a second Destroy finds nothing left to
    // unregister.
    for (const EventId id : std::exchange(observedEvents, {})) {
        Service::EventManager->UnregisterObserver(this, id);
    }
}

const std::string& BaseGoalProcessor::GetGoalUid() const {
    return goalVO->Uid();
}

std::string BaseGoalProcessor::GoalItem() const {
    const std::string* item = parent->GetGoalItem(goalVO.Get());
    return item ? *item : std::string();
}

void BaseGoalProcessor::RecordProgress(int32_t amount) {
    parent->Progress(this, amount);
}

void BaseGoalProcessor::RecordProgress(int32_t amount, const Cookie& cookie) {
    parent->Progress(this, amount, cookie);
}

bool BaseGoalProcessor::IsEventValidForGoal() const {
    const CurrentBattle* battle = Service::CombatController ? Service::CombatController->GetCurrentBattle() : nullptr;
    if (!battle) {
        // Without a battle there is nothing to rule the event out, so it counts.
        return true;
    }
    switch (battle->Type) {
        case BattleType::ClientBattle:
        case BattleType::PveFue:
            return false;
        case BattleType::PveDefend:
        case BattleType::PveAttack:
        case BattleType::PveBuffBase:
        case BattleType::PvpAttackSquadWar:
            // For example, a PveAttack is refused here when the goal does not allow PvE; when it
            // does, the battle still has to pass the replay test below. Types not listed go
            // straight to that test.
            if (!parent->GetGoalAllowPvE(goalVO.Get())) {
                return false;
            }
            break;
        default:
            break;
    }
    return !battle->IsReplay;
}

void BaseGoalProcessor::CheckUnusedPveFlag() const {
    if (parent->GetGoalAllowPvE(goalVO.Get())) {
        Service::Logger->Warn(Concat("AllowPvE is not supported for GoalType: ",
                                     ToString(parent->GetGoalType(goalVO.Get())), " id: ", GetGoalUid()));
    }
}

}  // namespace kelvos
