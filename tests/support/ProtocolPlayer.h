#pragma once

#include <nlohmann/json.hpp>

#include "server/LocalServer.h"

namespace kelvos {

// Another player on the same local server, who speaks the protocol itself: signs up, logs in, sends commands and
// talks on the chat hub, so that a test can watch the game meet somebody else.
class ProtocolPlayer {
public:
    using Json = nlohmann::json;

    // The clock is the server's, in seconds.
    ProtocolPlayer(server::LocalServer& server, std::string accessKey, std::function<int64_t()> clock);

    // A new player of the faction, logged in.
    void SignUp(const std::string& faction = "empire");

    // The result of a command that must succeed; a refusal fails the test.
    Json Do(const std::string& action, const Json& args = Json::object());
    int32_t StatusOf(const std::string& action, const Json& args = Json::object());
    // What the server pushed to this player in its answers so far, as pushed squad messages.
    const std::vector<Json>& Pushed() const { return pushed; }

    // One request of the chat hub: the answer, or null when it was refused.
    Json Chat(const Json& request);
    // The chat ids of this player and of a squad.
    std::string ChatUserId() const;
    static std::string ChatIdOf(const std::string& id);

    const std::string& Id() const { return credentials.playerId; }
    const std::string& Token() const { return token; }

private:
    Json Post(const std::string& action, const Json& args);

    server::LocalServer& server;
    std::string accessKey;
    std::function<int64_t()> clock;
    server::LocalServer::Credentials credentials;
    std::string token;
    int64_t loginTime = 0;
    int32_t requestId = 0;
    std::vector<Json> pushed;
};

}  // namespace kelvos
