/*
 * Speaks the server's batch and chat protocols for one player. SignIn trades an id and secret for
 * a token, LogIn fetches the login time, and Post sends both with the commands that Command makes.
 * Do, StatusOf and Search go through Post, which also gathers the pushed guild messages. Chat has
 * a request of its own and shares only the token and the player's id with the batches.
 */
#include "support/ProtocolPlayer.h"

#include <gtest/gtest.h>

#include "game/server/ServerActions.h"
#include "server/World.h"

namespace kelvos {

namespace {

// The server reads only their paths; the rest stands for whichever address the client was given.
constexpr const char* BATCH_URL = "http://localhost/kelvos/batch/json";
constexpr const char* CHAT_URL = "http://localhost/kelvos/chat";

}  // namespace

ProtocolPlayer::ProtocolPlayer(Transport transport, std::string accessKey, std::function<int64_t()> clock,
                               StoryStart storyStart, Arming arming)
    : transport(std::move(transport)),
      accessKey(std::move(accessKey)),
      clock(std::move(clock)),
      storyStart(std::move(storyStart)),
      arming(std::move(arming)) {}

// The lambdas hold the server by reference, so it must outlive this player.
ProtocolPlayer::ProtocolPlayer(server::LocalServer& server, std::string accessKey, std::function<int64_t()> clock)
    : ProtocolPlayer([&server](const server::LocalServer::Request& request) { return server.Handle(request); },
                     std::move(accessKey), std::move(clock),
                     [&server](const std::string& playerId) { BeginTheStory(server, playerId); },
                     [&server](const std::string& playerId) { ArmForAnAttack(server, playerId); }) {}

void ProtocolPlayer::BeginTheStory(server::LocalServer& server, const std::string& playerId) {
    server.WithWorld([&](server::World& world) {
        // This is a copy of the record, so the edit reaches the world only through SavePlayer.
        Json player = world.Player(playerId);
        player["playerModel"]["isFueInProgress"] = true;
        world.SavePlayer(playerId, player);
    });
}

void ProtocolPlayer::ArmForAnAttack(server::LocalServer& server, const std::string& playerId) {
    server.WithWorld([&](server::World& world) {
        Json player = world.Player(playerId);
        // A missing path is created on the way and ends in null, which counts below as an army
        // without troops.
        Json& army = player["playerModel"]["inventory"]["subStorage"]["troop"]["storage"];
        // An entry whose amount is 0 does not count as a troop.
        const bool holdsATroop = army.is_object() && std::ranges::any_of(army, [](const Json& troop) {
                                     return troop.value("amount", 0) > 0;
                                 });
        if (!holdsATroop) {
            // For the faction "empire" the key is "empireRifleman1". Indexing turns a null army
            // into an object, and an entry of amount 0 under the same key is replaced.
            army[player["playerModel"].value("faction", "empire") + "Rifleman1"] = {{"amount", 1}, {"capacity", -1}};
            world.SavePlayer(playerId, player);
        }
    });
}

ProtocolPlayer::Json ProtocolPlayer::Search() {
    // Without an arming function the search goes out with the army as it is.
    if (arming) {
        arming(playerId);
    }
    return Do(ServerAction::PLAYER_PVP_GET_NEXT_TARGET);
}

// The order matters: the new id and secret are needed to sign in, the token to log in, and the
// player model from the login to see which side the server chose.
void ProtocolPlayer::SignUp(const std::string& faction) {
    const Json created = Do(ServerAction::AUTH_PREAUTH_GENERATE_PLAYER);
    SignIn(created.at("playerId"), created.at("secret"));
    const Json model = LogIn();
    if (model.value("faction", "") == faction) {
        return;
    }
    // A side is chosen in the story alone.
    const bool startedOnASide = !model.value("isFueInProgress", false);
    if (startedOnASide) {
        // A failed assertion returns from this method alone; the caller runs on with a player who
        // is logged in but still on the server's side.
        ASSERT_TRUE(storyStart) << "a player whom the server started on a side cannot choose another";
        storyStart(playerId);
    }
    Do(ServerAction::PLAYER_FACTION_SET, {{"playerId", playerId}, {"faction", faction}});
    // The story is completed only for a player who was put back into it above. One who was in it
    // from the start gets his faction and no completion here.
    if (startedOnASide) {
        Do(ServerAction::PLAYER_FUE_COMPLETE);
    }
}

void ProtocolPlayer::SignIn(const std::string& id, const std::string& idSecret) {
    playerId = id;
    secret = idSecret;
    // Signed as the client signs it, over the user id and an expiry.
    const std::string payload = Json{{"userId", playerId}, {"expires", clock()}}.dump();
    // The payload is dumped once and used both for the signature and for the request, so the
    // signed bytes are the very bytes sent. The token request is the base64 of the upper-case hex
    // signature, a dot and the payload.
    const std::string signature = Text::ToUpper(Text::ToHex(Crypto::HmacSha256(secret, payload)));
    // This command itself still goes out with the former token, which is empty at the first
    // sign-in.
    token = Do(ServerAction::AUTH_GET_AUTH_TOKEN,
               {{"playerId", playerId}, {"requestToken", Text::ToBase64(signature + "." + payload)}})
                .get<std::string>();
}

void ProtocolPlayer::ShareTheLogin(const std::string& id, const std::string& idSecret, int64_t lastLoginTime) {
    SignIn(id, idSecret);
    // The time comes from the login that the game has made, and no login command is sent, so both
    // clients' batches carry the same one.
    loginTime = lastLoginTime;
}

ProtocolPlayer::Json ProtocolPlayer::LogIn() {
    // The login's own batch carries 0. The time in its answer then goes out with the later
    // batches, until the next login.
    loginTime = 0;
    const Json answer = Do(ServerAction::PLAYER_LOGIN, {{"playerId", playerId}});
    loginTime = answer.at("liveness").at("lastLoginTime");
    return answer.at("playerModel");
}

ProtocolPlayer::Json ProtocolPlayer::Command(const std::string& action, const Json& args) {
    // The ids start at 1 and run on through sign-ins and logins. An id is used up when the command
    // is made, even if it is never posted.
    return {{"action", action},
            {"args", args},
            {"requestId", ++requestId},
            {"time", clock()},
            {"token", Crypto::NewGuid()}};
}

ProtocolPlayer::Json ProtocolPlayer::Post(const std::vector<Json>& commands) {
    const Json batch = {{"authKey", token}, {"lastLoginTime", loginTime}, {"commands", commands}};
    const server::LocalServer::Response response = transport(
        {"POST", BATCH_URL, {{"Authorization", "GAE " + accessKey}}, "batch=" + Text::UrlEscape(batch.dump())});
    // Only the HTTP status throws here. A command that the server refuses comes back as an entry
    // with a status of its own, for the caller to judge.
    if (response.status != 200) {
        throw std::runtime_error(fmt::format("the server answered a batch with HTTP status {}", response.status));
    }
    Json entries = Json::parse(response.body).at("data");
    for (const Json& entry : entries) {
        // Messages are gathered from each entry whatever its status, and an entry whose "messages"
        // is no object or has no "guild" adds nothing.
        if (const Json& messages = entry.at("messages"); messages.is_object() && messages.contains("guild")) {
            for (const Json& envelope : messages.at("guild")) {
                pushed.push_back(envelope.at("message"));
            }
        }
    }
    return entries;
}

ProtocolPlayer::Json ProtocolPlayer::PostOne(const std::string& action, const Json& args) {
    // A batch of one command has its answer in the first entry; an empty answer throws.
    return Post({Command(action, args)}).at(0);
}

ProtocolPlayer::Json ProtocolPlayer::Do(const std::string& action, const Json& args) {
    const Json entry = PostOne(action, args);
    // The expectation marks the test as failed but does not stop it, so the result is still read
    // and returned after a refusal.
    EXPECT_EQ(entry.at("status"), 0) << action << " was refused";
    return entry.at("result");
}

std::string ProtocolPlayer::FoundSquad(const SquadFounding& squad) {
    // The name and description are escaped here and again with the whole batch in Post, so they
    // are still escaped once when the server has read the form.
    return Do(ServerAction::GUILD_CREATE, {{"openEnrollment", squad.openEnrollment},
                                           {"minScoreAtEnrollment", 0},
                                           {"icon", squad.icon},
                                           {"name", Text::UrlEscape(squad.name)},
                                           {"description", Text::UrlEscape(squad.description)}})
        .at("id");
}

int32_t ProtocolPlayer::StatusOf(const std::string& action, const Json& args) {
    return PostOne(action, args).at("status");
}

ProtocolPlayer::Json ProtocolPlayer::Chat(const Json& request) {
    Json body = request;
    // The id is set last and replaces a "userId" that the request brought.
    body["userId"] = ChatUserId();
    const server::LocalServer::Response response =
        transport({"POST", CHAT_URL, {{"X-Player-Token", token}}, body.dump()});
    // A refusal gives a null value instead of throwing, unlike in Post.
    return response.status == 200 ? Json::parse(response.body) : Json();
}

std::string ProtocolPlayer::ChatUserId() const {
    return ChatIdOf(playerId);
}

std::string ProtocolPlayer::ChatIdOf(const std::string& id) {
    // The id is derived from the given id alone, so players and squads go through the same steps.
    return Text::ToBase64(Crypto::Sha256(id));
}

}  // namespace kelvos
