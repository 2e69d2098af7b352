#pragma once

#include <set>

#include "game/economy/shared/RuleTables.h"

// What a player holds, as the game finds it in its records and on its board and the local server in his saved base
// and its work schedule: the other half of what the rules read.
namespace kelvos::Rules {

// The stars of a player whose next move to another planet is free, as the first navigation center leaves them.
inline constexpr int32_t FREE_RELOCATION = -1;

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
    // A trap that has gone off, and waits to be armed again.
    bool spent = false;
};

struct Holdings {
    // Invalid until he has chosen a side, or been started on one.
    FactionType faction = FactionType::Invalid;
    // The first-time story runs, which offers the choice of a side and may offer it again until it is over.
    bool storyInProgress = false;
    // The uid of the planet where the base stands; empty for none yet.
    std::string planet;
    // In the order of the base's map.
    std::vector<HeldBuilding> buildings;
    // The levels that rewards or shards have unlocked of the groups that only events unlock, by group: a group that
    // is not here is not unlocked at all.
    std::map<std::string, int32_t> rewardedBuildingLevels;
    // The levels that the player has of his equipment, troops (with heroes, champions and creatures) and starships,
    // by group: a group that is not here he does not have at all, which is not the same as its level 1.
    std::map<std::string, int32_t, std::less<>> equipmentLevels;
    std::map<std::string, int32_t, std::less<>> troopLevels;
    std::map<std::string, int32_t, std::less<>> starshipLevels;
    // The uids of the missions that the campaigns' record holds unlocked, and of the campaigns begun.
    std::set<std::string, std::less<>> unlockedMissions;
    std::set<std::string, std::less<>> begunCampaigns;
    // By the uid that the content counts them under: an equipment's group, or a unit's shard.
    std::map<std::string, int32_t, std::less<>> shards;
    // The uids of the equipment switched on, and the room that the armory has for it.
    std::vector<std::string> activeEquipment;
    int32_t armoryCapacity = 0;
    // The workers that he has, the prestige ones apart, and the contract type of each job that runs on his base as
    // the record names it ("Build", "UpgradePrestige", "Champion"): the game lists those that keep a worker busy, which
    // are all that the rules count.
    int32_t workers = 0;
    int32_t prestigeWorkers = 0;
    std::vector<std::string> jobs;
    // How many workers the huts have room for, of the others than the prestige ones.
    int32_t workerRoom = 0;
    // The planets that he has opened; the first planet is open to all and may be left out.
    std::vector<std::string> unlockedPlanets;
    // The stars gathered toward his next move to another planet, or FREE_RELOCATION, and the stars that his squad's
    // active perks take off what a move needs.
    int32_t relocationStars = 0;
    int32_t relocationDiscount = 0;
    // His crystals, before a purchase that the command pays for.
    int64_t crystals = 0;
    // The units that he could take into an attack: those of his army's troops, champions and starships, with the
    // creatures that his traps hold ready; and apart from them his heroes and the troops that squad mates gave him,
    // which a campaign's battle leaves at home.
    int32_t armyUnits = 0;
    int32_t heroesAndGifts = 0;

    // 0 for a uid that he has none of.
    int32_t ShardsOf(std::string_view uid) const {
        const auto found = shards.find(uid);
        return found != shards.end() ? found->second : 0;
    }
};

}  // namespace kelvos::Rules
