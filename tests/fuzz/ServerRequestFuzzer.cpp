#include <nlohmann/json.hpp>

#include "fuzz/Fuzzing.h"
#include "game/server/ServerActions.h"
#include "server/LocalServer.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "support/TestBasics.h"

namespace kelvos::fuzzing {
namespace {

using Json = nlohmann::json;
using server::LocalServer;

constexpr const char* ACCESS_KEY = "key";
constexpr const char* BATCH_URL = "http://localhost/kelvos/batch/json";
constexpr const char* CHAT_URL = "http://localhost/kelvos/chat";
constexpr const char* ANALYTICS_URL = "http://localhost/kelvos/analytics";
// Stands for the login time of the batch's player: the seeds' logins would soon be out of date.
constexpr const char* CURRENT_LOGIN = "current";

// A world with two players of one squad, where every request lands. What the requests change stays, as on a
// server that has been up for a while.
struct Stage {
    TemporaryFolder folder;
    int64_t now = 1'700'000'000;
    LocalServer server{{
        .contentFolder = PackedContentFolder(),
        .dataFolder = folder.Path(),
        .accessKey = ACCESS_KEY,
        .receiptKey = "receipts",
        .newPlayerFaction = "empire",
        .clock = [this] { return now; },
        .log = [](const std::string&) {},
        .residentSeed = 7,
    }};
    ProtocolPlayer leader{server, ACCESS_KEY, [this] { return now; }};
    ProtocolPlayer member{server, ACCESS_KEY, [this] { return now; }};
    std::string squadId;
};

Stage& TheStage() {
    static Stage* stage = new Stage();
    return *stage;
}

void PutLoginTime(Json& batch) {
    Stage& stage = TheStage();
    if (!batch.is_object() || batch.value("lastLoginTime", Json()) != CURRENT_LOGIN) {
        return;
    }
    const Json& token = batch.value("authKey", Json());
    const std::string playerId = token == stage.member.Token() ? stage.member.Id() : stage.leader.Id();
    stage.server.WithWorld(
        [&](server::World& world) { batch["lastLoginTime"] = world.Player(playerId)["liveness"]["lastLoginTime"]; });
}

// Each new command at a later moment, as a client sends them.
Json BatchOf(ProtocolPlayer& player, const std::string& action, const Json& args) {
    Stage& stage = TheStage();
    stage.now += 10;
    Json batch = {{"authKey", player.Token()}, {"lastLoginTime", CURRENT_LOGIN}};
    batch["commands"] = {player.Command(action, args)};
    return {{"batch", batch}};
}

// What the game's own areas send, with arguments of the right shape; the rest of the actions come with none.
std::vector<std::pair<std::string, Json>> KnownCommands(const Stage& stage) {
    const std::string squad = stage.squadId;
    const std::string other = stage.member.Id();
    return {
        {ServerAction::PLAYER_LOGIN, {{"playerId", stage.leader.Id()}}},
        {ServerAction::GUILD_GET, Json::object()},
        {ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squad}}},
        {ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squad}, {"message", "let+me+in"}}},
        {ServerAction::GUILD_SEARCH_BY_NAME, {{"searchTerm", "Fuzz"}}},
        {ServerAction::GUILD_PROMOTE, {{"memberId", other}}},
        {ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}}},
        {ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "help"}}},
        {ServerAction::GUILD_TROOPS_DONATE,
         {{"recipientId", other}, {"requestId", "1"}, {"troopsDonated", {{"empireRifleman1", 1}}}}},
        {ServerAction::GUILD_WAR_MATCHMAKING_START, {{"participantIds", {stage.leader.Id(), other}}}},
        {ServerAction::GUILD_WAR_GET_PARTICIPANT, Json::object()},
        {ServerAction::GUILD_WAR_BASE_SAVE, {{"positions", {{"bld_1", {{"x", 3}, {"z", -5}}}}}}},
        {ServerAction::GUILD_WAR_ATTACK_BASE_START, {{"buffBaseUid", "warBuffBase1"}}},
        {ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE, {{"battleId", "1"}, {"stars", 1}}},
        {ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", other}}},
        {ServerAction::GUILD_WAR_SCOUT_PLAYER, {{"participantId", other}}},
        {ServerAction::GUILD_WAR_CLAIM, {{"warId", "war-1"}}},
        {ServerAction::PLAYER_EPISODES_PROGRESS_GET, Json::object()},
        {ServerAction::PLAYER_EPISODES_TASKS_PROGRESS_SKIP, {{"crystals", 480}}},
        {ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE, Json::object()},
        {ServerAction::PLAYER_TELVANE_CLAIM_REWARD, {{"uid", "ltr_welcome"}, {"rewardContext", "feed"}}},
        {ServerAction::PLAYER_CRATE_CHECK_DAILY, Json::object()},
        {ServerAction::PLAYER_CRATE_OPEN, {{"crateUid", "crate-1"}}},
        {ServerAction::PLAYER_STORE_CRATE_BUY, {{"crateId", "crateSupply"}}},
        {ServerAction::PLAYER_STORE_SHARD_OFFERS_BUY, {{"poolSlotId", "pool_0"}, {"count", 12}}},
        {ServerAction::PLAYER_DEPLOYABLE_TRAIN,
         {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman1"}, {"quantity", 2}}},
        {ServerAction::PLAYER_BUILDING_CONSTRUCT,
         {{"buildingUid", "empireSquadBuilding1"}, {"position", {{"x", 18}, {"z", 18}}}}},
        {ServerAction::PLAYER_PREFERENCES_SET, {{"sharedPrefs", {{"kept", "1"}, {"dropped", nullptr}}}}},
        {ServerAction::PLAYER_MONEY_RECEIPT_SIGN, {{"productId", "kelvos.crystals.small"}}},
    };
}

}  // namespace

// The players sign up, form a squad and say something in it; the seeds are their requests.
std::vector<std::string> Prepare() {
    Stage& stage = TheStage();
    stage.leader.SignUp("empire");
    stage.member.SignUp("empire");
    stage.squadId = stage.leader.FoundSquad({.name = "Fuzzers"});
    stage.member.Do(ServerAction::GUILD_JOIN, {{"guildId", stage.squadId}});

    std::vector<std::string> seeds;
    for (const auto& [action, args] : KnownCommands(stage)) {
        seeds.push_back(BatchOf(stage.leader, action, args).dump());
    }
    for (const std::string_view action : ServerAction::ALL) {
        seeds.push_back(BatchOf(stage.member, std::string(action), Json::object()).dump());
    }
    const std::string channel = ProtocolPlayer::ChatIdOf(stage.squadId);
    seeds.push_back(Json{{"chat",
                          {{"token", stage.member.Token()},
                           {"userId", stage.member.ChatUserId()},
                           {"publish", {{{"channel", channel}, {"message", "sealed"}}}}}}}
                        .dump());
    seeds.push_back(Json{{"chat",
                          {{"token", stage.leader.Token()},
                           {"userId", stage.leader.ChatUserId()},
                           {"subscribe", {{{"channel", channel}, {"history", 50}}}}}}}
                        .dump());
    seeds.push_back(Json{{"analytics", {{"event", "fuzz"}, {"step", 1}}}}.dump());
    // And a form as it comes over the wire, escaped.
    Json form = BatchOf(stage.leader, ServerAction::GUILD_GET, Json::object()).at("batch");
    PutLoginTime(form);
    seeds.push_back("batch=" + Text::UrlEscape(form.dump()));
    return seeds;
}

// An object with one of "batch", "chat" (with the "token" of its header) or "analytics" is sent there as a
// client would send it; anything else is sent whole as the form of a batch.
void Read(std::string_view input) {
    Stage& stage = TheStage();
    stage.now += 1;
    LocalServer::Request request{
        "POST", BATCH_URL, {{"Authorization", Concat("GAE ", ACCESS_KEY)}}, std::string(input)};
    const Json document = Json::parse(input, nullptr, /*allow_exceptions=*/false);
    if (document.is_object() && document.size() == 1) {
        const std::string& kind = document.begin().key();
        Json body = document.begin().value();
        if (kind == "batch") {
            PutLoginTime(body);
        }
        const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (kind == "batch") {
            request.body = "batch=" + Text::UrlEscape(text);
        } else if (kind == "chat") {
            const Json& token = body.is_object() ? body.value("token", Json()) : Json();
            request.url = CHAT_URL;
            request.headers = {{"X-Player-Token", token.is_string() ? token.get<std::string>() : ""}};
            request.body = text;
        } else if (kind == "analytics") {
            request.url = ANALYTICS_URL;
            request.body = text;
        }
    }
    const LocalServer::Response response = stage.server.Handle(request);
    // An answer given as a success is one that the client can read.
    if (response.status == 200 && !Json::accept(response.body)) {
        __builtin_trap();
    }
}

}  // namespace kelvos::fuzzing
