/*
 * Checks how the answer to a login turns into the player's model, by rewriting the server's
 * answers before the client reads them. The fixture puts an interceptor into the harness; a test
 * then starts the game and looks at the current player, the log or the screen. An edit has to be
 * in place before the start, since the login is sent there. One test skips the network after its
 * first start and feeds altered answers straight to the response class. The cases run from a full
 * answer through a sparse and a damaged one to one without any model.
 */
#include <nlohmann/json.hpp>

#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/LoginResponse.h"
#include "game/player/Map.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerActions.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/story/QuestController.h"
#include "runtime/engine/io/WebTransport.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

using JsonEdit = std::function<void(nlohmann::json& login)>;

class Login : public testing::Test {
protected:
    // Changes the result of every login on its way to the client.
    void EditLogins(JsonEdit edit) { EditAnswers({{std::string(ServerAction::PLAYER_LOGIN), std::move(edit)}}); }

    // Changes the result of every command of each action on its way to the client.
    void EditAnswers(std::map<std::string, JsonEdit> edits) {
        // Setting the interceptor replaces the one before, so only the latest edits count. The
        // edits move into it and outlive this call, but what an edit captures by reference must
        // last as long as logins may come.
        game.interceptor = [edits = std::move(edits)](const engine::HttpRequest& request,
                                                      const GameHarness::Serve& serve) {
            // The server handles the request unchanged and first, so an edit alters what the
            // client is told and not what the server holds.
            engine::HttpResponse response = serve(request);
            // A plain text search lets batches without any of these actions pass untouched. It is
            // only a first sieve: the exact action of each command decides below.
            if (!std::ranges::any_of(edits,
                                     [&](const auto& edit) { return Text::Contains(request.body, edit.first); })) {
                return response;
            }
            // The batch is sent as a form's one field.
            const nlohmann::json sent =
                nlohmann::json::parse(Text::UrlUnescape(request.body.substr(request.body.find('=') + 1)));
            nlohmann::json answer = nlohmann::json::parse(response.body);
            // Answers carry no action of their own here and are matched by position: the result at
            // index 2 belongs to the command at index 2. The shorter of the two lists ends the
            // loop.
            for (size_t i = 0; i < sent["commands"].size() && i < answer["data"].size(); i++) {
                if (const JsonEdit* edit = Find(edits, sent["commands"][i].value("action", ""))) {
                    (*edit)(answer["data"][i]["result"]);
                }
            }
            response.body = answer.dump();
            return response;
        };
    }

    // What the server leaves out, or has nothing to say about, for a new player.
    static nlohmann::json VeteranMembers() {
        // Meant to be merged into a real login. Objects join member by member, so the player's
        // buildings and inventory stay, while a list such as battleLogs replaces the one in the
        // login. The attack rating is text and the defence rating a number, and the rating is
        // expected to be read from the text all the same.
        return nlohmann::json::parse(R"({
            "name": "Veteran",
            "scalars": {"attackRating": "120", "defenseRating": 30, "attacksWon": 9},
            "sharedPrefs": {"llt": "1700000000"},
            "abTests": {"shop": "b"},
            "purchaseTracking": {"totalPurchases": 2},
            "currentlyDefending": {"expiration": 1700000000},
            "playerModel": {
                "protectedUntil": 1900000000,
                "unlockedPlanets": ["planet2"],
                "upgrades": {"troop": {"empireRifleman": 2}},
                "shards": {"empireVeteranKit": 7},
                "prizes": {"troop": {"empireRaider1": 3}},
                "activeArmory": {"equipment": ["empireVeteranKit1"]},
                "perksInfo": {"perks": {"hasActivatedFirstPerk": true}},
                "troopDonationProgress": {"donationCount": 4},
                "battleLogs": [{
                    "battleId": "old", "stars": 2, "baseDamagePercent": 61, "manifestVersion": "1", "attackDate": 1700000000,
                    "looted": {"credits": 50}, "troopsExpended": {"empireRifleman1": 5}, "attacker": null, "defender": null
                }]
            }
        })");
    }

    static void ExpectUsable(const CurrentPlayer& player) {
        // Usable means that these parts exist, whatever they contain. The tests that call this do
        // not care about the values.
        EXPECT_TRUE(player.ActiveArmory && player.ArmoryInfo && player.PerksInfo && player.TroopDonationProgress);
        EXPECT_TRUE(player.Inventory && player.Map && player.UnlockedLevels && player.Prizes->Crates);
    }

    GameHarness game;
};

TEST_F(Login, FillsTheModel) {
    // The second argument makes the merge deep. Without it the veteran's playerModel would replace
    // the whole model, map and inventory included.
    EditLogins([](nlohmann::json& login) { login.update(VeteranMembers(), true); });
    game.Start();

    CurrentPlayer& player = *Service::CurrentPlayer;
    EXPECT_EQ(player.PlayerName(), "Veteran");
    EXPECT_EQ(player.Faction(), FactionType::Empire);
    EXPECT_EQ(player.AttackRating(), 120);
    // The time comes from the "llt" entry of the shared preferences, which is sent as text.
    EXPECT_EQ(player.LastLoginTime, 1'700'000'000u);
    EXPECT_FALSE(player.CurrentlyDefending) << "that attack is long over";
    // The credits and the 29 buildings are not among the veteran's members. They come from the
    // server's own login and show that the merge left it standing.
    EXPECT_EQ(player.CurrentCreditsAmount(), 6000);
    EXPECT_EQ(player.Map->Buildings.size(), 29u);
    EXPECT_TRUE(player.IsPlanetUnlocked("planet2"));
    EXPECT_EQ(player.UnlockedLevels->Troops->GetLevel("empireRifleman"), 2);
    EXPECT_EQ(player.GetShards("empireVeteranKit"), 7);
    EXPECT_EQ(player.Prizes->GetTroopAmount("empireRaider1"), 3);
    EXPECT_EQ(player.TroopDonationProgress->DonationCount, 4);

    // Without a version of its own it counts as of the content that was loaded after the login.
    const BattleEntry* battle = player.BattleHistory->GetLatestValidPvPBattle();
    // The entry is read through this pointer next, so the test has to stop here if there is none.
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->CmsVersion, GameUtils::GetCurrentCmsVersion());
    EXPECT_EQ(battle->LootCreditsEarned, 50);
}

TEST_F(Login, ReachesTheBaseWithTheRequiredMembersAlone) {
    // The base asks for the daily crate that the login did not name; a server that knows of no crates says
    // nothing of them there either.
    EditAnswers(
        {{std::string(ServerAction::PLAYER_LOGIN),
          [](nlohmann::json& login) {
              // Built up from nothing by copying the named members, so that whatever is not listed
              // is absent from the answer, not merely empty.
              nlohmann::json bare;
              for (const char* member : {"firstTimePlayer", "clientPrefs", "name", "liveness"}) {
                  bare[member] = login[member];
              }
              for (const char* member :
                   {"faction", "map", "battleLogs", "DamagedBuildings", "inventory", "isFueInProgress"}) {
                  bare["playerModel"][member] = login["playerModel"][member];
              }
              // A login time that is no number has to be read as 0 and logged once, without
              // stopping the login.
              bare["sharedPrefs"]["llt"] = "yesterday";
              login = bare;
          }},
         {std::string(ServerAction::PLAYER_CRATE_CHECK_DAILY), [](nlohmann::json& check) { check.erase("crates"); }}});
    game.Start();
    ExpectUsable(*Service::CurrentPlayer);
    EXPECT_EQ(Service::CurrentPlayer->LastLoginTime, 0u);
    EXPECT_EQ(game.Log().Take("llt"), 1);
    // Once the check has been answered too, whenever that is, no answer has named a time for the next daily crate,
    // and the reminders say so on the way out.
    game.SyncWithServer();
    // The sync before this makes sure that the check has gone out, so that the time read next is
    // the state after its answer and not merely the initial one.
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::PLAYER_CRATE_CHECK_DAILY)));
    EXPECT_EQ(Service::CurrentPlayer->Prizes->Crates->NextDailyCrateTime, 0u);
    // Quitting builds the reminders, and only then can the line about the missing crate time
    // appear in the log.
    game.Quit();
    EXPECT_EQ(game.Log().Take("Did not schedule next daily crate notif due to invalid scheduled time"), 1);
}

// A read failure is what the dispatcher turns into the desync dialog; see the next test.
TEST_F(Login, AnyMemberMissingOrOfAnotherKindGivesAUsableModelOrAReadFailure) {
    nlohmann::json full;
    // This edit changes nothing and only keeps a copy of the real login. The veteran's members are
    // added to the copy after the start, so the running game never sees them.
    EditLogins([&](nlohmann::json& login) { full = login; });
    game.Start();
    full.update(VeteranMembers(), true);

    // Leaves share their parents, and the set keeps each of those once. The leaf
    // /playerModel/shards/empireVeteranKit adds itself, /playerModel/shards and /playerModel.
    std::set<nlohmann::json::json_pointer> members;
    const nlohmann::json leaves = full.flatten();
    for (const auto& [leaf, value] : leaves.items()) {
        // The first building stands for all of them, as the others would only repeat the same
        // members at great length. The root is left out too, since the walk upwards ends at the
        // empty pointer.
        const bool isLaterBuilding = Text::Contains(leaf, "/buildings/") && !Text::Contains(leaf, "/buildings/0/");
        for (nlohmann::json::json_pointer member(leaf); !isLaterBuilding && !member.empty(); member.pop_back()) {
            members.insert(member);
        }
    }
    // Each answer is read into a new player, as at a start of the game.
    const Ref<CurrentPlayer> realPlayer = Service::CurrentPlayer.Get();
    const auto read = [](const nlohmann::json& login) {
        // The place is emptied before the new player is made, because the answer is read into the
        // current player and checked there.
        Service::CurrentPlayer.Clear();
        New<CurrentPlayer>()->Init();
        try {
            // Reading may succeed or throw JsonReadError. Any other exception leaves the lambda
            // and fails the test, as does a model with a part missing.
            New<LoginResponse>()->FromObject(Json::Parse(login.dump()));
            ExpectUsable(*Service::CurrentPlayer);
        } catch (const JsonReadError&) {
        }
    };
    for (const nlohmann::json::json_pointer& member : members) {
        SCOPED_TRACE(member.to_string());
        // A fresh copy for each member, so that one member at a time is wrong and the rest of the
        // login is whole.
        nlohmann::json login = full;
        // Each member is tried as null, as a truth value, a negative number and a text, and as
        // lists and objects both empty and with unexpected content.
        for (const char* other : {"null", "true", "-7", "\"text\"", "[]", "[1]", "{}", "{\"a\":[]}"}) {
            login[member] = nlohmann::json::parse(other);
            read(login);
        }
        // Only a member of an object can be missing. An element of a list is not erased, as that
        // would merely shift the later ones.
        if (nlohmann::json& parent = login[member.parent_pointer()]; parent.is_object()) {
            parent.erase(member.back());
            read(login);
        }
    }
    // The game still runs with the player of its own start, so he is put back before the fixture
    // ends it.
    Service::CurrentPlayer.Clear();
    Service::CurrentPlayer = realPlayer.Get();
    game.Log().Take("");
}

TEST_F(Login, ATriggerListThatIsNoListIsLeftOutAndTheBaseLoads) {
    struct Case {
        const char* triggers;  // null pointer: the member is left out
        int logged;
    };
    // A list that is absent or null counts as no triggers and is passed over in silence. An
    // object, a text or a number is logged once.
    for (const Case& c : {Case{nullptr, 0}, Case{"null", 0}, Case{"{\"uid\": \"tut_con_1\"}", 1},
                          Case{"\"tut_con_1\"", 1}, Case{"7", 1}}) {
        SCOPED_TRACE(c.triggers ? c.triggers : "left out");
        // The case is captured by reference, which holds because the game starts and quits within
        // the same turn of the loop.
        EditLogins([&c](nlohmann::json& login) {
            if (c.triggers) {
                login["triggers"] = nlohmann::json::parse(c.triggers);
            } else {
                login.erase("triggers");
            }
        });
        game.Start();
        EXPECT_FALSE(Service::QuestController->HasPendingTriggers());
        EXPECT_EQ(game.Log().Take("The login's triggers are not a list"), c.logged);
        game.Quit();
    }
}

// A battle of the log that cannot be read is left out, and the game starts with the rest of it.
TEST_F(Login, ABattleOfTheLogThatCannotBeReadIsLeftOut) {
    EditLogins([](nlohmann::json& login) {
        const nlohmann::json side = {{"playerId", "p"},        {"name", "Night Caller"},  {"guildId", "g"},
                                     {"guildName", "Callers"}, {"attackRating", 10},      {"attackRatingDelta", 1},
                                     {"defenseRating", 10},    {"defenseRatingDelta", -1}};
        // The whole battle from which the two faulty ones are copied, each then losing a single
        // member.
        const nlohmann::json battle = {
            {"battleId", "whole"},      {"stars", 2},       {"baseDamagePercent", 61}, {"manifestVersion", "1"},
            {"attackDate", 1700000000}, {"attacker", side}, {"defender", side}};
        nlohmann::json noVersion = battle;
        noVersion["battleId"] = "no version";
        noVersion.erase("manifestVersion");
        nlohmann::json noSquad = battle;
        noSquad["battleId"] = "no squad";
        // A side may be null, as in the veteran's battle, but one that is given has to name its
        // guildId.
        noSquad["attacker"].erase("guildId");
        // The good battle stands between the two faulty ones, so reading must go on after a
        // failure and must also keep what it has already read.
        login["playerModel"]["battleLogs"] = {noVersion, battle, noSquad};
    });
    game.Start();
    const auto& battles = Service::CurrentPlayer->BattleHistory->GetBattleHistory();
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0]->RecordID, "whole");
    EXPECT_EQ(game.Log().Take("A battle of the log is left out"), 2);
}

TEST_F(Login, WithoutAModelEndsInTheDesyncDialog) {
    // No result at all, a result that is no object, and an object without a playerModel.
    for (const char* result : {"null", "\"welcome\"", R"({"firstTimePlayer":false,"clientPrefs":null})"}) {
        EditLogins([result](nlohmann::json& login) { login = nlohmann::json::parse(result); });
        // The dialog comes up in place of the base, so the game is launched and given a fixed five
        // seconds.
        game.Launch();
        game.Advance(5s);
        const std::string shown = Text::Join(game.VisibleTexts(), " ");
        EXPECT_TRUE(Text::Contains(shown, "out of step")) << result << " gave: " << shown;
        EXPECT_EQ(game.Log().Take("Cannot apply the answer to player.login"), 1);
        game.Log().Take("");
        game.Quit();
    }
}

}  // namespace
}  // namespace kelvos
