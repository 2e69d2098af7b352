#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "server/Database.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

namespace fs = std::filesystem;

class WorldStore : public ServerFixture {
protected:
    // A data folder as the server kept it before it had a database: one player with a battle and its replay.
    void CopyOlderDataFolder() {
        server.reset();
        fs::remove_all(folder.Path());
        fs::copy(SourceFolder() + "/tests/tools/server/fixtures/older-data-folder", folder.Path(),
                 fs::copy_options::recursive);
        const std::string playerFolder = (*fs::directory_iterator(folder.Path() + "/players")).path();
        player = {fs::path(playerFolder).filename(), Files::Read(playerFolder + "/secret").value()};
        oldDocument = JsonDocument::parse(Files::Read(playerFolder + "/player.json").value());
    }

    // Each file's digest, by its name.
    static std::map<std::string, std::string> FilesIn(const std::string& path) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(path)) {
            if (entry.is_regular_file()) {
                files[entry.path()] = Text::ToHex(Crypto::Sha256(Files::Read(entry.path()).value_or("")));
            }
        }
        return files;
    }

    // The tables of a world's database with their columns, and its indexes with theirs, as lines of text, and the
    // version that it says it is of.
    static std::vector<std::string> ShapeOf(const std::string& path) {
        Database database(path, true);
        const auto line = [](const Database::Row& row) {
            std::string text;
            for (const Database::Value& value : row) {
                text += std::holds_alternative<int64_t>(value) ? std::to_string(std::get<int64_t>(value))
                                                               : Database::Text(value);
                text += " ";
            }
            return text;
        };
        std::vector<std::string> shape = {
            "version " + std::to_string(Database::Int(database.QueryOne("PRAGMA user_version").value()))};
        for (const Database::Row& row : database.Query(
                 "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name")) {
            const std::string kind = Database::Text(row[0]) == "table" ? "table_info" : "index_info";
            shape.push_back(line(row));
            for (const Database::Row& column : database.Query(
                     fmt::format("SELECT * FROM pragma_{}('{}') ORDER BY 1", kind, Database::Text(row[1])))) {
                shape.push_back("  " + line(column));
            }
        }
        return shape;
    }

    void LogInAgain() {
        authKey = Do("auth.getAuthToken", TokenRequest(player.playerId, player.secret, player.playerId));
        now += 60;
        LogIn();
    }

    JsonDocument oldDocument;
};

TEST_F(WorldStore, TakesOverAnOlderDataFolderWithNothingLost) {
    CopyOlderDataFolder();
    const auto oldFiles = FilesIn(folder.Path() + "/players");
    StartServer();
    LogInAgain();

    const JsonDocument saved = Do("player.get");
    EXPECT_EQ(saved["name"], "Old Timer");
    EXPECT_EQ(saved["sharedPrefs"]["kept"], "1");
    EXPECT_EQ(saved["playerModel"]["map"], oldDocument["playerModel"]["map"]);
    const JsonDocument& battle = saved["playerModel"]["battleLogs"].at(0);
    EXPECT_EQ(Do("player.battle.replay.get", {{"battleId", battle["battleId"]}})["battleLog"], battle);
    EXPECT_EQ(FilesIn(folder.Path() + "/players"), oldFiles) << "the old folder stays as it was";

    // A batch that the old server answered is still known by its tokens, and is not run again.
    const size_t buildings = saved["playerModel"]["map"]["buildings"].size();
    for (const JsonDocument& batch : oldDocument["server"]["recentBatches"]) {
        for (const auto& [token, result] : batch.items()) {
            JsonDocument command = MakeCommand("player.building.construct",
                                               {{"buildingUid", "empireWall1"}, {"position", {{"x", 16}, {"z", 16}}}});
            command["token"] = token;
            EXPECT_EQ(Post({command}).at(0)["result"], result);
        }
    }
    EXPECT_EQ(LogIn()["map"]["buildings"].size(), buildings);

    // Taken over once: a later start does not bring the old document back.
    Do("player.name.set", {{"playerName", "New Name"}});
    StartServer();
    EXPECT_EQ(Do("player.get")["name"], "New Name");
}

// A world that an older server left opens in the shape of a new one, with what it held: an empty database, which a
// first start that was killed before its first commit leaves, and a world of each version since.
TEST_F(WorldStore, AWorldOfEachEarlierVersionOpensAsANewOneWithWhatItHeld) {
    SignUp();
    Do("player.name.set", {{"playerName", "New Name"}});
    server.reset();
    const std::string file = folder.Path() + "/world.db";
    const std::vector<std::string> newShape = ShapeOf(file);
    Database::Row kept;
    {
        Database world(file, true);
        kept = world.Query("SELECT id, secret, document FROM players WHERE id = ?", {player.playerId}).at(0);
    }

    const std::span<const char* const> steps = World::SchemaSteps();
    for (size_t version = 0; version < steps.size(); ++version) {
        SCOPED_TRACE(fmt::format("a world of version {}", version));
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        {
            Database older(file);
            for (size_t step = 0; step < version; ++step) {
                older.Execute(steps[step]);
            }
            older.Execute(fmt::format("PRAGMA user_version = {}", version));
            if (version > 0) {
                older.Query("INSERT INTO players (id, secret, document) VALUES (?, ?, ?)", {kept[0], kept[1], kept[2]});
            }
        }
        StartServer();
        if (version > 0) {
            LogInAgain();
            EXPECT_EQ(Do("player.get")["name"], "New Name");
        }
        server.reset();
        EXPECT_EQ(ShapeOf(file), newShape);
    }
}

TEST_F(WorldStore, RefusesTheWorldOfANewerServerAndLeavesItAlone) {
    SignUp();
    server.reset();
    {
        Database database(folder.Path() + "/world.db");
        database.Execute("PRAGMA user_version = 99");
    }
    const std::string file = folder.Path() + "/world.db";
    const std::string before = Files::Read(file).value();
    try {
        StartServer();
        ADD_FAILURE() << "a newer world was opened";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(Text::Contains(error.what(), "newer")) << error.what();
    }
    EXPECT_TRUE(Files::Read(file) == before);
}

// A world whose kept results have no lengths yet, as an older server kept them, is taken up with them: a batch sent
// again is still answered from what was kept, and the results go on being kept.
TEST_F(WorldStore, TakesUpTheKeptResultsOfAnOlderWorld) {
    SignUp();
    const JsonDocument rename = MakeCommand("player.name.set", {{"playerName", "Kept Once"}});
    const JsonDocument first = Post({rename}).at(0);
    server.reset();
    {
        Database database(folder.Path() + "/world.db");
        database.Execute("DROP INDEX resultsByPlayer; ALTER TABLE results DROP COLUMN bytes; PRAGMA user_version = 1");
    }
    StartServer();
    Do("player.name.set", {{"playerName", "Later"}});
    EXPECT_EQ(Post({rename}).at(0), first);
    EXPECT_EQ(Do("player.get").at("name"), "Later");
    int64_t unmeasured = -1;
    server->WithWorld([&](World& world) {
        unmeasured = Database::Int(world.Store().QueryOne("SELECT COUNT(*) FROM results WHERE bytes = 0").value());
    });
    EXPECT_EQ(unmeasured, 0);
}

// The answer comes after the commit: a server that dies the moment it has answered has kept what it answered.
TEST_F(WorldStore, AServerKilledRightAfterAnAnswerHasKeptIt) {
    SignUp();
    server.reset();
    const pid_t child = fork();
    if (child == 0) {
        StartServer();
        const bool isAnswered = StatusOf("player.name.set", {{"playerName", "Kept"}}) == 0;
        // No destructor runs, as after a kill.
        _exit(isAnswered ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    StartServer();
    EXPECT_EQ(Do("player.get")["name"], "Kept");
}

// A second server on the folder of one that runs, in another process, stops at its start and says why; the first
// goes on serving its players.
TEST_F(WorldStore, ASecondServerOnTheDataFolderIsRefusedAtItsStart) {
    SignUp();
    const pid_t child = fork();
    if (child == 0) {
        try {
            StartServer();
        } catch (const std::runtime_error& error) {
            _exit(Text::Contains(error.what(), "another server is serving the world in") ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(StatusOf("player.name.set", {{"playerName", "Still Here"}}), 0);
}

TEST_F(WorldStore, AFailedChangeBetweenBatchesLeavesNothingBehind) {
    SignUp();
    const std::string saved = SavedText();
    size_t squads = 0;
    server->WithWorld([&](World& world) { squads = world.Squads().size(); });
    EXPECT_THROW(server->WithWorld([&](World& world) {
        JsonDocument changed = world.Player(player.playerId);
        changed["name"] = "Half done";
        world.SavePlayer(player.playerId, changed);
        world.AddSquad({.name = "Never"});
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(SavedText(), saved);
    server->WithWorld([&](World& world) { EXPECT_EQ(world.Squads().size(), squads); });
}

// After some errors, a full disk among them, SQLite ends the transaction itself; the change is undone all the same,
// the error that ended it is the one that comes out, and the next change goes through.
TEST_F(WorldStore, AChangeThatSQLiteRolledBackItselfKeepsItsOwnError) {
    SignUp();
    const std::string saved = SavedText();
    try {
        server->WithWorld([&](World& world) {
            JsonDocument changed = world.Player(player.playerId);
            changed["name"] = "Half done";
            world.SavePlayer(player.playerId, changed);
            world.SetSetting("taken", "1");
            // A conflict that rolls the whole transaction back, as SQLite does itself after such an error.
            world.Store().Query("INSERT OR ROLLBACK INTO settings (name, value) VALUES ('taken', '2')");
        });
        ADD_FAILURE() << "the conflict went through";
    } catch (const Database::Error& error) {
        EXPECT_TRUE(Text::Contains(error.what(), "UNIQUE")) << error.what();
    }
    EXPECT_EQ(SavedText(), saved);
    server->WithWorld([&](World& world) {
        EXPECT_EQ(world.Setting("taken"), "");
        world.SetSetting("taken", "3");
    });
    server->WithWorld([&](World& world) { EXPECT_EQ(world.Setting("taken"), "3"); });
}

// A handler keeps references into the batch's player, its base model first, while a helper of his may save the same
// player through the world: that save must land in the handler's document, not in one that replaced it.
TEST_F(WorldStore, SavingTheBatchsOwnPlayerWritesIntoTheHandlersDocument) {
    SignUp();
    const std::string stored = SavedText();
    server->WithWorld([&](World& world) {
        JsonDocument handled = world.Player(player.playerId);
        JsonDocument& model = handled["playerModel"];
        JsonDocument& buildings = model["map"]["buildings"];
        ASSERT_GE(buildings.size(), 2u);
        world.BindSession(player.playerId, &handled);

        JsonDocument saved = world.Player(player.playerId);
        saved["name"] = "Saved";
        saved.erase("sharedPrefs");
        saved["playerModel"]["map"]["buildings"].erase(1);
        saved["playerModel"]["map"]["buildings"][0]["x"] = 7;
        saved["playerModel"]["relocationStarCount"] = 2;
        world.SavePlayer(player.playerId, saved);

        EXPECT_EQ(handled, saved);
        EXPECT_EQ(&handled["playerModel"], &model);
        EXPECT_EQ(&handled["playerModel"]["map"]["buildings"], &buildings);
        // What the handler changes afterwards through what it held is the player's, and the save is not lost.
        model["relocationStarCount"] = 3;
        EXPECT_EQ(world.Player(player.playerId)["playerModel"]["relocationStarCount"], 3);
        EXPECT_EQ(world.Player(player.playerId)["name"], "Saved");
        world.BindSession("", nullptr);
    });
    // The batch writes its player once, at its end; a save on the way wrote nothing of its own.
    EXPECT_EQ(SavedText(), stored);
}

TEST_F(WorldStore, SquadActionsNeedMembershipAndRank) {
    SignUp();
    const std::string officer = server->CreatePlayer().playerId;
    const std::string member = server->CreatePlayer().playerId;
    const std::string outsider = server->CreatePlayer().playerId;
    const std::string stranger = server->CreatePlayer().playerId;
    server->WithWorld([&](World& world) {
        const std::string squad = world.AddSquad({.name = "Ours", .created = now});
        const std::string otherSquad = world.AddSquad({.name = "Theirs", .created = now});
        world.AddMember(squad, player.playerId, SquadRank::Owner, now);
        world.AddMember(squad, officer, SquadRank::Officer, now);
        world.AddMember(squad, member, SquadRank::Member, now);
        world.AddMember(otherSquad, outsider, SquadRank::Owner, now);

        const auto statusOf = [](const std::function<void()>& check) {
            try {
                check();
                return ServerConstants::STATUS_CODE_SUCCESS;
            } catch (const Refusal& refusal) {
                return refusal.status;
            }
        };
        const std::pair<std::function<void()>, ServerConstants::Status> cases[] = {
            {[&] { world.RequireRank(officer, SquadRank::Officer); }, ServerConstants::STATUS_CODE_SUCCESS},
            {[&] { world.RequireRank(member, SquadRank::Officer); },
             ServerConstants::STATUS_CODE_NOT_ENOUGH_GUILD_RANK},
            {[&] { world.RequireRank(officer, SquadRank::Owner); }, ServerConstants::STATUS_CODE_NOT_ENOUGH_GUILD_RANK},
            {[&] { world.RequireMembership(stranger); }, ServerConstants::STATUS_CODE_NOT_IN_GUILD},
            {[&] { world.RequireSameSquad(member, officer); }, ServerConstants::STATUS_CODE_SUCCESS},
            {[&] { world.RequireSameSquad(member, outsider); }, ServerConstants::STATUS_CODE_NOT_IN_SAME_GUILD},
            {[&] { world.RequireSameSquad(stranger, outsider); }, ServerConstants::STATUS_CODE_NOT_IN_GUILD},
            {[&] { world.AddMember(otherSquad, member, SquadRank::Member, 0); },
             ServerConstants::STATUS_CODE_ALREADY_IN_A_GUILD},
            {[&] { world.AddMember("nope", stranger, SquadRank::Member, 0); },
             ServerConstants::STATUS_CODE_GUILD_NOT_FOUND},
            {[&] { world.AddMember(squad, "nobody", SquadRank::Member, 0); }, ServerConstants::STATUS_CODE_BAD_INPUT},
        };
        for (size_t place = 0; place < std::size(cases); ++place) {
            EXPECT_EQ(statusOf(cases[place].first), cases[place].second) << "case " << place;
        }
        EXPECT_EQ(world.MembersOf(squad).size(), 3u);
        world.RemoveSquad(squad);
        EXPECT_FALSE(world.MembershipOf(member));
    });
}

TEST_F(WorldStore, ASquadsFeedShowsEachMemberHisOwnAndTheSquads) {
    SignUp();
    const std::string other = server->CreatePlayer().playerId;
    server->WithWorld([&](World& world) {
        const std::string squad = world.AddSquad({.name = "Ours"});
        const int64_t first = world.PostMessage({.squadId = squad, .type = "chat", .senderId = other, .time = now});
        world.PostMessage({.squadId = squad, .recipientId = other, .type = "private", .time = now});
        world.PostMessage({.squadId = squad, .type = "join", .senderId = player.playerId, .time = now});

        const auto typesFor = [&](const std::string& playerId, int64_t after) {
            std::vector<std::string> types;
            for (const SquadMessage& message : world.MessagesSince(squad, playerId, after)) {
                types.push_back(message.type);
            }
            return types;
        };
        EXPECT_EQ(typesFor(player.playerId, 0), (std::vector<std::string>{"chat", "join"}));
        EXPECT_EQ(typesFor(other, 0), (std::vector<std::string>{"chat", "private", "join"}));
        EXPECT_EQ(typesFor(other, first), (std::vector<std::string>{"private", "join"}));

        for (int line = 0; line < 60; ++line) {
            world.AddChatLine(squad, fmt::format("envelope {}", line), now);
        }
        const std::vector<std::string> history = world.ChatHistory(squad);
        ASSERT_EQ(history.size(), World::CHAT_HISTORY_LENGTH);
        EXPECT_EQ(history.front(), "envelope 10");
        EXPECT_EQ(history.back(), "envelope 59");
    });
}

}  // namespace
}  // namespace kelvos::server
