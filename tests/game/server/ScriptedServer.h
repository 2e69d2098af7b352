#pragma once

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/AbstractResponse.h"
#include "game/server/IResponseHandler.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/AccountCommands.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/text/Lang.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/WebTransport.h"
#include "support/CoreFixture.h"
#include "support/TestBasics.h"

namespace kelvos {

// What the scripted server says to one batch.
using ScriptedAnswer = std::function<std::optional<engine::HttpResponse>(const Json& batch)>;

// The entry of a command: its status, and its result and messages as JSON texts.
struct ScriptedEntry {
    uint32_t status = 0;
    std::string result = "null";
    std::string messages = "null";
};

// A well-formed answer with these entries, however many commands the batch has.
inline std::string AnswerText(const Json& batch, const std::vector<ScriptedEntry>& entries,
                              int32_t protocolVersion = 93) {
    std::vector<std::string> texts;
    for (const ScriptedEntry& entry : entries) {
        const std::string id = batch["commands"].Items().at(texts.size())["requestId"].ToText();
        texts.push_back(Concat(R"({"requestId":)", id, R"(,"messages":)", entry.messages, R"(,"result":)", entry.result,
                               R"(,"status":)", entry.status, "}"));
    }
    return Concat(R"({"protocolVersion":)", protocolVersion, R"(,"serverTime":"now","serverTimestamp":1,"data":[)",
                  Text::Join(texts, ","), "]}");
}

inline engine::HttpResponse HttpOk(std::string body) {
    return {.status = 200, .body = std::move(body), .failure = ""};
}

inline ScriptedAnswer Answering(std::vector<ScriptedEntry> entries) {
    return [entries](const Json& batch) { return HttpOk(AnswerText(batch, entries)); };
}

// A logged-in ServerAPI before a server that follows a script, and grants everything once the script has run out.
class ScriptedServer : public CoreFixture {
protected:
    struct Desync {
        std::string message;
        uint32_t status = 0;
    };

    ScriptedServer() : CoreFixture(BackendFor(this)) {
        PlayerCredentials::SetPlayerId("player");
        New<Lang>("en_US");
        New<CurrentPlayer>()->Init();
        const auto onDesync = [this](const std::string& message, uint32_t status, ProtocolResult) {
            desyncs.push_back({message, status});
        };
        New<ServerAPI>(
            "http://server", 93, Service::Engine, Callback(onDesync),
            Callback([this](const Json& pushed) { messages.push_back(pushed); }),
            Callback([this](const std::vector<Data>& entries) { return !deviceCheck || deviceCheck(entries); }));
        Service::ServerAPI->SetAuth("token");
        Service::ServerAPI->StartSession(DateUtils::GetNowSeconds());
        // Until the client's clock has left the login time.
        Wait(5);
    }

    // The server goes with the fixture: a request still on its way when the engine shuts down finds nobody to
    // answer it, rather than a fixture whose members are gone.
    ~ScriptedServer() override {
        engine::CurrentBackend().transport = nullptr;
        GameConstants::Clear();
    }

    void Wait(double seconds) { RunFrames(static_cast<int>(seconds / FRAME_SECONDS)); }

    // The actions of each batch that has arrived, joined by blanks.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const Json& batch : batches) {
            std::vector<std::string> actions;
            for (const Json& command : batch["commands"].Items()) {
                actions.push_back(command["action"].AsString());
            }
            sent.push_back(Text::Join(actions, " "));
        }
        return sent;
    }

    // Sends a command that fails the test unless the queue is still moving.
    void ExpectQueueToRun() {
        const size_t before = batches.size();
        Service::ServerAPI->Sync(New<SetPlayerNameCommand>("Next"));
        Wait(1);
        EXPECT_EQ(batches.size(), before + 1);
        EXPECT_TRUE(desyncs.empty());
    }

    // Stands in for start-up's test of the device; it lets the answer through when it gives true.
    std::function<bool(const std::vector<Data>&)> deviceCheck;
    std::deque<ScriptedAnswer> script;
    std::vector<Json> batches;
    std::vector<Desync> desyncs;
    std::vector<Json> messages;

private:
    static engine::Backend BackendFor(ScriptedServer* server) {
        engine::Backend backend;
        backend.transport = std::make_shared<engine::InProcessTransport>(
            [server](const engine::HttpRequest& request) { return server->Serve(request); });
        return backend;
    }

    std::optional<engine::HttpResponse> Serve(const engine::HttpRequest& request) {
        const Json batch = Json::Parse(Text::UrlUnescape(request.body.substr(request.body.find('=') + 1)));
        const ScriptedAnswer answer =
            script.empty() ? Answering(std::vector<ScriptedEntry>(batch["commands"].Items().size())) : script.front();
        std::optional<engine::HttpResponse> response = answer(batch);
        if (response) {
            batches.push_back(batch);
            if (!script.empty()) {
                script.pop_front();
            }
        }
        return response;
    }
};

}  // namespace kelvos
