#include <random>

#include "game/economy/shared/AttackRules.h"
#include "game/economy/shared/UnitRules.h"
#include "game/server/ServerActions.h"
#include "server/BattleActions.h"
#include "server/NewsActions.h"
#include "server/SharedRules.h"
#include "server/SquadActions.h"
#include "server/Squads.h"
#include "server/StoreActions.h"
#include "server/WarActions.h"

// Squad wars between a player's squad and a squad of residents. A leader signs a party up; a little later the
// world matches it with a resident squad of the other side, and the war runs through preparation, action and
// cooldown on the server's clock. The residents make their attacks at times and with stars that follow from the
// war's id, so that the same war goes the same way; at the end of the action phase every player of the party
// earns a crate, to be claimed before it expires.
namespace kelvos::server::war_actions {

namespace {

// A building of the home base that the war base lacks joins it where it stands at home, as the war base editor adds
// it: a building in its place, not one still being built.
void JoinWarBase(ActionCall& call, const Rules::Holdings& home, Document& map, const std::string& key) {
    if (std::ranges::any_of(map["buildings"], [&](const Document& building) { return building["key"] == key; })) {
        return;
    }
    const auto held = std::ranges::find(home.buildings, key, &Rules::HeldBuilding::key);
    if (held == home.buildings.end()) {
        throw Refusal("no building " + key + " to place");
    }
    Require(Rules::CanJoinWarBase(*held), "the war base's new building " + key);
    for (const Document& building : call.base.Buildings()) {
        if (building["key"] == key) {
            map["buildings"].push_back(building);
            return;
        }
    }
    throw Refusal("no building " + key + " to place");
}

constexpr const char* WAR_SETTING_PREFIX = "war.";
constexpr const char* CURRENT_WAR = "currentWarId";
constexpr const char* SIGN_UP_TIME = "warSignUpTime";
constexpr const char* SIGN_UP = "warSignUp";
constexpr const char* HISTORY = "warHistory";
constexpr const char* WAR_PARTY = "warParty";
// Of a war: whether its members have heard that its action has begun.
constexpr const char* START_TOLD = "startTold";
// A squad waits this long in matchmaking before it meets its rival.
constexpr int64_t MATCHMAKING_SECONDS = 90;
constexpr int64_t GRACE_SECONDS = 60;
constexpr int64_t COOLDOWN_SECONDS = 1800;
// An attack holds its target this long, as a battle cannot last longer.
constexpr int64_t ATTACK_HOLD_SECONDS = 300;
constexpr int64_t REWARD_LIFETIME_SECONDS = 3 * 24 * 3600;
constexpr const char* WIN_CRATE = "crateSupply";
constexpr const char* OTHER_CRATE = "crateDaily";

int64_t Number(const Document& object, const std::string& name, int64_t fallback = 0) {
    const Document& value = MemberOf(object, name);
    return value.is_number_integer() ? value.get<int64_t>() : fallback;
}

int64_t ConstantOr(const RuleBook& rules, const char* name, int64_t fallback) {
    const int64_t value = rules.Constant(name);
    return value > 0 ? value : fallback;
}

std::optional<Document> LoadWar(World& world, const std::string& warId) {
    if (warId.empty()) {
        return std::nullopt;
    }
    const std::string text = world.Setting(WAR_SETTING_PREFIX + warId);
    if (text.empty()) {
        return std::nullopt;
    }
    return Document::parse(text);
}

void SaveWar(World& world, const Document& war) {
    world.SetSetting(WAR_SETTING_PREFIX + war.at("id").get<std::string>(), war.dump());
}

// 0 for the side of the squad, 1 for the other; -1 when the squad is not in the war.
int SideOf(const Document& war, const std::string& squadId) {
    for (int side = 0; side < 2; ++side) {
        if (war["sides"][side]["guildId"] == squadId) {
            return side;
        }
    }
    return -1;
}

Document* ParticipantIn(Document& side, const std::string& playerId) {
    for (Document& participant : side["participants"]) {
        if (participant["id"] == playerId) {
            return &participant;
        }
    }
    return nullptr;
}

bool IsUnderAttack(const Document& target, int64_t now) {
    const int64_t expiration = Number(target, "defending");
    return expiration != 0 && expiration >= now;
}

// A report ends the hold of its own attack, and not the hold of another member's attack that began on the same base
// once its own had run out. An attack begun before holds were noted with it ends whatever holds the base.
void EndHoldOf(const Document& attack, Document& target) {
    if (!attack.contains("holdUntil") || Number(target, "defending") == Number(attack, "holdUntil")) {
        target["defending"] = 0;
    }
}

// The phases by the war's times; the grace periods count as their phase.
bool InAction(const Document& war, int64_t now) {
    return Number(war, "prepEndTime") < now && now <= Number(war, "actionEndTime");
}

bool InPrepOrAction(const Document& war, int64_t now) {
    return Number(war, "startTime") <= now && now <= Number(war, "actionEndTime");
}

// A stable number for a war and a step of it, whatever the machine: FNV-1a over the id.
uint64_t WarSeedOf(const std::string& warId, int64_t step) {
    uint64_t hash = 1469598103934665603ull;
    for (const char c : warId) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    return hash ^ static_cast<uint64_t>(step) * 0x9e3779b97f4a7c15ull;
}

int64_t HeadquartersLevelOfPlayer(World& world, const RuleBook& rules, const std::string& playerId) {
    Document player = world.Player(playerId);
    SavedBase base(player["playerModel"], rules);
    return base.HeadquartersLevel();
}

Document ParticipantOf(World& world, const RuleBook& rules, const std::string& playerId) {
    return {{"id", playerId},
            {"name", squads::NameOf(world, playerId)},
            {"turns", ConstantOr(rules, "war_attack_count", 3)},
            {"score", 0},
            {"victoryPoints", ConstantOr(rules, "war_victory_points", 3)},
            {"level", HeadquartersLevelOfPlayer(world, rules, playerId)},
            {"attacksWon", 0},
            {"defensesWon", 0},
            {"defending", 0}};
}

Document SideOfSquad(World& world, const RuleBook& rules, const SquadRecord& squad,
                     const std::vector<std::string>& playerIds) {
    Document participants = Document::array();
    for (const std::string& playerId : playerIds) {
        participants.push_back(ParticipantOf(world, rules, playerId));
    }
    return {{"guildId", squad.id}, {"name", squad.name}, {"faction", squad.faction}, {"participants", participants}};
}

// The participant as the client reads one.
Document ParticipantDocument(const Document& participant) {
    Document document = {{"id", participant["id"]},
                         {"name", participant["name"]},
                         {"turns", participant["turns"]},
                         {"score", participant["score"]},
                         {"victoryPoints", participant["victoryPoints"]},
                         {"level", participant["level"]},
                         {"attacksWon", participant["attacksWon"]},
                         {"defensesWon", participant["defensesWon"]}};
    if (const int64_t expiration = Number(participant, "defending"); expiration != 0) {
        document["currentlyDefending"] = {{"expiration", expiration}};
    }
    return document;
}

Document BuffBaseDocument(const Document& buffBase) {
    Document document = {
        {"buffUid", buffBase["buffUid"]}, {"ownerId", buffBase["ownerId"]}, {"level", buffBase["level"]}};
    if (const int64_t expiration = Number(buffBase, "defending"); expiration != 0) {
        document["currentlyDefending"] = {{"expiration", expiration}};
    }
    return document;
}

Document SideDocument(const Document& side) {
    Document participants = Document::array();
    for (const Document& participant : side["participants"]) {
        participants.push_back(ParticipantDocument(participant));
    }
    return {{"guildId", side["guildId"]},
            {"name", Text::UrlEscape(side["name"].get<std::string>())},
            {"faction", side["faction"]},
            {"participants", participants}};
}

// What a war status answer always carries of the squad.
void AddSquadWarState(Document& result, const SquadRecord& squad) {
    result[CURRENT_WAR] = squad.extra.value(CURRENT_WAR, std::string());
    result[SIGN_UP_TIME] = squad.extra.value(SIGN_UP_TIME, int64_t{0});
}

Document WarStatusFor(const Document& war, int side) {
    Document buffBases = Document::array();
    for (const Document& buffBase : war["buffBases"]) {
        buffBases.push_back(BuffBaseDocument(buffBase));
    }
    Document status = {{"id", war["id"]},
                       {"guild", SideDocument(war["sides"][side])},
                       {"rival", SideDocument(war["sides"][1 - side])},
                       {"buffBases", buffBases},
                       {"startTime", war["startTime"]},
                       {"rewardsProcessed", war["rewardsProcessed"]}};
    for (const char* time :
         {"prepGraceStartTime", "prepEndTime", "actionGraceStartTime", "actionEndTime", "cooldownEndTime"}) {
        status[time] = war[time];
    }
    return status;
}

// Posts to the squads of both sides; answers with the message's id in the squad of `squadId`.
int64_t PostToWar(World& world, const Document& war, const std::string& type, const std::string& senderId, int64_t time,
                  const Document& data, const std::string& squadId = {}) {
    int64_t posted = 0;
    for (const Document& side : war["sides"]) {
        if (world.Squad(side["guildId"].get<std::string>())) {
            const int64_t id = squads::Post(world, side["guildId"], type, senderId, time, data);
            posted = side["guildId"] == squadId ? id : posted;
        }
    }
    return posted;
}

// The acting player hears of his own attack in the answer, so that his war is up to date before the next poll.
void PostAttack(ActionCall& call, const SquadRecord& squad, const Document& war, const std::string& type,
                const Document& data) {
    const int64_t id = PostToWar(call.world, war, type, call.playerId, call.serverTime, data, squad.id);
    if (const std::optional<SquadMessage> message = call.world.Message(id)) {
        squads::PushInto(call.player, {{"notification", squads::NotificationOf(call.world, *message)},
                                       {"guildId", squad.id},
                                       {"guildName", Text::UrlEscape(squad.name)}});
    }
}

void SetWarParty(World& world, const std::string& squadId, const std::vector<std::string>& playerIds) {
    for (SquadMembership member : world.MembersOf(squadId)) {
        member.extra[WAR_PARTY] = Contains(playerIds, member.playerId) ? 1 : 0;
        world.SaveMember(member);
    }
}

// Rewards wait in the player's server notes, by war. They are the player's own window: both the war data that shows
// them and their claim judge their expiry by the time at which he acted, as his game shows it.
Document RewardsOf(const Document& player, int64_t now) {
    Document rewards = Document::object();
    for (const auto& [warId, reward] : MemberOf(MemberOf(player, SERVER_NOTES), server_notes::WAR_REWARDS).items()) {
        if (Number(reward, "expiry") > now) {
            rewards[warId] = reward;
        }
    }
    return rewards;
}

void GiveReward(World& world, const RuleBook& rules, const std::string& playerId, const Document& war, bool won) {
    if (world.IsResident(playerId)) {
        return;
    }
    Document player = world.Player(playerId);
    SavedBase base(player["playerModel"], rules);
    const std::string warId = war["id"];
    player[SERVER_NOTES][server_notes::WAR_REWARDS][warId] = {
        {"warId", warId},
        {"crateTier", won ? WIN_CRATE : OTHER_CRATE},
        {"expiry", Number(war, "cooldownEndTime") + REWARD_LIFETIME_SECONDS},
        {"hqLevel", base.HeadquartersLevel()}};
    world.SavePlayer(playerId, player);
}

int64_t ScoreOf(const Document& side) {
    int64_t score = 0;
    for (const Document& participant : side["participants"]) {
        score += Number(participant, "score");
    }
    return score;
}

// Every member of both squads who is a player hears of a phase of the war in his news feed. The feed names the
// squads by their sides; of two squads of one side, the one that began the war takes its side's place. The news is
// dated when it is posted, which is inside the phase that it tells of, and no earlier: a player who looked at his
// transmissions in between would never be shown it as new. News posted only after its phase has ended, as when no
// batch came during the whole phase, is dated at the phase's last second: the game shows a war's news only within
// its own phase.
void TellWarNews(World& world, const Document& war, const char* eventType, int64_t time) {
    const Document& sides = war.at("sides");
    const news_actions::WarScore scores[] = {{sides.at(0).at("name").get<std::string>(), ScoreOf(sides.at(0))},
                                             {sides.at(1).at("name").get<std::string>(), ScoreOf(sides.at(1))}};
    const int empire = sides.at(0).at("faction") == "rovuz" ? 1 : 0;
    const Document message =
        news_actions::WarMessage(eventType, time, war.at("id").get<std::string>(), scores[empire], scores[1 - empire]);
    for (const Document& side : sides) {
        for (const SquadMembership& member : world.MembersOf(side.at("guildId").get<std::string>())) {
            news_actions::PostEventMessageTo(world, member.playerId, message);
        }
    }
}

Document MapOfPlayer(World& world, const std::string& playerId) {
    return MemberOf(MemberOf(world.Player(playerId), "playerModel"), "map");
}

// A squad of residents goes to war as a player's squad must: with a whole party whose headquarters are at the war's
// lowest level at least, its strongest members first, as a leader's proposal has them. When too few members are of
// that level, the others fill the party after them.
std::vector<std::string> ResidentPartyOf(World& world, const RuleBook& rules, const std::string& squadId) {
    struct Candidate {
        std::string playerId;
        bool mayFight = false;
        int64_t level = 0;
        int64_t rating = 0;
    };
    const int64_t lowestLevel = rules.Constant("war_participant_min_level");
    std::vector<Candidate> candidates;
    for (const SquadMembership& member : world.MembersOf(squadId)) {
        const int64_t level = HeadquartersLevelOfPlayer(world, rules, member.playerId);
        candidates.push_back({member.playerId, level >= lowestLevel, level,
                              NumberIn(MemberOf(world.Player(member.playerId), "scalars"), "defenseRating")});
    }
    std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
        return std::tie(a.mayFight, a.level, a.rating) > std::tie(b.mayFight, b.level, b.rating);
    });
    std::vector<std::string> party;
    const auto partySize = static_cast<size_t>(ConstantOr(rules, "war_participant_count", 3));
    for (const Candidate& candidate : candidates) {
        if (party.size() < partySize) {
            party.push_back(candidate.playerId);
        }
    }
    return party;
}

bool IsWholeParty(World& world, const RuleBook& rules, const std::vector<std::string>& party) {
    return static_cast<int64_t>(party.size()) == ConstantOr(rules, "war_participant_count", 3) &&
           std::ranges::all_of(party, [&](const std::string& playerId) {
               return HeadquartersLevelOfPlayer(world, rules, playerId) >= rules.Constant("war_participant_min_level");
           });
}

// Matchmaking: the first squad of residents of the other side, or of either with the party's leave, that fights no
// war and can send a whole party; failing that, the first such squad whatever its party.
std::optional<SquadRecord> RivalFor(World& world, const RuleBook& rules, const SquadRecord& squad,
                                    bool sameFactionAllowed) {
    std::optional<SquadRecord> fallback;
    for (const SquadRecord& other : world.Squads()) {
        if (other.id == squad.id || !other.extra.value(CURRENT_WAR, std::string()).empty()) {
            continue;
        }
        if (other.faction == squad.faction && !sameFactionAllowed) {
            continue;
        }
        const std::vector<SquadMembership> members = world.MembersOf(other.id);
        const bool residents = !members.empty() && std::ranges::all_of(members, [&](const SquadMembership& member) {
            return world.IsResident(member.playerId);
        });
        if (!residents) {
            continue;
        }
        if (IsWholeParty(world, rules, ResidentPartyOf(world, rules, other.id))) {
            return other;
        }
        if (!fallback) {
            fallback = other;
        }
    }
    return fallback;
}

void StartWar(World& world, const RuleBook& rules, SquadRecord squad, SquadRecord rival, int64_t now) {
    const Document signUp = squad.extra.value(SIGN_UP, Document::object());
    std::vector<std::string> party;
    for (const Document& id : MemberOf(signUp, "participantIds")) {
        if (id.is_string() && world.MembershipOf(id.get<std::string>()) &&
            world.MembershipOf(id.get<std::string>())->squadId == squad.id) {
            party.push_back(id.get<std::string>());
        }
    }
    const std::vector<std::string> rivals = ResidentPartyOf(world, rules, rival.id);
    const int64_t prepEnd = now + ConstantOr(rules, "war_prep_duration", 3600);
    const int64_t actionEnd = prepEnd + ConstantOr(rules, "war_action_duration", 7200);
    const std::string warId = fmt::format("war-{}-{}", squad.id, now);
    Document war = {{"id", warId},
                    {"startTime", now},
                    {"prepGraceStartTime", prepEnd - GRACE_SECONDS},
                    {"prepEndTime", prepEnd},
                    {"actionGraceStartTime", actionEnd - GRACE_SECONDS},
                    {"actionEndTime", actionEnd},
                    {"cooldownEndTime", actionEnd + COOLDOWN_SECONDS},
                    {"rewardsProcessed", false},
                    {"sides", {SideOfSquad(world, rules, squad, party), SideOfSquad(world, rules, rival, rivals)}},
                    {"buffBases", Document::array()},
                    {"warMaps", Document::object()},
                    {"rivalAttacks", 0},
                    {"battles", 0}};
    const int64_t mostBuffBases = ConstantOr(rules, "war_max_buff_bases", 6);
    for (const auto& [uid, row] : rules.RowsOf("WarBuffData")) {
        if (static_cast<int64_t>(war["buffBases"].size()) < mostBuffBases) {
            war["buffBases"].push_back({{"buffUid", uid}, {"ownerId", ""}, {"level", 0}, {"defending", 0}});
        }
    }
    for (const std::string& playerId : party) {
        war["warMaps"][playerId] = MapOfPlayer(world, playerId);
    }
    for (const std::string& playerId : rivals) {
        war["warMaps"][playerId] = MapOfPlayer(world, playerId);
    }
    SaveWar(world, war);
    for (SquadRecord* side : {&squad, &rival}) {
        side->extra[CURRENT_WAR] = warId;
        side->extra[SIGN_UP_TIME] = 0;
        side->extra.erase(SIGN_UP);
        world.SaveSquad(*side);
    }
    SetWarParty(world, rival.id, rivals);
    PostToWar(world, war, "warPrepared", "", now, {{"warId", warId}});
    TellWarNews(world, war, "WarPreparation", now);
}

// A battle with a star is its attacker's win, one without its defender's, as the game counts the battle's news.
void CountWin(Document& attacker, Document& defender, int64_t stars) {
    Document& winner = stars > 0 ? attacker : defender;
    const char* tally = stars > 0 ? "attacksWon" : "defensesWon";
    winner[tally] = Number(winner, tally) + 1;
}

// The residents' attacks, spread evenly over the action phase; each takes the defender with the most uplinks
// left, with stars drawn from the war's seed.
void PlayRivalAttacks(World& world, Document& war, int64_t now) {
    const int64_t start = Number(war, "prepEndTime");
    const int64_t end = Number(war, "actionEndTime");
    Document& rivals = war["sides"][1]["participants"];
    Document& defenders = war["sides"][0]["participants"];
    const int64_t planned = [&] {
        int64_t turns = 0;
        for (const Document& rival : rivals) {
            turns += Number(rival, "turns");
        }
        return turns + Number(war, "rivalAttacks");
    }();
    while (Number(war, "rivalAttacks") < planned) {
        const int64_t step = Number(war, "rivalAttacks");
        const int64_t at = start + (step + 1) * (end - start) / (planned + 1);
        if (at > now || rivals.empty()) {
            return;
        }
        war["rivalAttacks"] = step + 1;
        Document& attacker = rivals[static_cast<size_t>(step) % rivals.size()];
        Document* target = nullptr;
        for (Document& defender : defenders) {
            if (Number(defender, "victoryPoints") > 0 && !IsUnderAttack(defender, at) &&
                (!target || Number(defender, "victoryPoints") > Number(*target, "victoryPoints"))) {
                target = &defender;
            }
        }
        if (Number(attacker, "turns") < 1 || !target) {
            continue;
        }
        std::mt19937_64 random(WarSeedOf(war["id"], step));
        const int64_t stars = static_cast<int64_t>(random() % (battle_actions::MOST_STARS + 1));
        const int64_t left = Number(*target, "victoryPoints");
        const int64_t taken = std::max<int64_t>(0, stars - (battle_actions::MOST_STARS - left));
        attacker["turns"] = Number(attacker, "turns") - 1;
        attacker["score"] = Number(attacker, "score") + taken;
        (*target)["victoryPoints"] = left - taken;
        CountWin(attacker, *target, stars);
        PostToWar(world, war, "warPlayerAttackComplete", attacker["id"], at,
                  {{"warId", war["id"]},
                   {"opponentId", (*target)["id"]},
                   {"opponentName", (*target)["name"]},
                   {"stars", stars},
                   {"victoryPoints", taken}});
    }
}

std::string OwnerIdOf(World& world, const std::string& squadId) {
    for (const SquadMembership& member : world.MembersOf(squadId)) {
        if (member.rank == SquadRank::Owner) {
            return member.playerId;
        }
    }
    return {};
}

void EndWar(World& world, const RuleBook& rules, Document& war, int64_t now) {
    war["rewardsProcessed"] = true;
    const int64_t scores[] = {ScoreOf(war["sides"][0]), ScoreOf(war["sides"][1])};
    for (int side = 0; side < 2; ++side) {
        const Document& us = war["sides"][side];
        const Document& them = war["sides"][1 - side];
        for (const Document& participant : us["participants"]) {
            GiveReward(world, rules, participant["id"], war, scores[side] > scores[1 - side]);
        }
        std::optional<SquadRecord> squad = world.Squad(us["guildId"].get<std::string>());
        if (!squad) {
            continue;
        }
        const std::optional<SquadRecord> opponent = world.Squad(them["guildId"].get<std::string>());
        Document history = squad->extra.value(HISTORY, Document::array());
        history.push_back({{"warId", war["id"]},
                           {"endDate", war["actionEndTime"]},
                           {"score", scores[side]},
                           {"opponentScore", scores[1 - side]},
                           {"opponentName", Text::UrlEscape(them["name"].get<std::string>())},
                           {"opponentIcon", opponent ? opponent->icon : std::string()}});
        squad->extra[HISTORY] = history;
        world.SaveSquad(*squad);
        SetWarParty(world, squad->id, {});
    }
    // Each squad's owner sends its news of the end, as the feed shows only news with a sender.
    for (const Document& side : war["sides"]) {
        const std::string squadId = side["guildId"];
        if (world.Squad(squadId)) {
            squads::Post(world, squadId, "warEnded", OwnerIdOf(world, squadId), now, {{"warId", war["id"]}});
        }
    }
    TellWarNews(world, war, "WarEnded", std::min(now, Number(war, "cooldownEndTime") - 1));
}

// Whether an attack still holds a base of the war: one begun in the action may be fought past its end, and is
// reported by then, or has run out once its hold is over.
bool HasAttackUnderWay(const Document& war, int64_t now) {
    for (const Document& side : war["sides"]) {
        for (const Document& participant : side["participants"]) {
            if (IsUnderAttack(participant, now)) {
                return true;
            }
        }
    }
    return std::ranges::any_of(war["buffBases"], [&](const Document& base) { return IsUnderAttack(base, now); });
}

// A war is settled, with its crates, its history and its news, once its action is over and every attack begun
// within it has reported or can no longer, so that all of them count alike: on the board, in the celebration, in
// the log, in the crates and in the status.
bool IsSettled(const Document& war) {
    return war.value("rewardsProcessed", false);
}

void SettleWhenDone(World& world, const RuleBook& rules, Document& war, int64_t now) {
    if (now > Number(war, "actionEndTime") && !IsSettled(war) && !HasAttackUnderWay(war, now)) {
        EndWar(world, rules, war, now);
    }
}

// Both sides stop naming a war, so that its residents are free for another one.
void ForgetWar(World& world, const Document& war) {
    for (const Document& side : war["sides"]) {
        std::optional<SquadRecord> squad = world.Squad(side["guildId"].get<std::string>());
        if (squad && Document(squad->extra.value(CURRENT_WAR, std::string())) == war["id"]) {
            squad->extra.erase(CURRENT_WAR);
            world.SaveSquad(*squad);
        }
    }
}

// The squad of the player, with its current war; refused when it fights none.
struct PlayersWar {
    SquadRecord squad;
    Document war;
    int side = 0;
};

PlayersWar RequireWar(ActionCall& call) {
    const SquadRecord squad = call.world.ExistingSquad(call.world.RequireMembership(call.playerId).squadId);
    std::optional<Document> war = LoadWar(call.world, squad.extra.value(CURRENT_WAR, std::string()));
    if (!war || SideOf(*war, squad.id) < 0) {
        throw Refusal("the squad fights no war", ServerConstants::STATUS_CODE_GUILD_WAR_WRONG_PHASE);
    }
    const int side = SideOf(*war, squad.id);
    return {squad, std::move(*war), side};
}

// The war of the battle that the player has begun, which he fights to its end even when he has been put out of his
// squad meanwhile, as his game, which began it, reports it; otherwise his squad's current war.
PlayersWar WarOfBattle(ActionCall& call) {
    const Document& attack = MemberOf(MemberOf(call.player, SERVER_NOTES), server_notes::WAR_ATTACK);
    std::optional<Document> war = LoadWar(call.world, OptionalTextIn(attack, "warId"));
    const std::optional<SquadRecord> squad = call.world.Squad(OptionalTextIn(attack, "guildId"));
    if (!war || !squad || SideOf(*war, squad->id) < 0) {
        return RequireWar(call);
    }
    const int side = SideOf(*war, squad->id);
    return {*squad, std::move(*war), side};
}

Document& RequireAttacker(ActionCall& call, PlayersWar& held) {
    if (!InAction(held.war, call.serverTime)) {
        throw Refusal("the war is not in its action phase", ServerConstants::STATUS_CODE_GUILD_WAR_WRONG_PHASE);
    }
    Document* attacker = ParticipantIn(held.war["sides"][held.side], call.playerId);
    if (!attacker) {
        throw Refusal("the player takes no part in the war");
    }
    if (Number(*attacker, "turns") < 1) {
        throw Refusal("the player has no attacks left", ServerConstants::STATUS_CODE_GUILD_WAR_NOT_ENOUGH_TURNS);
    }
    return *attacker;
}

Document* BuffBaseIn(Document& war, const std::string& uid) {
    for (Document& buffBase : war["buffBases"]) {
        if (buffBase["buffUid"] == uid) {
            return &buffBase;
        }
    }
    return nullptr;
}

// What a member's war data answer holds: the war base, the troops given for it, and the rewards.
Document MemberWarData(ActionCall& call, const std::string& playerId, const Document* war) {
    const Document player = playerId == call.playerId ? call.player : call.world.Player(playerId);
    Document result = {{"id", playerId}, {"name", OptionalTextIn(player, "name")}};
    if (war) {
        for (const Document& side : (*war)["sides"]) {
            for (const Document& participant : side["participants"]) {
                if (participant["id"] == playerId) {
                    result["victoryPoints"] = participant["victoryPoints"];
                }
            }
        }
        if (const Document& map = MemberOf(MemberOf(*war, "warMaps"), playerId); !map.is_null()) {
            result["warMap"] = map;
        }
        result["donatedTroops"] = MemberOf(MemberOf(*war, "donatedTroops"), playerId);
    }
    if (playerId == call.playerId) {
        result["rewards"] = RewardsOf(player, call.time);
    }
    return result;
}

// What defends a member's war base beside its buildings, as his home base holds it: the champions who stand (a fallen
// one waits for repair, and stays home), the equipment of his armory and what his creature traps hold.
void AddWarBaseDefenders(Document& result, const Document& model) {
    Document champions = Document::object();
    const Document& housed =
        MemberOf(MemberOf(MemberOf(MemberOf(model, "inventory"), "subStorage"), CHAMPION_HOUSING.storage), "storage");
    for (const auto& [uid, entry] : housed.items()) {
        if (const int64_t count = Number(entry, "amount"); count > 0) {
            champions[uid] = count;
        }
    }
    result["champions"] = champions;
    const Document& equipment = MemberOf(MemberOf(model, "activeArmory"), "equipment");
    result["equipment"] = equipment.is_array() ? equipment : Document::array();
    const Document& traps = MemberOf(model, "creatureTrapData");
    result["creatureTraps"] = traps.is_array() ? traps : Document::array();
}

// A side of a war battle in the shape of the battle log's participants, its squad's name form-escaped as the log's
// reader takes it; a war changes no medals.
Document LogSide(const std::string& playerId, const Document& name, const Document& faction, const std::string& squadId,
                 const Document& squadName, const Document& ratings) {
    const std::string escapedName = Text::UrlEscape(squadName.is_string() ? squadName.get<std::string>() : "");
    return {{"playerId", playerId},     {"name", name},
            {"faction", faction},       {"guildId", squadId},
            {"guildName", escapedName}, {"attackRating", Number(ratings, "attackRating")},
            {"attackRatingDelta", 0},   {"defenseRating", Number(ratings, "defenseRating")},
            {"defenseRatingDelta", 0}};
}

// The units that went in, as the game spent them, and the squad's troops that its report names. Answers the battle
// with its entry, which the game adds to its log as the next login would show it.
void AddWarBattleToLog(ActionCall& call, const PlayersWar& held, const std::string& battleId, const Document& deployed,
                       const Document& defender) {
    const Document noLoot = {{"credits", 0}, {"materials", 0}, {"contraband", 0}};
    Document entry = {
        {"battleId", battleId},
        {"attacker",
         LogSide(call.playerId, OptionalTextIn(call.player, "name"), call.base.model.value("faction", std::string()),
                 held.squad.id, held.squad.name, MemberOf(call.player, "scalars"))},
        {"defender", defender},
        {"attackDate", call.time},
        {"planetId", call.base.model["map"].value("planet", std::string("planet1"))},
        {"stars", std::clamp<int64_t>(NumberIn(call.args, "stars"), 0, battle_actions::MOST_STARS)},
        {"baseDamagePercent",
         MemberOf(call.args, "baseDamagePercent").is_null() ? 0 : NumberIn(call.args, "baseDamagePercent")},
        {"potentialMedalGain", 0},
        {"looted", noLoot},
        {"earned", noLoot},
        {"maxLootable", noLoot},
        {"troopsExpended", deployed},
        {"attackerGuildTroopsExpended", battle_actions::SquadTroopsSpent(call.args, call.rules)},
        {"manifestVersion", CONTENT_MANIFEST_VERSION},
        {"cmsVersion", NameIn(call.args, "cmsVersion")},
        {"battleVersion", NameIn(call.args, "battleVersion")},
    };
    battle_actions::AddToLog(call.base.model["battleLogs"], entry);
    call.world.SaveReplay(call.playerId, battleId,
                          {{"battleLog", entry}, {"replayData", battle_actions::BattleRecordIn(call)}});
    call.result = entry;
}

std::string NextBattleId(Document& war) {
    const int64_t number = Number(war, "battles") + 1;
    war["battles"] = number;
    return fmt::format("{}-battle-{}", war["id"].get<std::string>(), number);
}

// Matchmakes the squad when its time has come, and plays the war that it began on to the present.
void AdvanceWarOf(World& world, const RuleBook& rules, const SquadRecord& squad, int64_t now) {
    const int64_t signUp = squad.extra.value(SIGN_UP_TIME, int64_t{0});
    const std::string warId = squad.extra.value(CURRENT_WAR, std::string());
    if (warId.empty() && signUp != 0 && now >= signUp + MATCHMAKING_SECONDS) {
        const bool sameFaction = squad.extra.value(SIGN_UP, Document::object()).value("sameFaction", false);
        if (std::optional<SquadRecord> rival = RivalFor(world, rules, squad, sameFaction)) {
            StartWar(world, rules, squad, *rival, now);
        }
        return;
    }
    std::optional<Document> war = LoadWar(world, warId);
    // Each war is played through from the side of the squad that began it, or from its rival's once every member has
    // left that squad, so that the war still ends, gives its rewards and lets its rival go after the cooldown.
    const bool beganItsWar = war && SideOf(*war, squad.id) == 0;
    const bool beganByAnEmptiedSquad =
        war && SideOf(*war, squad.id) == 1 && !world.Squad((*war)["sides"][0]["guildId"].get<std::string>());
    if (!beganItsWar && !beganByAnEmptiedSquad) {
        return;
    }
    // The action begins by the clock; its news goes out with the first batch after.
    if (now >= Number(*war, "prepEndTime") && !war->value(START_TOLD, false)) {
        (*war)[START_TOLD] = true;
        TellWarNews(world, *war, "WarStart", std::min(now, Number(*war, "actionEndTime") - 1));
    }
    PlayRivalAttacks(world, *war, std::min(now, Number(*war, "actionEndTime")));
    SettleWhenDone(world, rules, *war, now);
    SaveWar(world, *war);
    if (now > Number(*war, "cooldownEndTime")) {
        for (const Document& side : (*war)["sides"]) {
            if (std::optional<SquadRecord> held = world.Squad(side["guildId"].get<std::string>())) {
                held->extra.erase(CURRENT_WAR);
                world.SaveSquad(*held);
            }
        }
    }
}

}  // namespace

void SignUp(World& world, SquadRecord squad, const std::string& officerId, const std::vector<std::string>& party,
            bool sameFaction, int64_t time) {
    squad.extra[SIGN_UP_TIME] = time;
    squad.extra[SIGN_UP] = {{"participantIds", party}, {"sameFaction", sameFaction}};
    world.SaveSquad(squad);
    SetWarParty(world, squad.id, party);
    squads::Post(world, squad.id, "warMatchMakingBegin", officerId, time);
}

std::optional<Document> CurrentWarOf(World& world, const SquadRecord& squad) {
    return LoadWar(world, squad.extra.value(CURRENT_WAR, std::string()));
}

bool ActionIsOver(World& world, const std::string& squadId, int64_t now) {
    const std::optional<SquadRecord> squad = world.Squad(squadId);
    if (!squad || squad->extra.value(SIGN_UP_TIME, int64_t{0}) != 0) {
        return false;
    }
    const std::optional<Document> war = LoadWar(world, squad->extra.value(CURRENT_WAR, std::string()));
    return war && now > Number(*war, "actionEndTime");
}

void AdvanceWars(World& world, const RuleBook& rules, int64_t now, const World::Log& log) {
    for (const SquadRecord& squad : world.Squads()) {
        world.RunStep("the war of squad " + squad.id, [&] { AdvanceWarOf(world, rules, squad, now); }, log);
    }
}

void GetStatus(ActionCall& call) {
    const SquadRecord squad = call.world.ExistingSquad(call.world.RequireMembership(call.playerId).squadId);
    const std::string warId = OptionalTextIn(call.args, "warId");
    std::optional<Document> war = LoadWar(call.world, warId.empty() ? squad.extra.value(CURRENT_WAR, "") : warId);
    if (!war || SideOf(*war, squad.id) < 0) {
        throw Refusal("the squad has no such war", ServerConstants::STATUS_CODE_NOT_IN_GUILD);
    }
    call.result = WarStatusFor(*war, SideOf(*war, squad.id));
    AddSquadWarState(call.result, squad);
    // The status holds what every news of the squad's feed so far told, and the client counts only later news.
    call.result["lastNotificationId"] = std::to_string(call.world.NewestMessageId(squad.id));
}

void GetParticipant(ActionCall& call) {
    std::optional<Document> war;
    if (const std::optional<SquadMembership> member = call.world.MembershipOf(call.playerId)) {
        war = LoadWar(call.world, call.world.ExistingSquad(member->squadId).extra.value(CURRENT_WAR, ""));
    }
    call.result = MemberWarData(call, call.playerId, war ? &*war : nullptr);
}

// The war base of a participant follows his home base until he saves one of its own.
void GetSyncedParticipant(ActionCall& call) {
    PlayersWar held = RequireWar(call);
    Document& maps = held.war["warMaps"];
    if (ParticipantIn(held.war["sides"][held.side], call.playerId) && !MemberOf(maps, call.playerId).is_object()) {
        maps[call.playerId] = call.base.model["map"];
        SaveWar(call.world, held.war);
    }
    call.result = MemberWarData(call, call.playerId, &held.war);
}

// One of the war's party scouts a base only with units to attack with, as his game asks; a member outside it may look.
void RequireUnitsToScout(ActionCall& call, PlayersWar& held) {
    if (ParticipantIn(held.war["sides"][held.side], call.playerId)) {
        Require(Rules::HasUnitsToAttack(HoldingsAsHeLeavesHome(call), false, false), "a war party's scouting");
    }
}

void ScoutPlayer(ActionCall& call) {
    PlayersWar held = RequireWar(call);
    RequireUnitsToScout(call, held);
    const std::string targetId = TextIn(call.args, "participantId");
    Document* target = nullptr;
    for (Document& side : held.war["sides"]) {
        target = target ? target : ParticipantIn(side, targetId);
    }
    if (!target) {
        throw Refusal("no such participant");
    }
    call.result = MemberWarData(call, targetId, &held.war);
    call.result.erase("rewards");
    const int64_t code = InPrepOrAction(held.war, call.serverTime)
                             ? 0
                             : static_cast<int64_t>(ServerConstants::STATUS_CODE_GUILD_WAR_WRONG_PHASE);
    call.result["scoutingStatus"] = {{"code", code}};
    // The game goes on to the base only with a scouting that the phase allows.
    if (code == 0) {
        battle_actions::LeaveHomeToScout(call);
    }
    const Document scouted = targetId == call.playerId ? call.player : call.world.Player(targetId);
    AddWarBaseDefenders(call.result, MemberOf(scouted, "playerModel"));
}

void GetBaseStatus(ActionCall& call) {
    PlayersWar held = RequireWar(call);
    Document* buffBase = BuffBaseIn(held.war, TextIn(call.args, "buffBaseUid"));
    if (!buffBase) {
        throw Refusal("no such buff base");
    }
    RequireUnitsToScout(call, held);
    call.result = BuffBaseDocument(*buffBase);
    battle_actions::LeaveHomeToScout(call);
}

void StartPlayerAttack(ActionCall& call) {
    PlayersWar held = RequireWar(call);
    Document& attacker = RequireAttacker(call, held);
    Document* target = ParticipantIn(held.war["sides"][1 - held.side], TextIn(call.args, "opponentId"));
    if (!target) {
        throw Refusal("the opponent takes no part in the war");
    }
    if (Number(*target, "victoryPoints") < 1) {
        throw Refusal("the base has no uplinks left", ServerConstants::STATUS_CODE_GUILD_WAR_NOT_ENOUGH_VICTORY_POINTS);
    }
    if (IsUnderAttack(*target, call.serverTime)) {
        throw Refusal("the base is under attack", ServerConstants::STATUS_CODE_GUILD_WAR_BASE_UNDER_ATTACK);
    }
    const int64_t expiration = call.serverTime + ATTACK_HOLD_SECONDS;
    (*target)["defending"] = expiration;
    const std::string battleId = NextBattleId(held.war);
    call.player[SERVER_NOTES][server_notes::WAR_ATTACK] = {{"battleId", battleId},
                                                           {"opponentId", (*target)["id"]},
                                                           {"warId", held.war["id"]},
                                                           {"guildId", held.squad.id},
                                                           {"holdUntil", expiration}};
    battle_actions::BeginBattleAfterScouting(call);
    battle_actions::BeginOtherBattle(call);
    (void)attacker;
    SaveWar(call.world, held.war);
    PostAttack(call, held.squad, held.war, "warPlayerAttackStart",
               {{"warId", held.war["id"]},
                {"opponentId", (*target)["id"]},
                {"opponentName", (*target)["name"]},
                {"attackExpirationDate", expiration}});
    call.result = {{"battleId", battleId}};
}

void CompletePlayerAttack(ActionCall& call) {
    PlayersWar held = WarOfBattle(call);
    const Document attack = MemberOf(MemberOf(call.player, SERVER_NOTES), server_notes::WAR_ATTACK);
    if (!attack.is_object() || attack["battleId"] != TextIn(call.args, "battleId")) {
        throw Refusal("that is not the war battle that was begun");
    }
    call.player[SERVER_NOTES].erase(server_notes::WAR_ATTACK);
    Document* attacker = ParticipantIn(held.war["sides"][held.side], call.playerId);
    Document* target = ParticipantIn(held.war["sides"][1 - held.side], attack["opponentId"]);
    if (!attacker || !target) {
        throw Refusal("the battle's sides have left the war");
    }
    const int64_t stars = std::clamp<int64_t>(NumberIn(call.args, "stars"), 0, battle_actions::MOST_STARS);
    // A war that was settled without the battle, its hold having run out, keeps the score that it was settled with.
    const bool counts = !IsSettled(held.war);
    const int64_t left = Number(*target, "victoryPoints");
    const int64_t taken = counts ? std::max<int64_t>(0, stars - (battle_actions::MOST_STARS - left)) : 0;
    if (counts) {
        (*attacker)["turns"] = std::max<int64_t>(0, Number(*attacker, "turns") - 1);
        (*attacker)["score"] = Number(*attacker, "score") + taken;
        (*target)["victoryPoints"] = left - taken;
        EndHoldOf(attack, *target);
        CountWin(*attacker, *target, stars);
    }
    // The client takes a war battle, which has no mission, for a battle against a player.
    battle_actions::AddRelocationStars(call, stars);
    battle_actions::RefundSurvivors(call, battle_actions::UnitsInOtherBattle(call));
    battle_actions::SettleUnits(call, battle_actions::BattleSide::Attacker);
    const Document deployed = battle_actions::CountOtherBattle(call, battle_actions::BattleSide::Attacker);
    if (counts) {
        PostAttack(call, held.squad, held.war, "warPlayerAttackComplete",
                   {{"warId", held.war["id"]},
                    {"opponentId", (*target)["id"]},
                    {"opponentName", (*target)["name"]},
                    {"stars", stars},
                    {"victoryPoints", taken}});
        // The last battle of a war whose action is over settles it.
        SettleWhenDone(call.world, call.rules, held.war, call.serverTime);
    }
    SaveWar(call.world, held.war);
    const Document& rivalSide = held.war["sides"][1 - held.side];
    const std::string targetId = (*target)["id"];
    AddWarBattleToLog(call, held, attack["battleId"], deployed,
                      LogSide(targetId, (*target)["name"], rivalSide["faction"], rivalSide["guildId"],
                              rivalSide["name"], MemberOf(call.world.Player(targetId), "scalars")));
}

void StartBuffBaseAttack(ActionCall& call) {
    PlayersWar held = RequireWar(call);
    RequireAttacker(call, held);
    const std::string uid = TextIn(call.args, "buffBaseUid");
    Document* buffBase = BuffBaseIn(held.war, uid);
    if (!buffBase) {
        throw Refusal("no such buff base");
    }
    if ((*buffBase)["ownerId"] == held.squad.id) {
        throw Refusal("the squad holds the buff base", ServerConstants::STATUS_CODE_GUILD_WAR_BASE_ALREADY_OWNED);
    }
    if (IsUnderAttack(*buffBase, call.serverTime)) {
        throw Refusal("the buff base is under attack", ServerConstants::STATUS_CODE_GUILD_WAR_BASE_UNDER_ATTACK);
    }
    const int64_t expiration = call.serverTime + ATTACK_HOLD_SECONDS;
    (*buffBase)["defending"] = expiration;
    const std::string battleId = NextBattleId(held.war);
    call.player[SERVER_NOTES][server_notes::WAR_ATTACK] = {{"battleId", battleId},
                                                           {"buffBaseUid", uid},
                                                           {"warId", held.war["id"]},
                                                           {"guildId", held.squad.id},
                                                           {"holdUntil", expiration}};
    battle_actions::BeginBattleAfterScouting(call);
    battle_actions::BeginOtherBattle(call);
    SaveWar(call.world, held.war);
    PostAttack(call, held.squad, held.war, "warBuffBaseAttackStart",
               {{"warId", held.war["id"]}, {"buffBaseUid", uid}, {"attackExpirationDate", expiration}});
    call.result = {{"battleId", battleId}};
}

// A won battle takes the base, which grows a level for its new holder, up to the last that its missions have.
void CompleteBuffBaseAttack(ActionCall& call) {
    PlayersWar held = WarOfBattle(call);
    const Document attack = MemberOf(MemberOf(call.player, SERVER_NOTES), server_notes::WAR_ATTACK);
    if (!attack.is_object() || attack["battleId"] != TextIn(call.args, "battleId") || !attack.contains("buffBaseUid")) {
        throw Refusal("that is not the war battle that was begun");
    }
    call.player[SERVER_NOTES].erase(server_notes::WAR_ATTACK);
    const std::string uid = attack["buffBaseUid"];
    Document* buffBase = BuffBaseIn(held.war, uid);
    Document* attacker = ParticipantIn(held.war["sides"][held.side], call.playerId);
    if (!buffBase || !attacker) {
        throw Refusal("the battle's sides have left the war");
    }
    const int64_t stars = std::clamp<int64_t>(NumberIn(call.args, "stars"), 0, battle_actions::MOST_STARS);
    // As a member's base: a war that was settled without the battle, its hold having run out, stays as it was settled.
    const bool counts = !IsSettled(held.war);
    const bool captured = counts && stars > 0;
    battle_actions::RefundSurvivors(call, battle_actions::UnitsInOtherBattle(call));
    battle_actions::SettleUnits(call, battle_actions::BattleSide::Attacker);
    const Document deployed = battle_actions::CountOtherBattle(call, battle_actions::BattleSide::Attacker);
    const std::string formerOwner = (*buffBase)["ownerId"];
    if (counts) {
        (*attacker)["turns"] = std::max<int64_t>(0, Number(*attacker, "turns") - 1);
        EndHoldOf(attack, *buffBase);
    }
    if (captured) {
        (*buffBase)["ownerId"] = held.squad.id;
        // By the capturing side's list of battles, as the game raises it.
        const Document* row = call.rules.RowOf("WarBuffData", uid);
        const FactionType side = server::SideOf(call.base.model);
        const char* column = side == FactionType::Rovuz    ? "rovuzBattlesByLevel"
                             : side == FactionType::Empire ? "empireBattlesByLevel"
                                                           : nullptr;
        const size_t levels = row && column ? CellReaders::ReadBattlesByLevel(TextCell(*row, column)).size() : 0;
        (*buffBase)["level"] = CellReaders::CapturedBaseLevel(static_cast<int32_t>(Number(*buffBase, "level")), levels);
    }
    if (counts) {
        PostAttack(call, held.squad, held.war, "warBuffBaseAttackComplete",
                   {{"warId", held.war["id"]}, {"buffBaseUid", uid}, {"captured", captured}, {"stars", stars}});
        SettleWhenDone(call.world, call.rules, held.war, call.serverTime);
    }
    SaveWar(call.world, held.war);
    const Document* formerSide = nullptr;
    for (const Document& side : held.war["sides"]) {
        formerSide = side["guildId"] == formerOwner ? &side : formerSide;
    }
    AddWarBattleToLog(call, held, attack["battleId"], deployed,
                      LogSide(uid, uid, formerSide ? (*formerSide)["faction"] : Document("smuggler"), formerOwner,
                              formerSide ? (*formerSide)["name"] : Document(""), Document::object()));
}

void SaveBase(ActionCall& call) {
    PlayersWar held = RequireWar(call);
    if (!ParticipantIn(held.war["sides"][held.side], call.playerId)) {
        throw Refusal("the player takes no part in the war");
    }
    // The preparation that the game showed when the player saved.
    if (Number(held.war, "prepEndTime") <= call.time) {
        throw Refusal("war bases are laid out while preparing", ServerConstants::STATUS_CODE_GUILD_WAR_WRONG_PHASE);
    }
    Document& map = held.war["warMaps"][call.playerId];
    if (!map.is_object()) {
        map = call.base.model["map"];
    }
    // A building that the home base gained after the war base was copied joins it where it was placed.
    std::vector<Rules::Placement> placements;
    const Rules::Holdings home = HoldingsOf(call);
    for (const auto& [key, position] : MemberOf(call.args, "positions").items()) {
        JoinWarBase(call, home, map, key);
        placements.push_back(PlacementOf(key, position));
    }
    // Laid out where the board of every game that attacks it takes each building.
    Require(Rules::CanPlaceAll(HoldingsOfMap(call.rules.content, map), placements), "the war base's layout");
    for (const auto& [key, position] : MemberOf(call.args, "positions").items()) {
        Document* placed = nullptr;
        for (Document& building : map["buildings"]) {
            placed = building["key"] == key ? &building : placed;
        }
        (*placed)["x"] = NumberIn(position, "x");
        (*placed)["z"] = NumberIn(position, "z");
    }
    SaveWar(call.world, held.war);
}

void Claim(ActionCall& call) {
    const std::string warId = TextIn(call.args, "warId");
    // The rewards that the war log showed him when he collected.
    const Document reward = MemberOf(RewardsOf(call.player, call.time), warId);
    if (!reward.is_object()) {
        throw Refusal("there is no reward of that war to claim");
    }
    call.player[SERVER_NOTES][server_notes::WAR_REWARDS].erase(warId);
    call.result = store_actions::OpenNewCrate(call, TextIn(reward, "crateTier"), ServerAction::SQUAD_WAR_CRATE_CONTEXT);
    call.result["warId"] = warId;
    if (const std::optional<SquadMembership> member = call.world.MembershipOf(call.playerId)) {
        call.result["guildId"] = member->squadId;
    }
}

void StartMatchmaking(ActionCall& call) {
    const SquadMembership leader = call.world.RequireRank(call.playerId, SquadRank::Officer);
    SquadRecord squad = call.world.ExistingSquad(leader.squadId);
    // Once a war has given out its rewards, its cooldown is the time to look for the next one.
    const std::optional<Document> held = LoadWar(call.world, squad.extra.value(CURRENT_WAR, std::string()));
    if ((held && !held->value("rewardsProcessed", false)) || squad.extra.value(SIGN_UP_TIME, int64_t{0}) != 0) {
        // Another leader has signed the squad up first, or its war has not ended yet.
        throw Refusal("the squad is at war or looking for one already", ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }
    std::vector<std::string> party;
    for (const Document& id : MemberOf(call.args, "participantIds")) {
        if (!id.is_string() || Contains(party, id.get<std::string>())) {
            throw Refusal("the party names a member twice, or not by id");
        }
        const std::optional<SquadMembership> member = call.world.MembershipOf(id.get<std::string>());
        if (!member || member->squadId != squad.id) {
            // The leader's game shows a mate until it hears of his leave or his putting out.
            if (squads::FeedTellsGoneMate(call.world, squad.id, call.playerId, id.get<std::string>())) {
                throw Refusal("a member of the party has left the squad meanwhile",
                              ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
            }
            throw Refusal("the party names somebody of another squad", ServerConstants::STATUS_CODE_NOT_IN_SAME_GUILD);
        }
        if (HeadquartersLevelOfPlayer(call.world, call.rules, member->playerId) <
            call.rules.Constant("war_participant_min_level")) {
            throw Refusal("a member's headquarters is too low for war");
        }
        party.push_back(member->playerId);
    }
    if (static_cast<int64_t>(party.size()) != ConstantOr(call.rules, "war_participant_count", 3)) {
        throw Refusal("the party is not of the size of a war party");
    }
    const Document& sameFaction = MemberOf(call.args, "isSameFactionWarAllowed");
    if (held) {
        ForgetWar(call.world, *held);
        squad.extra.erase(CURRENT_WAR);
    }
    SignUp(call.world, squad, call.playerId, party, sameFaction.is_boolean() && sameFaction.get<bool>(),
           call.serverTime);
}

void CancelMatchmaking(ActionCall& call) {
    const SquadMembership leader = call.world.RequireRank(call.playerId, SquadRank::Officer);
    SquadRecord squad = call.world.ExistingSquad(leader.squadId);
    if (squad.extra.value(SIGN_UP_TIME, int64_t{0}) == 0) {
        // Another leader has called it off first, or the squad has met its rival: the batch's own steps run first.
        throw Refusal("the squad is not looking for a war", ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }
    squad.extra[SIGN_UP_TIME] = 0;
    squad.extra.erase(SIGN_UP);
    call.world.SaveSquad(squad);
    SetWarParty(call.world, squad.id, {});
    squads::Post(call.world, squad.id, "warMatchMakingCancel", call.playerId, call.serverTime);
}

// Units spent in a war battle leave the army as in any battle.
void SpendUnits(ActionCall& call) {
    WarOfBattle(call);
    battle_actions::SpendUnits(call);
}

// A participant asks the squad for troops that defend his war base, as many as his squad building holds.
void RequestTroops(ActionCall& call) {
    PlayersWar held = RequireWar(call);
    if (!ParticipantIn(held.war["sides"][held.side], call.playerId)) {
        throw Refusal("the player takes no part in the war");
    }
    const std::string text = TypedTextIn(call.args, "message", 512);
    const int64_t capacity = squad_actions::SquadStorageOf(call.base);
    const int64_t room = squad_actions::RoomForTroopRequest(
        call, capacity, MemberOf(MemberOf(held.war, "donatedTroops"), call.playerId), "the war troops are complete");
    squad_actions::HoldTroopRequestWait(call, "lastWarTroopRequestTime");
    squads::Post(call.world, held.squad.id, "troopRequest", call.playerId, call.serverTime,
                 {{"totalCapacity", capacity},
                  {"amount", room},
                  {"troopDonationLimit", ConstantOr(call.rules, "max_per_user_troop_donation", 4)},
                  {"warId", held.war["id"]}},
                 text);
}

void DonateTroops(ActionCall& call) {
    PlayersWar held = RequireWar(call);
    const std::string recipientId = TextIn(call.args, "recipientId");
    if (recipientId == call.playerId || !ParticipantIn(held.war["sides"][held.side], recipientId)) {
        throw Refusal("war troops go to another participant of the squad");
    }
    const int64_t requestId = ParseInt64(TextIn(call.args, "requestId")).value_or(0);
    const std::optional<SquadMessage> request = call.world.Message(requestId);
    if (!request || request->squadId != held.squad.id || request->type != "troopRequest" ||
        request->senderId != recipientId || MemberOf(MemberOf(request->body, "data"), "warId") != held.war["id"]) {
        throw Refusal("there is no such war troop request");
    }
    const Document& troops = MemberOf(call.args, "troopsDonated");
    if (!troops.is_object() || troops.empty() || troops.size() > 100) {
        throw Refusal("troopsDonated is not a map of troops");
    }
    Document& given = held.war["donatedTroops"][recipientId];
    // The recipient's squad building holds them.
    Document recipient = call.world.Player(recipientId);
    SavedBase recipientBase(recipient["playerModel"], call.rules);
    int64_t room = squad_actions::SquadStorageOf(recipientBase) - squad_actions::DonatedStorageOf(call, given);
    Document& army = call.base.model["inventory"]["subStorage"]["troop"]["storage"];
    int64_t total = 0;
    const Rules::Holdings giver = HoldingsOf(call);
    for (const auto& [uid, count] : troops.items()) {
        const UnitRule* unit = call.rules.units.TryGet(uid);
        const Document& owned = MemberOf(MemberOf(army, uid), "amount");
        if (!unit || !count.is_number_integer() || count.get<int64_t>() <= 0 || !owned.is_number_integer() ||
            owned.get<int64_t>() < count.get<int64_t>()) {
            throw Refusal("only troops of the army can be given", ServerConstants::STATUS_CODE_CAN_ONLY_DONATE_TROOPS);
        }
        // As the donation screen lists the giver's troops.
        Require(Rules::CanGive(giver, *call.rules.content.Unit(uid)), "giving " + uid);
        room -= unit->size * count.get<int64_t>();
        total += count.get<int64_t>();
    }
    if (room < 0) {
        throw Refusal("the war troops cannot take that many",
                      ServerConstants::STATUS_CODE_NOT_ENOUGH_GUILD_TROOP_CAPACITY);
    }
    squad_actions::TakeGiversShare(call, *request, total);
    for (const auto& [uid, count] : troops.items()) {
        army[uid]["amount"] = army[uid]["amount"].get<int64_t>() - count.get<int64_t>();
        given[uid][call.playerId] = Number(given[uid], call.playerId) + count.get<int64_t>();
    }
    SaveWar(call.world, held.war);
    squads::Post(call.world, held.squad.id, "troopDonation", call.playerId, call.serverTime,
                 {{"troopsDonated", troops},
                  {"requestId", std::to_string(requestId)},
                  {"recipientId", recipientId},
                  {"amount", total},
                  {"warId", held.war["id"]}});
    call.result = squad_actions::AnswerDonation(call, recipientId, troops, total);
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::GUILD_WAR_STATUS, GetStatus},
        {ServerAction::GUILD_WAR_GET_PARTICIPANT, GetParticipant},
        {ServerAction::GUILD_WAR_GET_SYNCED_PARTICIPANT, GetSyncedParticipant},
        // The game leaves home as it asks for a base to scout, and the attack's start comes from the scouted base.
        {ServerAction::GUILD_WAR_SCOUT_PLAYER, ScoutPlayer},
        {ServerAction::GUILD_WAR_GET_BASE_STATUS, GetBaseStatus},
        {ServerAction::GUILD_WAR_ATTACK_PLAYER_START, StartPlayerAttack, ActionRow::AWAY_FROM_HOME},
        {ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE, CompletePlayerAttack},
        {ServerAction::GUILD_WAR_ATTACK_BASE_START, StartBuffBaseAttack, ActionRow::AWAY_FROM_HOME},
        {ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE, CompleteBuffBaseAttack},
        {ServerAction::GUILD_WAR_BASE_SAVE, SaveBase},
        {ServerAction::GUILD_WAR_CLAIM, Claim},
        {ServerAction::GUILD_WAR_MATCHMAKING_START, StartMatchmaking},
        {ServerAction::GUILD_WAR_MATCHMAKING_CANCEL, CancelMatchmaking},
        {ServerAction::GUILD_WAR_DEPLOYABLE_SPEND, SpendUnits},
        {ServerAction::GUILD_WAR_TROOPS_REQUEST, RequestTroops},
        {ServerAction::GUILD_WAR_TROOPS_DONATE, DonateTroops},
    };
    return ROWS;
}

}  // namespace kelvos::server::war_actions
