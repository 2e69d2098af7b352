#pragma once

#include "game/combat/conditions/CountingCondition.h"
#include "game/combat/conditions/RecordMatch.h"
#include "game/core/EventId.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class ConditionVO;

// Met when the player owns enough of something. It counts afresh each time, and reports at its
// start when there is enough already.
class OwnCondition : public CountingCondition {
public:
    void Start() final;

protected:
    OwnCondition(ConditionVO* vo, IConditionParent* parent, std::vector<EventId> changeEvents);

private:
    std::vector<EventId> changeEvents;
};

// Finished buildings.
class OwnBuildingCondition final : public OwnCondition {
public:
    OwnBuildingCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType);

private:
    int32_t Count() const override;
    void OnObserved(EventId id, const Cookie& cookie) override;
    bool IsBuildingValid(const std::string& uid) const;

    RecordMatch match;
};

// Trained troops, heroes or champions.
class OwnUnitCondition final : public OwnCondition {
public:
    OwnUnitCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType, TroopType troopType);

private:
    int32_t Count() const override;
    void OnObserved(EventId, const Cookie&) override { EvaluateAmount(); }

    RecordMatch match;
    TroopType troopType;
};

// An item of the inventory, such as credits.
class OwnResourceCondition final : public OwnCondition {
public:
    OwnResourceCondition(ConditionVO* vo, IConditionParent* parent);

private:
    int32_t Count() const override;
    void OnObserved(EventId id, const Cookie& cookie) override;

    std::string resourceKey;
};

// Met once enough matching troops have finished their training. Heroes are not counted.
class TrainUnitCondition final : public CountingCondition {
public:
    TrainUnitCondition(ConditionVO* vo, IConditionParent* parent, int32_t startingValue, ConditionMatchType matchType);

    void Start() override { Observe(EventId::ContractCompleted); }

private:
    void OnObserved(EventId id, const Cookie& cookie) override;

    RecordMatch match;
};

// Met once an event has been sent often enough.
class CountEventsCondition final : public CountingCondition {
public:
    // Without an event, the second argument names it.
    CountEventsCondition(ConditionVO* vo, IConditionParent* parent, int32_t startingValue,
                         std::optional<EventId> event = {});

    void Start() override { Observe(countedEvent); }

private:
    void OnObserved(EventId, const Cookie&) override { CountStored(1); }

    EventId countedEvent;
};

// Met once enough of a currency is collected from the base's generators.
class CollectCurrencyCondition final : public CountingCondition {
public:
    CollectCurrencyCondition(ConditionVO* vo, IConditionParent* parent, int32_t startingValue);

    void Start() override { Observe(EventId::CurrencyCollected); }

private:
    void OnObserved(EventId id, const Cookie& cookie) override;

    CurrencyType currencyType;
};

// Met once enough of a currency is looted in battles.
class LootCurrencyCondition final : public CountingCondition {
public:
    LootCurrencyCondition(ConditionVO* vo, IConditionParent* parent, int32_t startingValue);

    void Start() override { Observe(EventId::LootCollected); }

private:
    void OnObserved(EventId id, const Cookie& cookie) override;

    CurrencyType currencyType;
};

}  // namespace kelvos
