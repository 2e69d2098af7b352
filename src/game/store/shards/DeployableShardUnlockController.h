#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class IDeployableVO;
class ShardVO;

// Unlocks and upgrades units with the shards that the player collects, and celebrates a unit that its
// shards unlocked. It sends nothing: the grants and researches that call it are confirmed elsewhere.
class DeployableShardUnlockController final : public Object, public virtual IEventObserver {
public:
    DeployableShardUnlockController();

    using Counts = OrderedMap<std::string, int32_t>;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    int32_t GetShardAmount(const std::string& shardUid) const;
    // Keeps a count from passing what the unit can still use, from its level to its top level. The maps stand in
    // for the player's shards and unit levels, as they were before a crate.
    int32_t GetCappedShards(const std::string& shardUid, int32_t amount, bool amountIsTotal,
                            const Counts* shards = nullptr, const Counts* levels = nullptr) const;
    void GrantUnlockShards(const std::string& shardUid, int32_t count);
    // Unlocks a locked unit when the player has the shards; its one caller passes level 1.
    void AttemptToUpgradeUnitWithShards(const std::string& shardUid, int32_t level);
    void SpendDeployableShard(const std::string& shardUid, int32_t amount);

    bool IsShardDeployableReadyToUpgrade(const std::string& shardUid) const;
    bool IsUIDForAShardUpgradableDeployable(const std::string& uid) const;
    bool DoesUserHaveUpgradeShardRequirement(const IDeployableVO* deployable) const;
    bool DoesUserHaveAnyUpgradeableShardUnits() const;
    IDeployableVO* GetDeployableVOFromShard(const ShardVO* shard) const;
    IDeployableVO* GetDeployableVOForLevelInGroup(int32_t level, const std::string& targetType,
                                                  const std::string& groupId) const;
    // Here a group that the player has no level of is at level 0: locked.
    int32_t GetUpgradeLevelOfDeployable(const std::string& targetType, const std::string& groupId) const;
    // A ShardQuality as a number; 0 for a unit that takes no shards.
    int32_t GetUpgradeQualityForDeployable(const IDeployableVO* deployable) const;
    int32_t GetUpgradeQualityForDeployableUID(const std::string& uid) const;

    // T is TroopTypeVO or SpecialAttackTypeVO.
    template <class T>
    int32_t CalcNumShardsForDeployableToReachMaxLevelInGroup(const std::string& groupId) const;
    // The shards of the levels above startLevel, up to endLevel.
    template <class T>
    int32_t GetNumShardsForDeployableToReachLevelInGroup(int32_t startLevel, int32_t endLevel,
                                                         const std::string& groupId) const;

    bool AllowResearchBuildingBadging = true;

private:
    static bool IsStarshipType(const std::string& targetType) { return targetType == "specialAttack"; }
    int32_t ShardsBetweenLevels(const std::string& targetType, int32_t startLevel, int32_t endLevel,
                                const std::string& groupId) const;
    int32_t TopLevelOf(const std::string& targetType, const std::string& groupId) const;
    void ShowDeployableUnlockedCelebration();

    std::vector<Ref<IDeployableVO>> deployablesToCelebrate;
    bool waitingForCrateCollection = false;
};

}  // namespace kelvos
