/*
 * Decides whether a reward fits the player's storages and carries out the grant.
 * CanPlayerHandleReward only reads, while GrantReward changes the player without asking about unit
 * room, so the check has to come first. Purchases go through GrantInAppPurchaseRewardToHQInventory
 * instead, which puts the reward into the prize inventory. Both ways unlock first and finish in
 * GrantWhatNoPrizeHolds, which handles shards, kobits, buildings and instant upgrades. Lists of
 * name and number are read through RewardEntry, so a malformed entry is logged and skipped while
 * the others still count.
 */
#include "game/store/rewards/RewardUtils.h"

#include "game/board/ArmoryController.h"
#include "game/board/BuildingController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/cells/SaleBonus.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/rewards/RewardEntry.h"
#include "game/views/world/PlanetView.h"

namespace kelvos {

namespace RewardUtils {
namespace {

// All entries must fit together. Five units of size 2 and one of size 4 need 14, so a storage of
// 100 with 90 taken refuses them all, although some would fit.
template <class UnitRecord>
bool UnitsFit(InventoryStorage* storage, const StringList& rewards) {
    const int capacity = storage->GetTotalStorageCapacity();
    // An unlimited storage takes any reward. Its capacity reads -1, and taking the amount held from
    // that would refuse every unit for want of housing.
    if (rewards.empty() || capacity == InventoryStorage::NO_LIMIT) {
        return true;
    }
    int needed = 0;
    for (const RewardEntry& entry : RewardEntry::ParseAll(rewards)) {
        needed += Service::StaticDataController->Get<UnitRecord>(entry.uid)->Size() * entry.amount;
    }
    return needed <= capacity - storage->GetTotalStorageAmount();
}

// Crystals have no limit and are not tested.
bool CurrenciesFit(CurrentPlayer* player, const StringList& rewards) {
    // A running balance for each limited currency. It starts below zero if the player holds more
    // than the maximum, and then even a small reward of that currency does not fit.
    std::map<std::string, int64_t> room = {
        {InventoryStorage::INVENTORY_CREDITS, player->MaxCreditsAmount() - player->CurrentCreditsAmount()},
        {InventoryStorage::INVENTORY_MATERIALS, player->MaxMaterialsAmount() - player->CurrentMaterialsAmount()},
        {InventoryStorage::INVENTORY_CONTRABAND, player->MaxContrabandAmount() - player->CurrentContrabandAmount()},
        {InventoryStorage::INVENTORY_REPUTATION, player->MaxReputationAmount() - player->CurrentReputationAmount()},
    };
    // Entries for the same currency draw on one balance. With room for 500, "credits:300" listed
    // twice leaves 200 and then -100, so the reward does not fit.
    for (const RewardEntry& entry : RewardEntry::ParseAll(rewards)) {
        int64_t* left = Find(room, entry.uid);
        if (!left) {
            continue;
        }
        *left -= entry.amount;
        // Filling a storage exactly to its limit still fits.
        if (*left < 0) {
            return false;
        }
    }
    return true;
}

// Hero unlocks take the troop call because heroes are troop records.
void GrantUnlocks(RewardVO* reward) {
    UnlockController* unlocks = Service::UnlockController;
    unlocks->GrantBuildingUnlockReward(reward->BuildingUnlocks());
    unlocks->GrantTroopUnlockReward(reward->TroopUnlocks());
    unlocks->GrantTroopUnlockReward(reward->HeroUnlocks());
    unlocks->GrantSpecialAttackUnlockReward(reward->SpecialAttackUnlocks());
}

// The sale bonus is applied before the limit, so the extra from a sale can be lost to a nearly
// full storage. A multiplier of 1 or less leaves the amount as listed.
void GrantCurrency(Inventory* inventory, const RewardEntry& entry, double saleBonusMultiplier) {
    int amount =
        saleBonusMultiplier > 1.0 ? CellReaders::AmountOnSale(entry.amount, saleBonusMultiplier) : entry.amount;
    const int capacity = inventory->GetItemCapacity(entry.uid);
    // With a capacity of 1000 and 800 held, 500 is cut to 200. With 1200 held the room is -200,
    // and the outer max turns that into 0 instead of taking 200 away.
    if (capacity != InventoryStorage::NO_LIMIT) {
        // A storage that is already overfull gets nothing, but loses nothing either.
        amount = std::max(0, std::min(capacity - inventory->GetItemAmount(entry.uid), amount));
    }
    inventory->ModifyItemAmount(entry.uid, amount);
}

// Makes no test of room; that is up to CanPlayerHandleReward beforehand.
void GrantUnits(InventoryStorage* storage, const StringList& rewards) {
    for (const RewardEntry& entry : RewardEntry::ParseAll(rewards)) {
        storage->ModifyItemAmount(entry.uid, entry.amount);
    }
}

// Unlike the other rewards this is one plain number, such as "3", with no name before it. An empty
// text is the normal case of no kobits and is not logged.
void GrantKobits(Inventory* inventory, const std::string& count) {
    if (count.empty()) {
        return;
    }
    if (const std::optional<int32_t> amount = ParseInt(count)) {
        inventory->ModifyKobits(*amount);
    } else {
        Service::Logger->WarnFormat("Skipping malformed reward entry '{0}'", count);
    }
}

// Looks the record up as optional, so an unknown uid costs a warning and a skipped entry while the
// rest of the reward is still granted. Callers must expect null.
BuildingTypeVO* FindRewardedBuilding(const std::string& uid) {
    auto* building = Service::StaticDataController->GetOptional<BuildingTypeVO>(uid);
    if (!building) {
        Service::Logger->WarnFormat("buildingUiD {0} does not exist", uid);
    }
    return building;
}

void GrantBuildings(const StringList& rewards) {
    for (const RewardEntry& entry : RewardEntry::ParseAll(rewards)) {
        BuildingTypeVO* building = FindRewardedBuilding(entry.uid);
        // The entry's number counts copies, so 3 places the building three times. An unknown
        // building or a number below 1 places none.
        for (int placed = 0; building && placed < entry.amount; ++placed) {
            Service::BuildingController->PlaceRewardedBuilding(building);
        }
    }
}

// A platform is upgraded together with its champion, who must be whole for that.
void RestoreChampion(CurrentPlayer* player, SmartEntity* platform, const std::string& championUid) {
    if (ContractUtils::IsChampionRepairing(platform)) {
        Service::ISupportController->FinishCurrentContract(platform, true);
    }
    // Read only after the repair has been finished, so a champion who is back in the inventory by
    // then is not restored a second time.
    if (player->Inventory->Champion->GetItemAmount(championUid) == 0) {
        player->OnChampionRepaired(championUid);
    }
}

// `named` stands for its whole building type; its own level plays no part. For level 5, buildings
// of that type at 3 and 4 are raised, while those at 5 or 7 stay as they are, so a reward never
// lowers a building.
void UpgradeBuildingsOfType(CurrentPlayer* player, BuildingTypeVO* named, int level) {
    if (named->Type() == BuildingType::Clearable) {
        return;
    }
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        BuildingTypeVO* current = building->BuildingComp ? building->BuildingComp->BuildingType.Get() : nullptr;
        if (!current || current->Lvl() >= level || current->Type() != named->Type()) {
            continue;
        }
        // Goes straight to the wanted level, from 2 to 5 in a single upgrade, and stays within the
        // building's own upgrade group. A group without that level, or one whose record is not
        // meant for players, leaves the building alone.
        BuildingTypeVO* target = Service::BuildingUpgradeCatalog->GetByLevel(current->UpgradeGroup(), level);
        if (!target || !target->PlayerFacing()) {
            continue;
        }
        // Has to come before the upgrade starts, since platform and champion go up together.
        if (!named->LinkedUnit().empty()) {
            RestoreChampion(player, building, named->LinkedUnit());
        }
        // The place is read and converted before the upgrade starts, so the camera's target does
        // not depend on what the upgrade does to the entity.
        const Building& place = *building->BuildingComp->BuildingTO;
        const Vec3 position(Units::GridToWorldX(place.X), 0.0f, Units::GridToWorldZ(place.Z));
        Service::ISupportController->StartBuildingUpgrade(target, building, true);
        Service::WorldInitializer->View->PanToLocation(position);
    }
}

// The uid may name any level of the unit, as only its upgrade group is used. The entry's number is
// the level to reach: "trooper1:6" picks the level 6 record of trooper1's group. If the group has
// no such level, nothing changes and nothing is logged.
template <class UnitRecord>
void SetResearchLevel(const std::string& text, AbstractUpgradeCatalog* catalog, LevelMap* levels,
                      std::string_view unknownUnitWarning) {
    // Parse has already logged a malformed text, so there is nothing to add here.
    const std::optional<RewardEntry> entry = RewardEntry::Parse(text);
    if (!entry) {
        return;
    }
    const auto* unit = Service::StaticDataController->GetOptional<UnitRecord>(entry->uid);
    if (!unit) {
        Service::Logger->WarnFormat(unknownUnitWarning, text);
    } else if (IUpgradeableVO* level = catalog->GetByLevel(unit->UpgradeGroup(), entry->amount)) {
        levels->SetLevel(level);
    }
}

}  // namespace

// Changes nothing. Without `checkCurrencyCapacity` an overflow of currency is accepted and
// GrantCurrency later cuts it off. Shards, kobits, buildings and upgrades are not tested at all.
RewardabilityResult CanPlayerHandleReward(CurrentPlayer* player, RewardVO* reward, bool checkCurrencyCapacity) {
    // Of several reasons the player is told the one that comes first here.
    const Inventory& inventory = *player->Inventory;
    if (checkCurrencyCapacity && !CurrenciesFit(player, reward->CurrencyRewards())) {
        return {false, INVENTORY_NO_ROOM};
    }
    if (!UnitsFit<TroopTypeVO>(inventory.Hero, reward->HeroRewards()) ||
        !UnitsFit<SpecialAttackTypeVO>(inventory.SpecialAttack, reward->SpecialAttackRewards())) {
        return {false, NOT_ENOUGH_SPACE};
    }
    if (!UnitsFit<TroopTypeVO>(inventory.Troop, reward->TroopRewards())) {
        return {false, NOT_ENOUGH_HOUSING};
    }
    // A default result stands for a reward that can be awarded.
    return {};
}

// The multiplier raises currencies only; units and everything else are granted as listed.
void GrantReward(CurrentPlayer* player, RewardVO* reward, double saleBonusMultiplier) {
    Inventory* inventory = player->Inventory;
    GrantUnlocks(reward);
    for (const RewardEntry& entry : RewardEntry::ParseAll(reward->CurrencyRewards())) {
        GrantCurrency(inventory, entry, saleBonusMultiplier);
    }
    GrantUnits(inventory->Troop, reward->TroopRewards());
    GrantUnits(inventory->Hero, reward->HeroRewards());
    GrantUnits(inventory->SpecialAttack, reward->SpecialAttackRewards());
    GrantWhatNoPrizeHolds(player, reward);
}

// Tests no room and cuts no currency, because currencies and units go to the prize inventory and
// not into the player's storages.
void GrantInAppPurchaseRewardToHQInventory(RewardVO* reward) {
    GrantUnlocks(reward);
    GameUtils::AddRewardToInventory(reward);
    // The prize inventory keeps currencies and units: the rest of what the reward lists is the base's at once, or the
    // player would pay for it and never have it.
    GrantWhatNoPrizeHolds(Service::CurrentPlayer, reward);
}

// The common end of both ways to grant. A kind of reward that the prize inventory cannot keep
// belongs here; added to GrantReward alone, it would be missing from purchases.
void GrantWhatNoPrizeHolds(CurrentPlayer* player, RewardVO* reward) {
    for (const RewardEntry& entry : RewardEntry::ParseAll(reward->ShardRewards())) {
        Service::ArmoryController->HandleEarnedShardReward(entry.uid, entry.amount);
    }
    GrantKobits(player->Inventory, reward->KobitRewards());
    GrantBuildings(reward->BuildingInstantRewards());
    // Follows the placing of buildings, so a rewarded building that is on the board by now is
    // raised along with the older ones.
    GrantInstantBuildingUpgrade(reward, player);
    for (const std::string& entry : reward->HeroResearchInstantUpgrades()) {
        GrantInstantTroopHeroUpgrade(entry);
    }
    for (const std::string& entry : reward->TroopResearchInstantUpgrades()) {
        GrantInstantTroopHeroUpgrade(entry);
    }
    for (const std::string& entry : reward->SpecAttackResearchInstantUpgrades()) {
        GrantInstantSpecialAttackUpgrade(entry);
    }
}

// The number in these entries is the level to reach, not a count of buildings or steps.
void GrantInstantBuildingUpgrade(RewardVO* reward, CurrentPlayer* player) {
    for (const RewardEntry& entry : RewardEntry::ParseAll(reward->BuildingInstantUpgrades())) {
        if (BuildingTypeVO* named = FindRewardedBuilding(entry.uid)) {
            UpgradeBuildingsOfType(player, named, entry.amount);
        }
    }
}

// Heroes and troops share one catalog and one level map, so both lists come through here. It works
// on Service::CurrentPlayer, as no player is passed in.
void GrantInstantTroopHeroUpgrade(const std::string& entry) {
    SetResearchLevel<TroopTypeVO>(entry, Service::TroopUpgradeCatalog, Service::CurrentPlayer->UnlockedLevels->Troops,
                                  "Instant unit upgrade {0} does not exist");
}

void GrantInstantSpecialAttackUpgrade(const std::string& entry) {
    SetResearchLevel<SpecialAttackTypeVO>(entry, Service::StarshipUpgradeCatalog,
                                          Service::CurrentPlayer->UnlockedLevels->Starships,
                                          "Instant special attack upgrade {0} does not exist");
}

// One non-empty unlock list is enough. Buildings given or upgraded at once do not count as
// unlocks.
bool IsUnlockReward(RewardVO* reward) {
    return !reward->BuildingUnlocks().empty() || !reward->TroopUnlocks().empty() ||
           !reward->SpecialAttackUnlocks().empty() || !reward->HeroUnlocks().empty();
}

// Takes the first well-formed entry and does not add up the list: "a:10" and "b:20" give 10.
int GetShardsRewarded(RewardVO* reward) {
    const std::vector<RewardEntry> shards = RewardEntry::ParseAll(reward->ShardRewards());
    return shards.empty() ? 0 : shards.front().amount;
}

// Splits without checking: "credits:abc" gives "credits" and "abc", where RewardEntry::Parse is
// the one to use if the number matters.
std::vector<std::string> ParsePairedStrings(const std::string& text, char delimiter) {
    return Text::Split(text, delimiter);
}

}  // namespace RewardUtils

}  // namespace kelvos
