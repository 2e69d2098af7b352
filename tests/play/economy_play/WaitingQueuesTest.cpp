#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/ContractTO.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/records/SquadMsg.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/store/shards/ShardShopController.h"
#include "game/story/CampaignController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "play/economy_play/EconomyFixture.h"
#include "server/World.h"
#include "support/MissionBattles.h"
#include "support/PlayerEdits.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

using engine::HttpRequest;
using engine::HttpResponse;

// Queues whose next unit finds no room in the army, across battles and restarts.
class WaitingQueues : public EconomyFixture {
protected:
    static constexpr const char* RIFLEMAN = "empireRifleman1";
    static constexpr const char* LAB = "empireOffenseLab1";

    void SetUp() override {
        game.StartWith([](nlohmann::json& player) {
            PlayerEdits::SetUnits(player, "troop", RIFLEMAN, STARPORT_ROOM);
            MissionBattles::WinUpTo(player, 5);
            // High enough for the starport's next level.
            for (nlohmann::json& building : player["map"]["buildings"]) {
                if (building["uid"] == "empireHQ2") {
                    building["uid"] = "empireHQ3";
                }
            }
        });
    }

    // Each queued unit with the server time at which it ends, and whether the queue waits for room.
    std::string Queue() const {
        std::string text = Support().IsBuildingFrozen(BARRACKS) ? "waiting for room:" : "running:";
        for (const Contract* unit : Support().FindAllTroopContractsForBuilding(BARRACKS)) {
            text += Concat(" ", unit->ProductUid, " until ", unit->ContractTO->EndTime);
        }
        return text;
    }

    // Twelve riflemen wait behind a full army while the starport is upgraded, begun so as to end at `endingAt` if it
    // is given; answers the upgrade's end, once the game stands in the last second before it, or 0 and a failure of
    // the test.
    uint32_t UpgradeTheStarportToItsLastSecond(std::optional<int64_t> endingAt = std::nullopt) {
        Train(RIFLEMAN, 12);
        game.Advance(10s);
        if (!Support().IsBuildingFrozen(BARRACKS)) {
            ADD_FAILURE() << "the queue is to wait for room: " << Queue();
            return 0;
        }
        while (endingAt && ServerTime::Time() + NextLevelOf(STARPORT)->Time() < *endingAt) {
            game.Advance(100ms);
        }
        Upgrade(STARPORT);
        const Contract* upgrade = Support().FindBuildingContract(STARPORT);
        if (!upgrade) {
            ADD_FAILURE() << "the starport's upgrade";
            return 0;
        }
        const uint32_t end = upgrade->ContractTO->EndTime;
        game.SyncWithServer();
        game.Advance(std::chrono::seconds(GameUtils::GetTimeDifferenceSafe(end, ServerTime::Time()) - 3));
        while (ServerTime::Time() + 1 < end) {
            game.Advance(100ms);
        }
        return end;
    }

    // The starport's upgrade brought to its last second, the player searches for an opponent, whose answer comes
    // three seconds later, as over a slow network, and so after the upgrade's end; he lands riflemen, ends the battle,
    // looks at its result a while and goes home.
    void FightAfterASearchAnsweredAfterTheUpgradesEnd(int32_t landed, std::chrono::seconds atTheResult) {
        const uint32_t end = UpgradeTheStarportToItsLastSecond();
        ASSERT_NE(end, 0u);
        std::optional<double> searchSeen;
        game.interceptor = [&](const HttpRequest& request,
                               const GameHarness::Serve& serve) -> std::optional<HttpResponse> {
            if (Text::Contains(request.body, ServerAction::PLAYER_PVP_GET_NEXT_TARGET)) {
                searchSeen = searchSeen.value_or(game.Clock().Seconds());
                if (game.Clock().Seconds() < *searchSeen + 3) {
                    return std::nullopt;
                }
            }
            return serve(request);
        };
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        game.WaitForState<BattleStartState>(90s);
        game.interceptor = nullptr;
        ASSERT_GT(ServerTime::Time(), end) << "the answer is to come after the upgrade's end";
        game.Advance(1s);
        game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", RIFLEMAN));
        for (int32_t unit = 0; unit < landed; ++unit) {
            game.TapCell(static_cast<float>(unit % 8 - 4), -21);
        }
        game.Advance(20s);
        game.Tap("ButtonEndBattle");
        game.Tap("BtnPrimary");
        game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 600s);
        game.Advance(atTheResult);
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>(90s);
    }

    // Notes whether the game sends `action` from the server time `from` on, once it has left home for a mission and
    // before it has told the server of the mission's start (`sentBeforeTheStart`).
    void NoteWhetherSentBeforeTheStart(std::string action, uint32_t from) {
        sentBeforeTheStart = false;
        auto started = std::make_shared<bool>(false);
        game.interceptor = [this, action, from, started](
                               const HttpRequest& request,
                               const GameHarness::Serve& serve) -> std::optional<HttpResponse> {
            sentBeforeTheStart =
                sentBeforeTheStart || (!*started && Support().LeftHomeAt() != 0 && ServerTime::Time() >= from &&
                                       Text::Contains(request.body, action));
            *started = *started || Text::Contains(request.body, ServerAction::PLAYER_PVE_START);
            return serve(request);
        };
    }

    // The starport's upgrade ends as the player leaves home for a defence, at `at` if it is given, and the game asks
    // the server `action` in the seconds before it tells the defence's start, after the upgrade's end: the queue is to
    // go on from the battle's end on both sides.
    void DefendAsTheGameAsks(const char* action, std::optional<int64_t> at = std::nullopt) {
        const uint32_t end = UpgradeTheStarportToItsLastSecond(at);
        ASSERT_NE(end, 0u);
        ASSERT_EQ(end, at.value_or(end)) << "the upgrade is to end as the game asks";
        NoteWhetherSentBeforeTheStart(action, end);
        Defend(30s);
        game.interceptor = nullptr;
        ASSERT_TRUE(sentBeforeTheStart) << action
                                        << " is to go out after the upgrade's end, before the defence's start";
        ASSERT_FALSE(Support().FindBuildingContract(STARPORT));
        ExpectTheSameAfterARestart();
    }

    // The player joins a squad that a mate founds, through the game's squad controller; answers the squad's id.
    std::string JoinAMatesSquad(const char* name) {
        ProtocolPlayer mate = game.OtherPlayer();
        mate.SignUp("empire");
        const std::string squadId = mate.FoundSquad({.name = name, .icon = "SquadSymbols_02", .description = "feed"});
        Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "", nullptr, {}));
        game.WaitUntil([] { return Service::SquadController->StateManager->GetCurrentSquad() != nullptr; },
                       "the squad");
        return squadId;
    }

    // The queue and the whole of what the player holds are as the game had them once it has started again.
    void ExpectTheSameAfterARestart() {
        game.SyncWithServer();
        const std::string before = Queue() + "\n" + WholeState();
        game.Restart();
        EXPECT_EQ(Queue() + "\n" + WholeState(), before);
    }

    // Three riflemen wait for room while their next level is researched.
    void ResearchWhileTheQueueWaits(bool away) {
        game.StartWith([](nlohmann::json& player) {
            PlayerEdits::SetUnits(player, "troop", RIFLEMAN, STARPORT_ROOM - 1);
            PlayerEdits::AddBuilding(player, LAB, -8, -20);
        });
        Train(RIFLEMAN, 3);
        ASSERT_TRUE(Support().StartTroopUpgrade(Get<TroopTypeVO>("empireRifleman2"), game.Entity(LAB)));
        game.Advance(10s);
        ASSERT_TRUE(Support().IsBuildingFrozen(BARRACKS)) << Queue();
        if (away) {
            game.SyncWithServer();
            game.Quit();
            game.Clock().Advance(120);
            game.Start();
        } else {
            game.Advance(60s);
        }
        ASSERT_EQ(Player().UnlockedLevels->Troops->GetLevel("empireRifleman"), 2);
        ExpectTheSameAfterARestart();
    }

    // The chapter's first defence, fought without landing anything, as the planet screen starts it; the player may
    // look at the result a while before he goes home.
    void Defend(std::chrono::seconds atTheResult = 0s) {
        Service::CampaignController->StartMission(Get<CampaignMissionVO>(MissionBattles::Frontier(4)));
        game.WaitForState<BattlePlayState>(90s);
        game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 600s);
        game.Advance(atTheResult);
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>(90s);
        game.Advance(5s);
    }

    bool sentBeforeTheStart = false;
};

// The game re-times a queue that waits for room when a battle ends, by the time that its next unit has waited, and
// only then; the server must keep the same times, whatever else it hears in between.
TEST_F(WaitingQueues, KeepTheirTimesThroughBattlesAndARestart) {
    Train(RIFLEMAN, 3);
    game.Advance(10s);
    ASSERT_TRUE(Support().IsBuildingFrozen(BARRACKS)) << Queue();

    Defend();
    game.Advance(20s);
    Defend();
    ASSERT_TRUE(Support().IsBuildingFrozen(BARRACKS)) << Queue();
    game.SyncWithServer();
    const std::string before = Queue();
    game.Restart();
    EXPECT_EQ(Queue(), before);
}

// A job of a building that houses units, ending while the game is away in a battle, is handed over by the server at
// the battle's end, and the game comes home later: the queues go on from the battle's end on both sides.
TEST_F(WaitingQueues, GoOnFromTheBattlesEndAfterAHousingJobEndedInIt) {
    Train(RIFLEMAN, 12);
    game.Advance(10s);
    ASSERT_TRUE(Support().IsBuildingFrozen(BARRACKS)) << Queue();
    Upgrade(STARPORT);
    ASSERT_TRUE(Support().FindBuildingContract(STARPORT));

    Defend(30s);
    game.Advance(10s);
    ASSERT_FALSE(Support().FindBuildingContract(STARPORT)) << "the upgrade is to end in the battle";
    ASSERT_TRUE(Support().IsBuildingFrozen(BARRACKS)) << Queue();
    game.SyncWithServer();
    const std::string before = Queue();
    game.Restart();
    EXPECT_EQ(Queue(), before);
}

// The starport's upgrade ends in the second after the player has searched for an opponent, while his game waits at
// home for the answer, and he fights: the work that ends in that wait is the battle's on both sides, handed over at its
// end, and the queue goes on from then. The game handed the upgrade over at home and let the queue go on from the
// upgrade's end, where the server, which had him away from the search on, let it go on from the battle's end.
TEST_F(WaitingQueues, GoOnFromTheBattlesEndAfterAHousingJobEndedWhileTheSearchWasAnswered) {
    ASSERT_NO_FATAL_FAILURE(FightAfterASearchAnsweredAfterTheUpgradesEnd(1, 30s));
    game.Advance(5s);
    ASSERT_FALSE(Support().FindBuildingContract(STARPORT));
    ExpectTheSameAfterARestart();
}

// The round of the second day asks for ten riflemen trained, more than come out as the battle's end makes room, and
// the starport's upgrade ends while the search's answer is on its way: back from the battle, the riflemen that the
// queue goes on to let out complete the objective, and the player claims it from the planet screen as soon as it shows
// complete. The server counts them as it hands them over, on the same
// times, and pays. The game, which handed the upgrade over at home and let the queue go on from its end, counted them
// before the server did, which refused the claim as not complete, and the game reloaded.
TEST_F(WaitingQueues, LetATrainingObjectiveBeClaimedAsSoonAsItIsShownCompleteAfterAHousingJobEndedInTheSearch) {
    game.options.serverAheadSeconds = 24 * 3600;
    game.options.contentPatch = {{"ObjTable", "uid,hq4:int\nempireObjTrain,10"}};
    game.StartWith([](nlohmann::json& player) {
        for (nlohmann::json& building : player["map"]["buildings"]) {
            if (building["uid"] == "empireHQ3") {
                building["uid"] = "empireHQ4";
            }
        }
    });
    const auto training = []() -> ObjectiveProgress* {
        for (ObjectiveProgress* objective : Player().Objectives.at("planet1")->ProgressObjects) {
            if (objective->ObjectiveUid == "empireObjTrain") {
                return objective;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(Player().Objectives.contains("planet1") && training()) << "the round is to ask for infantry";
    ASSERT_EQ(training()->Count, 0);
    // Eight landed make room for the queue's last riflemen, and the player goes home at once.
    ASSERT_NO_FATAL_FAILURE(FightAfterASearchAnsweredAfterTheUpgradesEnd(8, 1s));
    game.WaitUntil([&] { return training()->State == ObjectiveState::Complete; }, "the objective complete", 300s);
    const std::vector<Ref<ObjectiveProgress>>& round = Player().Objectives.at("planet1")->ProgressObjects;
    const auto slot = std::ranges::find(round, Ref<ObjectiveProgress>(training())) - round.begin() + 1;

    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(1s);
    game.Tap(Concat("BtnSupplyCrate", slot));
    // Only a claim that the server pays opens the crate.
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>(); },
                   "the crate opening");
    EXPECT_EQ(std::ranges::count(game.SentActions(), std::string(ServerAction::PLAYER_OBJECTIVE_CLAIM)), 1);
}

// The starport's upgrade ends in the seconds between the player's leaving home for a defence and the defence's start,
// which the game tells the server once the battle is set up: the game hands nothing over from the moment that it
// leaves, and the queue goes on from the battle's end on both sides.
TEST_F(WaitingQueues, GoOnFromTheBattlesEndAfterAHousingJobEndedAsTheDefenceWasSetUp) {
    ASSERT_NE(UpgradeTheStarportToItsLastSecond(), 0u);
    Defend(30s);
    ASSERT_FALSE(Support().FindBuildingContract(STARPORT));
    ExpectTheSameAfterARestart();
}

// The squad's feed is polled in the seconds between the player's leaving home for a defence and the defence's start,
// after the starport's upgrade has ended there: the poll, which the game sends wherever the player is, hands nothing
// over, and the queue goes on from the battle's end on both sides. Where the server, which hears of the defence only at
// its start, handed the upgrade over at the poll, it let the queue go on from then.
TEST_F(WaitingQueues, GoOnFromTheBattlesEndAfterAHousingJobEndedAndTheFeedWasPolledAsTheDefenceWasSetUp) {
    // The feed polled every second, so that a poll falls in those seconds.
    game.options.contentPatch = {{"GameConstants", "uid,value\npull_frequency_chat_closed,1"}};
    game.StartWith([](nlohmann::json&) {});
    JoinAMatesSquad("Pollers");
    DefendAsTheGameAsks(ServerAction::GUILD_NOTIFICATIONS_GET);
}

// Somebody joins the player's squad as the game sets up a defence, and the game fetches the squad on the news, in the
// seconds before it tells the server of the defence's start: the fetch hands over what is due as of the moment at
// which the game left home, as the game did, and the queue goes on from the battle's end on both sides. Where the
// fetch carried the second in which it went out, the server handed the upgrade over at it, as at home, and let the
// queue go on from the upgrade's end.
TEST_F(WaitingQueues, GoOnFromTheBattlesEndAfterAHousingJobEndedAndTheSquadWasFetchedAsTheDefenceWasSetUp) {
    game.options.contentPatch = {{"GameConstants", "uid,value\npull_frequency_chat_closed,1"}};
    game.StartWith([](nlohmann::json&) {});
    const std::string squadId = JoinAMatesSquad("Fetchers");
    ProtocolPlayer newcomer = game.OtherPlayer();
    newcomer.SignUp("empire");
    const uint32_t end = UpgradeTheStarportToItsLastSecond();
    ASSERT_NE(end, 0u);
    NoteWhetherSentBeforeTheStart(ServerAction::GUILD_GET, end);
    // The newcomer joins as the first poll after the game has left home and the upgrade has ended goes out, whose
    // answer brings the news.
    const GameHarness::Interceptor noting = game.interceptor;
    bool joined = false;
    game.interceptor = [&](const HttpRequest& request, const GameHarness::Serve& serve) {
        if (!joined && Support().LeftHomeAt() != 0 && ServerTime::Time() >= end &&
            Text::Contains(request.body, ServerAction::GUILD_NOTIFICATIONS_GET)) {
            joined = true;
            newcomer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        }
        return noting(request, serve);
    };
    Defend(30s);
    game.interceptor = nullptr;
    ASSERT_TRUE(joined);
    ASSERT_TRUE(sentBeforeTheStart) << "the squad is to be fetched after the upgrade's end, before the defence's start";
    ASSERT_FALSE(Support().FindBuildingContract(STARPORT));
    ExpectTheSameAfterARestart();
}

// The shard shop's offers turn over at midnight, and the game asks for the new ones wherever the player is: here in
// the seconds between his leaving home for a defence and the defence's start, as the starport's upgrade ends. The
// question hands nothing over, and the queue goes on from the battle's end on both sides. The server, which hears of
// the defence only at its start, handed the upgrade over at the question and let the queue go on from then.
TEST_F(WaitingQueues, GoOnFromTheBattlesEndAfterAHousingJobEndedAsTheShardShopTurnedOverWhileTheDefenceWasSetUp) {
    // Three minutes before midnight.
    game.options.serverAheadSeconds = 12 * 3600 - 180;
    game.StartWith([](nlohmann::json&) {});
    const int64_t turn = Service::ShardShopController->PeriodEnd();
    ASSERT_GT(turn, int64_t{ServerTime::Time()} + 90) << "the offers are to turn over in a few minutes";
    DefendAsTheGameAsks(ServerAction::PLAYER_STORE_SHARD_OFFERS_GET, turn);
}

// So also the night's raid window, which the game asks for as it opens.
TEST_F(WaitingQueues, GoOnFromTheBattlesEndAfterAHousingJobEndedAsTheRaidWindowOpenedWhileTheDefenceWasSetUp) {
    // The scout tower that raids need, and the headquarters that it asks for.
    game.StartWith([](nlohmann::json& player) {
        for (nlohmann::json& building : player["map"]["buildings"]) {
            if (building["uid"] == "empireHQ3") {
                building["uid"] = "empireHQ4";
            }
        }
        PlayerEdits::AddBuilding(player, "empireScoutTower1", 8, 8);
    });
    const int64_t opens = Player().RaidStartTime;
    ASSERT_GT(opens, int64_t{ServerTime::Time()} + 120) << "the window is to open later";
    game.Advance(std::chrono::seconds(opens - ServerTime::Time() - 120));
    DefendAsTheGameAsks(ServerAction::PLAYER_RAIDS_UPDATE, opens);
}

// A rifleman comes due, with the army full, in the seconds between the player's leaving home for a defence and the
// battle's start: the server looks at the queues as of the moment that the defence's start carries, when he left, and
// so does the game, which looked only as the battle started and held the rifleman back from then, where the server had
// not, and the two timed the queue apart once it went on.
TEST_F(WaitingQueues, KeepTheirTimesWhenAUnitComesDueAsTheDefenceIsSetUp) {
    Train(RIFLEMAN, 2);
    const uint32_t due = Support().FindAllTroopContractsForBuilding(BARRACKS).front()->ContractTO->EndTime;
    while (ServerTime::Time() + 1 < due) {
        game.Advance(100ms);
    }
    Service::CampaignController->StartMission(Get<CampaignMissionVO>(MissionBattles::Frontier(4)));
    game.WaitForState<BattlePlayState>(90s);
    ASSERT_LT(Support().LeftHomeAt(), due);
    ASSERT_GE(ServerTime::Time(), due) << "the rifleman is to come due before the battle starts";
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 600s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>(90s);
    game.Advance(2s);
    ASSERT_TRUE(Support().IsBuildingFrozen(BARRACKS)) << Queue();
    ExpectTheSameAfterARestart();
}

// A troop given to a squad mate makes room in the army: the queue goes on from the donation, on both sides, however
// long its answer takes to come back.
TEST_F(WaitingQueues, GoOnFromADonationThatMakesRoomAfterARestart) {
    ProtocolPlayer mate = game.OtherPlayer();
    mate.SignUp("empire");
    const std::string squadId = mate.FoundSquad({.name = "Givers", .icon = "SquadSymbols_02", .description = "room"});
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json player = world.Player(mate.Id());
        PlayerEdits::AddBuilding(player["playerModel"], "empireSquadBuilding3", 14, -10);
        world.SavePlayer(mate.Id(), player);
    });
    Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "", nullptr, {}));
    game.WaitUntil([] { return Service::SquadController->StateManager->GetCurrentSquad() != nullptr; }, "the squad");
    Train(RIFLEMAN, 3);
    game.Advance(30s);
    ASSERT_TRUE(Support().IsBuildingFrozen(BARRACKS)) << Queue();
    ASSERT_EQ(mate.StatusOf(ServerAction::GUILD_TROOPS_REQUEST, {{"message", ""}, {"payToSkip", false}}), 0);
    game.Advance(5s);
    game.SyncWithServer();
    const std::vector<Ref<SquadMsg>>& messages = Service::SquadController->MsgManager->GetExistingMessages();
    const auto request = std::ranges::find_if(
        messages, [&](const Ref<SquadMsg>& message) { return message->Type == SquadMsgType::TroopRequest; });
    ASSERT_NE(request, messages.end());
    // The answer comes a second and a half after the donation left, as over a slow network.
    std::optional<double> donationSeen;
    game.interceptor = [&](const HttpRequest& request, const GameHarness::Serve& serve) -> std::optional<HttpResponse> {
        if (Text::Contains(request.body, ServerAction::GUILD_TROOPS_DONATE)) {
            donationSeen = donationSeen.value_or(game.Clock().Seconds());
            if (game.Clock().Seconds() < *donationSeen + 1.5) {
                return std::nullopt;
            }
        }
        return serve(request);
    };
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateDonateMessage(mate.Id(), {{RIFLEMAN, 1}}, 1, (*request)->NotifId, nullptr, {}));
    game.Advance(20s);
    game.SyncWithServer();
    game.interceptor = nullptr;
    ASSERT_TRUE(donationSeen);
    ASSERT_EQ(QueueLength(BARRACKS), 2u) << Queue();
    const std::string before = Queue();
    game.Restart();
    EXPECT_EQ(Queue(), before);
    EXPECT_EQ(Troops(RIFLEMAN), STARPORT_ROOM);
}

// Units queued at one level come out at the level researched meanwhile: the queue that waits for room and the army
// are the same after a restart, whether the research ended in the game or while it was away.
TEST_F(WaitingQueues, KeepUnitsOfALevelResearchedMeanwhileThroughARestart) {
    ResearchWhileTheQueueWaits(false);
}

TEST_F(WaitingQueues, KeepUnitsOfALevelResearchedWhileAwayThroughARestart) {
    ResearchWhileTheQueueWaits(true);
}

// A unit that has come due takes the army's room before a prize does, as the server hands it over before it takes
// the prize in: the prize then finds no room. The game looks at its contracts once a second, and a prize taken in
// between took the last room and left the unit waiting, where the server had it in the army after a restart.
TEST_F(WaitingQueues, LetAUnitThatIsDueTakeTheRoomBeforeAPrize) {
    game.StartWith([](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "troop", RIFLEMAN, STARPORT_ROOM - 1);
        player["prizes"]["troop"]["empireRifleman"] = 1;
    });
    // Half a second into the server's second, so that the game's looks at the unit fall half a second after its end.
    game.Advance(500ms);
    Train(RIFLEMAN, 1);
    const uint32_t end = Support().FindAllTroopContractsForBuilding(BARRACKS).front()->ContractTO->EndTime;
    while (ServerTime::Time() < end) {
        game.Advance(50ms);
    }
    ASSERT_EQ(QueueLength(BARRACKS), 1u) << "the game has looked at the unit since it came due";

    TimedEventPrizeUtils::TransferPrizeFromInventory(PrizeType::Infantry, "empireRifleman", false, 0);
    EXPECT_EQ(Troops(RIFLEMAN), STARPORT_ROOM);
    EXPECT_EQ(Player().Prizes->GetTroopAmount("empireRifleman"), 1);
    game.Advance(3s);
    ExpectTheSameAfterARestart();
}

// A sample becomes the unit of the level that the player's army holds when he takes it: a research of the next level
// that has come due is handed over first, as the server does before it takes the prize in. Taken between the game's
// looks at its contracts, the prize came in at the level before, where the server put it in at the new one.
TEST_F(WaitingQueues, GiveAPrizeAtTheLevelOfAResearchThatHasComeDue) {
    game.StartWith([](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "troop", RIFLEMAN, 1);
        PlayerEdits::AddBuilding(player, LAB, -8, -20);
        player["prizes"]["troop"]["empireRifleman"] = 1;
    });
    // Half a second into the server's second, so that the game's looks at the research fall half a second after its
    // end.
    game.Advance(500ms);
    ASSERT_TRUE(Support().StartTroopUpgrade(Get<TroopTypeVO>("empireRifleman2"), game.Entity(LAB)));
    const uint32_t end = Support().FindFirstContractWithProductUid("empireRifleman2")->ContractTO->EndTime;
    while (ServerTime::Time() < end) {
        game.Advance(50ms);
    }
    ASSERT_EQ(Player().UnlockedLevels->Troops->GetLevel("empireRifleman"), 1)
        << "the game has looked at the research since it came due";

    TimedEventPrizeUtils::TransferPrizeFromInventory(PrizeType::Infantry, "empireRifleman", false, 0);
    EXPECT_EQ(Troops("empireRifleman2"), 2);
    EXPECT_EQ(Troops(RIFLEMAN), 0);
    game.Advance(3s);
    ExpectRestartToKeepTheState();
}

}  // namespace
}  // namespace kelvos
