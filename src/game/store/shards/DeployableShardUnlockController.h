#pragma once

namespace kelvos {

class IDeployableVO;
class ShardVO;

// Unlocks and upgrades units with the shards that the player collects.
class DeployableShardUnlockController final : public Object {
public:
    DeployableShardUnlockController();

    using Counts = OrderedMap<std::string, int32_t>;

    int32_t GetShardAmount(const std::string& shardUid) const;
    int32_t GetCappedShards(const std::string& shardUid, int32_t amount, bool amountIsTotal,
                            const Counts* shards = nullptr, const Counts* levels = nullptr) const;
    void GrantUnlockShards(const std::string& shardUid, int32_t count);
    void SpendDeployableShard(const std::string& shardUid, int32_t amount);

    bool IsUIDForAShardUpgradableDeployable(const std::string& uid) const;
    bool DoesUserHaveUpgradeShardRequirement(const IDeployableVO* deployable) const;
    bool DoesUserHaveAnyUpgradeableShardUnits() const;
    IDeployableVO* GetDeployableVOFromShard(const ShardVO* shard) const;
    int32_t GetUpgradeLevelOfDeployable(const std::string& targetType, const std::string& groupId) const;
    // A ShardQuality as a number; 0 for a unit that takes no shards.
    int32_t GetUpgradeQualityForDeployable(const IDeployableVO* deployable) const;
    int32_t GetUpgradeQualityForDeployableUID(const std::string& uid) const;

    // T is TroopTypeVO or SpecialAttackTypeVO.
    template <class T>
    int32_t CalcNumShardsForDeployableToReachMaxLevelInGroup(const std::string&) const {
        NotBuilt();
        return 0;
    }
    template <class T>
    int32_t GetNumShardsForDeployableToReachLevelInGroup(int32_t, int32_t, const std::string&) const {
        NotBuilt();
        return 0;
    }

    bool AllowResearchBuildingBadging = true;
};

}  // namespace kelvos
