#include "server/MissionActions.h"
#include "game/economy/shared/AttackRules.h"
#include "game/economy/shared/CampaignRules.h"
#include "game/economy/shared/ObjectiveRules.h"
#include "game/server/ServerActions.h"
#include "server/BattleActions.h"
#include "server/EventActions.h"
#include "server/SharedRules.h"
#include "server/StoreActions.h"

namespace kelvos::server::mission_actions {

namespace {

constexpr int64_t SECONDS_PER_HOUR = 3600;
constexpr int64_t MOST_MISSION_STARS = 3;
// A raid window opens every night and stays open for some hours; the next opens a day after.
constexpr int64_t RAID_CYCLE_SECONDS = 24 * SECONDS_PER_HOUR;
constexpr int64_t RAID_WINDOW_SECONDS = 6 * SECONDS_PER_HOUR;
// What the client says while the base is being attacked.

const Document& RowOf(const ActionCall& call, const std::string& sheet, const std::string& uid) {
    for (const Document& row : MemberOf(call.rules.sheets, sheet)) {
        if (OptionalTextIn(row, "uid") == uid) {
            return row;
        }
    }
    throw Refusal("the content has no " + uid);
}

std::string PlanetOf(ActionCall& call) {
    return OptionalTextIn(MemberOf(call.base.model, "map"), "planet");
}

// Units are granted here, troops, heroes and starships each into their own storage; the currencies the client
// reports with its claim. As on the client, a reward whose units do not all find room grants none of them, and
// answers false.
bool GrantUnits(ActionCall& call, const std::string& rewardUid) {
    if (rewardUid.empty()) {
        return true;
    }
    const Document& reward = RowOf(call, "RewardData", rewardUid);
    const Document before = call.base.model["inventory"];
    for (const char* column : {"troopRewards", "heroRewards", "specAttackRewards"}) {
        for (const std::string& text : ListCell(reward, column)) {
            // Read as the client grants a reward: an entry without an amount gives nothing, and one with gives the
            // unit that it names, at that level whatever the player has researched since.
            const std::optional<CellReaders::AmountEntry> entry = CellReaders::ReadRewardAmount(text);
            const UnitRule* unit = entry ? call.rules.units.TryGet(entry->name) : nullptr;
            for (int64_t made = 0; unit && made < entry->amount; ++made) {
                if (!call.base.HasRoomFor(*unit)) {
                    call.base.model["inventory"] = before;
                    return false;
                }
                call.base.AddNamedUnit(*unit);
            }
        }
    }
    return true;
}

// As the game offers a mission (`Rules::IsMissionUnlocked`).
Document& UnlockedMission(ActionCall& call, const std::string& uid) {
    Require(Rules::IsMissionUnlocked(HoldingsOf(call), uid), "the mission " + uid);
    return call.base.model["missions"][uid];
}

bool IsMissionWon(const Document& mission) {
    const std::string status = OptionalTextIn(mission, "status");
    return status == "completed" || status == "claimed";
}

}  // namespace

void UnlockNextMission(ActionCall& call, const MissionRule& won) {
    const MissionRule* next = nullptr;
    for (const auto& [uid, mission] : call.rules.missions.All()) {
        if (mission.campaign == won.campaign && mission.order == won.order + 1) {
            next = &mission;
        }
    }
    if (!next) {
        call.base.model["campaigns"][won.campaign]["completed"] = true;
        const Document& chapter = RowOf(call, "CampaignData", won.campaign);
        for (const Document& other : MemberOf(call.rules.sheets, "CampaignData")) {
            if (EnumCell<FactionType>(other, "faction") == EnumCell<FactionType>(chapter, "faction") &&
                NumberCell(other, "unlockOrder") == NumberCell(chapter, "unlockOrder") + 1) {
                for (const auto& [uid, mission] : call.rules.missions.All()) {
                    if (mission.campaign == TextIn(other, "uid") && mission.order == 1) {
                        next = &mission;
                    }
                }
            }
        }
    }
    if (next && !MemberOf(call.base.model, "missions").contains(next->uid)) {
        UnlockMission(call.base.model, *next);
    }
}

namespace {

// Objectives.

// The round of a series that runs at a time: it began at `start`, counts until `grace` and may be claimed until `end`.
struct Round {
    int64_t number = 0;
    int64_t start = 0;
    int64_t grace = 0;
    int64_t end = 0;
};

Round RoundAt(const Document& series, int64_t now) {
    const int64_t active = std::max<int64_t>(1, NumberCell(series, "periodHours")) * SECONDS_PER_HOUR;
    const int64_t length = active + std::max<int64_t>(0, NumberCell(series, "graceHours")) * SECONDS_PER_HOUR;
    const int64_t first = DateCell(series, "startDate", 0);
    const int64_t number = now < first ? 0 : (now - first) / length;
    const int64_t start = first + number * length;
    return {number, start, start + active, start + length};
}

// The target of an objective at the base's level; the lowest column serves the lower levels, the highest the higher.
int64_t TargetOf(const Document& objective, int64_t level) {
    for (int64_t column = std::clamp<int64_t>(level, 4, 11); column >= 4; --column) {
        if (const int64_t target = NumberCell(objective, fmt::format("hq{}", column)); target > 0) {
            return target;
        }
    }
    return 1;
}

// The objectives of a round: those of the series' bucket for the player's faction and level, taken in turn from
// the round's number on, so that each round brings others.
Document DrawRound(ActionCall& call, const Document& series, const Round& round) {
    const FactionType faction = SideOf(call.base.model);
    const int64_t level = call.base.HeadquartersLevel();
    std::vector<const Document*> eligible;
    for (const Document& objective : MemberOf(call.rules.sheets, "ObjTable")) {
        const FactionType objectiveFaction = EnumCell<FactionType>(objective, "faction");
        const int64_t minHq = objective.contains("minHQ") ? NumberCell(objective, "minHQ") : -1;
        const int64_t maxHq = objective.contains("maxHQ") ? NumberCell(objective, "maxHQ") : -1;
        if (OptionalTextIn(objective, "objBucket") == OptionalTextIn(series, "objBucket") &&
            (objectiveFaction == FactionType::Invalid || objectiveFaction == faction) &&
            (minHq < 0 || level >= minHq) && (maxHq < 0 || level <= maxHq)) {
            eligible.push_back(&objective);
        }
    }
    Document progress = Document::array();
    const auto count = std::min<size_t>(eligible.size(), std::max<int64_t>(0, NumberCell(series, "objCount")));
    for (size_t index = 0; index < count; ++index) {
        const Document& objective = *eligible[(round.number * count + index) % eligible.size()];
        progress.push_back({{"uid", TextIn(objective, "uid")},
                            {"hq", level},
                            {"count", 0},
                            {"target", TargetOf(objective, level)},
                            {"state", "active"}});
    }
    return {
        {"groupId", fmt::format("{}_{}", TextIn(series, "uid"), round.number)},
        {"startTime", round.start},
        {"graceTime", round.grace},
        {"endTime", round.end},
        {"progress", progress},
    };
}

// Gives each planet with a series the group of the round that runs now, unless it has that one already, so that
// nobody is handed an expired group. The objectives are drawn for the player's side: a newcomer's first login comes
// before he has one, so he is handed no round until he has, and a round drawn without a side, which holds none, is
// drawn again.
void RenewObjectives(ActionCall& call) {
    Document& groups = call.base.model["playerObjectives"];
    if (!groups.is_object()) {
        groups = Document::object();
    }
    const bool sided = SideOf(call.base.model) != FactionType::Invalid;
    for (const Document& series : MemberOf(call.rules.sheets, "ObjSeries")) {
        const std::string planet = OptionalTextIn(series, "planetUid");
        if (!sided || call.serverTime < DateCell(series, "startDate", 0) ||
            call.serverTime >= DateCell(series, "endDate", NEVER_ENDS)) {
            continue;
        }
        const Round round = RoundAt(series, call.serverTime);
        const std::string groupId = fmt::format("{}_{}", TextIn(series, "uid"), round.number);
        const Document& kept = MemberOf(groups, planet);
        if (OptionalTextIn(kept, "groupId") != groupId || MemberOf(kept, "progress").empty()) {
            groups[planet] = DrawRound(call, series, round);
        }
    }
    // A round that no series follows any more is dropped once it is over, as the game drops it: handed out again,
    // it would be expired and asked for anew at once, for ever.
    std::erase_if(groups.get_ref<Document::object_t&>(), [&](const auto& group) {
        const Document& end = MemberOf(group.second, "endTime");
        return end.is_number_integer() && end.get<int64_t>() < call.serverTime;
    });
}

Document& ObjectiveIn(Document& group, const std::string& objectiveUid) {
    for (Document& objective : group["progress"]) {
        if (OptionalTextIn(objective, "uid") == objectiveUid) {
            return objective;
        }
    }
    throw Refusal("there is no objective " + objectiveUid);
}

// A goal's type as the game reads it: "train_troop_type" names TrainTroopType, but "TRAIN_TROOP" names nothing.
bool IsGoal(const Document& objective, GoalType type) {
    return EnumCell<GoalType>(objective, "type") == type;
}

// What a kind of goal gains from something that the player did: the objective's row tells its type and item.
using GoalAmount = std::function<int64_t(const Document& objective)>;

// Counts what the player did at a time toward the objectives of the planet where his base stands, as the game counts
// them: only those still active, only before their round's grace, up to their target, and complete once they reach
// it. What happened in a battle other than one against a player counts only for the objectives that allow it.
void CountObjectives(ActionCall& call, int64_t at, bool inOtherBattle, const GoalAmount& amountOf) {
    Document& groups = call.base.model["playerObjectives"];
    if (!groups.is_object() || !groups.contains(PlanetOf(call))) {
        return;
    }
    Document& group = groups[PlanetOf(call)];
    if (!group.is_object() ||
        !Rules::CountsTowardRound({NumberIn(group, "startTime"), NumberIn(group, "graceTime")}, at)) {
        return;
    }
    int64_t position = 0;
    for (Document& objective : group["progress"]) {
        ++position;
        const Document* row = call.rules.RowOf("ObjTable", OptionalTextIn(objective, "uid"));
        if (!row || OptionalTextIn(objective, "state") != "active" || (inOtherBattle && !FlagCell(*row, "allowPvE"))) {
            continue;
        }
        const int64_t amount = amountOf(*row);
        if (amount <= 0) {
            continue;
        }
        const int64_t target = NumberIn(objective, "target");
        objective["count"] = std::min(NumberIn(objective, "count") + amount, target);
        if (NumberIn(objective, "count") >= target) {
            objective["state"] = "complete";
            event_actions::ScoreCompletedObjective(call, position);
        }
    }
}

// Counts toward the objectives, and toward the episode's current task, which the game counts with the same goals
// at home and in battles against other players' bases, but in no other battle.
void CountGoals(ActionCall& call, int64_t at, bool inOtherBattle, const GoalAmount& amountOf) {
    CountObjectives(call, at, inOtherBattle, amountOf);
    if (!inOtherBattle) {
        event_actions::CountEpisodeGoal(call, amountOf);
    }
}

bool IsItem(const Document& objective, const std::string& name) {
    return !name.empty() && OptionalTextIn(objective, "item") == name;
}

// The kind of troop or building that a goal's item names, read as the game reads it; a name that is none counts
// nothing.
template <NamedEnum E>
bool IsItemKind(const Document& objective, E kind) {
    const E item = EnumCell<E>(objective, "item");
    return item != E{} && item == kind;
}

// What a unit that came out of training gains: troops and starships by their room, or one for their kind or name.
int64_t TrainingAmount(const Document& objective, const UnitRule& unit) {
    const std::string_view storage = unit.housing.storage;
    const bool isTroop = storage == TROOP_HOUSING.storage;
    const bool isHero = storage == HERO_HOUSING.storage;
    const bool isStarship = storage == STARSHIP_HOUSING.storage;
    if (IsGoal(objective, GoalType::TrainTroop)) {
        return isTroop ? unit.size : 0;
    }
    if (IsGoal(objective, GoalType::TrainTroopType)) {
        // Only these kinds are trained; a champion is repaired.
        static const std::set<TroopType> TRAINED = {TroopType::Infantry, TroopType::Vehicle, TroopType::Mercenary,
                                                    TroopType::Hero};
        return (isTroop || isHero) && TRAINED.contains(unit.type) && IsItemKind(objective, unit.type) ? 1 : 0;
    }
    if (IsGoal(objective, GoalType::TrainTroopID)) {
        return (isTroop || isHero) && IsItem(objective, unit.group) ? 1 : 0;
    }
    if (IsGoal(objective, GoalType::TrainSpecialAttack)) {
        return isStarship ? unit.size : 0;
    }
    if (IsGoal(objective, GoalType::TrainSpecialAttackID)) {
        return isStarship && IsItem(objective, unit.group) ? 1 : 0;
    }
    return 0;
}

// What units that the player put down in a battle gain, `count` of them.
int64_t DeploymentAmount(const Document& objective, const UnitRule& unit, int64_t count) {
    const bool isStarship = std::string_view(unit.housing.storage) == STARSHIP_HOUSING.storage;
    if (IsGoal(objective, GoalType::DeployTroop)) {
        return !isStarship && unit.type != TroopType::Hero ? count * unit.size : 0;
    }
    if (IsGoal(objective, GoalType::DeployTroopType)) {
        return !isStarship && IsItemKind(objective, unit.type) ? count : 0;
    }
    if (IsGoal(objective, GoalType::DeployTroopID)) {
        return !isStarship && IsItem(objective, unit.group) ? count : 0;
    }
    if (IsGoal(objective, GoalType::DeploySpecialAttack)) {
        return isStarship ? count * unit.size : 0;
    }
    if (IsGoal(objective, GoalType::DeploySpecialAttackID)) {
        return isStarship && IsItem(objective, unit.group) ? count : 0;
    }
    return 0;
}

// What troops that the player gave to a squad mate gain, `count` of them: by their room, also for their kind or name.
int64_t DonationAmount(const Document& objective, const UnitRule& unit, int64_t count) {
    if (std::string_view(unit.housing.storage) == STARSHIP_HOUSING.storage) {
        return 0;
    }
    const bool counts = IsGoal(objective, GoalType::DonateTroop) ||
                        (IsGoal(objective, GoalType::DonateTroopType) && IsItemKind(objective, unit.type)) ||
                        (IsGoal(objective, GoalType::DonateTroopID) && IsItem(objective, unit.group));
    return counts ? count * unit.size : 0;
}

// What a building destroyed in a battle gains: walls, traps and the ground's clutter count only for a goal that
// names their kind.
int64_t DestructionAmount(const Document& objective, const BuildingRule& building) {
    static const std::set<BuildingType> NOT_BUILDINGS = {
        BuildingType::Wall, BuildingType::Rubble, BuildingType::Clearable, BuildingType::Blocker, BuildingType::Trap};
    if (IsGoal(objective, GoalType::DestroyBuilding)) {
        return NOT_BUILDINGS.contains(building.type) ? 0 : 1;
    }
    if (IsGoal(objective, GoalType::DestroyBuildingType)) {
        return IsItemKind(objective, building.type) ? 1 : 0;
    }
    if (IsGoal(objective, GoalType::DestroyBuildingID)) {
        return IsItem(objective, building.group) ? 1 : 0;
    }
    return 0;
}

// What a battle's loot gains: what it took of the goal's currency, of credits for an item that names none.
int64_t LootAmount(const Document& objective, const Document& loot) {
    if (!IsGoal(objective, GoalType::Loot)) {
        return 0;
    }
    std::string currency = OptionalTextIn(objective, "item");
    if (currency != "materials" && currency != "contraband") {
        currency = "credits";
    }
    return loot.is_object() && loot.contains(currency) ? NumberIn(loot, currency) : 0;
}

// Raids.

const Document* RaidPoolFor(const ActionCall& call) {
    const FactionType faction = SideOf(call.base.model);
    for (const Document& pool : MemberOf(call.rules.sheets, "RaidMissionPool")) {
        if (EnumCell<FactionType>(pool, "faction") == faction && !ListCell(pool, "campaignMissions").empty()) {
            return &pool;
        }
    }
    return nullptr;
}

// The window of the night that is running or comes next, and the mission that it sends: windows follow each
// other a day apart from the first login, and a night's raid is the next of the pool. The player's own window, so
// judged when he acted, as his game showed it.
void ScheduleRaids(ActionCall& call) {
    const Document* pool = RaidPoolFor(call);
    const Document& raids = MemberOf(call.rules.sheets, "Raid");
    if (!pool || raids.empty()) {
        return;
    }
    Document& notes = call.player[SERVER_NOTES][server_notes::RAIDS];
    if (!notes.contains("first")) {
        notes["first"] = call.serverTime + SECONDS_PER_HOUR;
    }
    const int64_t first = NumberIn(notes, "first");
    const int64_t night = call.time < first ? 0 : (call.time - first) / RAID_CYCLE_SECONDS;
    const int64_t start = first + night * RAID_CYCLE_SECONDS;
    const bool open = call.time >= start && call.time < start + RAID_WINDOW_SECONDS;
    const bool fought = notes.value("foughtNight", int64_t{-1}) == night;
    const std::vector<std::string> missions = ListCell(*pool, "campaignMissions");
    const std::string mission = missions[night % missions.size()];

    Document raid = {
        {"raidPoolId", TextIn(*pool, "uid")},
        {"raidId", TextIn(raids[0], "uid")},
        {"raidMissionId", mission},
        {"nextRaidStartTime", start + RAID_CYCLE_SECONDS},
    };
    if (open && !fought) {
        raid["startTime"] = start;
        raid["endTime"] = start + RAID_WINDOW_SECONDS;
    } else {
        // Until a window opens, it has no end.
        const int64_t next = call.time < start ? start : start + RAID_CYCLE_SECONDS;
        raid["startTime"] = next;
        raid["endTime"] = 0;
    }
    notes["night"] = night;
    call.base.model["raids"] = Document::object();
    call.base.model["raids"][PlanetOf(call)] = raid;
}

std::string CrateForStars(const Document& pool, int64_t stars) {
    return stars <= 0 ? std::string()
                      : OptionalTextIn(pool, fmt::format("crate{}", std::min(stars, MOST_MISSION_STARS)));
}

// A crate of the player's prize inventory, in the shape that the store keeps them; it is opened from there.
Document& AddPrizeCrate(ActionCall& call, const std::string& crateUid, const std::string& context) {
    Document& prizes = call.base.model["prizes"];
    if (!prizes.is_object()) {
        prizes = Document::object();
    }
    const int64_t number = prizes.value("crateCount", int64_t{0}) + 1;
    prizes["crateCount"] = number;
    const std::string uid = fmt::format("{}_{}", crateUid, number);
    Document& crates = prizes["crates"];
    if (!crates.contains("nextDailyCrateTime")) {
        crates["nextDailyCrateTime"] = call.serverTime + RAID_CYCLE_SECONDS;
    }
    return crates["available"][uid] = {
               {"uid", uid},
               {"crateId", crateUid},
               {"context", context},
               {"planet", PlanetOf(call)},
               {"hqLevel", call.base.HeadquartersLevel()},
               {"received", call.serverTime},
               {"expires", 0},
           };
}

}  // namespace

void PrepareLogin(ActionCall& call) {
    RenewObjectives(call);
    ScheduleRaids(call);
    // An attack that has ended leaves nothing to wait for.
    if (const Document& defending = MemberOf(call.player, "currentlyDefending");
        defending.is_object() && NumberIn(defending, "expiration") <= call.serverTime) {
        call.player.erase("currentlyDefending");
    }
}

// The answer is the battle's uid itself, as the client reads it.
void GetMissionMap(ActionCall& call) {
    const Document& mission = RowOf(call, "CampaignMissionData", TextIn(call.args, "missionUid"));
    std::string battle = OptionalTextIn(mission, "map");
    if (battle.empty()) {
        if (call.rules.opponents.empty()) {
            throw Refusal("there is no battle for " + TextIn(mission, "uid"),
                          ServerConstants::STATUS_CODE_PVP_TARGET_NOT_FOUND);
        }
        battle = call.rules.opponents.front().uid;
    }
    call.result = battle;
}

// The counts of an event's goals, which the game counts as they change and sends whole. Only the goals of an event
// that runs are kept; counts that come after its end, in the batch of its claim, change nothing.
void UpdateMissionCounters(ActionCall& call) {
    const MissionRule& rule = call.rules.missions.Get(TextIn(call.args, "missionUid"));
    const Document& counters = MemberOf(call.args, "counters");
    if (rule.type != MissionType::Event || !counters.is_object()) {
        throw Refusal("only the goals of an event are counted");
    }
    Document& missions = call.base.model["missions"];
    if (!missions.is_object() || !missions.contains(rule.uid) ||
        OptionalTextIn(missions[rule.uid], "status") != "active") {
        return;
    }
    Document& mission = missions[rule.uid];
    Document kept = Document::object();
    for (const std::string& condition : ListCell(RowOf(call, "CampaignMissionData", rule.uid), "victoryConditions")) {
        if (const Document& count = MemberOf(counters, condition); count.is_number_integer()) {
            kept[condition] = std::clamp<int64_t>(count.get<int64_t>(), 0, std::numeric_limits<int32_t>::max());
        }
    }
    mission["counters"] = kept;
}

// A mission's record and its campaign's as the game computed them, kept as they are: its best stars, which a
// repeatable mission keeps from before so that each win pays again, its starts, what its attacks left of its loot,
// and the campaign's points and time zone. A win that the server has not heard of yet opens the next mission, as
// the game opens it, so that a goal in the base whose units wait to be collected does not keep it locked.
void UpdateMissionProgress(ActionCall& call) {
    const MissionRule& rule = call.rules.missions.Get(TextIn(call.args, "missionUid"));
    Document& mission = UnlockedMission(call, rule.uid);
    mission["earnedStars"] = std::clamp<int64_t>(NumberIn(call.args, "earnedStars"), 0, MOST_MISSION_STARS);
    mission["grindMissionRetries"] =
        std::clamp<int64_t>(NumberIn(call.args, "grindMissionRetries"), 0, std::numeric_limits<int32_t>::max());
    static const Document NONE = Document::object();
    const Document& loot = MemberOf(call.args, "lootRemaining");
    Document left = Document::object();
    for (const auto& [currency, amount] : (loot.is_object() ? loot : NONE).items()) {
        if (Contains(LOOT_CURRENCIES, currency) && amount.is_number_integer()) {
            left[currency] = std::clamp<int64_t>(amount.get<int64_t>(), 0, std::numeric_limits<int32_t>::max());
        }
    }
    if (!left.empty()) {
        mission["lootRemaining"] = left;
    }
    if (MemberOf(call.args, "completed") == true && mission.value("status", "") != "completed" &&
        mission.value("status", "") != "claimed") {
        mission["status"] = "completed";
        UnlockNextMission(call, rule);
    }

    const Document& campaign = MemberOf(call.args, "campaign");
    if (!campaign.is_object() || OptionalTextIn(campaign, "uid") != rule.campaign) {
        return;
    }
    Document& kept = call.base.model["campaigns"][rule.campaign];
    if (!kept.is_object()) {
        kept = {{"uid", rule.campaign}, {"completed", false}};
    }
    if (const Document& zone = MemberOf(campaign, "timeZone"); zone.is_number()) {
        // Hours; the widest offsets that a clock has.
        kept["timeZone"] = std::clamp(zone.get<double>(), -24.0, 24.0);
    }
    kept["points"] = std::clamp<int64_t>(NumberIn(campaign, "points"), 0, std::numeric_limits<uint32_t>::max());
    if (MemberOf(campaign, "completed") == true) {
        kept["completed"] = true;
    }
}

void ClaimMission(ActionCall& call) {
    const MissionRule& rule = call.rules.missions.Get(TextIn(call.args, "missionUid"));
    Document& mission = UnlockedMission(call, rule.uid);
    // A claim that is sent again grants nothing.
    if (mission.value("collected", false)) {
        return;
    }
    const MissionType type = rule.type;
    if (type != MissionType::Attack && type != MissionType::Defend && type != MissionType::RaidDefend &&
        mission.value("status", "") != "completed" && mission.value("status", "") != "claimed") {
        // Goals in the base and events are won on the client with all their stars; the claim says so. A mission of
        // battles against players keeps the stars that its battle's end gave it.
        if (type != MissionType::Pvp) {
            mission["earnedStars"] = MOST_MISSION_STARS;
        }
        UnlockNextMission(call, rule);
    }
    // The client claims also what found no room there, so that the win is kept; the reward then waits for a
    // claim once the player has made room.
    if (!GrantUnits(call, rule.rewards)) {
        mission["status"] = "completed";
        return;
    }
    mission["status"] = "claimed";
    mission["collected"] = true;
}

void ClaimCampaign(ActionCall& call) {
    const std::string uid = TextIn(call.args, "campaignUid");
    // As the game claims a campaign (`Rules::IsCampaignBegun`).
    Require(Rules::IsCampaignBegun(HoldingsOf(call), uid), "the campaign " + uid);
    Document& campaign = call.base.model["campaigns"][uid];
    if (campaign.value("collected", false)) {
        return;
    }
    campaign["collected"] = GrantUnits(call, OptionalTextIn(RowOf(call, "CampaignData", uid), "reward"));
}

void GetObjectives(ActionCall& call) {
    RenewObjectives(call);
    call.result = call.base.model["playerObjectives"];
}

void ForceObjectiveUpdate(ActionCall& call) {
    const std::string planet = TextIn(call.args, "planetId");
    for (const Document& series : MemberOf(call.rules.sheets, "ObjSeries")) {
        if (OptionalTextIn(series, "planetUid") == planet) {
            call.base.model["playerObjectives"][planet] = DrawRound(call, series, RoundAt(series, call.serverTime));
            call.result = call.base.model["playerObjectives"][planet];
            return;
        }
    }
    throw Refusal(planet + " has no objectives");
}

void ClaimObjective(ActionCall& call) {
    const std::string planet = TextIn(call.args, "planetId");
    Document& group = call.base.model["playerObjectives"][planet];
    // The end's own second is still the round's grace, as the game and the renewal above keep the group through it.
    // The game claims by its own clock, which the claim's time gives: made within that second, a claim reaches the
    // server after it.
    if (!group.is_object() || NumberIn(group, "endTime") < call.time) {
        throw Refusal("the objectives of " + planet + " have ended");
    }
    Document& objective = ObjectiveIn(group, TextIn(call.args, "objectiveId"));
    if (OptionalTextIn(objective, "state") == "rewarded") {
        return;
    }
    // The game claims only what it has seen complete, and the server counts as it counts: only an objective that
    // allows other battles, some of which the server cannot count in full (see CountObjectives' callers), is taken at
    // the game's word.
    if (OptionalTextIn(objective, "state") != "complete" &&
        !FlagCell(RowOf(call, "ObjTable", TextIn(objective, "uid")), "allowPvE")) {
        throw Refusal(TextIn(objective, "uid") + " is not complete");
    }
    objective["count"] = objective.at("target");
    objective["state"] = "rewarded";
    // The crate is opened at its claim, as the client opens it: its supplies are granted here, and it does not
    // wait in the crate inventory.
    call.result = store_actions::OpenNewCrate(
        call, OptionalTextIn(RowOf(call, "ObjTable", TextIn(objective, "uid")), "crateRewardUid"),
        ServerAction::OBJECTIVE_CRATE_CONTEXT);
}

void CountTrainedUnits(ActionCall& call) {
    // By the time at which each came out (`Rules::TrainedUnitCountsAt`), as the game counts it. The game does not talk
    // to the server as a unit comes out, and may well have been closed since, or away in a battle, in which this server
    // holds the units too: it hears of them at the next call, a login maybe, or the battle's report.
    for (const WorkSchedule::Delivery& delivery : call.schedule.TakeDeliveredUnits()) {
        if (const UnitRule* unit = call.rules.units.TryGet(delivery.uid)) {
            CountGoals(call, Rules::TrainedUnitCountsAt(delivery.endTime, delivery.handedOverAt), false,
                       [&](const Document& objective) { return TrainingAmount(objective, *unit); });
            // The episode's task counts troops as they come out too, by their housing size: an order that is
            // cancelled counts for nothing.
            if (std::string_view(unit->housing.storage) == TROOP_HOUSING.storage) {
                event_actions::CountEpisodeProgress(call, GoalType::TrainTroop, unit->size);
            }
        }
    }
}

void CountDonation(ActionCall& call, const Document& donated) {
    for (const auto& [uid, count] : donated.items()) {
        if (const UnitRule* unit = call.rules.units.TryGet(uid); unit && count.is_number_integer()) {
            CountGoals(call, call.time, false, [&](const Document& objective) {
                return DonationAmount(objective, *unit, count.get<int64_t>());
            });
        }
    }
}

void CountReceivedTroops(ActionCall& call, const std::string& recipientId, Document& recipient,
                         const Document& received) {
    // Counted as the recipient's own call would count them, on his document and by this call's time.
    // What another player keeps goes by the server's clock, whatever the giver's game stamped: his objectives count
    // the gift as of the moment that his squad building took it.
    SavedBase base(recipient["playerModel"], call.rules);
    WorkSchedule schedule(base, call.serverTime);
    ActionCall recipientCall = {call.args, call.serverTime, call.serverTime, recipientId, recipient, base,
                                schedule,  call.rules,      call.saves,      call.origin, call.world};
    for (const auto& [uid, count] : received.items()) {
        if (const UnitRule* unit = call.rules.units.TryGet(uid); unit && count.is_number_integer()) {
            CountGoals(recipientCall, call.serverTime, false, [&](const Document& objective) {
                return IsGoal(objective, GoalType::ReceiveDonatedTroops) ? count.get<int64_t>() * unit->size : 0;
            });
        }
    }
}

std::map<std::string, int64_t> DroppedTroops(const ActionCall& call) {
    const Document& record = MemberOf(call.args, "replayData");
    const Document& ended = MemberOf(MemberOf(record, "battleAttributes"), "battleEndedAt");
    const Document& actions = MemberOf(record, "battleActions");
    std::map<std::string, int64_t> dropped;
    if (!ended.is_number_integer() || !actions.is_array()) {
        return dropped;
    }
    for (const Document& action : actions) {
        const Document& time = MemberOf(action, "time");
        const Document* ship = call.rules.RowOf("SpecialAttackData", OptionalTextIn(action, "specialAttackId"));
        if (OptionalTextIn(action, "actionId") != "SpecialAttackDeployed" ||
            OptionalTextIn(action, "teamType") != "Attacker" || !time.is_number_integer() || !ship) {
            continue;
        }
        // A ship unloads its animation and shot delays after the call (and a step or two of the simulation, which
        // the record does not show), and not at all once the battle has ended.
        const int64_t unloadsAt =
            time.get<int64_t>() + NumberCell(*ship, "animationDelay") + NumberCell(*ship, "shotDelay");
        const std::string passenger = OptionalTextIn(*ship, "linkedUnit");
        if (const int64_t count = NumberCell(*ship, "unitCount");
            count > 0 && call.rules.units.TryGet(passenger) && unloadsAt < ended.get<int64_t>()) {
            dropped[passenger] += count;
        }
    }
    return dropped;
}

void CountBattle(ActionCall& call, const BattleCount& battle) {
    static const Document NONE = Document::object();
    const Document& report = call.args;
    CountGoals(call, battle.startTime, !battle.againstPlayer,
               [&](const Document& objective) { return LootAmount(objective, battle.lootTaken); });
    // The report's squad troops, and the player's own units as he sent them out. A defender's go in for the
    // defending side, where only a starship counts, and only for a goal that names it, which asks for no side.
    const Document& squadTroops = battle.defended ? NONE : MemberOf(report, "attackerGuildTroopsSpent");
    for (const Document* deployed : {&squadTroops, &battle.unitsDeployed}) {
        for (const auto& [uid, count] : (deployed->is_object() ? *deployed : NONE).items()) {
            const UnitRule* unit = call.rules.units.TryGet(uid);
            if (unit && count.is_number_integer()) {
                CountGoals(call, battle.startTime, !battle.againstPlayer, [&](const Document& objective) {
                    if (battle.defended && !IsGoal(objective, GoalType::DeploySpecialAttackID)) {
                        return int64_t{0};
                    }
                    return DeploymentAmount(objective, *unit, count.get<int64_t>());
                });
            }
        }
    }
    // The troops that the player's drop ships put down count as those that he landed; a defender's do not.
    if (!battle.defended) {
        for (const auto& [uid, count] : DroppedTroops(call)) {
            CountGoals(call, battle.startTime, !battle.againstPlayer, [&](const Document& objective) {
                return DeploymentAmount(objective, call.rules.units.Get(uid), count);
            });
        }
    }
    // A building that fell is one that the battle left wholly damaged.
    const Document& damage = MemberOf(report, "damagedBuildings");
    for (const auto& [key, percent] : (damage.is_object() ? damage : NONE).items()) {
        const BuildingRule* building =
            battle.buildingUids.contains(key) ? call.rules.buildings.TryGet(battle.buildingUids.at(key)) : nullptr;
        if (building && percent.is_number_integer() && percent.get<int64_t>() >= 100) {
            CountGoals(call, battle.startTime, !battle.againstPlayer,
                       [&](const Document& objective) { return DestructionAmount(objective, *building); });
        }
    }
}

void UpdateRaids(ActionCall& call) {
    ScheduleRaids(call);
    call.result = MemberOf(MemberOf(call.base.model, "raids"), PlanetOf(call));
}

// As the base's buttons offer a raid's defence only where raids come (`Rules::HasRaids`).
void StartRaid(ActionCall& call) {
    Require(Rules::HasRaids(call.rules.content, HoldingsOf(call)), "a raid's defence");
    ScheduleRaids(call);
    const Document& raid = MemberOf(MemberOf(call.base.model, "raids"), PlanetOf(call));
    if (OptionalTextIn(raid, "raidMissionId") != TextIn(call.args, "raidMissionId") || NumberIn(raid, "endTime") == 0) {
        throw Refusal("no raid is open for " + TextIn(call.args, "raidMissionId"));
    }
    const std::string battleId = SaveFolder::NewId();
    call.player[SERVER_NOTES][server_notes::RAIDS]["battleId"] = battleId;
    battle_actions::BeginBattle(call);
    battle_actions::BeginOtherBattle(call);
    call.result = {{"battleId", battleId}};
}

void CompleteRaid(ActionCall& call) {
    Document& notes = call.player[SERVER_NOTES][server_notes::RAIDS];
    if (OptionalTextIn(notes, "battleId").empty() ||
        OptionalTextIn(notes, "battleId") != OptionalTextIn(call.args, "battleId")) {
        throw Refusal("that is not the raid that was begun");
    }
    notes.erase("battleId");
    notes["foughtNight"] = notes.value("night", int64_t{0});
    battle_actions::SettleUnits(call, battle_actions::BattleSide::Defender);
    battle_actions::CountOtherBattle(call, battle_actions::BattleSide::Defender);
    const int64_t stars = std::clamp<int64_t>(NumberIn(call.args, "stars"), 0, MOST_MISSION_STARS);
    // The game pays the episode's points for the raid once this answer comes.
    event_actions::ScoreCompletedRaid(call, stars);
    const Document* pool = RaidPoolFor(call);
    ScheduleRaids(call);
    call.result = {{"raidData", MemberOf(MemberOf(call.base.model, "raids"), PlanetOf(call))}};
    if (const std::string crate = pool ? CrateForStars(*pool, stars) : std::string(); !crate.empty()) {
        call.result["awardedCrateUid"] = AddPrizeCrate(call, crate, "raid")["uid"];
        call.result["crates"] = call.base.model["prizes"]["crates"];
    }
}

int64_t AttackHoldSeconds(const RuleBook& rules) {
    return rules.Constant("pvp_match_duration") + rules.Constant("battle_end_delay") + COMMAND_LAG_SECONDS;
}

std::optional<std::string> RunningAttackerOf(const Document& defender, int64_t serverTime) {
    const Document& defending = MemberOf(defender, "currentlyDefending");
    if (!defending.is_object() || NumberIn(defending, "expiration") <= serverTime) {
        return std::nullopt;
    }
    return OptionalTextIn(defending, "attackerId");
}

bool IsAttackedByAnother(const ActionCall& call, const Document& defender) {
    const std::optional<std::string> attacker = RunningAttackerOf(defender, call.serverTime);
    return attacker && *attacker != call.playerId;
}

// An attack is marked as its attacker's alone, and only he ends it: a report ends no other's attack.
void MarkUnderAttack(ActionCall& call, const std::string& defenderId, AttackMark mark) {
    if (defenderId == call.playerId || !call.world.HasPlayer(defenderId)) {
        return;
    }
    Document defender = call.world.Player(defenderId);
    if (IsAttackedByAnother(call, defender)) {
        // A battle that began while the base was its attacker's alone may report after its mark ran out and another
        // attacker took the base: it is settled all the same, and the other's mark stays.
        if (mark == AttackMark::EndBegun) {
            return;
        }
        throw Refusal("another player attacks that base", ServerConstants::STATUS_CODE_PVP_TARGET_IS_UNDER_ATTACK);
    }
    if (mark == AttackMark::Begin) {
        defender["currentlyDefending"] = {
            {"expiration", call.serverTime + AttackHoldSeconds(call.rules)},
            {"attackerId", call.playerId},
        };
    } else {
        defender.erase("currentlyDefending");
    }
    call.world.SavePlayer(defenderId, defender);
}

// The client waits only for the answer that the attack still runs. Any other refusal tells it that the attack is
// over, and it starts again at once; a success would leave it waiting out the whole countdown.
void GetPvpStatus(ActionCall& call) {
    if (RunningAttackerOf(call.player, call.serverTime)) {
        throw Refusal("the base is under attack", ServerConstants::STATUS_CODE_PVP_TARGET_IS_UNDER_ATTACK);
    }
    throw Refusal("the base is not under attack", ServerConstants::STATUS_CODE_PVP_TARGET_NOT_FOUND);
}

void KeepMissionStars(ActionCall& call, const MissionRule& rule, int64_t stars) {
    Document& mission = UnlockedMission(call, rule.uid);
    mission["earnedStars"] = std::max(NumberIn(mission, "earnedStars"), stars);
    if (stars > 0 && !IsMissionWon(mission)) {
        mission["status"] = "completed";
        UnlockNextMission(call, rule);
    }
}

void UnlockMission(Document& model, const MissionRule& mission) {
    model["campaigns"].emplace(mission.campaign,
                               Document{{"uid", mission.campaign}, {"completed", false}, {"timeZone", 0}});
    model["missions"].emplace(
        mission.uid,
        Document{{"uid", mission.uid}, {"campaignUid", mission.campaign}, {"earnedStars", 0}, {"status", "default"}});
}

void ActivateMission(ActionCall& call) {
    if (Document& mission = UnlockedMission(call, TextIn(call.args, "missionUid")); !IsMissionWon(mission)) {
        mission["status"] = "active";
    }
}

void StartMission(ActionCall& call) {
    ActivateMission(call);
    battle_actions::BeginBattle(call);
    // The report of the battle does not name the mission.
    call.player[SERVER_NOTES][server_notes::MISSION] = TextIn(call.args, "missionUid");
    battle_actions::BeginOtherBattle(call);
    call.result = {{"battleId", SaveFolder::NewId()}};
}

void CompleteMission(ActionCall& call) {
    const MissionRule& rule = call.rules.missions.Get(TextIn(call.player[SERVER_NOTES], server_notes::MISSION));
    call.player[SERVER_NOTES].erase(server_notes::MISSION);
    const bool hasDefended = rule.type == MissionType::Defend || rule.type == MissionType::RaidDefend;
    const battle_actions::BattleSide side =
        hasDefended ? battle_actions::BattleSide::Defender : battle_actions::BattleSide::Attacker;
    if (!hasDefended) {
        battle_actions::RefundSurvivors(call, battle_actions::UnitsInOtherBattle(call));
    }
    battle_actions::SettleUnits(call, side);
    battle_actions::CountOtherBattle(call, side);

    KeepMissionStars(call, rule, battle_actions::StarsIn(call.args));
}

// Once for each campaign of the content.
void NoteIntroSeen(ActionCall& call) {
    const std::string campaign = TextIn(call.args, "campaignUid");
    const auto isCampaign = [&](const Document& row) { return OptionalTextIn(row, "uid") == campaign; };
    if (!std::ranges::any_of(MemberOf(call.rules.sheets, "CampaignData"), isCampaign)) {
        throw Refusal("there is no such campaign");
    }
    Document& intros = call.base.model["intros"];
    if (std::ranges::find(intros, Document(campaign)) == intros.end()) {
        intros.push_back(campaign);
    }
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::PLAYER_MISSIONS_ACTIVATE_MISSION, ActivateMission},
        {ServerAction::PLAYER_PVE_START, StartMission, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_PVE_COMPLETE, CompleteMission, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_MISSIONS_SHOW_INTRO, NoteIntroSeen},
        {ServerAction::PLAYER_PVE_COLLECT, ClaimMission, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_MISSIONS_UPDATE_COUNTERS, UpdateMissionCounters},
        {ServerAction::PLAYER_MISSIONS_UPDATE_PROGRESS, UpdateMissionProgress},
        {ServerAction::PLAYER_MISSIONS_CLAIM_MISSION, ClaimMission},
        {ServerAction::PLAYER_MISSIONS_CLAIM_CAMPAIGN, ClaimCampaign},
        {ServerAction::PLAYER_MISSIONS_MISSION_MAP, GetMissionMap},
        {ServerAction::PLAYER_PLANET_OBJECTIVE, GetObjectives},
        {ServerAction::PLAYER_OBJECTIVE_FORCE_UPDATE, ForceObjectiveUpdate},
        {ServerAction::PLAYER_OBJECTIVE_CLAIM, ClaimObjective},
        // The game asks for the night's window as it opens or closes, wherever the player is, in a mission's loading
        // too, before the server has heard that he left home: the question hands nothing over.
        {ServerAction::PLAYER_RAIDS_UPDATE, UpdateRaids, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_RAIDS_START, StartRaid},
        {ServerAction::PLAYER_RAIDS_COMPLETE, CompleteRaid},
        {ServerAction::PLAYER_PVP_STATUS, GetPvpStatus, ActionRow::AWAY_FROM_HOME},
        {ServerAction::PLAYER_CAMPAIGN_STORE_BUY, nullptr, ActionRow::OPERATOR_ONLY},
        {ServerAction::PLAYER_MISSIONS_START_SPECOP, nullptr, ActionRow::OPERATOR_ONLY},
    };
    return ROWS;
}

}  // namespace kelvos::server::mission_actions
