#include "support/ProtocolPlayer.h"

#include <gtest/gtest.h>

namespace kelvos {

namespace {

constexpr const char* BATCH_URL = "http://localhost/kelvos/batch/json";
constexpr const char* CHAT_URL = "http://localhost/kelvos/chat";

}  // namespace

ProtocolPlayer::ProtocolPlayer(server::LocalServer& server, std::string accessKey, std::function<int64_t()> clock)
    : server(server), accessKey(std::move(accessKey)), clock(std::move(clock)) {}

void ProtocolPlayer::SignUp(const std::string& faction) {
    credentials = server.CreatePlayer();
    const std::string payload = Json{{"userId", credentials.playerId}, {"expires", clock()}}.dump();
    const std::string signature = Text::ToUpper(Text::ToHex(Crypto::HmacSha256(credentials.secret, payload)));
    token = Do("auth.getAuthToken",
               {{"playerId", credentials.playerId}, {"requestToken", Text::ToBase64(signature + "." + payload)}})
                .get<std::string>();
    const Json login = Do("player.login", {{"playerId", credentials.playerId}});
    loginTime = login.at("liveness").at("lastLoginTime");
    if (login.at("playerModel").value("faction", "") != faction) {
        Do("player.faction.set", {{"playerId", credentials.playerId}, {"faction", faction}});
    }
}

ProtocolPlayer::Json ProtocolPlayer::Post(const std::string& action, const Json& args) {
    const Json command = {{"action", action},
                          {"args", args},
                          {"requestId", ++requestId},
                          {"time", clock()},
                          {"token", Crypto::NewGuid()}};
    const Json batch = {{"authKey", token}, {"lastLoginTime", loginTime}, {"commands", Json::array({command})}};
    const server::LocalServer::Response response = server.Handle(
        {"POST", BATCH_URL, {{"Authorization", "GAE " + accessKey}}, "batch=" + Text::UrlEscape(batch.dump())});
    const Json entry = Json::parse(response.body).at("data").at(0);
    if (const Json& messages = entry.at("messages"); messages.is_object() && messages.contains("guild")) {
        for (const Json& envelope : messages.at("guild")) {
            pushed.push_back(envelope.at("message"));
        }
    }
    return entry;
}

ProtocolPlayer::Json ProtocolPlayer::Do(const std::string& action, const Json& args) {
    const Json entry = Post(action, args);
    EXPECT_EQ(entry.at("status"), 0) << action << " was refused";
    return entry.at("result");
}

int32_t ProtocolPlayer::StatusOf(const std::string& action, const Json& args) {
    return Post(action, args).at("status");
}

ProtocolPlayer::Json ProtocolPlayer::Chat(const Json& request) {
    Json body = request;
    body["userId"] = ChatUserId();
    const server::LocalServer::Response response =
        server.Handle({"POST", CHAT_URL, {{"X-Player-Token", token}}, body.dump()});
    return response.status == 200 ? Json::parse(response.body) : Json();
}

std::string ProtocolPlayer::ChatUserId() const {
    return ChatIdOf(credentials.playerId);
}

std::string ProtocolPlayer::ChatIdOf(const std::string& id) {
    return Text::ToBase64(Crypto::Sha256(id));
}

}  // namespace kelvos
