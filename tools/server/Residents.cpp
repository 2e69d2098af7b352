#include "server/Residents.h"

#include <nlohmann/json.hpp>

#include "game/server/ServerActions.h"
#include "runtime/base/Numbers.h"
#include "server/BattleActions.h"
#include "server/MissionActions.h"
#include "server/SessionActions.h"
#include "server/Squads.h"

namespace kelvos::server {

namespace {

constexpr const char* CLOCK_SETTING = "residentClock";
constexpr const char* SEED_SETTING = "residentSeed";
constexpr int64_t MOST_TURNS_AT_ONCE = 120;
constexpr const char* MADE_SETTING = "residentsMade";
constexpr size_t ID_BYTES = 16;

std::string IdFor(const std::string& what) {
    return Text::ToHex(Crypto::Sha256(what).substr(0, ID_BYTES));
}

// The sample bases have no squad building, without which nobody can send troops. It goes where no other building
// stands near.
void AddSquadBuilding(const RuleBook& rules, const std::string& faction, Document& map) {
    constexpr int64_t CLEARANCE = 4;
    constexpr int64_t EDGE = 19;
    const BuildingRule* squadBuilding = rules.buildings.TryGet(faction + "SquadBuilding1");
    if (squadBuilding == nullptr) {
        return;
    }
    for (int64_t z = -EDGE; z <= EDGE; ++z) {
        for (int64_t x = -EDGE; x <= EDGE; ++x) {
            const bool isClear = std::ranges::none_of(map["buildings"], [&](const Document& building) {
                return std::abs(NumberIn(building, "x") - x) < CLEARANCE &&
                       std::abs(NumberIn(building, "z") - z) < CLEARANCE;
            });
            if (isClear) {
                Document model = {{"map", map}};
                SavedBase(model, rules).AddBuilding(*squadBuilding, x, z);
                map = model["map"];
                return;
            }
        }
    }
}

// The sample bases are built by the Empire; both factions have the same buildings under their own names.
Document ResidentMap(const RuleBook& rules, const ResidentRule& resident) {
    const auto sample = std::ranges::find(rules.opponents, resident.base, &SampleBase::uid);
    if (sample == rules.opponents.end()) {
        throw std::runtime_error(fmt::format("resident {} has no base {}", resident.uid, resident.base));
    }
    Document map = sample->map;
    for (Document& building : map["buildings"]) {
        std::string uid = TextIn(building, "uid");
        if (resident.faction != "empire" && uid.starts_with("empire")) {
            uid = resident.faction + uid.substr(std::string_view("empire").size());
        }
        const BuildingRule& rule = rules.buildings.Get(uid);
        if (rule.type == BuildingType::HQ && resident.hqLevel > 0) {
            uid = rules.buildings.AtLevel(rule.group, resident.hqLevel).uid;
        }
        building["uid"] = uid;
    }
    AddSquadBuilding(rules, resident.faction, map);
    map["planet"] = "planet1";
    return map;
}

Document MakeResident(const RuleBook& rules, const ResidentRule& resident, int64_t now) {
    Document player = session_actions::MakeNewPlayer(rules, ResidentIdOf(resident.uid), resident.faction, now);
    player["name"] = resident.name;
    player["liveness"]["lastLoginTime"] = now;
    player["playerModel"]["map"] = ResidentMap(rules, resident);
    player["scalars"]["attackRating"] = resident.medals;
    player["scalars"]["defenseRating"] = resident.medals;
    player[SERVER_NOTES][server_notes::RESIDENT] = resident.uid;
    SavedBase(player["playerModel"], rules).UpdateCapacities();
    return player;
}

SquadRank RankNamed(const std::string& rank) {
    return rank == "owner" ? SquadRank::Owner : rank == "officer" ? SquadRank::Officer : SquadRank::Member;
}

int64_t LevelOf(const Document& player, const RuleBook& rules) {
    Document model = {{"map", MemberOf(MemberOf(player, "playerModel"), "map")}};
    return SavedBase(model, rules).HeadquartersLevel();
}

// No client plays a resident's battle: the stronger the attacker's headquarters against the defender's, the likelier
// a win, and the more stars.
int64_t DrawStars(ResidentTurn& turn, int64_t level, int64_t defenderLevel) {
    constexpr int64_t EVEN_CHANCE = 50;
    constexpr int64_t CHANCE_PER_LEVEL = 20;
    const int64_t winPercent = std::clamp<int64_t>(EVEN_CHANCE + CHANCE_PER_LEVEL * (level - defenderLevel), 10, 90);
    const bool isWon = static_cast<int64_t>(turn.random() % 100) < winPercent;
    return isWon ? 1 + static_cast<int64_t>(turn.Pick(3)) : 0;
}

// Another resident, not of his squad, whose base is at most a level ahead.
void AttackAnotherResident(ResidentTurn& turn) {
    const int64_t level = LevelOf(turn.world.Player(turn.residentId), turn.rules);
    const std::optional<SquadMembership> squad = turn.world.MembershipOf(turn.residentId);
    std::vector<std::pair<std::string, int64_t>> opponents;
    for (const std::string& residentId : turn.world.ResidentIds()) {
        const std::optional<SquadMembership> theirs = turn.world.MembershipOf(residentId);
        const bool isSquadMate = squad && theirs && theirs->squadId == squad->squadId;
        const int64_t theirLevel = LevelOf(turn.world.Player(residentId), turn.rules);
        if (residentId != turn.residentId && !isSquadMate && theirLevel <= level + 1) {
            opponents.emplace_back(residentId, theirLevel);
        }
    }
    if (opponents.empty()) {
        return;
    }
    const auto& [defenderId, defenderLevel] = opponents[turn.Pick(opponents.size())];
    const int64_t stars = DrawStars(turn, level, defenderLevel);
    battle_actions::RecordUnplayedBattle(turn.world, turn.rules, turn.residentId, defenderId, stars, turn.time);
}

}  // namespace

int64_t ComesBackAsItWasSeconds(const RuleBook& rules) {
    constexpr int64_t SAMPLE_PAUSED_RELOAD_TIME = 1800;
    const int64_t seconds = rules.Constant("paused_reload_time");
    return seconds > 0 ? seconds : SAMPLE_PAUSED_RELOAD_TIME;
}

int64_t InTheGameSeconds(const RuleBook& rules) {
    // The game keeps the interval as a float, "150.5" among the content's forms, and sends once it has passed.
    return CeilToInt<int64_t>(rules.FloatConstant("keep_alive_dispatch_wait_time")) + 2 * RESIDENT_TURN_SECONDS +
           ComesBackAsItWasSeconds(rules);
}

bool IsInTheGame(const Document& player, const RuleBook& rules, int64_t now) {
    const Document& seen = MemberOf(MemberOf(player, SERVER_NOTES), server_notes::LAST_SEEN);
    return seen.is_number_integer() && now - seen.get<int64_t>() < InTheGameSeconds(rules);
}

namespace {

// A player of the world whom a resident may attack: done with the first-time story, under no shield or protection,
// away from the game for a while, not attacked by anybody else at the moment, as one attacker at a time may be, nor
// by a resident within the hour, and with a base at most a level ahead of the resident's.
bool MayBeAttacked(World& world, const RuleBook& rules, const Document& player, int64_t level, int64_t attackerLevel,
                   int64_t time) {
    constexpr int64_t AWAY_SECONDS = 15 * 60;
    constexpr int64_t SECONDS_BETWEEN_ATTACKS = 60 * 60;
    const Document& model = MemberOf(player, "playerModel");
    if (model.value("isFueInProgress", false) || battle_actions::IsProtected(player, time) ||
        mission_actions::RunningAttackerOf(player, time) ||
        time - MemberOf(player, SERVER_NOTES).value(server_notes::LAST_SEEN, int64_t{0}) < AWAY_SECONDS ||
        IsInTheGame(player, rules, time) || level > attackerLevel + 1) {
        return false;
    }
    return std::ranges::none_of(MemberOf(model, "battleLogs"), [&](const Document& entry) {
        return NumberIn(entry, "attackDate") > time - SECONDS_BETWEEN_ATTACKS &&
               world.IsResident(OptionalTextIn(MemberOf(entry, "attacker"), "playerId"));
    });
}

// The landings of a battle that nobody played, as a client records them: the resident's riflemen, one after
// another along the near edge of the defender's base, on a fresh pair of seeds.
Document RecordOfLandings(ResidentTurn& turn, const Document& defender, const std::string& troop, int64_t count) {
    constexpr int64_t FIRST_LANDING_MS = 1000;
    constexpr int64_t BETWEEN_LANDINGS_MS = 400;
    // Just outside the ground that may be built on, which no building stands on or keeps troops from: a row on it
    // may be taken by the player's own buildings, where the client refuses the landings when it replays them.
    constexpr int64_t NEAR_EDGE = -22;
    // Neither word of a seed is ever 0.
    const auto seedWord = [&turn] { return 1 + static_cast<int64_t>(turn.random() % 0xFFFFFFFEu); };
    Document actions = Document::array();
    for (int64_t landing = 0; landing < count; ++landing) {
        actions.push_back({{"actionId", "TroopPlaced"},
                           {"time", FIRST_LANDING_MS + landing * BETWEEN_LANDINGS_MS},
                           {"troopId", troop},
                           {"boardX", landing - count / 2},
                           {"boardZ", NEAR_EDGE},
                           {"teamType", "Attacker"}});
    }
    const Document none = Document::object();
    const Document& map = defender["playerModel"]["map"];
    return {
        {"combatEncounter", {{"map", map}}},
        {"battleActions", actions},
        {"attackerDeploymentData",
         {{"troop", {{troop, count}}},
          {"hero", none},
          {"specialAttack", none},
          {"champion", none},
          {"creature", none}}},
        {"defenderDeploymentData", none},
        {"battleType", "Pvp"},
        {"battleLength", turn.rules.Constant("pvp_match_duration")},
        {"planetId", map.value("planet", "planet1")},
        {"manifestVersion", CONTENT_MANIFEST_VERSION},
        {"lootCreditsAvailable", 0},
        {"lootMaterialsAvailable", 0},
        {"lootContrabandAvailable", 0},
        {"simSeedA", seedWord()},
        {"simSeedB", seedWord()},
    };
}

// Now and then a resident attacks a player of the world who is away. Nobody plays that battle either: it is scored
// by the rule of the residents' own battles, and its landings are kept, so that the player finds the defence in the
// battle log and can watch it.
void AttackAPlayer(ResidentTurn& turn) {
    // The replay is played by the client's own simulation, which the server cannot run; landings in proportion to
    // the stars that the rule gave make it end near the score in the log, though not always on it.
    constexpr int64_t FEWEST_TROOPS = 3;
    constexpr int64_t TROOPS_PER_STAR = 6;
    constexpr size_t MORE_TROOPS = 3;
    Document resident = turn.world.Player(turn.residentId);
    const int64_t level = LevelOf(resident, turn.rules);
    const std::optional<SquadMembership> squad = turn.world.MembershipOf(turn.residentId);
    std::vector<std::pair<std::string, int64_t>> targets;
    for (const std::string& playerId : turn.world.PlayerIds()) {
        if (turn.world.IsResident(playerId)) {
            continue;
        }
        if (const std::optional<SquadMembership> theirs = turn.world.MembershipOf(playerId);
            squad && theirs && theirs->squadId == squad->squadId) {
            continue;
        }
        const Document player = turn.world.Player(playerId);
        if (const int64_t theirLevel = LevelOf(player, turn.rules);
            MayBeAttacked(turn.world, turn.rules, player, theirLevel, level, turn.time)) {
            targets.emplace_back(playerId, theirLevel);
        }
    }
    const std::string troop = TextIn(resident["playerModel"], "faction") + "Rifleman1";
    if (targets.empty() || !turn.rules.units.TryGet(troop)) {
        return;
    }
    const auto& [defenderId, defenderLevel] = targets[turn.Pick(targets.size())];
    const int64_t stars = DrawStars(turn, level, defenderLevel);
    const int64_t troops = FEWEST_TROOPS + TROOPS_PER_STAR * stars + static_cast<int64_t>(turn.Pick(MORE_TROOPS));
    battle_actions::RecordUnplayedBattle(turn.world, turn.rules, turn.residentId, defenderId, stars, turn.time,
                                         RecordOfLandings(turn, turn.world.Player(defenderId), troop, troops));
}

std::vector<const ResidentLine*> LinesOfKind(const RuleBook& rules, const std::string& kind) {
    std::vector<const ResidentLine*> lines;
    for (const ResidentLine& line : rules.residentLines) {
        if (line.kind == kind) {
            lines.push_back(&line);
        }
    }
    return lines;
}

// A line in the squad's chat, sealed under the squad's key as a client seals it, so the members read it as any.
void SayAChatLine(ResidentTurn& turn) {
    const std::optional<SquadMembership> member = turn.world.MembershipOf(turn.residentId);
    const std::vector<const ResidentLine*> lines = LinesOfKind(turn.rules, "chat");
    if (!member || lines.empty()) {
        return;
    }
    constexpr size_t IV_BYTES = 16;
    const SquadRecord squad = turn.world.ExistingSquad(member->squadId);
    const std::string line = nlohmann::ordered_json{{"userName", squads::NameOf(turn.world, turn.residentId)},
                                                    {"text", lines[turn.Pick(lines.size())]->text},
                                                    {"timestamp", std::to_string(turn.time)}}
                                 .dump();
    const std::string iv = Crypto::RandomBytes(IV_BYTES);
    const std::optional<std::string> sealed =
        Crypto::EncryptAesCbc(Text::FromBase64(squad.chatKey).value_or(""), iv, line);
    if (!sealed) {
        return;
    }
    const std::string envelope =
        nlohmann::ordered_json{{"msg", Text::ToBase64(*sealed)}, {"iv", Text::ToBase64(iv)}}.dump();
    turn.world.AddChatLine(
        squad.id, Document{{"sender", squads::ChatIdOf(turn.residentId)}, {"message", envelope}}.dump(), turn.time);
}

void RequestTroops(ResidentTurn& turn) {
    const std::vector<const ResidentLine*> lines = LinesOfKind(turn.rules, "request");
    if (turn.world.MembershipOf(turn.residentId) && !lines.empty()) {
        turn.Act(ServerAction::GUILD_TROOPS_REQUEST,
                 {{"payToSkip", false}, {"message", Text::UrlEscape(lines[turn.Pick(lines.size())]->text)}});
    }
}

// To a squad mate's request of the last hour. Residents train as they go, so they always have a few troops.
void DonateTroops(ResidentTurn& turn) {
    constexpr int64_t REQUEST_LIFETIME = 3600;
    constexpr int64_t TROOPS_AT_HAND = 10;
    constexpr size_t REQUESTS_LOOKED_AT = 50;
    const std::optional<SquadMembership> member = turn.world.MembershipOf(turn.residentId);
    if (!member) {
        return;
    }
    std::vector<SquadMessage> requests;
    for (SquadMessage& message : turn.world.MessagesSince(member->squadId, turn.residentId, 0, REQUESTS_LOOKED_AT)) {
        if (message.type == "troopRequest" && message.senderId != turn.residentId &&
            message.time > turn.time - REQUEST_LIFETIME) {
            requests.push_back(std::move(message));
        }
    }
    Document resident = turn.world.Player(turn.residentId);
    const std::string troop = TextIn(resident["playerModel"], "faction") + "Rifleman1";
    if (requests.empty() || !turn.rules.units.TryGet(troop)) {
        return;
    }
    Document& stock = resident["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][troop];
    stock = {{"amount", TROOPS_AT_HAND}, {"capacity", -1}};
    turn.world.SavePlayer(turn.residentId, resident);
    const SquadMessage& request = requests[turn.Pick(requests.size())];
    turn.Act(ServerAction::GUILD_TROOPS_DONATE, {{"recipientId", request.senderId},
                                                 {"requestId", std::to_string(request.id)},
                                                 {"troopsDonated", {{troop, 1 + static_cast<int64_t>(turn.Pick(2))}}}});
}

// An officer or the owner lets in those who have applied and meet the squad's rules; the rest wait.
void AnswerApplications(ResidentTurn& turn) {
    const std::optional<SquadMembership> member = turn.world.MembershipOf(turn.residentId);
    if (!member || member->rank == SquadRank::Member) {
        return;
    }
    const SquadRecord squad = turn.world.ExistingSquad(member->squadId);
    for (const Document& applicant : squad.extra.value("applications", Document::array())) {
        if (applicant.is_string()) {
            turn.Act(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", applicant}});
        }
    }
}

// Each area adds its lines here.
const std::vector<ResidentActRule>& ResidentActs() {
    static const std::vector<ResidentActRule> TABLE = {
        {"attack", 20, AttackAnotherResident}, {"chat", 8, SayAChatLine},           {"request", 3, RequestTroops},
        {"donate", 100, DonateTroops},         {"accept", 200, AnswerApplications}, {"attackPlayer", 2, AttackAPlayer},
    };
    return TABLE;
}

uint64_t SeedOf(World& world) {
    return static_cast<uint64_t>(ParseInt64(world.Setting(SEED_SETTING)).value_or(0));
}

void PlayTurn(World& world, const RuleBook& rules, const SaveFolder& saves, int64_t turn, const World::Log& log) {
    const uint64_t seed = SeedOf(world);
    std::seed_seq sequence = {static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                              static_cast<uint32_t>(turn), static_cast<uint32_t>(turn >> 32)};
    std::mt19937_64 random(sequence);
    const int64_t time = turn * RESIDENT_TURN_SECONDS;
    for (const std::string& residentId : world.ResidentIds()) {
        ResidentTurn residentTurn = {world, rules, saves, residentId, time, random};
        world.RunStep(
            "the turns of resident " + residentId,
            [&] {
                for (const ResidentActRule& rule : ResidentActs()) {
                    if (residentTurn.Chance(rule.chancePerMille)) {
                        rule.act(residentTurn);
                    }
                }
            },
            log);
    }
}

}  // namespace

std::string ResidentIdOf(const std::string& residentUid) {
    return IdFor("resident " + residentUid);
}

void CreateResidents(World& world, const RuleBook& rules, int64_t now) {
    if (!world.Setting(MADE_SETTING).empty()) {
        return;
    }
    for (const ResidentSquadRule& squad : rules.residentSquads) {
        world.AddSquad({
            .id = IdFor("squad " + squad.uid),
            .name = squad.name,
            .description = squad.description,
            .icon = squad.icon,
            .faction = squad.faction,
            .openEnrollment = squad.openEnrollment,
            .minScore = squad.minScore,
            .created = now,
        });
    }
    for (const ResidentRule& resident : rules.residents) {
        const std::string residentId = ResidentIdOf(resident.uid);
        world.AddPlayer(residentId, "", MakeResident(rules, resident, now), true);
        if (!resident.squad.empty()) {
            world.AddMember(IdFor("squad " + resident.squad), residentId, RankNamed(resident.rank), now);
        }
    }
    world.SetSetting(MADE_SETTING, std::to_string(now));
}

void SeedResidents(World& world, uint64_t seed) {
    if (world.Setting(SEED_SETTING).empty()) {
        world.SetSetting(SEED_SETTING, std::to_string(static_cast<int64_t>(seed)));
    }
}

std::optional<Document> ResidentTurn::Act(const std::string& action, const Document& args) {
    Document player = world.Player(residentId);
    const std::string origin;
    Document result;
    const std::optional<Refused> refused = RunOnSavepoint(world, [&] {
        RunInFrame({residentId, time, time, rules, saves, origin, world}, action, args, player, {},
                   [&result](const ActionCall& call) { result = call.result; });
        world.SavePlayer(residentId, player);
    });
    if (refused && refused->isWrongShape) {
        world.NoteResidentRefusal(fmt::format("{}: {}: {}", residentId, action, refused->reason));
        return std::nullopt;
    }
    if (refused) {
        world.NoteResidentRefusal(
            fmt::format("{}: {}: {} ({})", residentId, action, refused->reason, static_cast<int>(refused->status)));
        return std::nullopt;
    }
    return result;
}

void PlayResidentTurns(World& world, const RuleBook& rules, const SaveFolder& saves, int64_t now,
                       const World::Log& log) {
    const int64_t current = now / RESIDENT_TURN_SECONDS;
    const std::optional<int64_t> last = ParseInt64(world.Setting(CLOCK_SETTING));
    if (last && *last >= current) {
        return;
    }
    for (int64_t turn = last ? std::max(*last + 1, current - MOST_TURNS_AT_ONCE + 1) : current; turn <= current;
         ++turn) {
        PlayTurn(world, rules, saves, turn, log);
    }
    world.SetSetting(CLOCK_SETTING, std::to_string(current));
}

}  // namespace kelvos::server
