#pragma once

#include "game/player/values/ValueHolders.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;
class SpecialAttackTrapEventData;
class TrapCondition;
class TurretTrapEventData;

// What springs a trap, what it then does, and what rearming it costs.
class TrapTypeVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(TrapEventType, EventType, "eventType");
    // At most one of the two is set, as EventType says.
    KELVOS_VALUE(Ref<TurretTrapEventData>, TurretTED);
    KELVOS_VALUE(Ref<SpecialAttackTrapEventData>, ShipTED);
    // "self" or "intruder".
    KELVOS_COLUMN(std::string, TargetType, "targetType");
    KELVOS_COLUMN(std::string, TriggerConditions, "triggerConditions");
    KELVOS_VALUE(std::vector<Ref<TrapCondition>>, ParsedTrapConditions);
    // "EventSuccess" for a trap that is spent once it has fired.
    KELVOS_COLUMN(std::string, DisarmConditions, "disarmConditions");
    KELVOS_COLUMN(int32_t, RearmCreditsCost, "rearmCreditsCost");
    KELVOS_COLUMN(int32_t, RearmMaterialsCost, "rearmMaterialsCost");
    KELVOS_COLUMN(int32_t, RearmTime, "rearmTime");
    KELVOS_COLUMN(std::string, RevealAudio, "revealAudio");
    KELVOS_VALUE(std::vector<AddOnMapping>, AddOns);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
