#pragma once

#include "game/combat/conditions/AbstractCondition.h"

namespace kelvos {

class ConditionVO;

// Runs a battle's victory conditions, one per star, and its failure condition.
class VictoryConditionController final : public Object, public virtual IConditionParent {
public:
    static constexpr std::array<const char*, 3> DEFAULT_VICTORY_CONDITIONS = {"DestroyHQ", "DestroyHalfBuildings",
                                                                              "DestroyAllBuildings"};

    VictoryConditionController();

    std::vector<ConditionVO*> GetDefaultConditions() const;
    // A set of fewer than three is filled up with its last record, which is then worth several stars.
    void ActivateConditionSet(const std::vector<ConditionVO*>& voSet);
    void ActivateFailureCondition(ConditionVO* vo);
    void CancelCurrentConditions();

    bool HasCurrentActiveConditions() const { return active; }
    ConditionVO* FailureConditionVO() const;

    void ChildSatisfied(AbstractCondition* child) override;
    void ChildFailed(AbstractCondition* child) override;
    void ChildUpdated(AbstractCondition*, int32_t) override {}

    std::vector<Ref<AbstractCondition>> ActiveConditions;
    // Uids, in the order in which they were met or failed.
    std::vector<std::string> Successes;
    std::vector<std::string> Failures;

private:
    Ref<AbstractCondition> failureCondition;
    bool active = false;
};

}  // namespace kelvos
