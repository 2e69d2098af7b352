/*
 * Measures what the player owns, trains, collects or loots against a target amount. The
 * constructors read the prepared arguments, Start subscribes to events, and OnObserved drops the
 * events that do not concern the condition. The owning kinds keep no tally: a relevant event makes
 * them count the current state again, so their progress can also fall. The other kinds add to a
 * counter seeded with the starting value and pass each step to the parent through CountStored.
 */
#include "game/combat/conditions/MissionConditions.h"

#include "game/battle/LootData.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/combat/conditions/AbstractCondition.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/CurrencyCollectionTag.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

OwnCondition::OwnCondition(ConditionVO* vo, IConditionParent* parent, std::vector<EventId> changeEvents)
    : CountingCondition(vo, parent), changeEvents(std::move(changeEvents)) {
    target = IntArg(AMOUNT_ARG);
}

// A condition that is met already reports at once and returns before it subscribes, so no later
// event can make it report again.
void OwnCondition::Start() {
    if (IsConditionSatisfied()) {
        parent->ChildSatisfied(this);
        return;
    }
    for (const EventId id : changeEvents) {
        Observe(id);
    }
}

OwnBuildingCondition::OwnBuildingCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType)
    : OwnCondition(vo, parent,
                   {EventId::BuildingConstructed, EventId::BuildingLevelUpgraded, EventId::BuildingSwapped}),
      match(MatchWithLevel<BuildingTypeVO>(matchType)) {}

// Clearable buildings are refused even for "any". IsAny has to be asked first, because Matches
// would take "any" for an ordinary name, or find no type read, and refuse the building.
bool OwnBuildingCondition::IsBuildingValid(const std::string& uid) const {
    const auto* building = Service::StaticDataController->Get<BuildingTypeVO>(uid);
    return building->Type() != BuildingType::Clearable && (match.IsAny() || match.Matches(building));
}

int32_t OwnBuildingCondition::Count() const {
    int32_t count = 0;
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        if (!ContractUtils::IsBuildingConstructing(building) &&
            IsBuildingValid(building->BuildingComp->BuildingTO->Uid)) {
            ++count;
        }
    }
    return count;
}

// The building in the event only decides whether a recount is worthwhile; the amount itself comes
// from Count, which walks all the buildings again.
void OwnBuildingCondition::OnObserved(EventId, const Cookie& cookie) {
    if (IsBuildingValid(cookie.As<ContractEventData>()->Contract->ProductUid)) {
        EvaluateAmount();
    }
}

OwnUnitCondition::OwnUnitCondition(ConditionVO* vo, IConditionParent* parent, ConditionMatchType matchType,
                                   TroopType troopType)
    : OwnCondition(vo, parent,
                   {EventId::InventoryTroopUpdated, EventId::InventorySpecialAttackUpdated,
                    EventId::InventoryHeroUpdated, EventId::InventoryChampionUpdated}),
      match(MatchWithLevel<TroopTypeVO>(matchType)),
      troopType(troopType) {
    // MatchWithLevel has by now taken the minimum level from the named record, so the uid can give
    // way to its upgrade group. The uid of a level 3 troop thus admits level 3 and above of that
    // group, but not level 2.
    if (matchType == ConditionMatchType::Uid) {
        // A troop that has been upgraded since still counts.
        match.Name = Service::StaticDataController->Get<TroopTypeVO>(match.Name)->UpgradeGroup();
        match.MatchType = ConditionMatchType::Id;
    }
}

// Adds up the amounts in one storage. Any troop type other than Hero or Champion reads the general
// troop storage.
int32_t OwnUnitCondition::Count() const {
    const Inventory* inventory = Service::CurrentPlayer->Inventory;
    const InventoryStorage* storage = inventory->Troop;
    if (troopType == TroopType::Hero) {
        storage = inventory->Hero;
    } else if (troopType == TroopType::Champion) {
        storage = inventory->Champion;
    }
    int32_t count = 0;
    for (const auto& [uid, entry] : storage->GetInternalStorage()) {
        // An entry without a troop record is passed over, except under "any", which counts it too.
        const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
        if (match.IsAny() || (troop && match.Matches(troop))) {
            count += entry->Amount;
        }
    }
    return count;
}

OwnResourceCondition::OwnResourceCondition(ConditionVO* vo, IConditionParent* parent)
    : OwnCondition(vo, parent, {EventId::InventoryResourceUpdated}), resourceKey(Arg(MATCH_ARG)) {}

int32_t OwnResourceCondition::Count() const {
    const Inventory* inventory = Service::CurrentPlayer->Inventory;
    // An item that the inventory does not hold counts as 0.
    return inventory->HasItem(resourceKey) ? inventory->GetItemAmount(resourceKey) : 0;
}

void OwnResourceCondition::OnObserved(EventId, const Cookie& cookie) {
    if (cookie.TryAs<std::string>() == resourceKey) {
        EvaluateAmount();
    }
}

TrainUnitCondition::TrainUnitCondition(ConditionVO* vo, IConditionParent* parent, int32_t startingValue,
                                       ConditionMatchType matchType)
    : CountingCondition(vo, parent), match(MatchWithLevel<TroopTypeVO>(matchType)) {
    counter = startingValue;
    target = IntArg(AMOUNT_ARG);
    // Unlike the other kinds, this one insists on a level.
    if (matchType != ConditionMatchType::Uid && !match.IsAny()) {
        // MatchWithLevel has put 0 here if the level was left out; this read does without its
        // check on the number of arguments. A uid keeps the level of its own record, and "any"
        // stays at 0.
        match.MinLevel = IntArg(MIN_LEVEL_ARG);
    }
}

// Each matching contract counts as one unit. Unlike in OwnUnitCondition, a uid is not widened to
// its upgrade group here, so only that very record counts.
void TrainUnitCondition::OnObserved(EventId, const Cookie& cookie) {
    const Contract* contract = cookie.As<ContractEventData>()->Contract;
    const DeliveryType delivery = contract->DeliveryType;
    // This test has to precede the lookup below, which takes the product for a troop record.
    if (delivery != DeliveryType::Infantry && delivery != DeliveryType::Vehicle &&
        delivery != DeliveryType::Mercenary) {
        return;
    }
    if (match.IsAny() || match.Matches(Service::StaticDataController->Get<TroopTypeVO>(contract->ProductUid))) {
        CountStored(1);
    }
}

// An event that is passed in wins, and the second argument is then not parsed at all.
CountEventsCondition::CountEventsCondition(ConditionVO* vo, IConditionParent* parent, int32_t startingValue,
                                           std::optional<EventId> event)
    : CountingCondition(vo, parent), countedEvent(event ? *event : StringUtils::ParseEnum<EventId>(Arg(MATCH_ARG))) {
    counter = startingValue;
    target = IntArg(AMOUNT_ARG);
}

CollectCurrencyCondition::CollectCurrencyCondition(ConditionVO* vo, IConditionParent* parent, int32_t startingValue)
    : CountingCondition(vo, parent), currencyType(StringUtils::ParseEnum<CurrencyType>(Arg(MATCH_ARG))) {
    counter = startingValue;
    target = IntArg(AMOUNT_ARG);
}

void CollectCurrencyCondition::OnObserved(EventId, const Cookie& cookie) {
    const CurrencyCollectionTag* collection = cookie.As<CurrencyCollectionTag>();
    if (collection->Type == currencyType) {
        // The whole amount is added, so the counter can pass the target: 900 of 1000 plus 250
        // gives 1150, which satisfies the condition and is what GetProgress then shows.
        CountStored(collection->Delta);
    }
}

LootCurrencyCondition::LootCurrencyCondition(ConditionVO* vo, IConditionParent* parent, int32_t startingValue)
    : CountingCondition(vo, parent), currencyType(StringUtils::ParseEnum<CurrencyType>(Arg(MATCH_ARG))) {
    counter = startingValue;
    target = IntArg(AMOUNT_ARG);
}

// Picks the one amount that belongs to the watched currency. A currency other than these three
// leaves it at 0 and so makes no progress.
void LootCurrencyCondition::OnObserved(EventId, const Cookie& cookie) {
    const LootData* loot = cookie.As<LootData>();
    int32_t amount = 0;
    if (currencyType == CurrencyType::Credits) {
        amount = loot->Credits;
    } else if (currencyType == CurrencyType::Materials) {
        amount = loot->Materials;
    } else if (currencyType == CurrencyType::Contraband) {
        amount = loot->Contraband;
    }
    // Loot without the watched currency would otherwise send the parent a step of 0.
    if (amount > 0) {
        CountStored(amount);
    }
}

}  // namespace kelvos
