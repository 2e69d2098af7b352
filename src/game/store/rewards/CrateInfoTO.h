#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class CrateSupplyPoolVO;
class CrateSupplyVO;

// One row of a crate's odds: the entries of a supply pool that count as the same kind of reward.
class CrateInfoRewardCategory final : public Object {
public:
    CrateInfoRewardCategory(std::string uid, CrateSupplyVO* supply, std::string categoryKey, std::string iconName,
                            std::string featuredUid, std::string featuredName, std::string featuredNameColorKey,
                            int totalSuppliesInPool, int playerHQLevel);

    void Merge(CrateSupplyVO* supply);

    // In percent, rounded half to even.
    int Chance() const;
    std::string ChanceText() const;
    std::string Amount() const;
    // The pool of a featured row.
    std::string GetPoolTypeId() const;

    const std::string Uid;
    const SupplyType Type;
    const std::string CategoryKey;
    const std::string IconName;
    // All three are empty unless the row is a featured reward.
    const std::string FeaturedUid;
    const std::string FeaturedName;
    const std::string FeaturedNameColorKey;
    // A weighted supply is in here once per entry.
    std::vector<Ref<CrateSupplyVO>> Supplies;

private:
    void UpdateSupplyCount(CrateSupplyVO* supply);
    void UpdateMinMaxAmountInCategory(CrateSupplyVO* supply);

    int totalSuppliesInPool;
    int playerHQLevel;
    int minAmount = std::numeric_limits<int>::max();
    int maxAmount = 0;
};

// What one crate can hold for this player, and with which odds.
class CrateInfoTO final : public Object {
public:
    struct PoolDraws {
        Ref<CrateSupplyPoolVO> pool;
        int instances = 0;
    };

    std::vector<PoolDraws> poolsAndInstances;
    // By pool uid.
    OrderedMap<std::string, std::vector<Ref<CrateInfoRewardCategory>>> rewardCategories;
    std::vector<Ref<CrateInfoRewardCategory>> featuredRewards;
};

}  // namespace kelvos
