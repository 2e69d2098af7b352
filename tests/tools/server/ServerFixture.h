#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "runtime/base/Files.h"
#include "server/LocalServer.h"
#include "server/World.h"
#include "support/SampleData.h"
#include "support/TestBasics.h"

namespace kelvos::server {

// The local server with the sample content, and a client that is nothing but JSON.
class ServerFixture : public testing::Test {
protected:
    using JsonDocument = nlohmann::json;

    static constexpr const char* BATCH_URL = "http://localhost:8080/kelvos/batch/json";

    ServerFixture() { StartServer(); }

    void StartServer() {
        // One server holds a data folder at a time.
        server.reset();
        server = std::make_unique<LocalServer>(LocalServer::Options{
            .contentFolder = contentFolder,
            .dataFolder = folder.Path(),
            .accessKey = "key",
            .newPlayerFaction = newPlayerFaction,
            .clock = [this] { return now; },
            .log = [this](const std::string& line) { logLines.push_back(line); },
            .residentSeed = 7,
        });
    }

    JsonDocument MakeCommand(const std::string& action, const JsonDocument& args = JsonDocument::object()) {
        return {{"action", action},
                {"args", args},
                {"requestId", 2},
                {"time", now - commandLag},
                {"token", Crypto::NewGuid()}};
    }

    // The game counts the server's time this far behind the server's clock, and stamps its commands with that count.
    static constexpr int64_t GAME_CLOCK_BEHIND = 4;
    // A queued command reaches the server up to this much after it was stamped.
    static constexpr int64_t QUEUE_DELAY = 3;

    // From here on the player acts `secondsLeft` before `end` by his game's clock, and his commands arrive as late as
    // the queue sends them.
    void ActBeforeTheEnd(int64_t end, int64_t secondsLeft) {
        commandLag = GAME_CLOCK_BEHIND + QUEUE_DELAY;
        now = end - secondsLeft + commandLag;
    }

    std::string FormOf(const std::vector<JsonDocument>& commands) const {
        const JsonDocument batch = {{"authKey", authKey}, {"lastLoginTime", loginTime}, {"commands", commands}};
        return "batch=" + Text::UrlEscape(batch.dump());
    }

    LocalServer::Response PostForm(const std::string& form) {
        return server->Handle({"POST", BATCH_URL, {{"Authorization", "GAE key"}}, form});
    }

    // The answer's entries.
    JsonDocument Post(const std::vector<JsonDocument>& commands) {
        return JsonDocument::parse(PostForm(FormOf(commands)).body).at("data");
    }

    int StatusOf(const std::string& action, const JsonDocument& args = JsonDocument::object()) {
        return Post({MakeCommand(action, args)}).at(0).at("status");
    }

    // The result of a command that must succeed.
    JsonDocument Do(const std::string& action, const JsonDocument& args = JsonDocument::object()) {
        const JsonDocument entry = Post({MakeCommand(action, args)}).at(0);
        EXPECT_EQ(entry.at("status"), 0) << (logLines.empty() ? action : logLines.back());
        return entry.at("result");
    }

    // A rifleman of his side in the player's army where it has no troop, as a game searches for an opponent only with
    // a unit to attack with.
    void ArmForAnAttack() {
        EditModel([](JsonDocument& model) {
            JsonDocument& army = model["inventory"]["subStorage"]["troop"]["storage"];
            const bool holdsATroop = army.is_object() && std::ranges::any_of(army, [](const JsonDocument& troop) {
                                         return troop.value("amount", 0) > 0;
                                     });
            if (!holdsATroop) {
                army[model.value("faction", "empire") + "Rifleman1"] = {{"amount", 1}, {"capacity", -1}};
            }
        });
    }

    // The headquarters at the level from which the night's raids come, and a scout tower, as a game defends a raid
    // only there.
    void BringTheRaids() {
        EditModel([](JsonDocument& model) {
            const std::string faction = model.value("faction", "empire");
            for (JsonDocument& building : model["map"]["buildings"]) {
                if (building["uid"] == faction + "HQ1" || building["uid"] == faction + "HQ2" ||
                    building["uid"] == faction + "HQ3") {
                    building["uid"] = faction + "HQ4";
                }
            }
            model["map"]["buildings"].push_back(
                {{"key", "raidTower"}, {"uid", faction + "ScoutTower1"}, {"x", 10}, {"z", -16}});
        });
    }

    JsonDocument Search() {
        ArmForAnAttack();
        return Do("player.pvp.getNextTarget");
    }

    static JsonDocument TokenRequest(const std::string& playerId, const std::string& secret,
                                     const std::string& userId) {
        const std::string payload = JsonDocument{{"userId", userId}, {"expires", 1}}.dump();
        const std::string signature = Text::ToUpper(Text::ToHex(Crypto::HmacSha256(secret, payload)));
        return {{"playerId", playerId}, {"requestToken", Text::ToBase64(signature + "." + payload)}};
    }

    void SignUp() {
        const JsonDocument created = Do("auth.preauth.generatePlayer");
        player = {created.at("playerId"), created.at("secret")};
        authKey = Do("auth.getAuthToken", TokenRequest(player.playerId, player.secret, player.playerId));
        LogIn();
    }

    // The whole answer, whose login time the later batches name: a login ends the session before it.
    JsonDocument LoginAnswer() {
        loginTime = 0;
        JsonDocument answer = Do("player.login", {{"playerId", player.playerId}});
        loginTime = answer.at("liveness").at("lastLoginTime");
        return answer;
    }

    // The "playerModel".
    JsonDocument LogIn() { return LoginAnswer().at("playerModel"); }

    int64_t Crystals() { return LogIn()["inventory"]["storage"]["crystals"]["amount"].get<int64_t>(); }

    // The amounts that a request with a checksum carries: those of the player, with the crystals that the client
    // has left after paying.
    JsonDocument Amounts(int64_t crystals) {
        const JsonDocument storage = LogIn()["inventory"]["storage"];
        JsonDocument args = {{"cs", 1}, {"_crystals", crystals}};
        for (const char* currency : {"credits", "materials", "contraband"}) {
            args[std::string("_") + currency] = storage[currency]["amount"];
        }
        return args;
    }

    // Changes the player's "playerModel" as it is saved.
    void EditModel(const std::function<void(JsonDocument& model)>& edit) {
        server->WithWorld([&](World& world) {
            JsonDocument document = world.Player(player.playerId);
            edit(document["playerModel"]);
            world.SavePlayer(player.playerId, document);
        });
    }

    std::string SavedText() {
        std::string text;
        server->WithWorld([&](World& world) { text = world.Player(player.playerId).dump(); });
        return text;
    }

    // A credit generator of the first level at the edge of the base, as saved: what it holds, and when it was last
    // collected.
    static JsonDocument CreditGenerator(const std::string& key, int64_t stored, int64_t collectedAt) {
        return {{"key", key}, {"uid", "empireCreditGenerator1"}, {"x", -12},
                {"z", -12},   {"currentStorage", stored},        {"lastCollectTime", collectedAt}};
    }

    // A navigation center of the first level, as saved: what a move to another planet needs.
    static JsonDocument NavigationCenter() {
        return {{"key", "navigation"}, {"uid", "empireNavigationCenter1"}, {"x", 8}, {"z", 8}};
    }

    // A copy of the sample content with its server's sheets edited, for what the sample content does not reach. A
    // server started after this reads it.
    void UseSheets(const std::function<void(JsonDocument& sheets)>& edit) {
        JsonDocument sheets = JsonDocument::parse(Files::Read(PackedContentFolder() + "/server/sheets.json").value());
        edit(sheets);
        std::filesystem::create_directories(contentCopy.Path() + "/server");
        Files::WriteAtomically(contentCopy.Path() + "/server/sheets.json", sheets.dump());
        if (!std::filesystem::exists(contentCopy.Path() + "/cdn")) {
            std::filesystem::create_directory_symlink(PackedContentFolder() + "/cdn", contentCopy.Path() + "/cdn");
        }
        contentFolder = contentCopy.Path();
    }

    // The same with the rows of a content patch, written as the packer writes them.
    void UseContentPatch(const CsvSheets& patch) {
        UseSheets([&](JsonDocument& sheets) { sheets = JsonDocument::parse(PatchServerSheets(sheets.dump(), patch)); });
    }

    // The same with other values of some game constants.
    void UseConstants(const std::map<std::string, std::string>& values) {
        UseSheets([&](JsonDocument& sheets) {
            for (JsonDocument& row : sheets.at("GameConstants")) {
                if (const auto value = values.find(row.at("uid")); value != values.end()) {
                    row["value"] = value->second;
                }
            }
        });
    }

    TemporaryFolder folder;
    TemporaryFolder contentCopy;
    std::string contentFolder = PackedContentFolder();
    // Empty: a new player starts in the first-time story.
    std::string newPlayerFaction = "empire";
    int64_t now = 1'700'000'000;
    // How far behind the server's clock the times of the commands are.
    int64_t commandLag = 0;
    std::vector<std::string> logLines;
    std::unique_ptr<LocalServer> server;
    LocalServer::Credentials player;
    std::string authKey;
    int64_t loginTime = 0;
};

}  // namespace kelvos::server
