/*
 * Builds the condition object for a record by looking up its type name in a constant table that
 * pairs names with build functions. Two templates generate those functions: one for conditions
 * that start from nothing, one for those that continue from a starting value. An unknown name
 * yields a placeholder that is never met, while malformed arguments are logged and the exception
 * goes on to the caller.
 */
#include "game/combat/conditions/ConditionFactory.h"

#include "game/combat/conditions/AbstractCondition.h"
#include "game/combat/conditions/BattleConditions.h"
#include "game/combat/conditions/MissionConditions.h"
#include "game/combat/conditions/RecordMatch.h"
#include "game/core/EventId.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/missions/ConditionVO.h"

namespace kelvos {

namespace {

// One function signature for all kinds lets a single table hold them, whatever their constructors
// take.
struct ConditionKind {
    std::string_view name;
    AbstractCondition* (*build)(ConditionVO* vo, IConditionParent* parent, int32_t startingValue);
};

// Ignores the starting value, which the condition's constructor does not take. The template's
// constants follow the record and the parent as constructor arguments, so one class can serve
// several names.
template <class Condition, auto... ARGS>
AbstractCondition* Fresh(ConditionVO* vo, IConditionParent* parent, int32_t) {
    return New<Condition>(vo, parent, ARGS...);
}

// Hands the starting value on, ahead of the constants. For "PvpWin" with a starting value of 3,
// the constructor receives the record, the parent, 3 and EventId::PvpBattleWon.
template <class Condition, auto... ARGS>
AbstractCondition* Resumed(ConditionVO* vo, IConditionParent* parent, int32_t startingValue) {
    return New<Condition>(vo, parent, startingValue, ARGS...);
}

constexpr ConditionMatchType BY_UID = ConditionMatchType::Uid;
constexpr ConditionMatchType BY_ID = ConditionMatchType::Id;
constexpr ConditionMatchType BY_TYPE = ConditionMatchType::Type;

// Names must match the record's type exactly, including case. Some names build the same thing,
// such as "RetainBuildingType" and "RetainBuildingTypeLevel", or the unit and hero variants of
// training. The variants for owning differ in the troop type they pass. A new kind needs a row
// here, or its records end up as placeholders.
constexpr ConditionKind CONDITION_KINDS[] = {
    {"DestroyBuildingType", Fresh<DestroyBuildingCondition, BY_TYPE>},
    {"DestroyBuildingId", Fresh<DestroyBuildingCondition, BY_ID>},
    {"DestroyBuildingUid", Fresh<DestroyBuildingCondition, BY_UID>},
    {"DestroyUnitType", Fresh<DestroyUnitCondition, BY_TYPE>},
    {"DestroyUnitId", Fresh<DestroyUnitCondition, BY_ID>},
    {"DestroyUnitUid", Fresh<DestroyUnitCondition, BY_UID>},
    {"RetainBuildingType", Fresh<RetainBuildingCondition, BY_TYPE>},
    {"RetainBuildingTypeLevel", Fresh<RetainBuildingCondition, BY_TYPE>},
    {"RetainBuildingIdLevel", Fresh<RetainBuildingCondition, BY_ID>},
    {"RetainBuildingUid", Fresh<RetainBuildingCondition, BY_UID>},
    {"RetainUnitTypeLevel", Fresh<RetainUnitCondition, BY_TYPE>},
    {"RetainUnitIdLevel", Fresh<RetainUnitCondition, BY_ID>},
    {"RetainUnitUid", Fresh<RetainUnitCondition, BY_UID>},
    {"OwnBuildingUid", Fresh<OwnBuildingCondition, BY_UID>},
    {"OwnBuildingIdLevel", Fresh<OwnBuildingCondition, BY_ID>},
    {"OwnBuildingTypeLevel", Fresh<OwnBuildingCondition, BY_TYPE>},
    {"OwnUnitUid", Fresh<OwnUnitCondition, BY_UID, TroopType::Infantry>},
    {"OwnUnitIdLevel", Fresh<OwnUnitCondition, BY_ID, TroopType::Infantry>},
    {"OwnUnitTypeLevel", Fresh<OwnUnitCondition, BY_TYPE, TroopType::Infantry>},
    {"OwnHeroUid", Fresh<OwnUnitCondition, BY_UID, TroopType::Hero>},
    {"OwnHeroIdLevel", Fresh<OwnUnitCondition, BY_ID, TroopType::Hero>},
    {"OwnHeroTypeLevel", Fresh<OwnUnitCondition, BY_TYPE, TroopType::Hero>},
    {"OwnResource", Fresh<OwnResourceCondition>},
    {"DeployUnitId", Fresh<DeployUnitCondition, BY_ID>},
    {"DeployUnitType", Fresh<DeployUnitCondition, BY_TYPE>},
    {"DeployUnitUid", Fresh<DeployUnitCondition, BY_UID>},
    {"CountEvents", Resumed<CountEventsCondition>},
    {"CollectCurrency", Resumed<CollectCurrencyCondition>},
    {"LootCurrency", Resumed<LootCurrencyCondition>},
    {"PvpStart", Resumed<CountEventsCondition, EventId::PvpBattleStarting>},
    {"PvpWin", Resumed<CountEventsCondition, EventId::PvpBattleWon>},
    {"TrainUnitUid", Resumed<TrainUnitCondition, BY_UID>},
    {"TrainUnitIdLevel", Resumed<TrainUnitCondition, BY_ID>},
    {"TrainUnitTypeLevel", Resumed<TrainUnitCondition, BY_TYPE>},
    {"TrainHeroUid", Resumed<TrainUnitCondition, BY_UID>},
    {"TrainHeroIdLevel", Resumed<TrainUnitCondition, BY_ID>},
    {"TrainHeroTypeLevel", Resumed<TrainUnitCondition, BY_TYPE>},
};

}  // namespace

AbstractCondition* ConditionFactory::GenerateCondition(ConditionVO* vo, IConditionParent* parent,
                                                       int32_t startingValue) {
    const auto* kind = std::ranges::find(CONDITION_KINDS, std::string_view(vo->ConditionType()), &ConditionKind::name);
    if (kind == std::end(CONDITION_KINDS)) {
        Service::Logger->ErrorFormat("Unrecognized condition {0} in {1}", vo->ConditionType(), vo->Uid());
        // The caller still gets an object it can start and ask for progress, which stays at 0 of
        // 1.
        return New<DegenerateCondition>(vo, parent);
    }
    try {
        // Arguments are parsed in the constructors, so a missing or non-numeric one surfaces here
        // as an exception.
        return kind->build(vo, parent, startingValue);
    } catch (const std::exception&) {
        Service::Logger->ErrorFormat("Invalid condition detected in uid {0}. {1}:{2}", vo->Uid(), vo->ConditionType(),
                                     vo->PrepareString());
        // Passes on the same exception after logging which record caused it. Callers must expect
        // this for bad arguments, whereas an unknown type does not throw.
        throw;
    }
}

}  // namespace kelvos
