#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class AbstractCondition;
class ConditionVO;

// Whoever conditions report to: a battle's stars, or a mission.
class IConditionParent {
public:
    virtual ~IConditionParent() = default;

    virtual void ChildSatisfied(AbstractCondition* child) = 0;
    virtual void ChildFailed(AbstractCondition* child) = 0;
    // Only from the kinds whose count is stored between sessions.
    virtual void ChildUpdated(AbstractCondition* child, int32_t delta) = 0;
};

// A goal that watches the event bus between Start and Destroy and reports to its parent. It goes on
// reporting until it is destroyed. One that is only built, perhaps without a parent, can be asked
// for its progress.
//
// Its arguments are the record's prepare string, split at "|": an amount, what to match, and for
// some kinds a minimum level. A constructor throws when they are malformed.
class AbstractCondition : public Object, public virtual IEventObserver {
public:
    AbstractCondition(ConditionVO* vo, IConditionParent* parent);

    virtual void Start() {}
    void Destroy();
    virtual bool IsConditionSatisfied() const { return false; }
    virtual void GetProgress(int32_t& current, int32_t& total) const;
    ConditionVO* GetConditionVo() const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) final;

protected:
    static constexpr size_t AMOUNT_ARG = 0;
    static constexpr size_t MATCH_ARG = 1;
    static constexpr size_t MIN_LEVEL_ARG = 2;

    const std::string& Arg(size_t index) const;
    int32_t IntArg(size_t index) const;
    // The number of an amount written as "50%".
    std::optional<int32_t> PercentArg() const;

    void Observe(EventId id);
    virtual void OnObserved(EventId, const Cookie&) {}

    Weak<IConditionParent> parent;
    std::vector<std::string> prepareArgs;

private:
    Ref<ConditionVO> vo;
    std::vector<EventId> observedEvents;
};

// Stands in for a condition of an unknown type: never met.
class DegenerateCondition final : public AbstractCondition {
public:
    using AbstractCondition::AbstractCondition;
};

}  // namespace kelvos
