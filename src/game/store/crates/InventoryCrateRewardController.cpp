/*
 * Grants what an opened crate drew and stages its opening animation, turns supply records into
 * rewards, amounts and display names, and picks the featured loot of planets and episode tasks.
 * Opening a crate copies the player's shards and levels first, grants the supplies by type, then
 * hands the copies to the animation, which can so count up from the state before the grant.
 * Separate one-shot timers serve the next daily crate, the expiry badge and the expiry toast;
 * scheduling one again replaces it. An inventory change reschedules badge and toast, and a toast
 * that comes due in an unsuitable game state waits for a state event. The service singletons used
 * by the constructor must exist before it runs.
 */
#include "game/store/crates/InventoryCrateRewardController.h"

#include "game/board/ArmoryController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/CrateCommands.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetLootRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/rewards/RewardManager.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/SelectedBuildingScreen.h"
#include "game/views/fx/scenes/InventoryCrateAnimation.h"
#include "runtime/base/Crypto.h"

namespace kelvos {

namespace {

// The record is built in memory and carries nothing but its uid; the caller fills in the one
// reward list that fits the supply type.
RewardVO* NewReward(const std::string& uid) {
    auto* reward = New<RewardVO>();
    reward->SetUid(uid);
    return reward;
}

// The scaling uid takes precedence, so a supply with scaling uid "s1" and reward uid "r1" gives a
// reward with uid "s1". The entries inside the reward still name "r1".
const std::string& RewardUidOf(const CrateSupplyVO& supply) {
    return supply.ScalingUid().empty() ? supply.RewardUid() : supply.ScalingUid();
}

// Rebuilds a level map from copied counts, because the shard cap in ArmoryController takes a
// LevelMap and not the plain group-to-level pairs that a snapshot holds.
LevelMap* LevelMapOf(const InventoryCrateRewardController::Counts& counts) {
    auto* levels = New<LevelMap>();
    for (const auto& [group, level] : counts) {
        levels->SetLevel(group, level);
    }
    return levels;
}

// The lowest level in the catalog stands for the whole upgrade group. An unknown group gives an
// empty string, which GetCrateSupplyRewardName then logs as a missing reward.
std::string TroopNameOfGroup(const std::string& group) {
    const TroopTypeVO* troop = Service::TroopUpgradeCatalog->HasUpgradeGroup(group)
                                   ? Service::TroopUpgradeCatalog->GetMinLevel(group)
                                   : nullptr;
    return troop ? LangUtils::GetTroopDisplayName(troop) : std::string();
}

std::string StarshipNameOfGroup(const std::string& group) {
    const SpecialAttackTypeVO* starship = Service::StarshipUpgradeCatalog->HasUpgradeGroup(group)
                                              ? Service::StarshipUpgradeCatalog->GetMinLevel(group)
                                              : nullptr;
    return starship ? LangUtils::GetStarshipDisplayName(starship) : std::string();
}

// With the time at 100 and the server at 130 this gives -30, where unsigned 32-bit arithmetic
// would wrap to 4294967266 and look like a moment far ahead. Callers clamp the negative result to
// 0 before they start a timer.
int64_t SecondsUntil(uint32_t time) {
    // Signed on purpose: the moment may have passed.
    return static_cast<int64_t>(time) - static_cast<int64_t>(ServerTime::Time());
}

}  // namespace

// Without a current player both scheduling calls return with no timer set; the
// CrateInventoryUpdated event observed here runs them again later.
InventoryCrateRewardController::InventoryCrateRewardController() {
    Service::InventoryCrateRewardController = this;
    Service::EventManager->RegisterObserver(this,
                                            {EventId::CrateInventoryUpdated, EventId::InventoryCrateCollectionClosed});
    ScheduleCrateExpireBadgeUpdate();
    ScheduleCrateExpireToast();
}

// Returns null when there is nothing to grant, and also when none of the supply ids could be
// found; in both cases no collection screen follows. The amounts scale with the HQ level stored in
// the crate, not with the player's present one.
InventoryCrateAnimation* InventoryCrateRewardController::GrantInventoryCrateReward(
    const std::vector<std::string>& supplyIds, CrateData* crateData) {
    if (supplyIds.empty() || !crateData) {
        return nullptr;
    }
    // Raised before the grant, so that a unit that its shards unlock waits for the collection screen.
    IsCrateAnimationShowingOrPending = true;
    // These are copies, and they have to be taken before the loop below grants anything. Taken
    // later, they would already include the new shards and levels, and the animation would have no
    // earlier state to start from.
    const CurrentPlayer& player = *Service::CurrentPlayer;
    Counts shards = player.Shards;
    Counts troopLevels = player.UnlockedLevels->Troops->Levels();
    Counts starshipLevels = player.UnlockedLevels->Starships->Levels();
    Counts equipmentLevels = player.UnlockedLevels->Equipment->Levels();

    // Holds the supplies whose records were found, in the order of the ids. With three ids of
    // which the second is unknown, the animation gets the first and the third.
    std::vector<CrateSupplyVO*> granted;
    for (const std::string& supplyId : supplyIds) {
        if (CrateSupplyVO* supply = GrantSingleSupplyCrateReward(supplyId, crateData->HQLevel)) {
            granted.push_back(supply);
        }
    }
    InventoryCrateAnimation* animation =
        ShowInventoryCrateAnimation(granted, crateData, std::move(shards), std::move(equipmentLevels),
                                    std::move(troopLevels), std::move(starshipLevels));
    // Without an animation no collection screen will close and lower the flag, so it is lowered
    // here. Otherwise it stays up until OnEvent receives InventoryCrateCollectionClosed.
    IsCrateAnimationShowingOrPending = animation != nullptr;
    return animation;
}

// Hands back the record it granted, so that the caller can list it for the animation; null means
// that nothing was granted for this id.
CrateSupplyVO* InventoryCrateRewardController::GrantSingleSupplyCrateReward(const std::string& supplyId,
                                                                            int32_t hqLevel) {
    // A supply that the content lacks must not stop the rest of the crate.
    CrateSupplyVO* supply = Service::StaticDataController->GetOptional<CrateSupplyVO>(supplyId);
    if (!supply) {
        Service::Logger->Error("Crate supply not found, not granted: " + supplyId);
        return nullptr;
    }
    GrantSingleSupplyCrateReward(supply, hqLevel);
    return supply;
}

// There are three routes: currency and equipment shards go through the reward manager, troops,
// heroes and special attacks are put into the prize inventory, and shards that unlock a unit go to
// the unlock controller, which takes a uid and an amount in place of a reward.
void InventoryCrateRewardController::GrantSingleSupplyCrateReward(CrateSupplyVO* supply, int32_t hqLevel) {
    switch (supply->Type()) {
        case SupplyType::Currency:
        case SupplyType::Shard:
            Service::RewardManager->TryAndGrantReward(GenerateRewardFromSupply(supply, hqLevel), {}, {}, false);
            break;
        case SupplyType::Troop:
        case SupplyType::Hero:
        case SupplyType::SpecialAttack:
            GameUtils::AddRewardToInventory(GenerateRewardFromSupply(supply, hqLevel));
            break;
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack:
            Service::DeployableShardUnlockController->GrantUnlockShards(supply->RewardUid(),
                                                                        GetRewardAmount(supply, hqLevel));
            break;
        default:
            Service::Logger->Error("Supply Type Invalid: " + supply->Uid());
            break;
    }
}

// Grants exactly the quantity given: neither the HQ scaling of GetRewardAmount nor the cap on
// equipment shards applies here. The routes by type otherwise match those of a crate supply.
void InventoryCrateRewardController::GrantShopSupply(CrateSupplyVO* supply, int32_t quantity) {
    RewardVO* reward = NewReward(supply->RewardUid());
    // Reward lists hold entries of the form "uid:amount", so reward uid "r1" with quantity 5
    // becomes "r1:5".
    const std::vector<std::string> entry = {Concat(supply->RewardUid(), ":", quantity)};
    switch (supply->Type()) {
        case SupplyType::Currency:
            reward->SetCurrencyRewards(entry);
            Service::RewardManager->TryAndGrantReward(reward, {}, {}, false);
            break;
        case SupplyType::Shard:
            reward->SetShardRewards(entry);
            Service::RewardManager->TryAndGrantReward(reward, {}, {}, false);
            break;
        case SupplyType::Troop:
            reward->SetTroopRewards(entry);
            GameUtils::AddRewardToInventory(reward);
            break;
        case SupplyType::Hero:
            reward->SetHeroRewards(entry);
            GameUtils::AddRewardToInventory(reward);
            break;
        case SupplyType::SpecialAttack:
            reward->SetSpecialAttackRewards(entry);
            GameUtils::AddRewardToInventory(reward);
            break;
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack:
            Service::DeployableShardUnlockController->GrantUnlockShards(supply->RewardUid(), quantity);
            break;
        default:
            break;
    }
}

// The counts and levels must be those from before the grant. They come by value and are moved on,
// so a caller that no longer needs its copies can move them in.
InventoryCrateAnimation* InventoryCrateRewardController::ShowInventoryCrateAnimation(
    const std::vector<CrateSupplyVO*>& supplies, CrateData* crateData, Counts shards, Counts equipmentLevels,
    Counts troopLevels, Counts starshipLevels) {
    if (supplies.empty() || !crateData) {
        return nullptr;
    }
    return New<InventoryCrateAnimation>(supplies, crateData, std::move(shards), std::move(equipmentLevels),
                                        std::move(troopLevels), std::move(starshipLevels));
}

// Fills the one list that matches the supply type. Unit shards match no case and come back with a
// uid and no entries, which is why GrantSingleSupplyCrateReward sends them to the unlock
// controller without calling this.
RewardVO* InventoryCrateRewardController::GenerateRewardFromSupply(CrateSupplyVO* supply, int32_t hqLevel) {
    RewardVO* reward = NewReward(RewardUidOf(*supply));
    switch (supply->Type()) {
        case SupplyType::Currency:
            reward->SetCurrencyRewards(GetUnitRewardUid(supply, hqLevel));
            break;
        case SupplyType::Troop:
            reward->SetTroopRewards(GetUnitRewardUid(supply, hqLevel));
            break;
        case SupplyType::Hero:
            reward->SetHeroRewards(GetUnitRewardUid(supply, hqLevel));
            break;
        case SupplyType::SpecialAttack:
            reward->SetSpecialAttackRewards(GetUnitRewardUid(supply, hqLevel));
            break;
        case SupplyType::Shard:
            // Equipment shards take their own path because their amount is capped after scaling;
            // the fresh reward made above is dropped for the one built there.
            return GenerateEquipmentShardRewardFromSupply(supply, hqLevel);
        default:
            break;
    }
    return reward;
}

// The optional counts and levels let a caller have the cap worked out against a state of its own,
// such as a snapshot from before a grant. If no levels are given, a null level map is passed on.
RewardVO* InventoryCrateRewardController::GenerateEquipmentShardRewardFromSupply(CrateSupplyVO* supply, int32_t hqLevel,
                                                                                 const Counts* shards,
                                                                                 const Counts* equipmentLevels) {
    RewardVO* reward = NewReward(RewardUidOf(*supply));
    // Another supply type still yields a usable reward, but with the plain scaled amount: the cap
    // below is skipped and a warning is logged.
    if (supply->Type() != SupplyType::Shard) {
        reward->SetShardRewards(GetUnitRewardUid(supply, hqLevel));
        Service::Logger->Warn(
            "For non equipment shards use function 'GenerateRewardFromSupply' instead of this one. Reward was "
            "generated properly but this is not the proper path for this reward type.");
        return reward;
    }
    // The amount is first scaled by HQ level and then capped. If scaling gives 40 and the cap
    // leaves 25, the entry reads "r1:25", and the reward no longer shows that 40 were drawn.
    const int32_t capped =
        Service::ArmoryController->GetCappedShards(supply->RewardUid(), GetRewardAmount(supply, hqLevel), false, shards,
                                                   equipmentLevels ? LevelMapOf(*equipmentLevels) : nullptr);
    reward->SetShardRewards({Concat(supply->RewardUid(), ":", capped)});
    return reward;
}

// Units carry a fixed amount in their own record, so a troop supply with amount 3 gives 3 at any
// HQ level. Currency and the shard types ignore that field and read the amount for the HQ level
// from the scaling record. A null supply, an unknown type or a missing scaling record gives 0.
int32_t InventoryCrateRewardController::GetRewardAmount(CrateSupplyVO* supply, int32_t hqLevel) {
    if (!supply) {
        Service::Logger->Error("Crate reward given to GetRewardAmount is null");
        return 0;
    }
    switch (supply->Type()) {
        case SupplyType::Troop:
        case SupplyType::Hero:
        case SupplyType::SpecialAttack:
            return supply->Amount();
        case SupplyType::Currency:
        case SupplyType::Shard:
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack: {
            const CrateSupplyScaleVO* scale =
                supply->ScalingUid().empty()
                    ? nullptr
                    : Service::StaticDataController->GetOptional<CrateSupplyScaleVO>(supply->ScalingUid());
            if (!scale) {
                Service::Logger->ErrorFormat("Crate reward {0} requires HQ scaling data, but none found", supply->Uid(),
                                             supply->ScalingUid());
                return 0;
            }
            return scale->GetHQScaling(hqLevel);
        }
        default:
            return 0;
    }
}

// Despite its name this returns a list of one "uid:amount" entry, the form that the reward setters
// take, and it serves currency and shards as well as units. Reward uid "r1" with an amount of 3
// gives {"r1:3"}.
std::vector<std::string> InventoryCrateRewardController::GetUnitRewardUid(CrateSupplyVO* supply, int32_t hqLevel) {
    return {Concat(supply->RewardUid(), ":", GetRewardAmount(supply, hqLevel))};
}

// Looks the name up in the place that fits the type. A null supply gives an empty name without a
// log entry, while a lookup that fails falls through to the error at the end, so callers must be
// ready for an empty string.
std::string InventoryCrateRewardController::GetCrateSupplyRewardName(CrateSupplyVO* supply) {
    if (!supply) {
        return {};
    }
    std::string name;
    switch (supply->Type()) {
        case SupplyType::Currency:
            // Currency is looked up straight in the texts, with no record in between: the reward
            // uid in capitals is the text id, so "abc" asks for "ABC".
            name = Service::Lang->Get(Text::ToUpper(supply->RewardUid()));
            break;
        case SupplyType::Shard:
            if (const EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(supply->RewardUid())) {
                name = LangUtils::GetEquipmentDisplayName(equipment);
            }
            break;
        case SupplyType::Troop:
        case SupplyType::Hero:
            if (const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(supply->RewardUid())) {
                name = LangUtils::GetTroopDisplayName(troop);
            }
            break;
        case SupplyType::SpecialAttack:
            if (const auto* ship =
                    Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(supply->RewardUid())) {
                name = LangUtils::GetStarshipDisplayName(ship);
            }
            break;
        case SupplyType::ShardTroop:
        case SupplyType::ShardSpecialAttack:
            // A unit's shard names an upgrade group and not a unit, so the name takes two steps:
            // from the shard record to its target group, and from there to the group's lowest
            // level.
            if (const auto* shard = Service::StaticDataController->GetOptional<ShardVO>(supply->RewardUid())) {
                name = supply->Type() == SupplyType::ShardTroop ? TroopNameOfGroup(shard->TargetGroupId())
                                                                : StarshipNameOfGroup(shard->TargetGroupId());
            }
            break;
        default:
            break;
    }
    if (name.empty()) {
        Service::Logger->ErrorFormat("CrateSupplyVO Uid:{0}, Cannot find reward for RewardUid:{1}, Type:{2}",
                                     supply->Uid(), supply->RewardUid(), ToString(supply->Type()));
    }
    return name;
}

// Keeps the order of the uids and stops once the limit is reached, so later uids are not even
// looked up. Unknown or currently hidden entries don't count towards the limit: with a limit of 2
// and the first of five valid uids hidden, the second and third are returned. In the message
// format {0} is the entry's uid and {1} the owner's.
std::vector<PlanetLootEntryVO*> InventoryCrateRewardController::CollectLootEntries(const std::vector<std::string>& uids,
                                                                                   size_t limit,
                                                                                   const std::string& notFoundFormat,
                                                                                   const std::string& owner) {
    std::vector<PlanetLootEntryVO*> entries;
    for (const std::string& uid : uids) {
        auto* entry = Service::StaticDataController->GetOptional<PlanetLootEntryVO>(uid);
        if (!entry) {
            Service::Logger->ErrorFormat(notFoundFormat, uid, owner);
            continue;
        }
        if (IsPlanetLootEntryValidToShow(Service::CurrentPlayer, entry)) {
            entries.push_back(entry);
            if (entries.size() >= limit) {
                break;
            }
        }
    }
    return entries;
}

std::vector<PlanetLootEntryVO*> InventoryCrateRewardController::GetFeaturedLootEntriesForPlanet(PlanetVO* planet) {
    const PlanetLootVO* loot = Service::StaticDataController->Get<PlanetLootVO>(planet->PlanetLootUid());
    const bool isEmpire = Service::CurrentPlayer->Faction() == FactionType::Empire;
    // The throttle is raised to at least 0 before the cast, since -1 as a size_t would be the
    // largest possible value and would lift the limit altogether.
    return CollectLootEntries(isEmpire ? loot->EmpirePlanetLootEntryUids() : loot->RovuzPlanetLootEntryUids(),
                              static_cast<size_t>(std::max(GameConstants::PLANET_REWARDS_ITEM_THROTTLE, 0)),
                              "Couldn't find PlanetLootEntryVO: {0} specified in PlanetLoot: {1}", loot->Uid());
}

// Works as for a planet, but with the lists of the task and a limit chosen by the caller, which is
// clamped in the same way. A player of any faction but Empire gets the other list.
std::vector<PlanetLootEntryVO*> InventoryCrateRewardController::GetFeaturedLootEntriesForEpisodeTask(
    EpisodeTaskVO* task, int32_t maxEntries) {
    const bool isEmpire = Service::CurrentPlayer->Faction() == FactionType::Empire;
    return CollectLootEntries(isEmpire ? task->EmpireRewardItemIds() : task->RovuzRewardItemIds(),
                              static_cast<size_t>(std::max(maxEntries, 0)),
                              "Couldn't find PlanetLootEntryVO: {0} specified in EpisodeTaskVO: {1}", task->Uid());
}

// HQ bounds are inclusive, and a bound of 0 or less doesn't apply: with 4 and 6, levels 4 to 6
// pass and 7 fails. The time window includes its start but not its end, so an entry hidden at 1000
// still shows at 999 and not at 1000; a hide time below 1 means that it has no end.
bool InventoryCrateRewardController::IsPlanetLootEntryValidToShow(CurrentPlayer* player, PlanetLootEntryVO* entry) {
    const int32_t hq = player->Map->FindHighestHqLevel();
    if ((entry->MinHQ() > 0 && hq < entry->MinHQ()) || (entry->MaxHQ() > 0 && hq > entry->MaxHQ())) {
        return false;
    }
    const int64_t now = ServerTime::Time();
    return now >= entry->ShowDateTimeStamp() && (entry->HideDateTimeStamp() < 1 || now < entry->HideDateTimeStamp());
}

// Hashes the joined uids of the entries that are visible now, so the result can change with the
// time or the HQ level though the planet's data stays the same. Sorting makes it independent of
// the order of the chosen entries, but the throttle is applied before the sort, so the data's
// order still decides which entries are chosen.
std::string InventoryCrateRewardController::CalculatePlanetRewardChecksum(PlanetVO* planet) {
    std::vector<PlanetLootEntryVO*> entries = GetFeaturedLootEntriesForPlanet(planet);
    std::ranges::stable_sort(
        entries, [](const PlanetLootEntryVO* a, const PlanetLootEntryVO* b) { return a->Uid() < b->Uid(); });
    std::string uids;
    for (const PlanetLootEntryVO* entry : entries) {
        uids += entry->Uid();
    }
    return Text::ToHex(Crypto::Md5(uids));
}

// A three-way comparison, negative, zero or positive, by the same uid order that the checksum
// sorts by.
int32_t InventoryCrateRewardController::SortFeaturedLootEntries(const PlanetLootEntryVO* a,
                                                                const PlanetLootEntryVO* b) {
    return a->Uid().compare(b->Uid());
}

// The bound is inclusive: among crates that expire at 500 and 800, a search from 500 finds the
// first and one from 501 the second. Callers use that to step past a crate they have dealt with.
// Crates that don't expire are passed over, and null means that none is left.
CrateData* InventoryCrateRewardController::GetCrateSoonestToExpire(uint32_t afterTime) const {
    CrateData* soonest = nullptr;
    for (const auto& [uid, crate] : Service::CurrentPlayer->Prizes->Crates->Available) {
        if (crate->DoesExpire && crate->ExpiresTimeStamp >= afterTime &&
            (!soonest || crate->ExpiresTimeStamp < soonest->ExpiresTimeStamp)) {
            soonest = crate;
        }
    }
    return soonest;
}

// A time already past gives a delay of 0, so the check runs as soon as the timer can fire. A time
// beyond MAX_TIMER_SECONDS gets no timer at all, and the old one is gone by then, so a later call
// has to set it.
void InventoryCrateRewardController::ScheduleGivingNextDailyCrate() {
    CancelDailyCrateScheduledTimer();
    const int64_t secondsLeft =
        SecondsUntil(Service::CurrentPlayer->Prizes->Crates->GetNextDailCrateTimeWithSyncBuffer());
    if (secondsLeft > MAX_TIMER_SECONDS) {
        return;
    }
    nextDailyCrateTimerId = Service::ViewTimerManager->CreateViewTimer(
        static_cast<float>(std::max<int64_t>(secondsLeft, 0)), false,
        Bind(this, &InventoryCrateRewardController::UpdateDailyCrateInventory));
}

void InventoryCrateRewardController::CancelDailyCrateScheduledTimer() {
    Service::ViewTimerManager->EnsureTimerKilled(nextDailyCrateTimerId);
}

// The one-shot timer has fired, so its id is cleared before anything could try to cancel it. No
// crate is added here; the command asks the server to check.
void InventoryCrateRewardController::UpdateDailyCrateInventory() {
    nextDailyCrateTimerId = 0;
    Service::ServerAPI->Sync(New<CheckDailyCrateCommand>(New<CheckDailyCrateRequest>()));
}

void InventoryCrateRewardController::ScheduleCrateExpireBadgeUpdate() {
    ScheduleCrateExpireBadgeUpdateAfter(ServerTime::Time());
}

// The old timer is killed before the early returns, so that it can't fire for a crate that has
// since been opened or removed.
void InventoryCrateRewardController::ScheduleCrateExpireBadgeUpdateAfter(uint32_t afterTime) {
    Service::ViewTimerManager->EnsureTimerKilled(expireBadgeTimerId);
    if (!Service::CurrentPlayer) {
        return;
    }
    const CrateData* crate = GetCrateSoonestToExpire(afterTime);
    if (!crate || SecondsUntil(crate->ExpiresTimeStamp) > MAX_TIMER_SECONDS) {
        return;
    }
    expireBadgeTimerId = Service::ViewTimerManager->CreateViewTimer(
        static_cast<float>(std::max<int64_t>(SecondsUntil(crate->ExpiresTimeStamp), 0)), false,
        Bind(this, &InventoryCrateRewardController::UpdateBadgesAfterCrateExpire));
}

// Refreshes the badge and moves on to the next expiry. With crates expiring at 500 and 800, the
// run at 500 searches from 501 and sets a timer for 800. Crates that share a second need just one
// run.
void InventoryCrateRewardController::UpdateBadgesAfterCrateExpire() {
    expireBadgeTimerId = 0;
    Service::CurrentPlayer->Prizes->Crates->UpdateBadgingBasedOnAvailableCrates();
    // The crate that expires in this very second would be found again, and a timer of 0 fires every frame.
    ScheduleCrateExpireBadgeUpdateAfter(ServerTime::Time() + 1);
}

// Turns the setting from minutes into seconds, 30 into 1800, and treats a negative setting as 0 so
// that the unsigned result can't wrap.
uint32_t InventoryCrateRewardController::ToastWarningSeconds() {
    return static_cast<uint32_t>(std::max(GameConstants::CRATE_EXPIRATION_WARNING_TOAST, 0)) * 60u;
}

// Begins the search one warning period ahead, which skips crates whose moment for a warning has
// passed. At time 1000 with a warning of 600 seconds, a crate expiring at 1500 is skipped, and one
// expiring at 1700 is due for its toast at 1100.
void InventoryCrateRewardController::ScheduleCrateExpireToast() {
    ScheduleCrateExpireToastAfter(ServerTime::Time() + ToastWarningSeconds());
}

void InventoryCrateRewardController::ScheduleCrateExpireToastAfter(uint32_t afterTime) {
    const uint32_t warning = ToastWarningSeconds();
    Service::ViewTimerManager->EnsureTimerKilled(expireToastTimerId);
    if (!Service::CurrentPlayer) {
        return;
    }
    const CrateData* crate = GetCrateSoonestToExpire(afterTime);
    if (!crate) {
        return;
    }
    // Computed in signed 64 bits, so a warning moment that has gone by is negative and becomes a
    // delay of 0 below. For an expiry at 1700, a time of 1000 and a warning of 600 it is 100.
    const int64_t untilWarning = SecondsUntil(crate->ExpiresTimeStamp) - warning;
    if (untilWarning > MAX_TIMER_SECONDS) {
        return;
    }
    // Kept for ShowCrateExpireToast, which may run well after the timer has fired and needs the
    // expiry to judge whether a warning still makes sense.
    nextCrateExpireTime = crate->ExpiresTimeStamp;
    expireToastTimerId = Service::ViewTimerManager->CreateViewTimer(
        static_cast<float>(std::max<int64_t>(untilWarning, 0)), false,
        Bind(this, &InventoryCrateRewardController::AttemptShowCrateExpireToast));
}

// If the toast can't be shown now, it waits for a change of state. The exchange sets the waiting
// flag and registers the observer on the first such attempt; further attempts while waiting don't
// register again.
void InventoryCrateRewardController::AttemptShowCrateExpireToast() {
    expireToastTimerId = 0;
    if (IsValidGameStateForToast()) {
        ShowCrateExpireToast();
    } else if (!std::exchange(waitingForToastState, true)) {
        Service::EventManager->RegisterObserver(this, {EventId::WorldInTransitionComplete, EventId::GameStateChanged});
    }
}

// Drops the two state events alone; the crate events registered in the constructor stay observed.
void InventoryCrateRewardController::StopWaitingForToastState() {
    waitingForToastState = false;
    Service::EventManager->UnregisterObserver(this, {EventId::WorldInTransitionComplete, EventId::GameStateChanged});
}

// A toast needs one of the listed states, the consent of the overlay manager, and no selected
// building screen. With no state machine yet the answer is false, so the toast waits.
bool InventoryCrateRewardController::IsValidGameStateForToast() {
    const GameStateMachine* states = Service::GameStateMachine;
    if (!states ||
        !(states->IsIn<HomeState>() || states->IsIn<EditBaseState>() || states->IsIn<BaseLayoutToolState>() ||
          states->IsIn<GalaxyState>() || states->IsIn<WarBoardState>())) {
        return false;
    }
    return Service::UXController->MiscElementsManager->CanShowToast(states->CurrentState()) &&
           !Service::ScreenController->GetHighestLevelScreen<SelectedBuildingScreen>();
}

// Takes the stored expiry and resets it to 0. The wait for a suitable state may have used up the
// time, so a crate with less than RETRY_TOAST_CLAMP_SEC left gets no toast. After a toast at 1100
// for an expiry at 1700 with a warning of 600, the next search starts at 1701; had the toast
// waited until 1300, it would start at 1900.
void InventoryCrateRewardController::ShowCrateExpireToast() {
    const uint32_t expiry = std::exchange(nextCrateExpireTime, 0);
    if (SecondsUntil(expiry) < RETRY_TOAST_CLAMP_SEC) {
        return;
    }
    Service::UXController->MiscElementsManager->ShowToast(Service::Lang->Get(CRATE_EXPIRATION_WARNING_TOAST_TITLE),
                                                          Service::Lang->Get(CRATE_EXPIRATION_WARNING_TOAST_DESC), "");
    // Past the crate just warned about, which would otherwise be found again within its second.
    ScheduleCrateExpireToastAfter(std::max(ServerTime::Time() + ToastWarningSeconds(), expiry + 1));
}

// A crate added or removed may change which one expires first, so both schedules are worked out
// afresh. The event is left uneaten for other observers.
EatResponse InventoryCrateRewardController::OnEvent(EventId id, const Cookie&) {
    switch (id) {
        case EventId::CrateInventoryUpdated:
            ScheduleCrateExpireToast();
            ScheduleCrateExpireBadgeUpdate();
            break;
        case EventId::InventoryCrateCollectionClosed:
            IsCrateAnimationShowingOrPending = false;
            break;
        case EventId::WorldInTransitionComplete:
        case EventId::GameStateChanged:
            // A state event may still bring a state without toasts; the wait then goes on. Once it
            // ends, the observer is removed before the toast is shown, so later state changes
            // don't show it again.
            if (waitingForToastState && IsValidGameStateForToast()) {
                StopWaitingForToastState();
                ShowCrateExpireToast();
            }
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
