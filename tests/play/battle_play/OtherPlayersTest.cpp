#include <nlohmann/json.hpp>

#include "game/battle/pvp/PvpManager.h"
#include "game/battle/pvp/PvpTarget.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

bool IsShownAnywhere(const GameHarness& game, std::string_view text) {
    return std::ranges::any_of(game.VisibleTexts(),
                               [&](const std::string& shown) { return Text::Contains(shown, text); });
}

// A second player shares the game's server, and speaks its protocol himself. Once the game's player has put his game
// down for a while, he searches until he is offered him, and wins with a star; his report holds the members of
// `report` besides. What the search offered him goes into `offered`, when given. He then puts his own game down, and
// the game is left closed, to be started.
ProtocolPlayer AttackerOnTheGamesServer(GameHarness& game, const nlohmann::json& report = nlohmann::json::object(),
                                        nlohmann::json* offered = nullptr) {
    // The game's own settings are closed with it.
    const std::string playerId = PlayerCredentials::PlayerId();
    game.StayAway();
    ProtocolPlayer other = game.OtherPlayer();
    other.SignUp("rovuz");
    other.Do("player.name.set", {{"playerName", "Second Commander"}});
    bool hasAttacked = false;
    for (int search = 0; search < 30 && !hasAttacked; ++search) {
        const nlohmann::json target = other.Search();
        hasAttacked = target["playerId"] == playerId;
        if (hasAttacked) {
            if (offered) {
                *offered = target;
            }
            other.Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
            nlohmann::json args = {{"battleId", target["battleId"]},
                                   {"stars", 1},
                                   {"baseDamagePercent", 55},
                                   {"replayData", nlohmann::json::object()}};
            args.update(report);
            other.Do("player.pvp.battle.complete", args);
        }
    }
    EXPECT_TRUE(hasAttacked) << "the other player was never offered the game's player";
    game.StayAway();
    return other;
}

TEST(OtherPlayers, AnotherPlayersAttackIsInTheDefenceLogAfterTheNextStart) {
    GameHarness game;
    game.Start();
    AttackerOnTheGamesServer(game);

    game.Restart();
    game.Tap("ButtonLog");
    game.Advance(1s);
    EXPECT_TRUE(IsShownAnywhere(game, "Second Commander"));
}

// A new player has no medals to lose, and his defence says so. His revenge costs nothing; once fought, the defence
// is avenged, and after a restart the credits and the log are what the game showed before it.
TEST(OtherPlayers, ARevengeFromTheLogIsFreeAndTakenOnceAlsoAfterARestart) {
    constexpr const char* SIEGE = "empireSiege3";
    GameHarness game;
    game.StartWith([](nlohmann::json& player) {
        // Well below what the storages hold, so that the loot and any charge show.
        PlayerEdits::SetCurrency(player, "credits", 1000);
        PlayerEdits::SetUnits(player, "troop", SIEGE, 10);
    });
    AttackerOnTheGamesServer(game);
    game.Restart();
    const std::string row = "BattleLogItem0";
    const std::string revenge = UXUtils::FormatAppendedName("BtnRevenge", row);
    game.Tap("ButtonLog");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf(UXUtils::FormatAppendedName("LabelBasePoints", row)), "0");
    EXPECT_EQ(Service::CurrentPlayer->DefenseRating(), 0);

    const int32_t credits = Service::CurrentPlayer->CurrentCreditsAmount();
    game.Tap(revenge);
    game.WaitForState<BattleStartState>();
    EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), credits);
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", SIEGE));
    for (int unit = 0; unit < 10; ++unit) {
        game.TapCell(-4, -21);
    }
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 240s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
    game.SyncWithServer();

    const auto avenged = [] {
        const BattleEntry* defence = Service::CurrentPlayer->BattleHistory->GetBattleHistory().front();
        EXPECT_EQ(defence->DefenderID(), PlayerCredentials::PlayerId());
        return defence->Revenged;
    };
    const int32_t creditsAfterTheBattle = Service::CurrentPlayer->CurrentCreditsAmount();
    EXPECT_TRUE(avenged());
    game.Tap("ButtonLog");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown(revenge));

    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), creditsAfterTheBattle);
    EXPECT_TRUE(avenged());
    game.Tap("ButtonLog");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown(UXUtils::FormatAppendedName("LabelPlayerName", row)));
    EXPECT_FALSE(game.IsShown(revenge));
}

// Nobody is offered the base of a player whose game runs, however long it runs, as he would send his own amounts
// over what an attack took; a revenge on another player whose game runs is refused with the game's word for it, and
// goes ahead once he has put his game down a while.
TEST(OtherPlayers, APlayerWhoseGameRunsIsNeitherOfferedNorAvenged) {
    GameHarness game;
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 5); });
    const std::string playerId = PlayerCredentials::PlayerId();
    ProtocolPlayer other = AttackerOnTheGamesServer(game);
    game.Start();
    const auto offeredTheGamesPlayer = [&] {
        bool offered = false;
        for (int search = 0; search < 30 && !offered; ++search) {
            offered = other.Search()["playerId"] == playerId;
        }
        other.Do("player.pvp.releaseTarget");
        return offered;
    };
    EXPECT_FALSE(offeredTheGamesPlayer());
    // The other player's game runs too, and is heard from once a minute, as the game's is.
    for (int minute = 0; minute < 5; ++minute) {
        game.Advance(60s);
        other.Do("player.keepAlive");
    }
    EXPECT_FALSE(offeredTheGamesPlayer());

    const std::string revenge = UXUtils::FormatAppendedName("BtnRevenge", "BattleLogItem0");
    game.Tap("ButtonLog");
    game.Advance(1s);
    game.Tap(revenge);
    const std::string online = Service::Lang->Get("PVP_TARGET_ONLINE");
    game.WaitUntil([&] { return std::ranges::count(game.VisibleTexts(), online) > 0; }, "the refusal");
    EXPECT_FALSE(Service::PvpManager->CurrentPvpTarget);
    EXPECT_EQ(game.Log().Take("that player is in the game"), 1);
    game.Tap("BtnPrimary");

    game.Advance(std::chrono::seconds(game.Server().InTheGameSeconds()));
    game.Tap(revenge);
    game.Advance(1s);
    if (game.CanTap("BtnPrimary_2option")) {
        game.Tap("BtnPrimary_2option");
    }
    game.WaitForState<BattleStartState>(90s);
    EXPECT_EQ(Service::PvpManager->CurrentPvpTarget->PlayerId, other.Id());
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>(90s);

    // Put down, the game's player is offered again.
    game.StayAway();
    EXPECT_TRUE(offeredTheGamesPlayer());
}

// A second player attacks the base, kills the champion on its platform and damages the headquarters. At his next
// start the player finds the champion waiting for repair and the headquarters being mended.
TEST(OtherPlayers, AnotherPlayersAttackLeavesTheChampionToRepairAndTheBaseToMendAtTheNextStart) {
    constexpr const char* CHAMPION = "empireSentinel1";
    GameHarness game;
    game.StartWith([&](nlohmann::json& player) {
        player["map"]["buildings"].push_back(
            {{"key", "platform"}, {"uid", "empireChampionPlatform1"}, {"x", 4}, {"z", 10}});
        player["inventory"]["subStorage"]["champion"]["storage"][CHAMPION] = {{"amount", 1}, {"capacity", 1}};
    });
    ASSERT_EQ(Service::CurrentPlayer->Inventory->Champion->GetItemCapacity(CHAMPION), 1);
    AttackerOnTheGamesServer(
        game, {{"defendingUnitsKilled", {{CHAMPION, 1}}}, {"damagedBuildings", {{"bld_1", 60}, {"platform", 100}}}});

    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Champion->GetItemCapacity(CHAMPION), 0);
    EXPECT_TRUE(Service::CurrentPlayer->DamagedBuildings.contains("bld_1"))
        << "the headquarters was neither damaged nor mended";
}

// The loot of another player's attack comes out of the base: a generator's share out of the generator, the
// headquarters' out of the storages. The defence's log lists what was taken, not the little that the attacker carried
// home.
TEST(OtherPlayers, AnotherPlayersLootComesOutOfTheGeneratorAndTheStoragesAndTheLogSaysWhatWasTaken) {
    GameHarness game;
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "credits", 4000); });
    const std::string generator = game.KeyOf("CreditGenerator");
    const int32_t full = game.Building(generator).Storage();
    Service::CurrentPlayer->Map->GetBuildingByKey(generator)->CurrentStorage = full;
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json saved = world.Player(PlayerCredentials::PlayerId());
        for (nlohmann::json& building : saved["playerModel"]["map"]["buildings"]) {
            if (building["key"] == generator) {
                building["currentStorage"] = full;
            }
        }
        world.SavePlayer(PlayerCredentials::PlayerId(), saved);
    });
    nlohmann::json offered;
    AttackerOnTheGamesServer(
        game, {{"damagedBuildings", {{"bld_1", 100}, {generator, 50}}}, {"loot", {{"credits", 1}}}}, &offered);
    const int64_t fromTheHeadquarters = offered["resources"]["bld_1"]["credits"];
    const int64_t fromTheGenerator = offered["resources"][generator]["credits"].get<int64_t>() * 50 / 100;
    ASSERT_GT(fromTheHeadquarters, 0);
    ASSERT_GT(fromTheGenerator, 0);

    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), 4000 - fromTheHeadquarters);
    EXPECT_EQ(Service::CurrentPlayer->Map->GetBuildingByKey(generator)->CurrentStorage, full - fromTheGenerator);
    const BattleEntry* defence = Service::CurrentPlayer->BattleHistory->GetBattleHistory().back();
    EXPECT_EQ(defence->LootCreditsDeducted, fromTheHeadquarters + fromTheGenerator);
    game.Tap("ButtonLog");
    game.Tap("TabDefense");
    game.Advance(1s);
    EXPECT_TRUE(IsShownAnywhere(game, Service::Lang->ThousandsSeparated(fromTheHeadquarters + fromTheGenerator)));
}

// A champion who had fallen when the other player found the base was not there to fight him: once repaired meanwhile,
// he still stands after a report that names him among the fallen.
TEST(OtherPlayers, AChampionRepairedAfterTheSearchStandsWhateverTheAttackerReports) {
    constexpr const char* CHAMPION = "empireSentinel1";
    GameHarness game;
    game.StartWith([&](nlohmann::json& player) {
        player["map"]["buildings"].push_back(
            {{"key", "platform"}, {"uid", "empireChampionPlatform1"}, {"x", 4}, {"z", 10}});
        player["inventory"]["subStorage"]["champion"]["storage"][CHAMPION] = {{"amount", 0}, {"capacity", 0}};
    });
    // The other player finds the base while the game is closed; the player comes back before the battle.
    const std::string playerId = PlayerCredentials::PlayerId();
    game.StayAway();
    ProtocolPlayer other = game.OtherPlayer();
    other.SignUp("rovuz");
    nlohmann::json target;
    for (int search = 0; search < 30 && target["playerId"] != playerId; ++search) {
        target = other.Search();
    }
    ASSERT_EQ(target["playerId"], playerId);
    ASSERT_FALSE(target["champions"].contains(CHAMPION)) << "a fallen champion was offered";
    game.Start();

    ASSERT_TRUE(Service::ISupportController->StartChampionRepair(
        Service::StaticDataController->Get<TroopTypeVO>(CHAMPION), game.Entity("platform")));
    Service::ISupportController->BuyOutCurrentBuildingContract(game.Entity("platform"), true);
    game.SyncWithServer();
    ASSERT_EQ(Service::CurrentPlayer->Inventory->Champion->GetItemCapacity(CHAMPION), 1);

    other.Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
    other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                            {"stars", 1},
                                            {"baseDamagePercent", 40},
                                            {"defendingUnitsKilled", {{CHAMPION, 1}}},
                                            {"replayData", nlohmann::json::object()}});
    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Champion->GetItemCapacity(CHAMPION), 1);
}

// The protection that the player gives up by looking at an opponent, found by a search or for a revenge, stays given up
// once he goes home without a fight and starts again.
TEST(OtherPlayers, ProtectionGivenUpForAnOpponentStaysGivenUpAfterARestart) {
    for (const bool isRevenge : {false, true}) {
        SCOPED_TRACE(isRevenge ? "a revenge" : "a search");
        GameHarness game;
        const int64_t shieldEnd = game.ServerNow() + 6 * 3600;
        // A shield keeps the other player away: for a revenge, the player is shielded once attacked.
        game.StartWith([&](nlohmann::json& player) {
            PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 5);
            if (!isRevenge) {
                player["protectedUntil"] = shieldEnd;
            }
        });
        if (isRevenge) {
            const std::string playerId = PlayerCredentials::PlayerId();
            AttackerOnTheGamesServer(game);
            game.Server().WithWorld([&](server::World& world) {
                nlohmann::json saved = world.Player(playerId);
                saved["playerModel"]["protectedUntil"] = shieldEnd;
                world.SavePlayer(playerId, saved);
            });
            game.Restart();
            ASSERT_EQ(Service::CurrentPlayer->ProtectedUntil, shieldEnd);
            game.Tap("ButtonLog");
            game.Advance(1s);
            game.Tap(UXUtils::FormatAppendedName("BtnRevenge", "BattleLogItem0"));
        } else {
            game.Tap("ButtonBattle");
            game.Tap("BtnBattleAction");
        }
        // The game asks first whether the protection is to go.
        game.Advance(1s);
        if (game.CanTap("BtnPrimary_2option")) {
            game.Tap("BtnPrimary_2option");
        }
        game.WaitForState<BattleStartState>(90s);
        EXPECT_EQ(Service::CurrentPlayer->ProtectedUntil, 0u);
        game.Tap("ButtonHome");
        game.WaitForState<HomeState>(90s);
        game.SyncWithServer();

        game.Restart();
        EXPECT_EQ(Service::CurrentPlayer->ProtectedUntil, 0u);
    }
}

// Away for three hours, the player is attacked by a resident; back, he finds the defence in the log and watches its
// replay to the end. Takes pictures under the given name.
void WatchAResidentsAttack(GameHarness& game, const std::string& shots) {
    game.Quit();
    game.options.serverAheadSeconds += 3 * 3600;
    game.Start();

    const BattleEntry* defence = nullptr;
    for (const BattleEntry* entry : Service::CurrentPlayer->BattleHistory->GetBattleHistory()) {
        if (entry->DefenderID() == PlayerCredentials::PlayerId()) {
            defence = entry;
        }
    }
    ASSERT_TRUE(defence) << "nobody attacked in three hours";
    const std::string attacker = defence->Attacker->PlayerName;
    game.Tap("ButtonLog");
    game.Tap("TabDefense");
    game.Advance(1s);
    game.Screenshot(shots + "-log");
    EXPECT_TRUE(IsShownAnywhere(game, attacker));
    game.Tap(UXUtils::FormatAppendedName("BtnReplay", "BattleLogItem0"));
    game.WaitForState<BattlePlaybackState>();
    game.Advance(8s);
    game.Screenshot(shots + "-replay");
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the replay's end", 400s);
    game.Screenshot(shots + "-replay-end");
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
}

// While the player is away the residents attack now and then, as they attack each other; the defence is in the log
// when the player is back, and its replay plays to its end.
TEST(OtherPlayers, AResidentsAttackWhileThePlayerWasAwayIsInTheLogAndReplays) {
    GameHarness game;
    game.Start();
    WatchAResidentsAttack(game, "resident-attack");
}

// Walls along the near edge of the base stand where the residents once landed their troops, which the replay then
// refused one by one with a warning; every landing is carried out now.
TEST(OtherPlayers, AResidentsAttackOnABaseWalledToItsEdgeLandsEveryTroopInItsReplay) {
    GameHarness game;
    game.StartWith([](nlohmann::json& player) {
        for (int x = -8; x <= 8; ++x) {
            player["map"]["buildings"].push_back(
                {{"key", Concat("edgeWall", x)}, {"uid", "empireWall1"}, {"x", x}, {"z", -21}});
        }
    });
    WatchAResidentsAttack(game, "resident-attack-walled");
}

}  // namespace
}  // namespace kelvos
