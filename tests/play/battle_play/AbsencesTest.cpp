#include <nlohmann/json.hpp>

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/player/BattleHistory.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

// How a game stops looking: stopped in the background, which the game hears of, or frozen with its machine asleep,
// which it does not.
enum class Stop { Background, Sleep };

struct Absence {
    Stop stop;
    int32_t minutes;
    // Whether another player must be offered the base before the game comes back, so that the row takes a loss: only
    // once it can no longer come back as it was, and it starts again. Elsewhere he may be offered it or not.
    bool offered;
    // Whether a collect waits in the game's queue as it stops, to go out once it comes back: after a sleep the
    // game starts again, and the collect carries the amounts from before the attack.
    bool queued = false;
};

std::string Describe(const Absence& absence) {
    return Concat(absence.stop == Stop::Background ? "in the background" : "asleep", " for ", absence.minutes, " min",
                  absence.queued ? " with a collect queued" : "");
}

constexpr const char* CHAMPION = "empireSentinel1";

// The base that the other player attacks: 4,000 credits in store and a champion on his platform.
void StartTheDefendersBase(GameHarness& game) {
    game.StartWith([](nlohmann::json& player) {
        PlayerEdits::SetCurrency(player, "credits", 4000);
        PlayerEdits::AddBuilding(player, "empireChampionPlatform1", 4, 10);
        player["inventory"]["subStorage"]["champion"]["storage"][CHAMPION] = {{"amount", 1}, {"capacity", 1}};
    });
}

// The other player, signed up as a rovuz, once the game has told the server of its start.
ProtocolPlayer SignUpTheOtherPlayer(GameHarness& game) {
    ProtocolPlayer other = game.OtherPlayer();
    other.SignUp("rovuz");
    game.Advance(5s);
    game.SyncWithServer();
    return other;
}

int64_t StoredCredits(GameHarness& game) {
    int64_t kept = 0;
    game.Server().WithWorld([&](server::World& world) {
        kept = world.Player(PlayerCredentials::PlayerId())["playerModel"]["inventory"]["storage"]["credits"]["amount"];
    });
    return kept;
}

// Reports the other player's attack as won: the headquarters' credits taken, and the champion on his platform felled.
void ReportTheAttack(ProtocolPlayer& other, const nlohmann::json& battleId) {
    other.Do("player.pvp.battle.complete", {{"battleId", battleId},
                                            {"stars", 1},
                                            {"baseDamagePercent", 40},
                                            {"damagedBuildings", {{"bld_1", 100}}},
                                            {"defendingUnitsKilled", {{CHAMPION, 1}}},
                                            {"loot", {{"credits", 1}}},
                                            {"replayData", nlohmann::json::object()}});
}

// Searches a few times for the game's player, and when offered him attacks as `ReportTheAttack` says: answers the
// loot.
int64_t AttackIfOffered(ProtocolPlayer& other, const std::string& playerId) {
    for (int search = 0; search < 30; ++search) {
        const nlohmann::json target = other.Search();
        if (target["playerId"] != playerId) {
            continue;
        }
        other.Do("player.pvp.battle.start", {{"targetId", playerId}});
        ReportTheAttack(other, target["battleId"]);
        return target["resources"]["bld_1"]["credits"];
    }
    return 0;
}

// Nothing that another player does to the base while the game is not looking is given back by its next command or
// hidden from the player, neither the credits that he takes nor the champion who falls nor the defence in the log:
// either he is offered to nobody while his game may still come back as it was, or his game starts again and shows
// the loss before it sends anything.
TEST(Absences, WhatAnotherPlayerTakesWhileTheGameIsNotLookingIsShownAndKept) {
    const Absence absences[] = {
        {Stop::Background, 1, false},  {Stop::Background, 3, false},  {Stop::Background, 5, false},
        {Stop::Background, 10, false}, {Stop::Background, 29, false}, {Stop::Background, 31, false},
        {Stop::Background, 40, true},  {Stop::Sleep, 10, false},      {Stop::Sleep, 31, false},
        {Stop::Sleep, 50, true},       {Stop::Sleep, 50, true, true},
    };
    for (const Absence& absence : absences) {
        SCOPED_TRACE(Describe(absence));
        GameHarness game;
        StartTheDefendersBase(game);
        const std::string playerId = PlayerCredentials::PlayerId();
        ProtocolPlayer other = SignUpTheOtherPlayer(game);
        ASSERT_EQ(StoredCredits(game), 4000);
        const std::string generator = game.KeyOf("CreditGenerator");
        int64_t collectedBefore = 0;
        if (absence.queued) {
            game.Advance(60s);
            Service::ICurrencyController->CollectCurrency(game.Entity(generator));
            collectedBefore = Service::CurrentPlayer->CurrentCreditsAmount() - 4000;
            ASSERT_GT(collectedBefore, 0);
            ASSERT_FALSE(Service::ServerAPI->GetQueue().empty());
        }

        // The other player searches in the absence's last seconds, as late as he can before the game comes back.
        constexpr double SEARCH_BEFORE_THE_END = 5;
        if (absence.stop == Stop::Background) {
            game.Application().SetPaused(true);
        }
        game.Clock().Advance(absence.minutes * 60.0 - SEARCH_BEFORE_THE_END);
        const int64_t loot = AttackIfOffered(other, playerId);
        if (absence.offered) {
            EXPECT_GT(loot, 0) << "the other player was never offered the base";
        }
        game.Clock().Advance(SEARCH_BEFORE_THE_END);
        if (absence.stop == Stop::Background) {
            game.Application().SetPaused(false);
        }
        game.Advance(2s);
        game.WaitForState<HomeState>(90s);
        game.Advance(2s);
        EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), 4000 + collectedBefore - loot)
            << "the game hides the loss";
        EXPECT_EQ(Service::CurrentPlayer->Inventory->Champion->GetItemCapacity(CHAMPION), loot > 0 ? 0 : 1)
            << "the game shows the champion as he stood before";
        EXPECT_EQ(Service::CurrentPlayer->BattleHistory->GetBattleHistory().size(), loot > 0 ? 1 : 0)
            << "the game hides the defence";

        const int64_t beforeTheCollect = Service::CurrentPlayer->CurrentCreditsAmount();
        Service::ICurrencyController->CollectCurrency(game.Entity(generator));
        game.SyncWithServer();
        EXPECT_GT(Service::CurrentPlayer->CurrentCreditsAmount(), beforeTheCollect) << "nothing was collected";
        EXPECT_EQ(StoredCredits(game), Service::CurrentPlayer->CurrentCreditsAmount())
            << "the server keeps other credits than the game shows";
    }
}

// A shield bought in the seconds before the machine sleeps reaches the server only once it wakes: all the while the
// game shows it running, and nobody is offered the base.
TEST(Absences, AShieldBoughtJustBeforeASleepKeepsOtherPlayersAwayWhileTheMachineSleeps) {
    for (const int32_t minutes : {5, 10, 29}) {
        SCOPED_TRACE(Concat("asleep for ", minutes, " min"));
        GameHarness game;
        game.StartWith([](nlohmann::json& player) {
            player["protectedUntil"] = 1000;
            PlayerEdits::SetCurrency(player, "crystals", 5000);
        });
        const std::string playerId = PlayerCredentials::PlayerId();
        ProtocolPlayer other = SignUpTheOtherPlayer(game);
        ASSERT_TRUE(GameUtils::BuyProtectionPackWithCrystals(1));
        game.Clock().Advance(minutes * 60.0);
        bool offered = false;
        for (int search = 0; search < 30 && !offered; ++search) {
            offered = other.Search()["playerId"] == playerId;
        }
        other.Do("player.pvp.releaseTarget");
        EXPECT_FALSE(offered) << "the base was offered while the game showed the shield";
        game.Advance(2s);
        game.SyncWithServer();
        EXPECT_GT(Service::CurrentPlayer->ProtectedUntil, ServerTime::Time());
    }
}

// The other player's game stops in the battle and reports only once its hold has run out and this player's game has
// started again, showing the base as it stood: the running game hears of the defence with its next batch, and starts
// again to show what the battle took, the champion who fell, the damaged headquarters and the defence in its log,
// where it showed 4,000 credits until a restart while the server kept 3,800.
TEST(Absences, AReportAfterItsHoldIsShownByTheDefendersRunningGame) {
    GameHarness game;
    StartTheDefendersBase(game);
    const std::string playerId = PlayerCredentials::PlayerId();
    ProtocolPlayer other = SignUpTheOtherPlayer(game);
    game.StayAway();
    nlohmann::json target;
    for (int search = 0; search < 30 && target["playerId"] != playerId; ++search) {
        target = other.Search();
    }
    ASSERT_EQ(target["playerId"], playerId);
    other.Do("player.pvp.battle.start", {{"targetId", playerId}});
    game.Clock().Advance(static_cast<double>(game.Server().AttackHoldSeconds() + 60));
    game.Start();
    ASSERT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), 4000);

    ReportTheAttack(other, target["battleId"]);
    const int64_t loot = target["resources"]["bld_1"]["credits"];
    ASSERT_GT(loot, 0);
    // Its keep-alive, the next batch of a game left alone.
    game.Advance(std::chrono::seconds(static_cast<int64_t>(GameConstants::KEEP_ALIVE_DISPATCH_WAIT_TIME) + 10));
    game.WaitForState<HomeState>(90s);
    game.Advance(2s);
    EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), 4000 - loot) << "the game hides the loss";
    EXPECT_EQ(StoredCredits(game), 4000 - loot);
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Champion->GetItemCapacity(CHAMPION), 0)
        << "the game shows the champion standing";
    EXPECT_EQ(Service::CurrentPlayer->BattleHistory->GetBattleHistory().size(), 1u) << "the game hides the defence";
    EXPECT_TRUE(Service::CurrentPlayer->DamagedBuildings.contains("bld_1")) << "the game hides the damage";
}

// The end of the job that the server keeps for a building of the game's player, 0 when it keeps none.
int64_t StoredEndOfWork(GameHarness& game, const std::string& key) {
    int64_t end = 0;
    game.Server().WithWorld([&](server::World& world) {
        const nlohmann::json player = world.Player(PlayerCredentials::PlayerId());
        for (const nlohmann::json& contract : player["playerModel"]["contracts"]) {
            if (contract.value("buildingId", "") == key) {
                end = contract.value("endTime", int64_t{0});
            }
        }
    });
    return end;
}

// An upgrade begun in the seconds before the machine sleeps reaches the server only once it wakes: it ends where the
// game showed it, and the worker whom the game then shows free takes his next job, where the server dated the
// upgrade by how late a command may come and kept the worker busy for minutes after the game had let him go.
TEST(Absences, AnUpgradeBegunJustBeforeASleepEndsWhereTheGameShowedIt) {
    // Longer than the longest sleep here, so that it still runs when the machine wakes.
    constexpr int64_t UPGRADE_SECONDS = 40 * 60;
    for (const int32_t minutes : {5, 10, 29}) {
        SCOPED_TRACE(Concat("asleep for ", minutes, " min"));
        GameHarness game;
        game.options.contentPatch = {
            {"BuildingData", Concat("uid,time:int\nempireCreditGenerator2,", UPGRADE_SECONDS)}};
        game.StartWith([](nlohmann::json& player) {
            PlayerEdits::SetCurrency(player, "kobits", 1);
            PlayerEdits::SetCurrency(player, "credits", 2000);
            PlayerEdits::SetCurrency(player, "materials", 2000);
        });
        game.Advance(5s);
        game.SyncWithServer();
        const auto nextLevelOf = [&game](const std::string& key) {
            const BuildingTypeVO& type = game.Building(key);
            return Service::StaticDataController->Get<BuildingTypeVO>(Concat(type.BuildingID(), type.Lvl() + 1));
        };
        const std::string generator = game.KeyOf("CreditGenerator");
        Service::ISupportController->StartBuildingUpgrade(nextLevelOf(generator), game.Entity(generator), false);
        const int64_t shownEnd = Service::ISupportController->FindCurrentContract(generator)->ContractTO->EndTime;

        game.Clock().Advance(minutes * 60.0);
        game.Advance(2s);
        game.SyncWithServer();
        EXPECT_EQ(StoredEndOfWork(game, generator), shownEnd) << "the server ends the upgrade elsewhere";

        game.Advance(std::chrono::seconds(GameUtils::GetTimeDifferenceSafe(shownEnd, ServerTime::Time()) + 2));
        ASSERT_EQ(Service::ISupportController->FindCurrentContract(generator), nullptr) << "the upgrade runs on";
        const std::string barracks = game.KeyOf("Barracks");
        Service::ISupportController->StartBuildingUpgrade(nextLevelOf(barracks), game.Entity(barracks), false);
        game.SyncWithServer();
        EXPECT_GT(StoredEndOfWork(game, barracks), 0) << "the server refused the worker's next job";
        game.Restart();
        EXPECT_EQ(game.Building(generator).Lvl(), 2);
        EXPECT_NE(Service::ISupportController->FindCurrentContract(barracks), nullptr);
    }
}

}  // namespace
}  // namespace kelvos
