#pragma once

#include "game/store/rewards/RewardComponentTag.h"

namespace kelvos {

class IGeometryVO;
class RewardVO;

// Grants a reward if the player has room for it and explains the refusal if not; also puts rewards into words.
class RewardManager final : public Object {
public:
    using SuccessCallback = Delegate<void(const Cookie&)>;

    RewardManager();

    // `onSuccess` runs only once the reward has been granted. An empty uid does nothing.
    void TryAndGrantReward(const std::string& rewardUid, SuccessCallback onSuccess, const Cookie& cookie,
                           bool checkCurrencyCapacity = false);
    void TryAndGrantReward(RewardVO* vo, SuccessCallback onSuccess, const Cookie& cookie, bool checkCurrencyCapacity);
    bool IsRewardOnlySoftCurrency(const std::string& rewardUid) const;

    void GetFirstRewardAssetName(const std::string& rewardUid, RewardType& type, IGeometryVO*& config) const;
    std::string GetRewardString(const std::string& rewardUid) const;
    // The pattern takes an item's name as {0} and its amount as {1}.
    std::string GetRewardString(RewardVO* vo, const std::string& pattern) const;
    std::string GetRewardStringWithLevel(RewardVO* vo, const std::string& pattern) const;

private:
    void ForceCurrencyRewardUsage(const Cookie& result, const Cookie& cookie);
    std::string GetRewardStringInternal(RewardVO* vo, const std::string& pattern, bool withLevel) const;
};

// A grant that waits for the player's answer to "some of it will not fit; take it anyway?".
class RewardTag final : public Object {
public:
    Ref<RewardVO> Vo;
    RewardManager::SuccessCallback GlobalSuccess;
    kelvos::Cookie Cookie;
};

}  // namespace kelvos
