#include "play/soak/Holdings.h"

#include "game/events/TournamentController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleLogRules.h"
#include "game/player/BattleParticipant.h"
#include "game/player/Building.h"
#include "game/player/Map.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/ServerTime.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "play/soak/HoldingsWalk.h"

namespace kelvos::holdings {

namespace {

template <class Value>
std::string Shown(const std::map<std::string, Value>& field, const std::string& key) {
    const auto found = field.find(key);
    return found == field.end() ? "(none)" : Concat(found->second);
}

// One line for each entry of the field that differs: its name, and what it was before and after.
template <class Value>
void CompareField(const std::string& name, const std::map<std::string, Value>& before,
                  const std::map<std::string, Value>& after, std::vector<std::string>& differences) {
    std::set<std::string> keys;
    for (const auto& [key, value] : before) {
        keys.insert(key);
    }
    for (const auto& [key, value] : after) {
        keys.insert(key);
    }
    for (const std::string& key : keys) {
        if (const std::string was = Shown(before, key), is = Shown(after, key); was != is) {
            differences.push_back(Concat(name, " [", key, "]: before ", was, ", after ", is));
        }
    }
}

// The daily crate that fell due meanwhile the server gives at the start: the crate that the game named for that day
// before, by its reading of the week's table, or none on a day that the table leaves blank; and the next one lies a day
// ahead. A crate due within the server's lead on the game's clock may come at the start or a moment after it.
// Without a start, serverNow is 0: whatever came by the game's own timer is taken as it stands.
void ExpectTheDailyCrate(const Holdings& before, const Holdings& after, uint32_t now, int64_t serverNow,
                         Holdings& expected) {
    const int64_t due = before.dailyCrateDueAt;
    if (serverNow == 0) {
        expected.schedule["next daily crate"] = after.schedule.at("next daily crate");
        for (const auto& [uid, crate] : Player().Prizes->Crates->Available) {
            if (crate->Context == InventoryCrates::DAILY_CRATE_CONTEXT && after.crates.contains(uid)) {
                expected.crates[uid] = after.crates.at(uid);
            }
        }
        return;
    }
    if (due > serverNow) {
        return;
    }
    expected.schedule["next daily crate"] = after.schedule.at("next daily crate");
    std::vector<std::string> given;
    for (const auto& [uid, crate] : Player().Prizes->Crates->Available) {
        if (crate->Context == InventoryCrates::DAILY_CRATE_CONTEXT && !before.crates.contains(uid) &&
            after.crates.contains(uid)) {
            given.push_back(uid);
        }
    }
    if (due > static_cast<int64_t>(now) - 5) {
        for (const std::string& uid : given) {
            expected.crates[uid] = after.crates.at(uid);
        }
        return;
    }
    if (given.empty() && !before.nextDailyCrate.empty()) {
        expected.crates[Concat("the daily crate due at ", due)] = before.nextDailyCrate;
    }
    for (size_t which = 0; which < given.size(); ++which) {
        // Only the first is the one named: a second, or any on a blank day, the server gave on its own.
        const std::string& shown = after.crates.at(given[which]);
        if (which == 0 && !before.nextDailyCrate.empty()) {
            expected.crates[given[which]] = before.nextDailyCrate + shown.substr(shown.find(','));
        }
    }
}

}  // namespace

std::vector<std::string> Differences(const Holdings& before, const Holdings& after) {
    std::vector<std::string> differences;
    CompareField("currencies", before.currencies, after.currencies, differences);
    CompareField("units", before.units, after.units, differences);
    CompareField("champions standing", before.championsStanding, after.championsStanding, differences);
    CompareField("champions home", before.championsHome, after.championsHome, differences);
    CompareField("levels", before.levels, after.levels, differences);
    CompareField("shards", before.shards, after.shards, differences);
    CompareField("buildings", before.buildings, after.buildings, differences);
    CompareField("jobs", before.jobs, after.jobs, differences);
    CompareField("damaged buildings", before.damagedBuildings, after.damagedBuildings, differences);
    CompareField("active equipment", before.activeEquipment, after.activeEquipment, differences);
    CompareField("prizes", before.prizes, after.prizes, differences);
    CompareField("prize crates", before.crates, after.crates, differences);
    CompareField("objectives", before.objectives, after.objectives, differences);
    CompareField("objective progress", before.objectiveProgress, after.objectiveProgress, differences);
    CompareField("missions", before.missions, after.missions, differences);
    CompareField("battle log", before.battleLog, after.battleLog, differences);
    CompareField("squad", before.squad, after.squad, differences);
    CompareField("squad troops", before.squadTroops, after.squadTroops, differences);
    CompareField("perks", before.perks, after.perks, differences);
    CompareField("generators", before.generators, after.generators, differences);
    CompareField("standing", before.standing, after.standing, differences);
    CompareField("planets", before.planets, after.planets, differences);
    CompareField("squad times", before.squadTimes, after.squadTimes, differences);
    CompareField("perk cooldowns", before.perkCooldowns, after.perkCooldowns, differences);
    CompareField("protection", before.protection, after.protection, differences);
    CompareField("shard shop", before.shardShop, after.shardShop, differences);
    CompareField("schedule", before.schedule, after.schedule, differences);
    CompareField("conflicts", before.conflicts, after.conflicts, differences);
    CompareField("positions", before.positions, after.positions, differences);
    CompareField("capacities", before.capacities, after.capacities, differences);
    CompareField("campaigns", before.campaigns, after.campaigns, differences);
    CompareField("war", before.war, after.war, differences);
    CompareField("replays", before.replays, after.replays, differences);
    CompareField("war rewards", before.warRewards, after.warRewards, differences);
    return differences;
}

// Each generator that the other player damaged gives the share of what he was offered of it that the damage
// took, out of what it had made by the time of his report, which it keeps from then on. Answers what they gave.
std::map<std::string, int64_t> HoldingsWalk::TakeFromGenerators(const Attack& attack, uint32_t reportedAt,
                                                                Holdings::Counts& generators) {
    std::map<std::string, int64_t> given;
    for (const auto& [key, percent] : attack.damaged) {
        const Building* building = Player().Map->GetBuildingByKey(key);
        BuildingTypeVO* type = building ? Get<BuildingTypeVO>(building->Uid) : nullptr;
        if (!type || type->Type() != BuildingType::Resource || !attack.generators.contains(key)) {
            continue;
        }
        const std::string currency = Text::ToLower(ToString(type->Currency()));
        const auto& [stored, collected] = attack.generators.at(key);
        const int64_t made = reportedAt > collected ? Service::PerkManager->GetAccruedCurrencyIncludingPerkAdjustedRate(
                                                          type, collected, reportedAt)
                                                    : 0;
        const int64_t held = std::min<int64_t>(type->Storage(), stored + made);
        const int64_t taken = std::min<int64_t>(
            held, int64_t{percent} * attack.offered.value(key, nlohmann::json::object()).value(currency, 0) / 100);
        generators[key] = held - taken;
        given[currency] += taken;
    }
    return given;
}

// What the game should hold after an absence: what the client held, and what others did meanwhile, as the
// battle log tells it.
Holdings HoldingsWalk::Expected(const Holdings& before, const Holdings& after, const std::optional<Attack>& attack,
                                uint32_t lookedAt, int64_t serverNow, bool started) {
    Holdings expected = before;
    // Damage is shown again only after an attack that the player has not seen.
    expected.damagedBuildings.clear();
    for (const BattleEntry* entry : Player().BattleHistory->GetBattleHistory()) {
        if (before.battleLog.contains(entry->RecordID) || entry->DefenderID() != Player().PlayerId) {
            continue;
        }
        // The other player's battle as his game reported it: its stars, its damage, where and when he fought; what
        // it took and the ratings are the server's to reckon.
        BattleLine line = BattleLine::Of(*entry);
        const bool theirs = attack && entry->AttackerID() == attack->attacker;
        if (theirs) {
            line.stars = attack->stars;
            line.damagePercent = attack->damagePercent;
            line.planet = attack->planet;
            line.endedAt = attack->reportedAt;
        }
        expected.battleLog[entry->RecordID] = line.Text();
        expected.standing["defence rating"] += entry->Defender->DefenseRatingDelta;
        std::map<std::string, int64_t> fromGenerators;
        if (theirs) {
            fromGenerators = TakeFromGenerators(*attack, entry->EndBattleServerTime, expected.generators);
        }
        // What the generators did not give came out of the storages.
        expected.currencies["credits"] -= entry->LootCreditsDeducted - fromGenerators["credits"];
        expected.currencies["materials"] -= entry->LootMaterialsDeducted - fromGenerators["materials"];
        expected.currencies["contraband"] -= entry->LootContrabandDeducted - fromGenerators["contraband"];
        if (entry->DamagePercent > 0 && !theirs) {
            // A resident's attack names no building: any damage will do.
            expected.damagedBuildings =
                after.damagedBuildings.empty()
                    ? Holdings::Texts{{Concat("any building (", entry->DamagePercent, "% of the base destroyed)"),
                                       "damaged"}}
                    : after.damagedBuildings;
        }
    }
    // A battle that the game offers to replay before and after the absence plays after it as it did before; the log's
    // battles that came meanwhile play as the server has them, and those that it let go are no longer offered.
    expected.replays.clear();
    for (const auto& [battleId, given] : after.replays) {
        expected.replays[battleId] = before.replays.contains(battleId) ? before.replays.at(battleId) : given;
    }
    // The log keeps its newest battles: one that came meanwhile lets the oldest go.
    for (const std::string& oldest : before.battleOrder) {
        if (expected.battleLog.size() <= BattleLogRules::LENGTH) {
            break;
        }
        expected.battleLog.erase(oldest);
    }
    if (attack) {
        // A champion's repair that ended while the player was away ended before the attack.
        if (!attack->championRepaired.empty()) {
            expected.championsStanding[attack->championRepaired] = 1;
            expected.championsHome[attack->championRepaired] = 1;
            std::erase_if(expected.jobs, [&](const auto& job) {
                return Text::Contains(job.second, attack->championRepaired + " until");
            });
        }
        for (const auto& [key, percent] : attack->damaged) {
            expected.damagedBuildings[key] = "damaged";
        }
        if (!attack->championKilled.empty()) {
            expected.championsStanding[attack->championKilled] = 0;
            expected.championsHome[attack->championKilled] = 0;
        }
    }
    // A conflict that ended meanwhile gives the crate of the player's tier at the next start, when he fought in it.
    const uint32_t now = ServerTime::Time();
    const auto endedMeanwhile = [&](const TournamentVO* vo) {
        return vo->EndTimestamp() > static_cast<int64_t>(lookedAt) && vo->EndTimestamp() <= static_cast<int64_t>(now);
    };
    // Its record is redeemed then.
    for (TournamentVO* vo : TournamentController::GetTournamentVOs(TournamentFilter::All)) {
        if (endedMeanwhile(vo)) {
            expected.conflicts.erase(vo->Uid());
            if (after.conflicts.contains(vo->Uid())) {
                expected.conflicts[vo->Uid()] = after.conflicts.at(vo->Uid());
            }
        }
    }
    if (std::ranges::any_of(TournamentController::GetTournamentVOs(TournamentFilter::All), endedMeanwhile)) {
        for (const auto& [key, crate] : after.crates) {
            if (!before.crates.contains(key) && crate.starts_with("crateConflict")) {
                expected.crates[key] = crate;
            }
        }
    }
    // An opened crate is spent at its opening: the game keeps it only while its collection is up.
    std::erase_if(expected.crates, [](const auto& crate) { return Text::Contains(crate.second, " opened,"); });
    // A crate whose time ran out before the first look, such as a daily crate left unopened for a day, the server drops
    // as the game starts; one whose time ran out in the seconds of the start the server may still have given. A game
    // that comes back as it was keeps them.
    const auto expiry = [](const std::string& crate) {
        constexpr std::string_view EXPIRES = ", expires ";
        const size_t at = crate.find(EXPIRES);
        return at == std::string::npos ? std::nullopt : ParseInt64(crate.substr(at + EXPIRES.size()));
    };
    for (const auto& [key, crate] : started ? before.crates : Holdings::Texts()) {
        if (const std::optional<int64_t> expires = expiry(crate); expires && *expires <= lookedAt) {
            expected.crates.erase(key);
        } else if (expires && *expires <= serverNow) {
            if (const auto given = after.crates.find(key); given != after.crates.end()) {
                expected.crates[key] = given->second;
            } else {
                expected.crates.erase(key);
            }
        }
    }
    ExpectTheDailyCrate(before, after, now, started ? serverNow : 0, expected);
    // The raids' window that opened or closed meanwhile.
    if (before.raidTurnsAt <= now) {
        expected.schedule["raid"] = after.schedule.at("raid");
    }
    // The shard shop's next offer, once the one that the player saw has ended.
    if (!before.shardShop.empty() && before.shardShopEndsAt <= now) {
        expected.shardShop = after.shardShop;
    }
    // A war whose action is over gives each of its party a reward once the server has settled it; one whose cooldown
    // ended is let go. The game hears of the settlement only when it fetches the war again, which it does at home and
    // on the feed's news, so a war that it held unsettled at the look, even one whose action ended before, such as
    // during a battle, may show its reward first after the start. The server settles by its own clock, which is
    // ahead of the game's: a start in the action's last seconds by the game's clock may already bring the reward.
    if (before.war.contains("id") && !before.warSettled && before.warActionEndsAt < serverNow) {
        for (const auto& [reward, expiry] : after.warRewards) {
            if (!before.warRewards.contains(reward) && reward.starts_with(before.war.at("id") + " ")) {
                expected.warRewards[reward] = expiry;
            }
        }
    }
    // The game lets it go at its check of the war's phase, once a second, from the second after the cooldown's end,
    // which is the cooldown's own: a look within that while, before the absence or after it, may still find it.
    const bool cooldownJustOver = before.warCooldownEndsAt + 2 > now && after.war == before.war;
    if (before.warCooldownEndsAt + 2 >= lookedAt && before.warCooldownEndsAt < now && !cooldownJustOver) {
        expected.war.clear();
    }
    std::erase_if(expected.warRewards, [&](const auto& reward) { return reward.second <= now; });
    // The round of an objective, by its key; and whether that round is over, as the game drops it. A minute is left
    // for a round that ended between the server's answer and the look.
    const auto roundOf = [](const std::string& key) { return key.substr(0, key.rfind(' ')); };
    const auto isOver = [&](const std::string& key) {
        const std::string round = roundOf(key);
        const Holdings& look = after.roundEnds.contains(round) ? after : before;
        return look.roundEnds.contains(round) && look.roundEnds.at(round) + 60 < static_cast<int64_t>(now);
    };
    // A new round of objectives may have begun meanwhile; one that is over is not shown, least of all one that the
    // server hands out again once its series has ended.
    for (Holdings::Texts Holdings::* field : {&Holdings::objectives, &Holdings::objectiveProgress}) {
        for (const auto& [key, state] : after.*field) {
            if (!(before.*field).contains(key) && !isOver(key)) {
                (expected.*field)[key] = state;
            }
        }
        std::erase_if(expected.*field, [&](const auto& objective) { return isOver(objective.first); });
        std::erase_if(expected.*field, [&](const auto& objective) {
            return !(after.*field).contains(objective.first) &&
                   std::ranges::none_of(
                       after.*field, [&](const auto& now) { return roundOf(now.first) == roundOf(objective.first); });
        });
    }
    return expected;
}

}  // namespace kelvos::holdings
