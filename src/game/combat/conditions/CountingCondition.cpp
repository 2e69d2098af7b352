/*
 * Measures a count against a target and tells the parent when an evaluation finds it reached.
 */
#include "game/combat/conditions/CountingCondition.h"

namespace kelvos {

void CountingCondition::GetProgress(int32_t& current, int32_t& total) const {
    current = Count();
    total = target;
}

void CountingCondition::EvaluateAmount() {
    if (IsConditionSatisfied()) {
        parent->ChildSatisfied(this);
    }
}

void CountingCondition::CountStored(int32_t delta) {
    // The step reaches the parent before any word of success.
    parent->ChildUpdated(this, delta);
    counter += delta;
    EvaluateAmount();
}

}  // namespace kelvos
