/*
 * Creates a battle's conditions, starts them and, as their parent, records which were met or
 * failed and announces it by event. Activating a set first cancels everything, the failure
 * condition included, so the failure condition has to be activated after the set.
 */
#include "game/combat/conditions/VictoryConditionController.h"

#include "game/combat/conditions/ConditionFactory.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/ConditionVO.h"

namespace kelvos {

VictoryConditionController::VictoryConditionController() {
    Service::VictoryConditionController = this;
}

std::vector<ConditionVO*> VictoryConditionController::GetDefaultConditions() const {
    std::vector<ConditionVO*> conditions;
    for (const char* uid : DEFAULT_VICTORY_CONDITIONS) {
        conditions.push_back(Service::StaticDataController->Get<ConditionVO>(uid));
    }
    return conditions;
}

void VictoryConditionController::ActivateConditionSet(const std::vector<ConditionVO*>& voSet) {
    CancelCurrentConditions();
    active = true;
    std::vector<ConditionVO*> onePerStar = voSet;
    // One record A becomes A, A, A, and A, B becomes A, B, B. An empty set stays empty, since it
    // has no last record to repeat.
    while (!onePerStar.empty() && onePerStar.size() < DEFAULT_VICTORY_CONDITIONS.size()) {
        onePerStar.push_back(voSet.back());
    }
    for (ConditionVO* vo : onePerStar) {
        AbstractCondition* condition = ConditionFactory::GenerateCondition(vo, this);
        // The condition is listed before it starts, because Start may report success at once.
        ActiveConditions.emplace_back(condition);
        condition->Start();
    }
}

void VictoryConditionController::ActivateFailureCondition(ConditionVO* vo) {
    failureCondition = ConditionFactory::GenerateCondition(vo, this);
    failureCondition->Start();
}

void VictoryConditionController::CancelCurrentConditions() {
    // The member is emptied first, so the loop runs over a list that no call back into this class
    // can change.
    for (AbstractCondition* condition : std::exchange(ActiveConditions, {})) {
        condition->Destroy();
    }
    if (failureCondition) {
        failureCondition->Destroy();
        failureCondition = nullptr;
    }
    Successes.clear();
    Failures.clear();
    active = false;
}

ConditionVO* VictoryConditionController::FailureConditionVO() const {
    return failureCondition ? failureCondition->GetConditionVo() : nullptr;
}

void VictoryConditionController::ChildSatisfied(AbstractCondition* child) {
    // Meeting the failure condition earns nothing, and it goes on running; only its failure is
    // recorded.
    if (child == failureCondition) {
        return;
    }
    child->Destroy();
    // The uid is stored before the event goes out, so listeners already find it. A repeated record
    // adds its uid once per copy.
    Successes.push_back(child->GetConditionVo()->Uid());
    Service::EventManager->SendEvent(EventId::VictoryConditionSuccess, child->GetConditionVo());
}

void VictoryConditionController::ChildFailed(AbstractCondition* child) {
    child->Destroy();
    Failures.push_back(child->GetConditionVo()->Uid());
    Service::EventManager->SendEvent(EventId::VictoryConditionFailure, child->GetConditionVo());
}

}  // namespace kelvos
