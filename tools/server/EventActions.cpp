#include "server/EventActions.h"
#include "game/server/ServerActions.h"
#include "server/MissionActions.h"
#include "server/NewsActions.h"
#include "server/StoreActions.h"

// The planetary conflicts and the episodes. Conflicts come from the content's rows and follow the server's clock;
// a player joins one with the first battle on its planet while it is live, and is ranked among the players and
// residents who take part, by the rating that the battles earn. The episode that runs is handed to each player at
// login; the server counts its tasks, checks each of the player's decisions on them, and pays their crates.
namespace kelvos::server {

namespace {

constexpr int64_t HOUR = 3600;
constexpr const char* NEW_CRATE_UIDS = "newCrateUids";
// Of the player's server notes: the conflicts whose end his news feed has heard of.

// FNV-1a, so that a resident's showing in a conflict is the same on every run of the same world.
uint64_t HashOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    return hash;
}

// ---- Conflicts

using Conflict = ConflictRule;

struct Tier {
    std::string uid;
    double percentage = 0;
};

std::vector<Conflict> ConflictsOf(const RuleBook& rules) {
    return rules.conflicts;
}

std::optional<Conflict> ConflictNamed(const RuleBook& rules, const std::string& uid) {
    for (Conflict& conflict : ConflictsOf(rules)) {
        if (conflict.uid == uid) {
            return conflict;
        }
    }
    return std::nullopt;
}

bool IsConflictLive(const Conflict& conflict, int64_t now) {
    return conflict.start <= now && now < conflict.end;
}

// Live, or in its closing hours, in which its ranks still show.
bool IsRanked(const Conflict& conflict, int64_t now, const RuleBook& rules) {
    return conflict.start <= now && now < conflict.end + rules.Constant("tournament_hours_closing") * HOUR;
}

std::optional<Conflict> RankedConflictOn(const RuleBook& rules, const std::string& planet, int64_t now) {
    for (Conflict& conflict : ConflictsOf(rules)) {
        if (conflict.planet == planet && IsRanked(conflict, now, rules)) {
            return conflict;
        }
    }
    return std::nullopt;
}

// The best first.
std::vector<Tier> TiersOf(const RuleBook& rules) {
    std::vector<Tier> tiers;
    for (const auto& [uid, row] : rules.RowsOf("TournamentTierData")) {
        tiers.push_back({uid, FloatCell(row, "percentage")});
    }
    std::ranges::stable_sort(tiers, std::less<>(), &Tier::percentage);
    return tiers;
}

// The planet of the player's base; the first for a base that names none.
std::string PlanetOrFirst(ActionCall& call) {
    return call.base.model["map"].value("planet", std::string("planet1"));
}

// A resident fights in every conflict from its start, and gains a little each hour of it, by a pace of its own.
int64_t ResidentRating(const std::string& residentId, const Conflict& conflict, int64_t now) {
    constexpr uint64_t SPREAD = 120;
    constexpr uint64_t PACES = 4;
    const uint64_t hash = HashOf(residentId + "/" + conflict.uid);
    const int64_t hours = (std::min(now, conflict.end) - conflict.start) / HOUR;
    return conflict.startingRating - static_cast<int64_t>(SPREAD / 2) + static_cast<int64_t>(hash % SPREAD) +
           std::max<int64_t>(hours, 0) * static_cast<int64_t>(hash / SPREAD % PACES) / 6;
}

// The residents write down their showing, so that the conflict's leaderboard has them too.
void UpdateResidents(ActionCall& call, const Conflict& conflict) {
    for (const std::string& residentId : call.world.ResidentIds()) {
        Document resident = call.world.Player(residentId);
        Document& record = resident["playerModel"]["tournaments"][conflict.uid];
        const int64_t rating = ResidentRating(residentId, conflict, call.serverTime);
        if (record.is_object() && NumberIn(record, "rating") == rating) {
            continue;
        }
        record = {{"uid", conflict.uid}, {"rating", rating}, {"collected", false}, {"bestTier", 0}};
        call.world.SavePlayer(residentId, resident);
    }
}

struct Placing {
    // The player's place in the top percent: smaller is better.
    double topPercent = 100;
    std::string tier;
    // From 1, the top tier, to the number of tiers.
    int64_t tierNumber = 0;
};

Placing PlacingOf(ActionCall& call, const Conflict& conflict, int64_t rating) {
    UpdateResidents(call, conflict);
    int64_t ahead = 0;
    int64_t taking = 0;
    for (const std::string& playerId : call.world.PlayerIds()) {
        if (playerId == call.playerId) {
            continue;
        }
        const Document player = call.world.Player(playerId);
        const Document& record = MemberOf(MemberOf(MemberOf(player, "playerModel"), "tournaments"), conflict.uid);
        if (record.is_object()) {
            ++taking;
            ahead += NumberIn(record, "rating") > rating ? 1 : 0;
        }
    }
    // The share of those who take part that are ahead; the leader stands in the top tier.
    Placing placing;
    placing.topPercent = std::max(100.0 * static_cast<double>(ahead) / static_cast<double>(taking + 1), 0.01);
    const std::vector<Tier> tiers = TiersOf(call.rules);
    for (size_t i = 0; i < tiers.size(); ++i) {
        if (tiers[i].percentage >= placing.topPercent) {
            placing.tier = tiers[i].uid;
            placing.tierNumber = static_cast<int64_t>(i + 1);
            break;
        }
    }
    return placing;
}

// The rank as the client reads it: a percentile counted from the bottom, and its tier.
Document RankOf(const Placing& placing) {
    return {{"percentile", 100.0 - placing.topPercent}, {"tier", placing.tier}};
}

Document& ConflictsOfPlayer(ActionCall& call) {
    Document& conflicts = call.base.model["tournaments"];
    if (!conflicts.is_object()) {
        conflicts = Document::object();
    }
    return conflicts;
}

// The record's best tier only ever improves.
void NoteBestTier(Document& record, const Placing& placing) {
    const int64_t best = NumberIn(record, "bestTier");
    if (placing.tierNumber > 0 && (best == 0 || placing.tierNumber < best)) {
        record["bestTier"] = placing.tierNumber;
    }
}

std::vector<std::string> CratesOfTier(const RuleBook& rules, const Conflict& conflict, const std::string& tier) {
    for (const auto& [uid, row] : rules.RowsOf("TournamentRewards")) {
        if (OptionalTextIn(row, "tournamentRewardsId") == conflict.rewardGroup &&
            OptionalTextIn(row, "tournamentTier") == tier) {
            return ListCell(row, "crateRewardUid");
        }
    }
    return {};
}

// ---- Episodes

// From "startDate" for the "duration", as the game's records of episodes and point schedules read them.
CellReaders::TimeWindow WindowOf(const Document& row) {
    return CellReaders::EpisodeWindowOf(CellReaders::DateOf(TextCell(row, "startDate")),
                                        TimeSpan::ParseIso8601(TextCell(row, "duration")));
}

const Document* EpisodeRow(const RuleBook& rules, int64_t now) {
    for (const auto& [uid, row] : rules.RowsOf("EpisodeData")) {
        if (const CellReaders::TimeWindow window = WindowOf(row); window.start <= now && now < window.end) {
            return &row;
        }
    }
    return nullptr;
}

int64_t EpisodeEnd(const Document& row) {
    return WindowOf(row).end;
}

// The first action of the task that fits the player's side and headquarters, as the client's rule has it.
const Document* ActionFor(ActionCall& call, const Document& task) {
    const FactionType faction = SideOf(call.base.model);
    const int64_t hq = call.base.HeadquartersLevel();
    for (const std::string& uid : ListCell(task, "actions")) {
        const Document* action = call.rules.RowOf("EpisodeTaskAction", uid);
        if (!action || EnumCell<FactionType>(*action, "faction") != faction) {
            continue;
        }
        const int64_t least = TextCell(*action, "minHQ").empty() ? -1 : NumberCell(*action, "minHQ");
        const int64_t most = TextCell(*action, "maxHQ").empty() ? -1 : NumberCell(*action, "maxHQ");
        if ((least == -1 || hq >= least) && (most == -1 || hq <= most)) {
            return action;
        }
    }
    return nullptr;
}

int64_t TaskTargetOf(ActionCall& call, const Document& action) {
    const Document* scale = call.rules.RowOf("EpisodeTaskScale", OptionalTextIn(action, "scaleId"));
    const int64_t hq = std::clamp<int64_t>(call.base.HeadquartersLevel(), 1, 11);
    return scale ? std::max<int64_t>(NumberCell(*scale, Concat("HQ", hq)), 1) : 1;
}

// A new current task, or null for none: a task that no action fits is left out.
Document NewTask(ActionCall& call, const std::string& taskUid) {
    const Document* task = call.rules.RowOf("EpisodeTask", taskUid);
    const Document* action = task ? ActionFor(call, *task) : nullptr;
    if (!action) {
        return nullptr;
    }
    return {{"uid", taskUid},
            {"hq", call.base.HeadquartersLevel()},
            {"actionUID", TextIn(*action, "uid")},
            // By the member's own name, which the game takes for the task's kind as it stands.
            {"type", OptionalTextIn(*action, "type").empty() ? "" : ToString(EnumCell<GoalType>(*action, "type"))},
            {"count", 0},
            {"target", TaskTargetOf(call, *action)},
            {"completed", false},
            {"endTime", 0}};
}

Document& EpisodeOf(ActionCall& call) {
    return call.base.model["episodeProgressInfo"];
}

// The current task of the player's episode, or a refusal.
Document& RequireTask(ActionCall& call) {
    const Document& episode = MemberOf(call.base.model, "episodeProgressInfo");
    // The episode that the game showed running when the player acted.
    const Document* row = EpisodeRow(call.rules, call.time);
    if (!episode.is_object() || !row || OptionalTextIn(episode, "uid") != TextIn(*row, "uid")) {
        throw Refusal("no episode runs");
    }
    if (!MemberOf(episode, "currentTask").is_object()) {
        throw Refusal("the episode has no task left");
    }
    return EpisodeOf(call)["currentTask"];
}

int64_t GateOf(ActionCall& call, const Document& task) {
    const Document* row = call.rules.RowOf("EpisodeTask", TextIn(task, "uid"));
    return row ? NumberCell(*row, "timeGate") : 0;
}

// The whole skip cost for the whole task, in proportion to what is left of it, rounded up.
int64_t SkipPrice(ActionCall& call, const Document& task) {
    const Document* action = call.rules.RowOf("EpisodeTaskAction", TextIn(task, "actionUID"));
    const int64_t cost = action ? NumberCell(*action, "skipCost") : 0;
    const int64_t target = std::max<int64_t>(NumberIn(task, "target"), 1);
    const int64_t left = std::max<int64_t>(target - NumberIn(task, "count"), 0);
    return (cost * left + target - 1) / target;
}

// The crystals that a skip leaves: the client has spent them already and says how many are left, before what the
// earlier commands of its batch granted. A request without the amounts pays the server's own price: the skip's, or
// a crystal for each minute of research.
int64_t CrystalsAfterSkip(ActionCall& call, int64_t price) {
    if (call.args.contains("_crystals")) {
        return AdoptAmount(call, "crystals");
    }
    const int64_t crystals = call.base.Amount("crystals");
    if (crystals < price) {
        throw Refusal("not enough crystals");
    }
    call.base.AddAmount("crystals", -price);
    return crystals - price;
}

// Invalid when there is no task.
GoalType CurrentTaskType(ActionCall& call) {
    const Document& task = MemberOf(MemberOf(call.base.model, "episodeProgressInfo"), "currentTask");
    return task.is_object() ? EnumCell<GoalType>(task, "type") : GoalType::Invalid;
}

void AddProgress(ActionCall& call, int64_t amount) {
    const GoalType type = CurrentTaskType(call);
    if (type == GoalType::Invalid || amount <= 0) {
        return;
    }
    Document& task = EpisodeOf(call)["currentTask"];
    const int64_t target = NumberIn(task, "target");
    task["count"] = std::min(NumberIn(task, "count") + amount, target);
    if (NumberIn(task, "count") >= target && type != GoalType::EpisodePoint) {
        task["completed"] = true;
    }
}

// The points of an achievement by its outcome, by the scale that a point schedule puts in force at the time when the
// game pays them, or else the episode's own: a battle's as the player sends its end, a raid's and a conflict tier's
// once an answer of the server has come.
int64_t PointsFor(ActionCall& call, const std::string& kind, int64_t outcome, int64_t paidAt) {
    const Document* episode = EpisodeRow(call.rules, paidAt);
    if (!episode) {
        return 0;
    }
    std::vector<CellReaders::PointSchedule> schedules;
    for (const auto& [uid, row] : call.rules.RowsOf("EpisodePointSchedule")) {
        schedules.push_back(
            {TextCell(row, "scaleId"), CellReaders::IntOf(CellIn(row, "priority")).value_or(0), WindowOf(row)});
    }
    const std::string uid = CellReaders::ScaleInForce(
        schedules, paidAt, TextCell(*episode, "pointScale"),
        [&](const std::string& scale) { return call.rules.RowOf("EpisodePointScale", scale) != nullptr; });
    const Document* scale = call.rules.RowOf("EpisodePointScale", uid);
    const std::vector<int32_t> points =
        CellReaders::ReadPoints(scale ? ListCell(*scale, kind) : std::vector<std::string>());
    return CellReaders::PointsAt(points, outcome).value_or(0);
}

Document EpisodeAnswer(ActionCall& call) {
    return {{"episodeProgressInfo", EpisodeOf(call)}};
}

}  // namespace

namespace event_actions {

// ---- Conflicts

namespace {

// The conflict of the player's planet, while it is live.
std::optional<Conflict> LiveConflictOfPlanet(ActionCall& call) {
    std::optional<Conflict> conflict = RankedConflictOn(call.rules, PlanetOrFirst(call), call.serverTime);
    if (conflict && !IsConflictLive(*conflict, call.serverTime)) {
        conflict.reset();
    }
    return conflict;
}

// The player's record of the conflict, made at its starting rating if he has none.
Document& RecordOfConflict(ActionCall& call, const Conflict& conflict) {
    Document& record = ConflictsOfPlayer(call)[conflict.uid];
    if (!record.is_object()) {
        record = {{"uid", conflict.uid}, {"rating", conflict.startingRating}, {"collected", false}, {"bestTier", 0}};
    }
    return record;
}

}  // namespace

void EnterConflict(ActionCall& call) {
    if (const std::optional<Conflict> conflict = LiveConflictOfPlanet(call)) {
        RecordOfConflict(call, *conflict);
    }
}

void ScorePvpBattle(ActionCall& call, Document& battle) {
    const int64_t stars = NumberIn(battle, "stars");
    if (stars > 0 && CurrentTaskType(call) == GoalType::EpisodePoint) {
        AddProgress(call, PointsFor(call, "pvp", stars, call.time));
    }
    if (CurrentTaskType(call) == GoalType::DeployTroop) {
        // As the game counts a landing: every troop by its size, the champions, the squad's troops and those of the
        // drop ships too, but no hero and no starship.
        static const Document NONE = Document::object();
        int64_t deployed = 0;
        for (const Document* units :
             {&MemberOf(battle, "troopsExpended"), &MemberOf(call.args, "attackerGuildTroopsSpent")}) {
            for (const auto& [uid, count] : (units->is_object() ? *units : NONE).items()) {
                const UnitRule* unit = call.rules.units.TryGet(uid);
                if (unit && unit->type != TroopType::Hero &&
                    std::string_view(unit->housing.storage) != STARSHIP_HOUSING.storage && count.is_number_integer()) {
                    deployed += count.get<int64_t>() * std::max<int64_t>(unit->size, 1);
                }
            }
        }
        for (const auto& [uid, count] : mission_actions::DroppedTroops(call)) {
            if (const UnitRule& unit = call.rules.units.Get(uid); unit.type != TroopType::Hero) {
                deployed += count * std::max<int64_t>(unit.size, 1);
            }
        }
        AddProgress(call, deployed);
    }

    const std::optional<Conflict> conflict = LiveConflictOfPlanet(call);
    if (!conflict) {
        return;
    }
    Document& record = RecordOfConflict(call, *conflict);
    const int64_t delta = call.rules.ListedConstant("tournament_rating_deltas_attacker", stars + 1, ' ');
    const int64_t rating = std::max<int64_t>(NumberIn(record, "rating") + delta, 0);
    record["rating"] = rating;
    record["attacksWon"] = record.value("attacksWon", int64_t{0}) + (stars > 0 ? 1 : 0);
    const int64_t oldBest = NumberIn(record, "bestTier");
    const Placing placing = PlacingOf(call, *conflict, rating);
    NoteBestTier(record, placing);
    battle["attacker"]["tournamentRating"] = rating;
    battle["attacker"]["tournamentRatingDelta"] = delta;
    battle["attackerTournament"] = record;
    // Each tier climbed pays the episode's points for a conflict, by the steps above the lowest.
    const int64_t tiers = static_cast<int64_t>(TiersOf(call.rules).size());
    const int64_t best = NumberIn(record, "bestTier");
    if (CurrentTaskType(call) == GoalType::EpisodePoint && best > 0 && (oldBest == 0 || best < oldBest)) {
        for (int64_t step = tiers - (oldBest == 0 ? tiers : oldBest) + 1; step <= tiers - best; ++step) {
            AddProgress(call, PointsFor(call, "conflict", step, call.serverTime));
        }
    }
}

void ScoreCompletedObjective(ActionCall& call, int64_t position) {
    // The objective's place in its group picks its points, as the place of a battle's stars picks theirs.
    if (CurrentTaskType(call) == GoalType::EpisodePoint) {
        AddProgress(call, PointsFor(call, "objective", position, call.serverTime));
    }
}

void ScoreCompletedRaid(ActionCall& call, int64_t stars) {
    // The raid's stars pick its points; a raid without a star pays none.
    if (CurrentTaskType(call) == GoalType::EpisodePoint) {
        AddProgress(call, PointsFor(call, "raid", stars, call.serverTime));
    }
}

// Every conflict that the player has a record of, live or over, with his rating and rank in it.
void GetRanks(ActionCall& call) {
    call.result = Document::object();
    for (auto& [uid, record] : ConflictsOfPlayer(call).items()) {
        const std::optional<Conflict> conflict = ConflictNamed(call.rules, uid);
        if (!conflict || !record.is_object()) {
            continue;
        }
        Document rank =
            record.value("collected", false)
                ? Document{{"percentile", MemberOf(record, "percentile")}, {"tier", MemberOf(record, "tier")}}
                : RankOf(PlacingOf(call, *conflict, NumberIn(record, "rating")));
        rank["value"] = NumberIn(record, "rating");
        call.result[uid] = rank;
    }
}

// The rank in the conflict of a planet, with the record when the player has one.
void GetRank(ActionCall& call) {
    const std::optional<Conflict> conflict =
        RankedConflictOn(call.rules, TextIn(call.args, "planetId"), call.serverTime);
    if (!conflict) {
        throw Refusal("no conflict runs on that planet");
    }
    Document& record = ConflictsOfPlayer(call)[conflict->uid];
    const bool taking = record.is_object();
    const Placing placing = PlacingOf(call, *conflict, taking ? NumberIn(record, "rating") : conflict->startingRating);
    call.result = RankOf(placing);
    if (taking) {
        NoteBestTier(record, placing);
        call.result["tournament"] = record;
    } else {
        ConflictsOfPlayer(call).erase(conflict->uid);
    }
}

// Each conflict of the player that has ended is redeemed once: its final rank is taken, and its tier's crates
// go into the player's crate inventory.
void Redeem(ActionCall& call) {
    Document redeemed = Document::array();
    Document newCrates = Document::array();
    for (auto& [uid, record] : ConflictsOfPlayer(call).items()) {
        const std::optional<Conflict> conflict = ConflictNamed(call.rules, uid);
        if (!conflict || !record.is_object() || record.value("collected", false) || call.serverTime < conflict->end) {
            continue;
        }
        const Placing placing = PlacingOf(call, *conflict, NumberIn(record, "rating"));
        NoteBestTier(record, placing);
        record["collected"] = true;
        record["percentile"] = 100.0 - placing.topPercent;
        record["tier"] = placing.tier;
        record["redeemedRewards"] = Document::array();
        for (const std::string& crateId : CratesOfTier(call.rules, *conflict, placing.tier)) {
            if (call.rules.RowOf("Crate", crateId)) {
                newCrates.push_back(store_actions::AddInventoryCrate(call, crateId, "conflict")["uid"]);
                record["redeemedRewards"].push_back(crateId);
            }
        }
        redeemed.push_back(record);
    }
    call.result = {{"tournaments", redeemed},
                   {"crateInventory", store_actions::CrateInventory(call)},
                   {NEW_CRATE_UIDS, newCrates}};
}

// ---- Episodes

// The episode that runs, for a player who has a side; a finished or another episode gives way to it.
void PrepareEpisode(ActionCall& call) {
    const Document* row = EpisodeRow(call.rules, call.serverTime);
    if (call.base.model.value("faction", std::string()).empty() || call.base.model.value("isFueInProgress", false)) {
        return;
    }
    const Document& held = MemberOf(call.base.model, "episodeProgressInfo");
    if (!row) {
        if (held.is_object()) {
            EpisodeOf(call) = {{"uid", ""}};
        }
        return;
    }
    if (held.is_object() && OptionalTextIn(held, "uid") == TextIn(*row, "uid")) {
        return;
    }
    Document& episode = EpisodeOf(call);
    const std::vector<std::string> tasks = ListCell(*row, "tasks");
    episode = {{"uid", TextIn(*row, "uid")},
               {"endTime", EpisodeEnd(*row)},
               {"finishedTasks", Document::array()},
               {"currentTaskIndex", 0},
               {"currentTask", tasks.empty() ? Document(nullptr) : NewTask(call, tasks.front())},
               {"introStoryViewed", false},
               {"grind", {{"started", 0}, {"lastStartTime", 0}}}};
}

void CountEpisodeProgress(ActionCall& call, GoalType goalType, int64_t amount) {
    if (CurrentTaskType(call) == goalType) {
        AddProgress(call, amount);
    }
}

void CountEpisodeGoal(ActionCall& call, const std::function<int64_t(const Document& action)>& amountOf) {
    // Counted where the task's own rules are: training by housing size, landings and points from the battles.
    static const std::set<GoalType> COUNTED_APART = {GoalType::TrainTroop, GoalType::DeployTroop,
                                                     GoalType::EpisodePoint};
    const GoalType type = CurrentTaskType(call);
    if (type == GoalType::Invalid || COUNTED_APART.contains(type)) {
        return;
    }
    const Document& task = EpisodeOf(call)["currentTask"];
    if (const Document* action = call.rules.RowOf("EpisodeTaskAction", OptionalTextIn(task, "actionUID"))) {
        AddProgress(call, amountOf(*action));
    }
}

void GetEpisodeProgress(ActionCall& call) {
    PrepareEpisode(call);
    call.result = MemberOf(call.base.model, "episodeProgressInfo");
}

void NoteEpisodeIntroViewed(ActionCall& call) {
    if (MemberOf(call.base.model, "episodeProgressInfo").is_object()) {
        EpisodeOf(call)["introStoryViewed"] = true;
    }
}

void SkipTaskProgress(ActionCall& call) {
    Document& task = RequireTask(call);
    if (NumberIn(task, "count") >= NumberIn(task, "target")) {
        throw Refusal("the task is done already");
    }
    const int64_t price = SkipPrice(call, task);
    if (price <= 0) {
        throw Refusal("that task cannot be skipped");
    }
    const int64_t crystals = CrystalsAfterSkip(call, price);
    task["count"] = NumberIn(task, "target");
    task["completed"] = true;
    call.result = EpisodeAnswer(call);
    call.result["crystals"] = crystals;
}

void CompleteTaskProgress(ActionCall& call) {
    Document& task = RequireTask(call);
    if (NumberIn(task, "count") < NumberIn(task, "target")) {
        throw Refusal("the task is not done yet");
    }
    task["completed"] = true;
    call.result = EpisodeAnswer(call);
}

void StartTimeGate(ActionCall& call) {
    Document& task = RequireTask(call);
    const int64_t gate = GateOf(call, task);
    if (!task.value("completed", false) || gate <= 0 || NumberIn(task, "endTime") != 0) {
        throw Refusal("that research cannot begin");
    }
    task["endTime"] = call.serverTime + gate;
    call.result = EpisodeOf(call);
}

void SkipTimeGate(ActionCall& call) {
    Document& task = RequireTask(call);
    const int64_t end = NumberIn(task, "endTime");
    // The research that the game showed running, at the price that it asked, when the player acted.
    if (end == 0 || end <= call.time) {
        throw Refusal("no research runs");
    }
    const int64_t minutes = (end - call.time + 59) / 60;
    const int64_t crystals = CrystalsAfterSkip(call, minutes);
    task["endTime"] = call.time;
    call.result = EpisodeAnswer(call);
    call.result["crystals"] = crystals;
}

// The task's crate is opened at once; the next task follows, and after the last the grind task, again and again.
void ClaimTask(ActionCall& call) {
    Document& task = RequireTask(call);
    const int64_t end = NumberIn(task, "endTime");
    if (!task.value("completed", false) || (GateOf(call, task) > 0 && (end == 0 || end > call.serverTime))) {
        throw Refusal("the task's reward is not ready");
    }
    Document& episode = EpisodeOf(call);
    const Document& row = *EpisodeRow(call.rules, call.time);
    const std::string taskUid = TextIn(task, "uid");
    const Document* taskRow = call.rules.RowOf("EpisodeTask", taskUid);
    Document crate = nullptr;
    if (taskRow && call.rules.RowOf("Crate", OptionalTextIn(*taskRow, "crateId"))) {
        crate = store_actions::OpenNewCrate(call, OptionalTextIn(*taskRow, "crateId"), "episode");
    }
    episode["finishedTasks"].push_back(taskUid);
    const std::vector<std::string> tasks = ListCell(row, "tasks");
    const std::string grind = OptionalTextIn(row, "grindTask");
    const int64_t next = NumberIn(episode, "currentTaskIndex") + 1;
    if (next < static_cast<int64_t>(tasks.size())) {
        episode["currentTaskIndex"] = next;
        episode["currentTask"] = NewTask(call, tasks[static_cast<size_t>(next)]);
    } else if (!grind.empty()) {
        episode["currentTaskIndex"] = static_cast<int64_t>(tasks.size()) - 1;
        episode["currentTask"] = NewTask(call, grind);
        episode["grind"]["started"] = NumberIn(episode["grind"], "started") + 1;
        episode["grind"]["lastStartTime"] = call.serverTime;
    } else {
        episode["currentTaskIndex"] = static_cast<int64_t>(tasks.size()) - 1;
        episode["currentTask"] = nullptr;
    }
    call.result = EpisodeAnswer(call);
    call.result["crateData"] = crate;
}

void UpdateResidentsInConflict(ActionCall& call, const std::string& conflictUid) {
    if (const std::optional<Conflict> conflict = ConflictNamed(call.rules, conflictUid)) {
        UpdateResidents(call, *conflict);
    }
}

// A conflict ends by the clock, so its news waits for the player to ask for his, and is dated then, as news that
// his transmissions have not shown yet. Its tier is the final one, which a redemption also finds: the ratings of all
// who took part stand still after the end.
void TellEndedConflicts(ActionCall& call) {
    Document& told = call.player[SERVER_NOTES][server_notes::CONFLICT_ENDS_TOLD];
    if (!told.is_array()) {
        told = Document::array();
    }
    std::vector<Document> messages;
    for (const auto& [uid, record] : ConflictsOfPlayer(call).items()) {
        const std::optional<Conflict> conflict = ConflictNamed(call.rules, uid);
        if (!conflict || !record.is_object() || call.serverTime < conflict->end || Contains(told, Document(uid))) {
            continue;
        }
        told.push_back(uid);
        const std::string tier = record.value("collected", false)
                                     ? OptionalTextIn(record, "tier")
                                     : PlacingOf(call, *conflict, NumberIn(record, "rating")).tier;
        if (!tier.empty()) {
            messages.push_back(news_actions::ConflictEndMessage(call.serverTime, uid, tier));
        }
    }
    for (Document& message : messages) {
        news_actions::PostEventMessage(call.base.model, std::move(message));
    }
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::PLAYER_LEADERBOARD_TOURNAMENT_GET_RANKS, GetRanks},
        {ServerAction::PLAYER_LEADERBOARD_TOURNAMENT_GET_RANK, GetRank},
        {ServerAction::PLAYER_STORE_TOURNAMENT_REDEEM, Redeem},
        {ServerAction::PLAYER_EPISODES_PROGRESS_GET, GetEpisodeProgress},
        {ServerAction::PLAYER_EPISODES_TASKS_INTRO_VIEWED, NoteEpisodeIntroViewed},
        {ServerAction::PLAYER_EPISODES_TASKS_PROGRESS_SKIP, SkipTaskProgress},
        {ServerAction::PLAYER_EPISODES_TASKS_PROGRESS_COMPLETE, CompleteTaskProgress},
        {ServerAction::PLAYER_EPISODES_TASKS_TIMEGATE_START, StartTimeGate},
        {ServerAction::PLAYER_EPISODES_TASKS_TIMEGATE_SKIP, SkipTimeGate},
        {ServerAction::PLAYER_EPISODES_TASKS_CLAIM, ClaimTask},
    };
    return ROWS;
}

}  // namespace event_actions

}  // namespace kelvos::server
