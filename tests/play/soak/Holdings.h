#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/StaticDataController.h"

namespace kelvos {
class BattleEntry;
}  // namespace kelvos

namespace kelvos::holdings {

// What the player holds, as the client shows it: each field by name, each entry of a field by what it counts.
struct Holdings {
    using Counts = std::map<std::string, int64_t>;
    using Texts = std::map<std::string, std::string>;

    Counts currencies;
    Counts units;
    // A champion's capacity in its storage: 1 while it stands, 0 while it waits for repair.
    Counts championsStanding;
    // 1 while he stands on his platform, 0 while it is upgraded or he waits for repair.
    Counts championsHome;
    Counts levels;
    Counts shards;
    Texts buildings;
    Texts jobs;
    // The buildings that came back damaged from an attack, whether or not their repair has ended since.
    Texts damagedBuildings;
    Texts activeEquipment;
    Counts prizes;
    Texts crates;
    Texts objectives;
    Texts objectiveProgress;
    // When each round of objectives ends, by its planet and group; not compared, but read for the rounds that are
    // over, whose objectives the game no longer shows.
    std::map<std::string, int64_t> roundEnds;
    Texts missions;
    Texts battleLog;
    // The battles of the log from the oldest; not compared, but read for the ones that a new battle lets go.
    std::vector<std::string> battleOrder;
    Texts squad;
    Counts squadTroops;
    Texts perks;
    // What each generator holds at the time of the first look, under the perks of the while.
    Counts generators;
    Counts standing;
    Texts planets;
    // The donation track's count and cooldown, and when the last troop requests of the squad and its war left.
    Counts squadTimes;
    // Each perk group's cooldown, to its end.
    Counts perkCooldowns;
    // Since when the protection runs, and each pack's cooldown; its end stands with the standing.
    Counts protection;
    // The shard shop's series, its period and end, and each slot's offer and what of it was bought.
    Texts shardShop;
    // When the shard shop's offer ends, after which the server puts up the next; not compared.
    uint32_t shardShopEndsAt = 0;
    // When the next daily crate comes, and the raids: the current one and when it and the next begin and end.
    Texts schedule;
    // When the next daily crate comes, and which crate the game names for it by its reading of the week's table, none
    // on a day that the table leaves blank; not compared, but what the server gives at that time is held to it.
    uint32_t dailyCrateDueAt = 0;
    std::string nextDailyCrate;
    // When the raids' window opens or closes next, which the server moves on once the time has come; not compared.
    uint32_t raidTurnsAt = 0;
    // Each conflict that the player entered: his rating, best tier and the rewards redeemed.
    Texts conflicts;
    Texts positions;
    Counts capacities;
    // The squad's war as its board shows it: the party's turns and scores, what the rivals have left of their
    // uplinks, who holds each outpost at which level, and the war troops given to the player. What the residents do
    // on the war's clock, their attacks on the party, is left out, as are the attacks and defences won, which the game
    // shows nowhere.
    Texts war;
    // Each war reward that waits to be collected, to its expiry.
    Counts warRewards;
    // When the war's action and its cooldown end, after which it gives its rewards and is let go; not compared.
    uint32_t warActionEndsAt = 0;
    uint32_t warCooldownEndsAt = 0;
    // Whether the war as the game holds it says that the server has handed out its rewards; not compared.
    bool warSettled = false;
    // Each campaign started: its points, whether it is complete, and its time zone.
    Texts campaigns;
    // Whether the server gives the record of each battle that the game offers to replay, from the battle log or from a
    // share in the squad's feed, as its Replay buttons ask for it: taken by the walk, which asks the server, and only
    // where the look before a restart finds every command answered.
    Texts replays;

    static Holdings Take(uint32_t at);
};

// How the battle log shows a battle: who fought, how it ended, what it took, where and when, and with what.
struct BattleLine {
    bool revenged = false;
    int32_t stars = 0;
    std::string attacker;
    std::string defender;
    std::array<int32_t, 3> earned = {};
    std::array<int32_t, 3> deducted = {};
    int32_t damagePercent = 0;
    std::string planet;
    uint32_t endedAt = 0;
    // The units and squad troops that the attacker sent in.
    std::string units;

    static BattleLine Of(const BattleEntry& entry);
    // What a battle under way has sent in so far, as its log entry will list it.
    static std::string UnitsSentIn(const BattleEntry& battle);
    std::string Text() const;
};

// One line for each entry that differs between two looks at the holdings: its field and key, and what it was before
// and after.
std::vector<std::string> Differences(const Holdings& before, const Holdings& after);

inline CurrentPlayer& Player() {
    return *Service::CurrentPlayer;
}

template <class Record>
Record* Get(const std::string& uid) {
    return Service::StaticDataController->GetOptional<Record>(uid);
}

}  // namespace kelvos::holdings
