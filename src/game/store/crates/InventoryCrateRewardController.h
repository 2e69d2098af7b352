#pragma once

namespace kelvos {

class CrateData;
class CrateSupplyVO;
class PlanetLootEntryVO;
class PlanetVO;
class RewardVO;

// Opens crates, grants what was in them, and brings the daily crate.
class InventoryCrateRewardController final : public Object {
public:
    InventoryCrateRewardController();

    using Counts = OrderedMap<std::string, int32_t>;

    void GrantInventoryCrateReward(const std::vector<std::string>& supplyIds, CrateData* crateData);
    RewardVO* GenerateRewardFromSupply(CrateSupplyVO* supply, int32_t hqLevel);
    RewardVO* GenerateEquipmentShardRewardFromSupply(CrateSupplyVO* supply, int32_t hqLevel,
                                                     const Counts* shards = nullptr,
                                                     const Counts* equipmentLevels = nullptr);
    int32_t GetRewardAmount(CrateSupplyVO* supply, int32_t hqLevel);
    std::string GetCrateSupplyRewardName(CrateSupplyVO* supply);

    std::vector<PlanetLootEntryVO*> GetFeaturedLootEntriesForPlanet(PlanetVO* planet);
    std::string CalculatePlanetRewardChecksum(PlanetVO* planet);

    void ScheduleGivingNextDailyCrate();
    void CancelDailyCrateScheduledTimer();
    void UpdateDailyCrateInventory();

    bool IsCrateAnimationShowingOrPending = false;
};

}  // namespace kelvos
