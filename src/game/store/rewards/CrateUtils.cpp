/*
 * Works out what a crate can give this player and with which odds, and decides which crates the
 * store shows and sells. For the odds, GetCrateInfo counts the draws from each supply pool, lists
 * the pool's supplies that suit the player's faction, planet and HQ level, and groups them into
 * rows. Featured supplies get extra rows on the way, which are put in the crate's order at the
 * end. The store side checks lists of named conditions that must all hold. Player state is read
 * anew on each call, so results follow the player's progress.
 */
#include "game/store/rewards/CrateUtils.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/rewards/CrateInfoTO.h"

namespace kelvos {

namespace CrateUtils {
namespace {

using CrateCategories = std::vector<Ref<CrateInfoRewardCategory>>;

// The icon of a currency's row; null for a name that is no currency.
const char* CrateCurrencyIcon(const std::string& currency) {
    static const std::map<std::string, const char*> ICONS = {
        {"credits", "icoDialogCredit"},  {"materials", "icoDialogMaterials"}, {"contraband", "icoContraband"},
        {"reputation", "icoReputation"}, {"crystals", "icoCrystals"},
    };
    return GetOr(ICONS, currency);
}

// A shard supply names an upgrade group, and the group's lowest level stands for it. Null when the
// catalog has no such group, which both callers check before they read the quality.
EquipmentVO* EquipmentOfSupply(CrateSupplyVO* supply) {
    EquipmentUpgradeCatalog* catalog = Service::EquipmentUpgradeCatalog;
    return catalog->HasUpgradeGroup(supply->RewardUid()) ? catalog->GetMinLevel(supply->RewardUid()) : nullptr;
}

// "ELITE_EQUIPMENT_DATA_FRAGMENTS", the common end of that quality's string ids.
std::string EquipmentFragmentsId(ShardQuality quality) {
    // Qualities other than Advanced and Elite share the Basic text, so the result is one of three
    // ids.
    const bool isBetter = quality == ShardQuality::Advanced || quality == ShardQuality::Elite;
    return Text::ToUpper(ToString(isBetter ? quality : ShardQuality::Basic)) + "_EQUIPMENT_DATA_FRAGMENTS";
}

// A limit counts only where it is set: no faction, an empty planet list or a level of 0 or less
// lets the player pass. Both HQ limits are inclusive, so a minimum of 4 and a maximum of 6 admit
// levels 4, 5 and 6.
bool SupplyQualifies(CrateSupplyVO* supply, int hqLevel) {
    const CurrentPlayer& player = *Service::CurrentPlayer;
    return (supply->Faction() == FactionType::Invalid || supply->Faction() == player.Faction()) &&
           (supply->PlanetIds().empty() || Contains(supply->PlanetIds(), player.PlanetId())) &&
           (supply->MinHQLevel() <= 0 || supply->MinHQLevel() <= hqLevel) &&
           (supply->MaxHQLevel() <= 0 || supply->MaxHQLevel() >= hqLevel);
}

StringList FeaturedSuppliesOf(CrateVO* crate) {
    switch (Service::CurrentPlayer->Faction()) {
        case FactionType::Empire:
            return crate->FeaturedEmpireSupplies();
        case FactionType::Rovuz:
            return crate->FeaturedRovuzSupplies();
        // Without a list of featured entries, no featured rows come about for such a player.
        default:
            return {};
    }
}

std::vector<CrateInfoTO::PoolDraws> CountDraws(CrateVO* crate) {
    StaticDataController* data = Service::StaticDataController;
    const bool hasArmory = ArmoryUtils::PlayerHasArmory();
    std::vector<CrateInfoTO::PoolDraws> draws;
    for (const std::string& uid : crate->SupplyPoolUIDs()) {
        auto* pool = data->Get<CrateSupplyPoolVO>(uid);
        // A pool that needs the armory gives way to its fallback while the player has none, and is
        // dropped if it names none. This comes before the search below, so that draws from a
        // fallback add up with direct ones: for pools A, B, A, where B falls back to A, the result
        // is one entry with three draws.
        if (pool->RequiresArmory() && !hasArmory) {
            if (pool->FallbackPoolUid().empty()) {
                continue;
            }
            pool = data->Get<CrateSupplyPoolVO>(pool->FallbackPoolUid());
        }
        // Searching a vector keeps the pools in the order in which the crate first names them.
        const auto known = std::ranges::find_if(draws, [pool](const auto& entry) { return entry.pool == pool; });
        if (known == draws.end()) {
            draws.push_back({pool, 1});
        } else {
            ++known->instances;
        }
    }
    return draws;
}

// A supply is listed once per unit of its weight.
std::vector<CrateSupplyVO*> EntriesOfPool(const std::string& poolUid, int hqLevel) {
    std::vector<CrateSupplyVO*> entries;
    for (CrateSupplyVO* supply : Service::StaticDataController->GetAll<CrateSupplyVO>()) {
        if (Contains(supply->CrateSupplyPoolUids(), poolUid) && SupplyQualifies(supply, hqLevel)) {
            // A weight of 0 or less still counts as one entry. Supplies of weight 3 and 0 make
            // four entries, so in rows of their own they show 75% and 25%.
            entries.insert(entries.end(), std::max(1, supply->PoolInstances()), supply);
        }
    }
    return entries;
}

// Merges the row's supply into the row that has the same key, or else appends the row.
void AddCrateRow(CrateCategories& rows, CrateInfoRewardCategory* row,
                 const std::string CrateInfoRewardCategory::* key) {
    // The key is a pointer to a member, so that one search serves both lists: ordinary rows match
    // by Uid, featured ones by FeaturedUid.
    for (CrateInfoRewardCategory* known : rows) {
        if (known->*key == row->*key) {
            // The row passed in is freshly made and holds a single supply, so the first one is all
            // there is to carry over. The names and icon of the known row stay.
            known->Merge(row->Supplies.front());
            return;
        }
    }
    rows.emplace_back(row);
}

// Returns the pool's ordinary rows and adds its featured ones to the list that the caller shares
// between pools. Both kinds take the number of qualifying entries as their total, so a featured
// row tells the chance of that one reward within the same pool.
CrateCategories CategorizePool(const std::string& poolUid, int hqLevel, const StringList& featuredEntries,
                               CrateCategories& featured) {
    const std::vector<CrateSupplyVO*> entries = EntriesOfPool(poolUid, hqLevel);
    CrateCategories categories;
    for (CrateSupplyVO* supply : entries) {
        std::string uid;
        std::string key;
        std::string icon;
        DetermineSupplyCategoryProperties(supply, poolUid, uid, key, icon);
        AddCrateRow(categories,
                    New<CrateInfoRewardCategory>(uid, supply, key, icon, "", "", "", CountOf(entries), hqLevel),
                    &CrateInfoRewardCategory::Uid);
        // A crate features a supply for one pool, written as supply uid, colon, pool uid. The test
        // runs for each weighted entry, so a featured supply of weight 3 is merged to three
        // entries and gets its full chance. It stays in its ordinary row as well.
        if (!Contains(featuredEntries, supply->Uid() + ":" + poolUid)) {
            continue;
        }
        std::string featuredUid;
        std::string name;
        std::string colorKey;
        DetermineFeaturedSupplyProperties(supply, poolUid, featuredUid, name, colorKey);
        AddCrateRow(featured,
                    New<CrateInfoRewardCategory>(uid, supply, key, icon, featuredUid, name, colorKey, CountOf(entries),
                                                 hqLevel),
                    &CrateInfoRewardCategory::FeaturedUid);
    }
    return categories;
}

// The crate's list orders the featured rewards by pool only.
CrateCategories InFeaturedOrder(CrateCategories remaining, const StringList& featuredEntries) {
    CrateCategories ordered;
    for (const std::string& entry : featuredEntries) {
        const std::vector<std::string> parts = Text::Split(entry, ':');
        if (parts.size() < 2) {
            Service::Logger->WarnFormat("Skipping malformed featured supply '{0}'", entry);
            continue;
        }
        // Takes the first row left for the entry's pool and removes it, so that a second entry for
        // that pool gets the next one. Entries for pools A, B, A thus yield the first row of A,
        // that of B, then the second of A. An entry that finds no row adds nothing.
        const auto next = std::ranges::find_if(
            remaining, [&](CrateInfoRewardCategory* row) { return row->GetPoolTypeId() == parts[1]; });
        if (next != remaining.end()) {
            ordered.push_back(*next);
            remaining.erase(next);
        }
    }
    return ordered;
}

}  // namespace

// The draws come first, because they settle which pools count once fallbacks are applied, and
// those pools become the keys of rewardCategories. The featured rows of all pools are collected
// before they are ordered, since the crate's list may switch between pools.
CrateInfoTO* GetCrateInfo(CrateVO* crate) {
    const int hqLevel = Service::CurrentPlayer->Map->FindFirstHQLevel();
    const StringList featuredEntries = FeaturedSuppliesOf(crate);
    auto* info = New<CrateInfoTO>();
    info->poolsAndInstances = CountDraws(crate);
    CrateCategories featured;
    for (const CrateInfoTO::PoolDraws& draws : info->poolsAndInstances) {
        info->rewardCategories[draws.pool->Uid()] =
            CategorizePool(draws.pool->Uid(), hqLevel, featuredEntries, featured);
    }
    info->featuredRewards = InFeaturedOrder(std::move(featured), featuredEntries);
    return info;
}

void DetermineSupplyCategoryProperties(CrateSupplyVO* supply, const std::string&, std::string& uid,
                                       std::string& categoryKey, std::string& iconName) {
    // The uid decides which supplies share a row, while key and icon are only its looks. These
    // start values stay where no case below replaces them: an unknown currency looks like credits
    // but keeps a row of its own, as its uid holds its own reward.
    uid = Concat(supply->Type(), ":", supply->RewardUid());
    categoryKey = "FLYOUT_CREDITS";
    iconName = "icoDialogCredit";
    switch (supply->Type()) {
        case SupplyType::Currency:
            if (const char* icon = CrateCurrencyIcon(supply->RewardUid())) {
                categoryKey = "FLYOUT_" + Text::ToUpper(supply->RewardUid());
                iconName = icon;
            }
            break;
        case SupplyType::Shard:
            if (const EquipmentVO* equipment = EquipmentOfSupply(supply); equipment &&
                                                                          equipment->Quality() >= ShardQuality::Basic &&
                                                                          equipment->Quality() <= ShardQuality::Elite) {
                // Pieces of equipment of one quality fall into one row, whichever item they belong
                // to. A quality outside Basic to Elite keeps the start values.
                uid = Concat("equipment", ToInt(equipment->Quality()));
                categoryKey = "FLYOUT_" + EquipmentFragmentsId(equipment->Quality());
                iconName = Concat("icoDataFragQ", ToInt(equipment->Quality()));
            }
            break;
        case SupplyType::Troop:
        case SupplyType::Hero:
        case SupplyType::SpecialAttack:
            // A fixed uid puts units, heroes and special attacks into a single row per pool,
            // however many different ones it holds.
            uid = "sample";
            categoryKey = "FLYOUT_UNIT_SAMPLES";
            iconName = "icoTroopSample";
            break;
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack:
            uid = "shard";
            categoryKey = "FLYOUT_UNIT_DATA_FRAGMENTS";
            iconName = "icoDataFragQ10";
            break;
        case SupplyType::Invalid:
            break;
    }
}

void DetermineFeaturedSupplyProperties(CrateSupplyVO* supply, const std::string& poolId, std::string& featuredUid,
                                       std::string& featuredName, std::string& featuredNameColorKey) {
    const std::string& rewardUid = supply->RewardUid();
    // The pool leads because GetPoolTypeId reads the part before the colon. Two supplies with the
    // same reward share a featured row within a pool, but not across pools.
    featuredUid = poolId + ":" + rewardUid;
    featuredName = Service::Lang->Get("CREDITS");
    // Starts as credits, which stays for a currency without an icon, for equipment that the
    // catalog lacks and for an invalid type.
    std::string kind = "CREDITS";
    switch (supply->Type()) {
        case SupplyType::Currency:
            if (CrateCurrencyIcon(rewardUid)) {
                kind = Text::ToUpper(rewardUid);
                featuredName = Service::Lang->Get(kind);
            }
            break;
        case SupplyType::Shard:
            if (const EquipmentVO* equipment = EquipmentOfSupply(supply)) {
                kind = EquipmentFragmentsId(equipment->Quality());
                featuredName = LangUtils::GetEquipmentDisplayName(equipment);
            }
            break;
        case SupplyType::Troop:
        case SupplyType::Hero:
            kind = "UNIT_SAMPLES";
            // A sample names a record of one level; its title is that of the unit.
            if (const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(rewardUid)) {
                featuredName = LangUtils::GetTroopDisplayName(troop);
            } else {
                // Without such a record, the uid itself is taken as the troop's id.
                featuredName = LangUtils::GetTroopDisplayNameFromTroopID(rewardUid);
            }
            break;
        case SupplyType::SpecialAttack:
            kind = "UNIT_SAMPLES";
            if (const auto* starship = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(rewardUid)) {
                featuredName = LangUtils::GetStarshipDisplayName(starship);
            } else {
                featuredName = LangUtils::GetStarshipDisplayNameFromAttackID(rewardUid);
            }
            break;
        case SupplyType::ShardTroop:
            kind = "UNIT_DATA_FRAGMENTS";
            // The reward here is a shard record, and the unit to name is the one in its
            // TargetGroupId.
            featuredName = LangUtils::GetTroopDisplayNameFromTroopID(
                Service::StaticDataController->Get<ShardVO>(rewardUid)->TargetGroupId());
            break;
        case SupplyType::ShardSpecialAttack:
            kind = "UNIT_DATA_FRAGMENTS";
            featuredName = LangUtils::GetStarshipDisplayNameFromAttackID(
                Service::StaticDataController->Get<ShardVO>(rewardUid)->TargetGroupId());
            break;
        case SupplyType::Invalid:
            break;
    }
    // Elite equipment, for example, gives "FLYOUT_DETAIL_ELITE_EQUIPMENT_DATA_FRAGMENTS".
    featuredNameColorKey = "FLYOUT_DETAIL_" + kind;
}

bool HasVisibleCrateStoreItems() {
    return std::ranges::any_of(Service::StaticDataController->GetAll<CrateVO>(), IsVisibleInStore);
}

// Being seen and being sold have separate lists of conditions, so a crate can be on show before
// the player may buy it. Both need the crate to be purchasable at all.
bool IsVisibleInStore(CrateVO* crate) {
    return crate->Purchasable() && AllConditionsMet(crate->StoreVisibilityConditions());
}

bool IsPurchasableInStore(CrateVO* crate) {
    return crate->Purchasable() && AllConditionsMet(crate->StorePurchasableConditions());
}

// An empty list counts as met, which leaves a crate without conditions to its Purchasable flag
// alone.
bool AllConditionsMet(const std::vector<std::string>& conditions) {
    return std::ranges::all_of(conditions, ConditionMet);
}

bool ConditionMet(const std::string& condition) {
    constexpr std::string_view CONDITION_HQ_PREFIX = "hq";
    if (condition == "ownsArmory") {
        return ArmoryUtils::PlayerHasArmory();
    }
    if (condition == "hasAvailableEquipment") {
        return PlayerHasEquipmentAvailable();
    }
    // A condition that is not known here fails, and so keeps the crate back.
    if (!condition.starts_with(CONDITION_HQ_PREFIX)) {
        return false;
    }
    // "hq5" asks for level 5. If no number can be read after the prefix, the condition is logged
    // and fails.
    const std::optional<int32_t> level = ParseInt(condition.substr(CONDITION_HQ_PREFIX.size()));
    if (!level) {
        Service::Logger->WarnFormat("Malformed store condition '{0}'", condition);
    }
    return level && PlayerHasAtLeastHqLevel(*level);
}

// True as soon as one equipment group can still take shards; false when each is full or the
// catalog has no groups.
bool PlayerHasEquipmentAvailable() {
    EquipmentUpgradeCatalog* catalog = Service::EquipmentUpgradeCatalog;
    return std::ranges::any_of(catalog->AllUpgradeGroups(), [catalog](const std::string& group) {
        return !ArmoryUtils::HasReachedMaxEquipmentShards(Service::CurrentPlayer, catalog, group);
    });
}

// Goes by the highest HQ level on the map, while GetCrateInfo uses the first one found. The level
// asked for is itself enough.
bool PlayerHasAtLeastHqLevel(int level) {
    return Service::CurrentPlayer->Map->FindHighestHqLevel() >= level;
}

}  // namespace CrateUtils

}  // namespace kelvos
