#pragma once

#include "game/economy/shared/RuleTables.h"

// What a player holds, as the game finds it in its records and on its board and the local server in his saved base
// and its work schedule: the other half of what the rules read.
namespace kelvos::Rules {

// What a building is busy with, as far as the rules tell jobs apart.
enum class BuildingJob { None, Construction, Upgrade, Swap, Other };

struct HeldBuilding {
    // "bld_12".
    std::string key;
    // Never null: a stored building of a kind that the content lacks is left out.
    const BuildingLevel* kind = nullptr;
    int32_t x = 0;
    int32_t z = 0;
    BuildingJob job = BuildingJob::None;
};

struct Holdings {
    FactionType faction = FactionType::Invalid;
    // The uid of the planet where the base stands; empty for none yet.
    std::string planet;
    // In the order of the base's map.
    std::vector<HeldBuilding> buildings;
    // The levels that rewards or shards have unlocked of the groups that only events unlock, by group: a group that
    // is not here is not unlocked at all.
    std::map<std::string, int32_t> rewardedBuildingLevels;
};

}  // namespace kelvos::Rules
