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
    // These kinds take "any" for every record, so it is read as no type.
    RecordMatch MatchWithLevel(ConditionMatchType matchType) const {
        RecordMatch match(matchType, Arg(MATCH_ARG));
        if (!match.IsAny()) {
            match.ReadType<Record>();
        }
        match.MinLevel = MinLevelOf<Record>(match);
        return match;
    }
    template <class Record>
    RecordMatch MatchOf(ConditionMatchType matchType) const {
        RecordMatch match(matchType, Arg(MATCH_ARG));
        match.ReadType<Record>();
        return match;
    }
    template <class Record>
    int32_t MinLevelOf(const RecordMatch& match) const {
        if (match.MatchType == ConditionMatchType::Uid) {
            return Service::StaticDataController->Get<Record>(match.Name)->Lvl();
        }
        return !match.IsAny() && prepareArgs.size() > MIN_LEVEL_ARG ? IntArg(MIN_LEVEL_ARG) : 0;
    }

    int32_t counter = 0;
    int32_t target = 0;
};

}  // namespace kelvos
