#pragma once

#include "game/combat/conditions/AbstractCondition.h"
#include "game/combat/conditions/RecordMatch.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"

namespace kelvos {

// A condition that is met when a counter reaches a target.
class CountingCondition : public AbstractCondition {
public:
    using AbstractCondition::AbstractCondition;

    bool IsConditionSatisfied() const override { return Count() >= target; }
    void GetProgress(int32_t& current, int32_t& total) const final;

protected:
    virtual int32_t Count() const { return counter; }
    virtual void EvaluateAmount();
    // For counts that outlast the session: the parent is told of each step, to store it.
    void CountStored(int32_t delta);

    // The match of the second argument, from the level of the third on; a uid brings its own level.
    template <class Record>
    RecordMatch MatchWithLevel(ConditionMatchType matchType) const {
        RecordMatch match(matchType, Arg(MATCH_ARG));
        if (matchType == ConditionMatchType::Uid) {
            match.MinLevel = Service::StaticDataController->Get<Record>(match.Name)->Lvl();
        } else if (!match.IsAny() && prepareArgs.size() > MIN_LEVEL_ARG) {
            match.MinLevel = IntArg(MIN_LEVEL_ARG);
        }
        return match;
    }

    int32_t counter = 0;
    int32_t target = 0;
};

}  // namespace kelvos
