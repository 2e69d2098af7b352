#pragma once

#include <nlohmann/json.hpp>

#include "server/LocalServer.h"

namespace kelvos {

// Another player on the same local server, who speaks the protocol itself instead of through a client: signs up,
// logs in, sends commands and talks on the chat hub, so that a test can watch the game meet somebody else.
class ProtocolPlayer {
public:
    using Json = nlohmann::json;

    // What carries a request to the server and its answer back.
    using Transport = std::function<server::LocalServer::Response(const server::LocalServer::Request&)>;

    // Puts a new player whom the server started on a side of its own back into the first-time story, where a client's
    // newcomer chooses his side, through the world's own record.
    using StoryStart = std::function<void(const std::string& playerId)>;
    // Gives a player with an empty army a unit to attack with, as his game would have trained one, through the world's
    // own record.
    using Arming = std::function<void(const std::string& playerId)>;

    // The clock is the server's, in seconds.
    ProtocolPlayer(Transport transport, std::string accessKey, std::function<int64_t()> clock,
                   StoryStart storyStart = {}, Arming arming = {});
    // To a server in this process.
    ProtocolPlayer(server::LocalServer& server, std::string accessKey, std::function<int64_t()> clock);

    // A new player of the faction, logged in, made as a client makes one: on a server that starts newcomers on
    // another side, he chooses his in the story and ends it.
    void SignUp(const std::string& faction = "empire");
    static void BeginTheStory(server::LocalServer& server, const std::string& playerId);
    // A rifleman of his side in the army of a player whose army holds no troop.
    static void ArmForAnAttack(server::LocalServer& server, const std::string& playerId);
    // Takes an auth token for a player that exists already, such as an account's other identity; not logged in.
    void SignIn(const std::string& id, const std::string& idSecret);
    // Speaks for a player whose game is logged in, as another client of his that shares that login, so that its
    // commands cross his game's without logging the game out.
    void ShareTheLogin(const std::string& id, const std::string& idSecret, int64_t lastLoginTime);
    // Answers with the "playerModel".
    Json LogIn();

    // The answers' entries of one batch of commands, each made by Command. Throws std::runtime_error when the
    // batch has no answer of the right shape.
    Json Post(const std::vector<Json>& commands);
    Json Command(const std::string& action, const Json& args = Json::object());
    // The result of a command that must succeed; a refusal fails the test.
    Json Do(const std::string& action, const Json& args = Json::object());
    // Searches for an opponent, with a unit to attack with, as a game searches only with one.
    Json Search();
    int32_t StatusOf(const std::string& action, const Json& args = Json::object());
    // The whole answer to a command, refused or not: its "status" and its "result".
    Json Answer(const std::string& action, const Json& args = Json::object()) { return PostOne(action, args); }
    // A squad as its founder's client asks for it; its texts are plain, and sent escaped as a client sends them.
    struct SquadFounding {
        std::string name;
        std::string icon = "SquadSymbols_01";
        bool openEnrollment = true;
        std::string description;
    };
    // Founds the squad, which this player then owns, and answers with its id; a refusal fails the test.
    std::string FoundSquad(const SquadFounding& squad);
    // What the server pushed to this player in its answers so far, as pushed squad messages.
    const std::vector<Json>& Pushed() const { return pushed; }

    // One request of the chat hub: the answer, or null when it was refused.
    Json Chat(const Json& request);
    // The chat ids of this player and of a squad.
    std::string ChatUserId() const;
    static std::string ChatIdOf(const std::string& id);

    const std::string& Id() const { return playerId; }
    const std::string& Token() const { return token; }

private:
    Json PostOne(const std::string& action, const Json& args);

    Transport transport;
    std::string accessKey;
    std::function<int64_t()> clock;
    StoryStart storyStart;
    Arming arming;
    std::string playerId;
    std::string secret;
    std::string token;
    int64_t loginTime = 0;
    int32_t requestId = 0;
    std::vector<Json> pushed;
};

}  // namespace kelvos
