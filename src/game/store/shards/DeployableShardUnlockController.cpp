/*
 * Manages the player's unit shards and turns them into unlocks. GrantUnlockShards stores a capped
 * balance, then either tries to unlock a unit still at level 0 or may announce that its next level
 * is within reach. A successful unlock sends ShardUnitUpgraded, which the controller itself
 * observes: OnEvent gathers the units and shows their celebrations at once or after the crate
 * collection screen closes. Queries that start from a shard go through its target type and group
 * to the troop or starship catalog. Balances and levels live in CurrentPlayer, while the list of
 * pending celebrations is kept here.
 */
#include "game/store/shards/DeployableShardUnlockController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/crates/CrateScreens.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/celebrations/UnlockCelebrationScreens.h"

namespace kelvos {

namespace {

// Lets the templates below pick their catalog by record type. The primary template has no body, so
// using it with a type other than the two specialised ones fails at link time.
template <class T>
const GenericUpgradeCatalog<T>& CatalogOf();

template <>
const GenericUpgradeCatalog<TroopTypeVO>& CatalogOf<TroopTypeVO>() {
    return *Service::TroopUpgradeCatalog;
}

template <>
const GenericUpgradeCatalog<SpecialAttackTypeVO>& CatalogOf<SpecialAttackTypeVO>() {
    return *Service::StarshipUpgradeCatalog;
}

// Level 0 means the group isn't unlocked yet. The rest of the code relies on this, for instance
// when it asks for level + 1 to find the first level.
int32_t LevelIn(const LevelMap& levels, const std::string& groupId) {
    return levels.Has(groupId) ? levels.GetLevel(groupId) : 0;
}

// Stops at the first group whose next level the player can afford in shards. Groups are passed
// over when they have no next level, aren't player facing, belong to another faction or don't use
// shards.
template <class T>
bool IsUpgradeableWithShards(const DeployableShardUnlockController& shards, const LevelMap& levels,
                             bool skipChampions) {
    const FactionType faction = Service::CurrentPlayer->Faction();
    const GenericUpgradeCatalog<T>& catalog = CatalogOf<T>();
    for (const std::string& group : catalog.AllUpgradeGroups()) {
        const T* next = catalog.GetByLevel(group, levels.GetNextLevel(group));
        if (!next || !next->PlayerFacing() || next->Faction() != faction || next->UpgradeShardUid().empty()) {
            continue;
        }
        // The champion test is compiled for troops only, so skipChampions has no effect for
        // starships.
        if constexpr (std::is_same_v<T, TroopTypeVO>) {
            if (skipChampions && next->Type() == TroopType::Champion) {
                continue;
            }
        }
        if (shards.DoesUserHaveUpgradeShardRequirement(next)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Registers for the event that AttemptToUpgradeUnitWithShards sends, so unlocks made there come
// back through OnEvent.
DeployableShardUnlockController::DeployableShardUnlockController() {
    Service::DeployableShardUnlockController = this;
    Service::EventManager->RegisterObserver(this, EventId::ShardUnitUpgraded);
}

// Adds up the cost of the whole group, level 1 included: levels costing 10, 20 and 30 shards give
// 60. An unknown group gives 0.
template <class T>
int32_t DeployableShardUnlockController::CalcNumShardsForDeployableToReachMaxLevelInGroup(
    const std::string& groupId) const {
    int32_t total = 0;
    if (CatalogOf<T>().HasUpgradeGroup(groupId)) {
        for (const T* record : CatalogOf<T>().GetUpgradeGroupLevels(groupId)) {
            total += record->UpgradeShardCount();
        }
    }
    return total;
}

// The start level is excluded and the end level included, because a record's count is the price of
// reaching that level. With costs of 10, 20 and 30, going from 1 to 3 takes 20 + 30 = 50, and
// going from 0 to 1 takes 10.
template <class T>
int32_t DeployableShardUnlockController::GetNumShardsForDeployableToReachLevelInGroup(
    int32_t startLevel, int32_t endLevel, const std::string& groupId) const {
    int32_t total = 0;
    if (CatalogOf<T>().HasUpgradeGroup(groupId)) {
        for (const T* record : CatalogOf<T>().GetUpgradeGroupLevels(groupId)) {
            if (record->Lvl() > startLevel && record->Lvl() <= endLevel) {
                total += record->UpgradeShardCount();
            }
        }
    }
    return total;
}

// The template bodies are in this source file, so other sources can link only against the
// instantiations listed here. A new record type needs its own pair.
template int32_t DeployableShardUnlockController::CalcNumShardsForDeployableToReachMaxLevelInGroup<TroopTypeVO>(
    const std::string&) const;
template int32_t DeployableShardUnlockController::CalcNumShardsForDeployableToReachMaxLevelInGroup<SpecialAttackTypeVO>(
    const std::string&) const;
template int32_t DeployableShardUnlockController::GetNumShardsForDeployableToReachLevelInGroup<TroopTypeVO>(
    int32_t, int32_t, const std::string&) const;
template int32_t DeployableShardUnlockController::GetNumShardsForDeployableToReachLevelInGroup<SpecialAttackTypeVO>(
    int32_t, int32_t, const std::string&) const;

int32_t DeployableShardUnlockController::ShardsBetweenLevels(const std::string& targetType, int32_t startLevel,
                                                             int32_t endLevel, const std::string& groupId) const {
    return IsStarshipType(targetType)
               ? GetNumShardsForDeployableToReachLevelInGroup<SpecialAttackTypeVO>(startLevel, endLevel, groupId)
               : GetNumShardsForDeployableToReachLevelInGroup<TroopTypeVO>(startLevel, endLevel, groupId);
}

// Returns 0 for an unknown group. GetCappedShards then finds no level left to pay for, and its cap
// becomes 0.
int32_t DeployableShardUnlockController::TopLevelOf(const std::string& targetType, const std::string& groupId) const {
    const IUpgradeableVO* top = nullptr;
    if (IsStarshipType(targetType)) {
        top = Service::StarshipUpgradeCatalog->HasUpgradeGroup(groupId)
                  ? Service::StarshipUpgradeCatalog->GetMaxLevel(groupId)
                  : nullptr;
    } else {
        top = Service::TroopUpgradeCatalog->HasUpgradeGroup(groupId)
                  ? Service::TroopUpgradeCatalog->GetMaxLevel(groupId)
                  : nullptr;
    }
    return top ? top->Lvl() : 0;
}

int32_t DeployableShardUnlockController::GetShardAmount(const std::string& shardUid) const {
    return GetOr(Service::CurrentPlayer->Shards, shardUid);
}

// Heroes and troops share one level map. A type that is neither of these nor a starship is logged
// and reported as level 0, the same value as a unit not yet unlocked.
int32_t DeployableShardUnlockController::GetUpgradeLevelOfDeployable(const std::string& targetType,
                                                                     const std::string& groupId) const {
    const UnlockedLevelData& levels = *Service::CurrentPlayer->UnlockedLevels;
    if (targetType == "hero" || targetType == "troop") {
        return LevelIn(*levels.Troops, groupId);
    }
    if (IsStarshipType(targetType)) {
        return LevelIn(*levels.Starships, groupId);
    }
    Service::Logger->Error("GetUpgradeLevelOfDeployable; Unexpected type: " + targetType + "with group: " + groupId);
    return 0;
}

// Any type that isn't a starship is looked up among the troops. The result can be null, so callers
// have to check it or pass it to a method that does.
IDeployableVO* DeployableShardUnlockController::GetDeployableVOForLevelInGroup(int32_t level,
                                                                               const std::string& targetType,
                                                                               const std::string& groupId) const {
    if (IsStarshipType(targetType)) {
        return Service::StarshipUpgradeCatalog->HasUpgradeGroup(groupId)
                   ? Service::StarshipUpgradeCatalog->GetByLevel(groupId, level)
                   : nullptr;
    }
    return Service::TroopUpgradeCatalog->HasUpgradeGroup(groupId)
               ? Service::TroopUpgradeCatalog->GetByLevel(groupId, level)
               : nullptr;
}

// Accepts null, so the result of a level lookup can be passed straight in. A unit without a shard
// uid can't be upgraded this way and gives false, whatever its count says.
bool DeployableShardUnlockController::DoesUserHaveUpgradeShardRequirement(const IDeployableVO* deployable) const {
    if (!deployable || deployable->UpgradeShardUid().empty()) {
        return false;
    }
    return GetShardAmount(deployable->UpgradeShardUid()) >= deployable->UpgradeShardCount();
}

// For a unit still locked, level + 1 is 1, so the question becomes whether it can be unlocked.
// When no next level is found, the null record makes the answer false.
bool DeployableShardUnlockController::IsShardDeployableReadyToUpgrade(const std::string& shardUid) const {
    const ShardVO* shard = Service::StaticDataController->Get<ShardVO>(shardUid);
    const int32_t level = GetUpgradeLevelOfDeployable(shard->TargetType(), shard->TargetGroupId());
    return DoesUserHaveUpgradeShardRequirement(
        GetDeployableVOForLevelInGroup(level + 1, shard->TargetType(), shard->TargetGroupId()));
}

bool DeployableShardUnlockController::DoesUserHaveAnyUpgradeableShardUnits() const {
    const UnlockedLevelData& levels = *Service::CurrentPlayer->UnlockedLevels;
    return IsUpgradeableWithShards<TroopTypeVO>(*this, *levels.Troops, true) ||
           IsUpgradeableWithShards<SpecialAttackTypeVO>(*this, *levels.Starships, false);
}

// Limits shards to what the group can still use from the current level to its top. With
// amountIsTotal the amount is a whole balance and the capped balance is returned; otherwise it is
// an addition and the part that still fits is returned. If 50 are needed, a total of 60 becomes
// 50, while adding 20 to a balance of 40 returns 10.
int32_t DeployableShardUnlockController::GetCappedShards(const std::string& shardUid, int32_t amount,
                                                         bool amountIsTotal, const Counts* shards,
                                                         const Counts* levels) const {
    const ShardVO* shard = Service::StaticDataController->Get<ShardVO>(shardUid);
    // Callers may pass their own counts and levels in place of the player's, each independently of
    // the other. The levels are keyed by target group, the shards by shard uid.
    const int32_t current = shards ? GetOr(*shards, shardUid) : GetShardAmount(shardUid);
    const int32_t startLevel = levels ? GetOr(*levels, shard->TargetGroupId())
                                      : GetUpgradeLevelOfDeployable(shard->TargetType(), shard->TargetGroupId());
    const int32_t needed =
        ShardsBetweenLevels(shard->TargetType(), startLevel, TopLevelOf(shard->TargetType(), shard->TargetGroupId()),
                            shard->TargetGroupId());
    if (amountIsTotal) {
        return std::min(needed, amount);
    }
    // The lower bound of 0 matters when the balance is already past the need: with 55 held and 50
    // needed, needed - current is -5, and 0 is returned instead of a negative grant.
    return current + amount > needed ? std::max(needed - current, 0) : amount;
}

// The new balance has to be stored before the unlock attempt, which reads it again from the
// player. For a locked unit whose first level costs 10, a balance of 4 plus a grant of 8 stores
// 12, unlocks the unit and leaves 2, provided the cap is at least 12.
void DeployableShardUnlockController::GrantUnlockShards(const std::string& shardUid, int32_t count) {
    const ShardVO* shard = Service::StaticDataController->Get<ShardVO>(shardUid);
    const int32_t newTotal = GetCappedShards(shardUid, GetShardAmount(shardUid) + count, true);
    Service::CurrentPlayer->ModifyShardAmount(shardUid, newTotal);

    const int32_t level = GetUpgradeLevelOfDeployable(shard->TargetType(), shard->TargetGroupId());
    // A locked unit takes the unlock path only, so it never announces itself as upgradable from
    // here, even if the shards don't suffice.
    if (level == 0) {
        AttemptToUpgradeUnitWithShards(shardUid, 1);
        return;
    }
    const IDeployableVO* next = GetDeployableVOForLevelInGroup(level + 1, shard->TargetType(), shard->TargetGroupId());
    if (!next) {
        return;
    }
    // Only the grant that crosses the next level's requirement tells.
    if (newTotal - count < next->UpgradeShardCount() && newTotal >= next->UpgradeShardCount()) {
        // Set before the event goes out, so that observers handling it already find the flag on.
        AllowResearchBuildingBadging = true;
        Service::EventManager->SendEvent(EventId::ShardUnitNowUpgradable, next->Uid());
    }
}

// Spends the shards for one level and records the upgrade. Too few shards is an ordinary outcome,
// not an error: the method returns without a message and the balance stays as it was.
void DeployableShardUnlockController::AttemptToUpgradeUnitWithShards(const std::string& shardUid, int32_t level) {
    if (level < 1) {
        return;
    }
    const ShardVO* shard = Service::StaticDataController->Get<ShardVO>(shardUid);
    // From level - 1 to level covers a single record, so this is the price of that level alone.
    const int32_t needed = ShardsBetweenLevels(shard->TargetType(), level - 1, level, shard->TargetGroupId());
    const int32_t owned = GetShardAmount(shardUid);
    if (owned < needed) {
        return;
    }
    IDeployableVO* first = GetDeployableVOForLevelInGroup(1, shard->TargetType(), shard->TargetGroupId());
    if (!first) {
        return;
    }
    // Level and balance are both updated before the event, so observers see the finished state.
    // The event carries the level 1 record, which lets it pass the level test in OnEvent.
    Service::CurrentPlayer->UnlockedLevels->UpgradeTroopsOrStarships(first->Uid(), IsStarshipType(shard->TargetType()));
    Service::CurrentPlayer->ModifyShardAmount(shardUid, owned - needed);
    Service::EventManager->SendEvent(EventId::ShardUnitUpgraded, Cast<Object>(first));
}

// A shard uid the player has no entry for is ignored, so spending never creates one.
void DeployableShardUnlockController::SpendDeployableShard(const std::string& shardUid, int32_t amount) {
    if (Service::CurrentPlayer->Shards.contains(shardUid)) {
        Service::CurrentPlayer->ModifyShardAmount(shardUid, GetShardAmount(shardUid) - amount);
    }
}

// The uid may belong to either kind of unit, so troops are tried first and special attacks second.
// An unknown uid gives false.
bool DeployableShardUnlockController::IsUIDForAShardUpgradableDeployable(const std::string& uid) const {
    const IDeployableVO* unit = Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
    if (!unit) {
        unit = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(uid);
    }
    return unit && !unit->UpgradeShardUid().empty();
}

// Quality 0 is the answer for every case without a shard record: no unit, no shard uid, or a uid
// that isn't in the static data.
int32_t DeployableShardUnlockController::GetUpgradeQualityForDeployable(const IDeployableVO* deployable) const {
    if (!deployable || deployable->UpgradeShardUid().empty()) {
        return 0;
    }
    const ShardVO* shard = Service::StaticDataController->GetOptional<ShardVO>(deployable->UpgradeShardUid());
    return shard ? static_cast<int32_t>(shard->Quality()) : 0;
}

int32_t DeployableShardUnlockController::GetUpgradeQualityForDeployableUID(const std::string& uid) const {
    const IDeployableVO* unit = Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
    if (!unit) {
        unit = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(uid);
    }
    return unit ? GetUpgradeQualityForDeployable(unit) : 0;
}

IDeployableVO* DeployableShardUnlockController::GetDeployableVOFromShard(const ShardVO* shard) const {
    if (!shard) {
        return nullptr;
    }
    const int32_t level = GetUpgradeLevelOfDeployable(shard->TargetType(), shard->TargetGroupId());
    // A locked unit has level 0, which is raised to 1 here so that its first level is shown
    // instead of looking for a level 0 record.
    return GetDeployableVOForLevelInGroup(std::max(level, 1), shard->TargetType(), shard->TargetGroupId());
}

// Unlocks are always put on the list first, then shown or held back. The event is never eaten, so
// other observers get it too.
EatResponse DeployableShardUnlockController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ShardUnitUpgraded) {
        auto* unit = cookie.TryAs<IDeployableVO>();
        if (unit && unit->Lvl() <= 1) {
            deployablesToCelebrate.emplace_back(unit);
            if (GameUtils::IsUnlockBlockingScreenOpen()) {
                // Only the first held-back unlock registers for ScreenClosing. Later ones just
                // join the list, and the single registration serves them all.
                if (!std::exchange(waitingForCrateCollection, true)) {
                    Service::EventManager->RegisterObserver(this, EventId::ScreenClosing);
                }
            } else {
                ShowDeployableUnlockedCelebration();
            }
        }
    } else if (id == EventId::ScreenClosing && cookie.TryAs<InventoryCrateCollectionScreen>()) {
        // Unregistering and clearing the flag come before the store or inventory is closed, so a
        // ScreenClosing raised by that step no longer leads back here. The cleared flag also lets
        // the next blocked unlock register again.
        Service::EventManager->UnregisterObserver(this, EventId::ScreenClosing);
        waitingForCrateCollection = false;
        GameUtils::CloseStoreOrInventoryScreen();
        ShowDeployableUnlockedCelebration();
    }
    return EatResponse::NotEaten;
}

void DeployableShardUnlockController::ShowDeployableUnlockedCelebration() {
    // Asked once, before the loop adds any screen, so the celebrations added below can't change
    // the answer.
    const bool playNow = GameUtils::CanShardUnlockCelebrationPlayImmediately();
    bool first = true;
    // The exchange empties the member before the loop starts. An unlock that arrives while screens
    // are being added goes into the fresh list and neither disturbs the iteration nor gets lost.
    for (IDeployableVO* unit : std::exchange(deployablesToCelebrate, {})) {
        const bool isStarship = Cast<SpecialAttackTypeVO>(unit) != nullptr;
        auto* screen = New<DeployableUnlockedCelebrationScreen>(unit, isStarship, unit->Lvl() == 1);
        // At most one celebration opens directly and the rest wait their turn. With three units,
        // playNow gives one Default and two queued screens; without it all three are queued.
        Service::ScreenController->AddScreen(
            screen, first && playNow ? QueueScreenBehavior::Default : QueueScreenBehavior::QueueAndDeferTillClosed);
        first = false;
    }
}

}  // namespace kelvos
