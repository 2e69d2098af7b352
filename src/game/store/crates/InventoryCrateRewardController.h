#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class CrateData;
class CrateSupplyVO;
class CurrentPlayer;
class EpisodeTaskVO;
class InventoryCrateAnimation;
class PlanetLootEntryVO;
class PlanetVO;
class RewardVO;

// Grants what came out of an opened crate and starts its animation; sizes and names crate supplies for the
// screens; lists a planet's featured loot; brings the daily crate and warns before crates expire.
class InventoryCrateRewardController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* CRATE_EXPIRATION_WARNING_TOAST_TITLE = "CRATE_EXPIRATION_WARNING_TOAST_TITLE";
    static constexpr const char* CRATE_EXPIRATION_WARNING_TOAST_DESC = "CRATE_EXPIRATION_WARNING_TOAST_DESC";
    static constexpr int64_t RETRY_TOAST_CLAMP_SEC = 60;
    // No view timer is set further ahead than this; a later refresh of the crates sets it once it is near.
    static constexpr int64_t MAX_TIMER_SECONDS = 432000;

    InventoryCrateRewardController();

    using Counts = OrderedMap<std::string, int32_t>;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Null, with nothing done, for no supplies or no crate. The amounts follow the crate's recorded level.
    InventoryCrateAnimation* GrantInventoryCrateReward(const std::vector<std::string>& supplyIds, CrateData* crateData);
    CrateSupplyVO* GrantSingleSupplyCrateReward(const std::string& supplyId, int32_t hqLevel);
    void GrantSingleSupplyCrateReward(CrateSupplyVO* supply, int32_t hqLevel);
    // A supply bought in the shard shop: the quantity as it is, neither scaled nor capped.
    void GrantShopSupply(CrateSupplyVO* supply, int32_t quantity);
    InventoryCrateAnimation* ShowInventoryCrateAnimation(const std::vector<CrateSupplyVO*>& supplies,
                                                         CrateData* crateData, Counts shards, Counts equipmentLevels,
                                                         Counts troopLevels, Counts starshipLevels);

    RewardVO* GenerateRewardFromSupply(CrateSupplyVO* supply, int32_t hqLevel);
    // Capped to what the equipment can still use, against the given maps or the player's.
    RewardVO* GenerateEquipmentShardRewardFromSupply(CrateSupplyVO* supply, int32_t hqLevel,
                                                     const Counts* shards = nullptr,
                                                     const Counts* equipmentLevels = nullptr);
    int32_t GetRewardAmount(CrateSupplyVO* supply, int32_t hqLevel);
    std::vector<std::string> GetUnitRewardUid(CrateSupplyVO* supply, int32_t hqLevel);
    std::string GetCrateSupplyRewardName(CrateSupplyVO* supply);

    std::vector<PlanetLootEntryVO*> GetFeaturedLootEntriesForPlanet(PlanetVO* planet);
    std::vector<PlanetLootEntryVO*> GetFeaturedLootEntriesForEpisodeTask(EpisodeTaskVO* task, int32_t maxEntries);
    static bool IsPlanetLootEntryValidToShow(CurrentPlayer* player, PlanetLootEntryVO* entry);
    // By uid, as texts compare.
    static int32_t SortFeaturedLootEntries(const PlanetLootEntryVO* a, const PlanetLootEntryVO* b);
    std::string CalculatePlanetRewardChecksum(PlanetVO* planet);

    CrateData* GetCrateSoonestToExpire(uint32_t afterTime) const;
    void ScheduleGivingNextDailyCrate();
    void CancelDailyCrateScheduledTimer();
    void UpdateDailyCrateInventory();
    void ScheduleCrateExpireBadgeUpdate();
    void ScheduleCrateExpireToast();
    static bool IsValidGameStateForToast();

    bool IsCrateAnimationShowingOrPending = false;

private:
    std::vector<PlanetLootEntryVO*> CollectLootEntries(const std::vector<std::string>& uids, size_t limit,
                                                       const std::string& notFoundFormat, const std::string& owner);
    static uint32_t ToastWarningSeconds();
    void ScheduleCrateExpireToastAfter(uint32_t afterTime);
    void ScheduleCrateExpireBadgeUpdateAfter(uint32_t afterTime);
    void UpdateBadgesAfterCrateExpire();
    void AttemptShowCrateExpireToast();
    void ShowCrateExpireToast();
    void StopWaitingForToastState();

    uint32_t nextCrateExpireTime = 0;
    uint32_t expireToastTimerId = 0;
    uint32_t expireBadgeTimerId = 0;
    uint32_t nextDailyCrateTimerId = 0;
    bool waitingForToastState = false;
};

}  // namespace kelvos
