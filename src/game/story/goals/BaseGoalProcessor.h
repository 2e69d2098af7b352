#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class AbstractGoalManager;
class StaticRecord;

// Counts one open goal: it watches the events that matter to the goal's type and reports amounts to
// the manager that made it, which keeps the count. A plain one is made for a type without a
// processor of its own, and never reports.
class BaseGoalProcessor : public Object, public virtual IEventObserver {
public:
    BaseGoalProcessor(StaticRecord* goalVO, AbstractGoalManager* parent);

    // Unregisters every event that the constructor registered.
    virtual void Destroy();
    // Scripted, first-time and replayed battles never count; other missions only for a PvE goal.
    // Outside a battle the record of the last one decides.
    virtual bool IsEventValidForGoal() const;
    virtual void CheckUnusedPveFlag() const;

    EatResponse OnEvent(EventId, const Cookie&) override { return EatResponse::NotEaten; }

    const std::string& GetGoalUid() const;
    void RecordProgress(int32_t amount);
    // With the event that it counts, from which a manager may tell when the thing counted happened.
    void RecordProgress(int32_t amount, const Cookie& cookie);

    Weak<AbstractGoalManager> parent;
    Ref<StaticRecord> goalVO;

protected:
    void Observe(std::initializer_list<EventId> ids);
    // The goal item, or an empty text when the record names none.
    std::string GoalItem() const;

private:
    std::vector<EventId> observedEvents;
};

namespace GoalFactory {

BaseGoalProcessor* GetProcessor(StaticRecord* vo, AbstractGoalManager* parent);

}  // namespace GoalFactory

}  // namespace kelvos
