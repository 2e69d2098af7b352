#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/defense/RaidDefenseController.h"
#include "game/battle/record/BattleAttributes.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/battle/record/BattleRecord.h"
#include "game/battle/record/BattleRecordController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/economy/CurrencyCollectionTag.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/rules/GameUtils.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/Campaign.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/story/CampaignController.h"
#include "game/story/ObjectiveController.h"
#include "game/story/missions/MissionConductor.h"
#include "game/story/missions/MissionProcessors.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/battle/CompletionScreens.h"
#include "game/ui/screens/battle/DefenceScreens.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "server/Wire.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/MissionBattles.h"
#include "support/PlayerEdits.h"
#include "support/ProtocolPlayer.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

using MissionBattles::FRONTIER;
using MissionBattles::Frontier;
constexpr const char* SIEGE = "empireSiege3";

void RaiseHeadquartersTo4(nlohmann::json& player) {
    for (nlohmann::json& building : player["map"]["buildings"]) {
        if (building["uid"] == "empireHQ2") {
            building["uid"] = "empireHQ4";
        }
    }
}

// With KELVOS_RECORDS set, each mission battle fought here is kept in that folder as the recorded battles of the
// replay tests are: its record as the client reported it, and the entry that a battle log shows for it.
class KeptMissionBattles {
public:
    explicit KeptMissionBattles(GameHarness& game) : folder(std::getenv("KELVOS_RECORDS")) {
        if (!folder) {
            return;
        }
        game.interceptor = [this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            if (Text::Contains(request.body, "player.pve.complete") ||
                Text::Contains(request.body, "player.raids.complete")) {
                Keep(server::ParseBatchForm(request.body));
            }
            return std::optional(serve(request));
        };
    }

private:
    void Keep(const nlohmann::json& batch) const {
        for (const nlohmann::json& command : batch.at("commands")) {
            const std::string action = command.at("action");
            if (action != "player.pve.complete" && action != "player.raids.complete") {
                continue;
            }
            const nlohmann::json& args = command.at("args");
            const nlohmann::json& record = args.at("replayData");
            const bool defends = record.value("battleType", "") == "PveDefend";
            const nlohmann::json entry = MissionBattles::LogEntry(args, Service::ServerAPI->ServerTime());
            const char* kind = action == "player.raids.complete" ? "raid" : defends ? "defence" : "attack";
            const std::string name =
                Concat("mission-", kind, "-empire-", args.at("stars").get<int32_t>(), "-stars.json");
            std::filesystem::create_directories(folder);
            Files::WriteAtomically(Concat(folder, "/", name),
                                   nlohmann::json({{"battleLog", entry}, {"replayData", record}}).dump(),
                                   Files::Access::OwnerOnly);
        }
    }

    const char* folder;
};

// Counts the wins of one mission.
struct MissionWins final : Object, IEventObserver {
    explicit MissionWins(std::string uid) : uid(std::move(uid)) {}

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        count += cookie.As<CampaignMissionVO>()->Uid() == uid ? 1 : 0;
        return EatResponse::NotEaten;
    }

    std::string uid;
    int32_t count = 0;
};

// An Empire player in the first chapter, played by touch from the planet screen.
class Missions : public testing::Test {
protected:
    void StartAt(int32_t order, const std::function<void(nlohmann::json&)>& more = {}) {
        game.StartWith([&](nlohmann::json& player) {
            MissionBattles::WinUpTo(player, order);
            if (more) {
                more(player);
            }
        });
    }

    static CampaignMissionVO* Mission(const std::string& uid) {
        return Service::StaticDataController->Get<CampaignMissionVO>(uid);
    }

    static CampaignProgress& Progress() { return *Service::CurrentPlayer->CampaignProgress; }

    int32_t Sent(std::string_view action) const {
        return static_cast<int32_t>(std::ranges::count(game.SentActions(), action));
    }

    void OpenMission(const std::string& uid) { MissionBattles::OpenMission(game, uid); }

    // A second player of the world, Night Caller, begins an attack on this player's base once the game is away; the
    // answer is the search that offered it to him.
    nlohmann::json BeginAnotherPlayersAttack(ProtocolPlayer& other) {
        game.Start();
        // Nobody is offered a player whose game runs.
        const std::string playerId = PlayerCredentials::PlayerId();
        game.StayAway();
        other.SignUp("rovuz");
        other.Do("player.name.set", {{"playerName", "Night Caller"}});
        nlohmann::json target;
        for (int32_t search = 0; search < 30 && target["playerId"] != playerId; ++search) {
            target = other.Search();
        }
        EXPECT_EQ(target["playerId"], playerId);
        other.Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
        return target;
    }

    static void ReportTheAttack(ProtocolPlayer& other, const nlohmann::json& target) {
        other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                                {"stars", 2},
                                                {"baseDamagePercent", 70},
                                                {"replayData", nlohmann::json::object()}});
    }

    // Whether the log of the player's defences names the attacker.
    bool TheDefencesLogNamesNightCaller() {
        game.Tap("ButtonLog");
        game.Advance(1s);
        return std::ranges::any_of(game.VisibleTexts(),
                                   [](const std::string& text) { return Text::Contains(text, "Night Caller"); });
    }

    void StartFromThePlanetScreen(const std::string& uid) {
        OpenMission(uid);
        game.Tap("BtnAction");
    }

    // The chapter's event, started from the planet screen; the player goes home once its intro story has let go of
    // the touches, which it holds while it plays.
    void StartTheEvent() {
        StartFromThePlanetScreen(Frontier(6));
        game.Advance(4s);
        ASSERT_FALSE(Service::UserInputInhibitor->IsDenying());
        game.Tap("BtnCloseCampaignDetails");
        game.Tap("BtnClosePlanetView");
        game.WaitForState<HomeState>(90s);
    }

    // Once the intro story has let go of the battle.
    void WaitForTheBattle() {
        game.WaitForState<BattleStartState>(90s);
        // The intro shows a line, waits two seconds and lets go.
        game.Advance(3s);
        ASSERT_FALSE(Service::UserInputInhibitor->IsDenying());
    }

    // Lands `count` troops of a kind at the edge of the map.
    void Deploy(const std::string& troop, int32_t count) {
        const std::string card = UXUtils::FormatAppendedName("CheckboxTroop", troop);
        // The first card comes selected, and a second tap would take the selection away again.
        if (!Service::UXController->HUD->GetOptionalElement<UXCheckbox>(card)->Selected()) {
            game.Tap(card);
        }
        // The battle takes touches once the camera has arrived; the first unit to land starts it.
        game.WaitUntil(
            [&] {
                game.TapCell(-4, -21);
                return Service::GameStateMachine->IsIn<BattlePlayState>();
            },
            "the first landing", 20s);
        for (int32_t unit = 1; unit < count; ++unit) {
            game.TapCell(-4, -21);
        }
    }

    // A base whose scout tower has a raid open, and its confirmation up at the scout tower `secondsLeft` before the
    // window's end by the game's clock; answers that end.
    uint32_t ConfirmTheRaidWith(uint32_t secondsLeft) {
        game.StartWith([](nlohmann::json& player) {
            RaiseHeadquartersTo4(player);
            PlayerEdits::AddBuilding(player, "empireScoutTower1", 8, 8);
        });
        game.Advance(61min);
        game.WaitUntil([] { return Service::RaidDefenseController->IsRaidAvailable(); }, "the raid", 60s);
        const uint32_t end = Service::CurrentPlayer->RaidEndTime;
        game.Advance(std::chrono::seconds(end - secondsLeft - 10 - ServerTime::Time()));
        game.TapBuilding("empireScoutTower1");
        game.Tap("ButtonContext (ButtonContextParent_RaidBriefing)");
        WaitForScreen("LabelDialogTitleNR");
        game.Tap("ButtonTwoOptionRightNR");
        game.WaitUntil([&] { return ServerTime::Time() + secondsLeft >= end; }, "the raid's last seconds");
        return end;
    }

    void FinishTheBattle() {
        game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>(90s);
    }

    // Queues riflemen by touch at the barracks' training screen.
    void QueueRiflemen(int32_t count) {
        game.TapBuilding(game.KeyOf("Barracks"));
        game.Tap("ButtonContext (ButtonContextParent_Train)");
        for (int32_t unit = 0; unit < count; ++unit) {
            game.Tap(UXUtils::FormatAppendedName("ButtonTroopItemCard", "empireRifleman1"));
        }
        game.Tap("BtnClose");
    }

    // What the event's goals count, as the collectors and the barracks report it.
    static void ReportCollected(int32_t credits) {
        Service::EventManager->SendEvent(EventId::CurrencyCollected,
                                         New<CurrencyCollectionTag>(nullptr, CurrencyType::Credits, credits));
    }
    void ReportTrained(int32_t riflemen) {
        const Ref<SmartEntity> barracks = game.Entity(game.KeyOf("Barracks"));
        for (int32_t unit = 0; unit < riflemen; ++unit) {
            Service::EventManager->SendEvent(
                EventId::ContractCompleted,
                New<ContractEventData>(New<Contract>("empireRifleman1", DeliveryType::Infantry, 3, 0.0), barracks,
                                       false));
        }
    }

    // A complete objective, claimed from the planet screen `intoTheSecond` after its round's last second began.
    void ClaimInTheRoundsLastSecond(GameHarness::Duration intoTheSecond);

    // As if the player had done what an objective of the first planet asks: the game and the server have both
    // counted it up to its target.
    void CompleteObjective(size_t index) {
        ObjectiveProgress* objective = Service::CurrentPlayer->Objectives["planet1"]->ProgressObjects.at(index);
        objective->Count = objective->Target;
        objective->State = ObjectiveState::Complete;
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json saved = world.Player(Service::CurrentPlayer->PlayerId);
            nlohmann::json& kept = saved["playerModel"]["playerObjectives"]["planet1"]["progress"][index];
            kept["count"] = kept["target"];
            kept["state"] = "complete";
            world.SavePlayer(Service::CurrentPlayer->PlayerId, saved);
        });
    }

    void WaitForScreen(std::string_view element) {
        game.WaitUntil([&] { return game.IsShown(element); }, element, 60s);
    }

    GameHarness game;
    KeptMissionBattles kept{game};
};

TEST_F(Missions, AnAttackIsWonFromThePlanetScreenPaysAtOnceAndIsCelebratedAtHome) {
    StartAt(1, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", SIEGE, 12); });
    const int32_t crystals = Service::CurrentPlayer->Inventory->GetItemAmount("crystals");
    StartFromThePlanetScreen(Frontier(1));
    WaitForTheBattle();
    Deploy(SIEGE, 12);
    FinishTheBattle();

    EXPECT_TRUE(Progress().IsMissionCompleted(Mission(Frontier(1))));
    EXPECT_FALSE(Progress().IsMissionLocked(Mission(Frontier(2))));
    // Its reward is only currency: collected without asking, and claimed with the server.
    EXPECT_TRUE(Progress().IsMissionCollected(Mission(Frontier(1))));
    EXPECT_GE(Service::CurrentPlayer->Inventory->GetItemAmount("crystals"), crystals);
    WaitForScreen("LabelMissionComplete");
    game.Advance(1s);
    game.Screenshot("mission-complete");
    game.Advance(4s);
    EXPECT_FALSE(game.IsShown("LabelMissionComplete"));
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.pve.start"), 1);
    EXPECT_EQ(Sent("player.pve.complete"), 1);
    EXPECT_EQ(Sent("player.pve.collect"), 1);

    game.Restart();
    EXPECT_TRUE(Progress().IsMissionCollected(Mission(Frontier(1))));
    EXPECT_FALSE(Progress().IsMissionLocked(Mission(Frontier(2))));
}

// On a content copy whose objective of buildings destroyed counts in other battles too: what a mission's attack
// destroys counts, in the game and on the server, so that a restart keeps it.
TEST_F(Missions, AnObjectiveThatCountsInOtherBattlesKeepsWhatAnAttackDestroyedAfterARestart) {
    game.options.contentPatch = {{"ObjTable", "uid,allowPvE:flag\nempireObjDestroy,yes"}};
    StartAt(1, [](nlohmann::json& player) {
        RaiseHeadquartersTo4(player);
        PlayerEdits::SetUnits(player, "troop", SIEGE, 12);
    });
    const auto destroyed = [] {
        for (const auto& [planet, group] : Service::CurrentPlayer->Objectives) {
            for (const ObjectiveProgress* objective : group->ProgressObjects) {
                if (objective->ObjectiveUid == "empireObjDestroy") {
                    return objective->Count;
                }
            }
        }
        return -1;
    };
    ASSERT_EQ(destroyed(), 0);
    // The objectives move the chapter's button on the planet screen: the mission starts as that button starts it.
    Service::CampaignController->StartMission(Mission(Frontier(1)));
    WaitForTheBattle();
    Deploy(SIEGE, 12);
    FinishTheBattle();
    const int32_t counted = destroyed();
    ASSERT_GT(counted, 0);
    game.SyncWithServer();

    game.Restart();
    EXPECT_EQ(destroyed(), counted);
}

// On a content copy whose objectives of buildings destroyed and of loot count in other battles too: what the waves
// of a defence destroy of the player's base and take of its loot counts, in the game and on the server, so that a
// restart keeps it.
TEST_F(Missions, AnObjectiveThatCountsInOtherBattlesKeepsWhatADefenceLostAfterARestart) {
    game.options.contentPatch = {{"ObjTable", "uid,allowPvE:flag\nempireObjDestroy,yes\nempireObjLoot,yes"}};
    StartAt(4, RaiseHeadquartersTo4);
    // Of the two, those that the round has.
    const auto counts = [] {
        std::map<std::string, int32_t> counted;
        for (const auto& [planet, group] : Service::CurrentPlayer->Objectives) {
            for (const ObjectiveProgress* objective : group->ProgressObjects) {
                if (objective->ObjectiveUid == "empireObjDestroy" || objective->ObjectiveUid == "empireObjLoot") {
                    counted[objective->ObjectiveUid] = objective->Count;
                }
            }
        }
        return counted;
    };
    ASSERT_FALSE(counts().empty());
    Service::CampaignController->StartMission(Mission(Frontier(4)));
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the waves", 90s);
    FinishTheBattle();
    const std::map<std::string, int32_t> counted = counts();
    ASSERT_TRUE(std::ranges::any_of(counted, [](const auto& objective) { return objective.second > 0; }))
        << "the waves took nothing";
    game.SyncWithServer();

    game.Restart();
    EXPECT_EQ(counts(), counted);
}

TEST_F(Missions, ALostAttackIsFoughtAgainAndWon) {
    StartAt(2, [](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 1);
        PlayerEdits::SetUnits(player, "troop", SIEGE, 12);
    });
    StartFromThePlanetScreen(Frontier(2));
    game.WaitForState<BattleStartState>(90s);
    // One rifleman, and the battle given up at once.
    Deploy("empireRifleman1", 1);
    game.Tap("ButtonEndBattle");
    FinishTheBattle();
    EXPECT_FALSE(Progress().IsMissionCompleted(Mission(Frontier(2))));
    EXPECT_TRUE(Progress().IsMissionLocked(Mission(Frontier(3))));
    EXPECT_FALSE(game.IsShown("LabelMissionComplete"));

    StartFromThePlanetScreen(Frontier(2));
    WaitForTheBattle();
    Deploy(SIEGE, 12);
    FinishTheBattle();
    EXPECT_TRUE(Progress().IsMissionCompleted(Mission(Frontier(2))));
    EXPECT_FALSE(Progress().IsMissionLocked(Mission(Frontier(3))));
}

// A story may start the mission again while the world of the first start is still on its way: the first start's
// conductor is let go, and its battle's arrival and the way home must not reach it.
TEST_F(Missions, AnAttackStartedAgainBeforeItsBattleArrivesLeavesNothingOfTheFirstStart) {
    StartAt(1);
    CampaignMissionVO* mission = Mission(Frontier(1));
    Service::CampaignController->StartMission(mission);
    game.Step(3);
    ASSERT_FALSE(Service::GameStateMachine->IsIn<BattleStartState>());
    const Weak<MissionConductor> first = Service::CampaignController->ActiveMissionConductors().at(0).Get();
    const Ref<AbstractMissionProcessor> firstProcessor = first->processor;
    Service::CampaignController->StartMission(mission);
    // The first start's world is still on its way, so the second cannot have one of its own.
    EXPECT_EQ(game.Log().Take(WorldTransitioner::START_TRANSITION_ERROR), 1);
    ASSERT_EQ(Service::CampaignController->ActiveMissionConductors().size(), 1u);
    EXPECT_NE(Service::CampaignController->ActiveMissionConductors().at(0).Get(), first.Get());

    game.WaitForState<BattleStartState>(90s);
    game.Advance(3s);
    auto* firstObserver = dynamic_cast<IEventObserver*>(firstProcessor.Get());
    for (const EventId id : {EventId::GameStateChanged, EventId::BattleEndFullyProcessed}) {
        EXPECT_FALSE(Service::EventManager->IsEventListenerRegistered(firstObserver, id)) << ToString(id);
    }
    EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>(90s);
    game.Advance(1s);
    EXPECT_FALSE(Progress().IsMissionCompleted(mission));
}

// The sample content has no grind mission: the first attack is taken for one. It asks the server for its battle,
// and fights the one that the answer names.
TEST_F(Missions, AGrindMissionFightsTheBattleThatTheServerNames) {
    StartAt(1, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", SIEGE, 12); });
    CampaignMissionVO* mission = Mission(Frontier(1));
    mission->SetGrind(true);
    Service::CampaignController->StartMission(mission);
    WaitForTheBattle();
    EXPECT_EQ(Sent("player.missions.missionMap"), 1);
    EXPECT_EQ(Service::CombatController->GetCurrentBattle()->BattleUid, mission->Map());
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>(90s);
}

TEST_F(Missions, AGoalInTheBaseIsMetAndItsUnitsWaitToBeCollected) {
    StartAt(5, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 10); });
    StartFromThePlanetScreen(Frontier(5));
    game.WaitForState<HomeState>(90s);
    // After its intro story.
    game.WaitUntil([&] { return Progress().IsMissionCompleted(Mission(Frontier(5))); }, "the goal", 10s);
    EXPECT_FALSE(Progress().IsMissionCollected(Mission(Frontier(5))));
    WaitForScreen("LabelMissionComplete");
    game.Advance(4s);

    OpenMission(Frontier(5));
    game.Tap("BtnCollect");
    EXPECT_TRUE(Progress().IsMissionCollected(Mission(Frontier(5))));
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Troop->GetItemAmount("empireRifleman1"), 14);
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.missions.claimMission"), 1);
    game.Restart();
    EXPECT_TRUE(Progress().IsMissionCollected(Mission(Frontier(5))));
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Troop->GetItemAmount("empireRifleman1"), 14);
    EXPECT_FALSE(Progress().IsMissionLocked(Mission(Frontier(6))));
}

// The goal's win reaches the server while its units wait to be collected: the event that it opens starts there
// too, and keeps its counts through a restart, where the server refused the event's start as locked.
TEST_F(Missions, AnEventOpenedByAGoalWhoseUnitsWaitStartsAndKeepsItsCounts) {
    StartAt(5, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 10); });
    StartFromThePlanetScreen(Frontier(5));
    game.WaitForState<HomeState>(90s);
    game.WaitUntil([&] { return Progress().IsMissionCompleted(Mission(Frontier(5))); }, "the goal", 10s);
    WaitForScreen("LabelMissionComplete");
    game.Advance(4s);
    ASSERT_FALSE(Progress().IsMissionCollected(Mission(Frontier(5))));

    StartTheEvent();
    ReportCollected(120);
    game.SyncWithServer();
    game.Restart();
    const OrderedMap<std::string, int32_t>* counters = Progress().GetMissionCounters(Mission(Frontier(6)));
    ASSERT_TRUE(counters);
    EXPECT_EQ(GetOr(*counters, "CollectCredits"), 120);
    EXPECT_TRUE(Progress().IsMissionCompleted(Mission(Frontier(5))));
    EXPECT_FALSE(Progress().IsMissionCollected(Mission(Frontier(5))));
}

// The claim goes out all the same, for it is what tells the server that the goal is met and the next mission open;
// the units wait on both sides until the player has made room.
TEST_F(Missions, ARewardThatFindsNoRoomWaitsWhileTheNextMissionStaysOpen) {
    StartAt(5, [](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 10);
        PlayerEdits::SetUnits(player, "troop", SIEGE, 3);
    });
    StartFromThePlanetScreen(Frontier(5));
    game.WaitForState<HomeState>(90s);
    game.WaitUntil([&] { return Progress().IsMissionCompleted(Mission(Frontier(5))); }, "the goal", 10s);
    game.Advance(5s);

    OpenMission(Frontier(5));
    game.Tap("BtnCollect");
    game.Advance(1s);
    EXPECT_TRUE(std::ranges::any_of(
        game.VisibleTexts(), [](const std::string& text) { return text == Service::Lang->Get("NOT_ENOUGH_HOUSING"); }));
    game.Tap("BtnPrimary");
    EXPECT_FALSE(Progress().IsMissionCollected(Mission(Frontier(5))));
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Troop->GetItemAmount("empireRifleman1"), 10);
    EXPECT_FALSE(Progress().IsMissionLocked(Mission(Frontier(6))));
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.missions.claimMission"), 1);

    // The siege engines and some riflemen fall in a battle before the next start, so the goal is no longer met
    // there, and the reward finds room.
    game.StartWith([](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 5);
        PlayerEdits::SetUnits(player, "troop", SIEGE, 0);
    });
    EXPECT_TRUE(Progress().IsMissionCompleted(Mission(Frontier(5))));
    EXPECT_FALSE(Progress().IsMissionCollected(Mission(Frontier(5))));
    EXPECT_FALSE(Progress().IsMissionLocked(Mission(Frontier(6))));

    OpenMission(Frontier(5));
    game.Tap("BtnCollect");
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Troop->GetItemAmount("empireRifleman1"), 9);
    game.SyncWithServer();
    game.Restart();
    EXPECT_TRUE(Progress().IsMissionCollected(Mission(Frontier(5))));
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Troop->GetItemAmount("empireRifleman1"), 9);
}

// An event's goals count what happens in the base, here as the contracts and the collectors report it, and
// keep their counts in the mission's progress, over a restart too; the event ends once both are met and the player
// is home.
TEST_F(Missions, AnEventEndsWhenAllItsGoalsAreMet) {
    StartAt(6);
    StartTheEvent();
    ReportTrained(4);
    EXPECT_FALSE(Progress().IsMissionCompleted(Mission(Frontier(6))));
    ReportCollected(120);
    EXPECT_EQ(Progress().GetMissionCounters(Mission(Frontier(6)))->at("CollectCredits"), 120);
    EXPECT_FALSE(Progress().IsMissionCompleted(Mission(Frontier(6))));
    game.SyncWithServer();
    game.Restart();
    const OrderedMap<std::string, int32_t>* counters = Progress().GetMissionCounters(Mission(Frontier(6)));
    ASSERT_TRUE(counters);
    EXPECT_EQ(GetOr(*counters, "TrainFourInfantry"), 4);
    EXPECT_EQ(GetOr(*counters, "CollectCredits"), 120);
    ReportCollected(80);
    EXPECT_TRUE(Progress().IsMissionCompleted(Mission(Frontier(6))));
    EXPECT_EQ(Progress().GetMissionEarnedStars(Mission(Frontier(6))), 3);
    game.SyncWithServer();
    // Its reward is currency, so it is claimed at once, and the server takes the claim as the event's end.
    EXPECT_EQ(Sent("player.missions.claimMission"), 1);
    game.Restart();
    EXPECT_TRUE(Progress().IsMissionCollected(Mission(Frontier(6))));
    EXPECT_FALSE(Progress().IsMissionLocked(Mission(Frontier(7))));
}

// Units that came due during a defence come out together once the player is home. The fourth wins the event, and
// its reward first hands over the others that are due: those count no more, as the server keeps no count that comes
// after the win, and the event is won once.
TEST_F(Missions, AnEventCountsNothingThatItsWinSetsOff) {
    StartAt(6);
    StartTheEvent();
    ReportCollected(200);

    QueueRiflemen(8);
    const Ref wins = New<MissionWins>(Frontier(6));
    Service::EventManager->RegisterObserver(wins, EventId::MissionCompleted);
    Service::CampaignController->StartMission(Mission(Frontier(4)));
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the waves", 90s);
    FinishTheBattle();
    game.WaitUntil([&] { return Progress().IsMissionCompleted(Mission(Frontier(6))); }, "the event's win", 30s);
    game.Advance(2s);
    Service::EventManager->UnregisterObserver(wins, EventId::MissionCompleted);
    EXPECT_EQ(wins->count, 1);
    EXPECT_EQ(GetOr(*Progress().GetMissionCounters(Mission(Frontier(6))), "TrainFourInfantry"), 4);

    game.SyncWithServer();
    game.Restart();
    EXPECT_TRUE(Progress().IsMissionCollected(Mission(Frontier(6))));
    EXPECT_EQ(GetOr(*Progress().GetMissionCounters(Mission(Frontier(6))), "TrainFourInfantry"), 4);
}

// An event whose last goal is met away from the base ends once the player is home with his base on the board, not as
// the game enters the home state ahead of the base: its reward, paid at once, would then have come before anything due
// in his queues could be handed over, and each queued unit found its barracks missing. Here the last goal is met on the
// galaxy's screen by a unit that comes out there, and the player scouts an opponent and goes home with more units in
// the queue.
TEST_F(Missions, AnEventMetWhileAwayEndsOnceTheBaseIsBackOnTheBoard) {
    StartAt(6);
    StartTheEvent();
    ReportCollected(200);
    ReportTrained(3);
    QueueRiflemen(3);
    game.Advance(1s);
    CampaignMissionVO* event = Mission(Frontier(6));
    ASSERT_FALSE(Progress().IsMissionCompleted(event));

    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.WaitUntil([&] { return GetOr(*Progress().GetMissionCounters(event), "TrainFourInfantry") == 4; },
                   "the fourth unit", 20s);
    EXPECT_FALSE(Progress().IsMissionCompleted(event));
    game.Tap("BtnBattleAction");
    game.WaitForState<BattleStartState>(90s);
    game.Advance(1s);
    const int32_t credits = Service::CurrentPlayer->CurrentCreditsAmount();
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>(90s);
    game.WaitUntil([&] { return Progress().IsMissionCompleted(event); }, "the event's end", 30s);
    EXPECT_GT(Service::CurrentPlayer->CurrentCreditsAmount(), credits);
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.missions.claimMission"), 1);
    game.Restart();
    EXPECT_TRUE(Progress().IsMissionCollected(Mission(Frontier(6))));
}

// An event whose last goal is met on the galaxy's screen, from where the player moves his base to another planet: the
// move enters the home state as its change of world begins and ends that change without a word, and the event ends
// once the base stands on the new planet, where it waited for the next time that he came home.
TEST_F(Missions, AnEventMetWhileAwayEndsOnceTheMovedBaseIsOnTheBoard) {
    StartAt(6, [](nlohmann::json& player) {
        PlayerEdits::AddBuilding(player, "empireNavigationCenter1", 8, 8);
        player["unlockedPlanets"] = {"planet2"};
        player["relocationStarCount"] = 99;
    });
    StartTheEvent();
    ReportCollected(200);
    ReportTrained(3);
    QueueRiflemen(1);
    CampaignMissionVO* event = Mission(Frontier(6));

    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.WaitUntil([&] { return GetOr(*Progress().GetMissionCounters(event), "TrainFourInfantry") == 4; },
                   "the fourth unit", 20s);
    game.Advance(2s);
    ASSERT_FALSE(Progress().IsMissionCompleted(event));
    for (int32_t step = 0; step < 3 && game.CanTap("BtnPlanetNext") && !game.CanTap("BtnRelocate"); ++step) {
        game.Tap("BtnPlanetNext");
        game.Advance(3s);
    }
    game.Tap("BtnRelocate");
    game.Advance(1s);
    game.Tap("BtnPrimary_2option");
    game.WaitUntil([] { return !Service::PlanetRelocationController->IsRelocationInProgress(); }, "the arrival", 90s);
    game.WaitForState<HomeState>(90s);
    ASSERT_EQ(Service::CurrentPlayer->PlanetId(), "planet2");
    game.WaitUntil([&] { return Progress().IsMissionCompleted(event); }, "the event's end", 30s);
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.missions.claimMission"), 1);
}

TEST_F(Missions, TheLastMissionEndsTheChapterWithItsScreen) {
    StartAt(9, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", SIEGE, 12); });
    StartFromThePlanetScreen(Frontier(9));
    WaitForTheBattle();
    Deploy(SIEGE, 12);
    FinishTheBattle();
    ASSERT_TRUE(Progress().IsMissionCompleted(Mission(Frontier(9))));
    WaitForScreen("LabelCampaignTitle");
    game.Advance(1s);
    game.Screenshot("chapter-complete");
    EXPECT_EQ(game.TextOf("LabelCampaignTitle"), Service::Lang->Get("cmp_title_empireFrontier"));
    EXPECT_EQ(game.TextOf("LabelNextChapter"), Service::Lang->Get("cmp_title_empireBadlands"));
    game.Tap("BtnContinue");
    EXPECT_FALSE(Progress().IsMissionLocked(Mission("empireBadlands1")));
    EXPECT_TRUE(Progress().Campaigns[FRONTIER]->Completed);
}

// On a content copy whose last mission of the chapter is repeatable, pays campaign points and holds loot: what the
// game keeps of it after a win comes back after a restart as the game had it, with the time zone of the chapter
// that the win opens, where the server kept the whole loot, no starts, three stars, no points and no time zone.
TEST_F(Missions, ARepeatableMissionsRecordAndTheNextChaptersTimeZoneOutlastARestart) {
    game.options.contentPatch = {
        {"CampaignMissionData",
         "uid,grind:flag,campaignPoints,totalLoot:weights\nempireFrontier9,yes,100,credits:800"}};
    game.Clock().ZoneOffsetSeconds = -27000;
    StartAt(9, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", SIEGE, 12); });
    CampaignMissionVO* mission = Mission(Frontier(9));
    ASSERT_TRUE(mission->Grind());
    StartFromThePlanetScreen(Frontier(9));
    WaitForTheBattle();
    Deploy(SIEGE, 12);
    FinishTheBattle();
    ASSERT_TRUE(Progress().IsMissionCompleted(mission));
    WaitForScreen("LabelCampaignTitle");
    game.Tap("BtnContinue");

    const auto record = [&] {
        mission = Mission(Frontier(9));
        return std::tuple(Progress().GetMissionLootCreditsRemaining(mission), Progress().GetRetriesLeft(mission),
                          Progress().RemainingCampaignPointsForMission(mission), Progress().Campaigns[FRONTIER]->Points,
                          Progress().Campaigns.at("empireBadlands")->TimeZone);
    };
    const auto shown = record();
    EXPECT_LT(std::get<0>(shown), 800) << "the attack took no loot";
    EXPECT_EQ(std::get<1>(shown), GameConstants::GRIND_MISSION_MAXIMUM - 1);
    // The stars of a repeatable mission stay as they were, so that the next win pays its points again.
    EXPECT_EQ(std::get<2>(shown), 100);
    EXPECT_EQ(std::get<3>(shown), 100u);
    EXPECT_EQ(std::get<4>(shown), -7.5f);
    game.SyncWithServer();

    game.Restart();
    EXPECT_EQ(record(), shown);
}

// The second chapter pays nothing of its own; all its stars earned, the screen leaves the rewards out.
TEST_F(Missions, AChapterWithoutARewardShowsNone) {
    StartAt(1, [](nlohmann::json& player) {
        player["campaigns"]["empireBadlands"] = {{"uid", "empireBadlands"}, {"completed", true}, {"timeZone", 0}};
        for (const char* uid : {"empireBadlands1", "empireBadlands2"}) {
            player["missions"][uid] = {
                {"uid", uid}, {"campaignUid", "empireBadlands"}, {"earnedStars", 3}, {"status", "claimed"}};
        }
    });
    Service::ScreenController->AddScreen(
        New<CampaignCompleteScreen>(Service::StaticDataController->Get<CampaignVO>("empireBadlands")));
    WaitForScreen("LabelCampaignTitle");
    EXPECT_EQ(game.TextOf("LabelStarsFeedback"), Service::Lang->Get("CAMPAIGN_ALLSTARS_COMPLETE"));
    EXPECT_FALSE(game.IsShown("Rewards"));
    // The faction's last chapter has none after it.
    EXPECT_FALSE(game.IsShown("BtnNextChapter"));
    game.Tap("BtnContinue");
}

TEST_F(Missions, ADefenceBringsItsWavesAgainstTheBase) {
    StartAt(4);
    StartFromThePlanetScreen(Frontier(4));
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the waves", 90s);
    EXPECT_EQ(Service::CombatController->GetCurrentBattle()->Type, BattleType::PveDefend);
    FinishTheBattle();
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.pve.start"), 1);
    EXPECT_EQ(Sent("player.pve.complete"), 1);
    const bool won = Progress().IsMissionCompleted(Mission(Frontier(4)));
    EXPECT_EQ(won, !Progress().IsMissionLocked(Mission(Frontier(5))));
}

// Started again at once, the first start's defence is cancelled before its assets are ready; only the second runs.
TEST_F(Missions, ADefenceStartedAgainAtOnceRunsItsWavesOnce) {
    StartAt(4);
    CampaignMissionVO* mission = Mission(Frontier(4));
    Service::CampaignController->StartMission(mission);
    const Ref<AbstractMissionProcessor> firstProcessor =
        Service::CampaignController->ActiveMissionConductors().at(0)->processor;
    Service::CampaignController->StartMission(mission);
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the waves", 90s);
    auto* firstObserver = dynamic_cast<IEventObserver*>(firstProcessor.Get());
    EXPECT_FALSE(Service::EventManager->IsEventListenerRegistered(firstObserver, EventId::BattleEndFullyProcessed));
    FinishTheBattle();
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.pve.start"), 1);
    EXPECT_EQ(Sent("player.pve.complete"), 1);
}

// A defence draws a seed of its own, as an attack does, and its replay runs from it: the dropship's troops, which
// come down where the generator puts them, land where they did, and the generator ends where the battle's did.
// The replay ends where the battle did, with the waves gone, though the player kept a starship back.
TEST_F(Missions, ADefenceReplaysFromTheSeedItDrew) {
    StartAt(4, [](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "specialAttack", "empireDropship1", 1);
        PlayerEdits::SetUnits(player, "specialAttack", "empireStrafer1", 1);
    });
    StartFromThePlanetScreen(Frontier(4));
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the waves", 90s);
    EXPECT_NE(Service::BattleRecordController->BattleRecord->SimSeed, RandSimSeed{});
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", "empireDropship1"));
    game.TapCell(-4, -21);
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
    const RandSimSeed battleEnd = Service::Rand->SimSeed();

    // A mission's end screen offers no replay; the battle just fought is replayed as that button would.
    Service::BattlePlaybackController->ReplayLastBattleOrReplay();
    game.WaitForState<BattlePlaybackState>();
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the replay's result", 400s);
    const BattlePlaybackController* playback = Service::BattlePlaybackController;
    EXPECT_TRUE(BattleAttributes::Equals(playback->PlaybackBattleAttr, playback->RecordBattleAttr));
    EXPECT_EQ(Service::Rand->SimSeed(), battleEnd);
}

// The crate taps wait while a claim is out. An answer without a crate, or with a crate that holds nothing, brings
// no crate screen to close, and must let them go too.
TEST_F(Missions, AClaimThatOpensNothingLeavesTheOtherCratesTappable) {
    int32_t claims = 0;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        engine::HttpResponse response = serve(request);
        if (Text::Contains(request.body, "player.objective.claim")) {
            const nlohmann::json batch = nlohmann::json::parse(Text::UrlUnescape(request.body.substr(6)));
            nlohmann::json answer = nlohmann::json::parse(response.body);
            for (size_t index = 0; index < batch["commands"].size(); ++index) {
                if (batch["commands"][index]["action"] != "player.objective.claim") {
                    continue;
                }
                nlohmann::json& result = answer["data"][index]["result"];
                if (++claims == 1) {
                    result = nullptr;
                } else if (claims == 2) {
                    result.erase("resolvedSupplies");
                }
            }
            response.body = answer.dump();
        }
        return response;
    };
    game.StartWith(RaiseHeadquartersTo4);
    ObjectiveGroup* group = Service::CurrentPlayer->Objectives["planet1"];
    ASSERT_TRUE(group && group->ProgressObjects.size() == 3);
    for (size_t index = 0; index < group->ProgressObjects.size(); ++index) {
        CompleteObjective(index);
    }
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(1s);
    std::vector<std::string> crates;
    for (const std::string& name : game.TappableElements()) {
        if (name.starts_with("BtnSupplyCrate")) {
            crates.push_back(name);
        }
    }
    ASSERT_GE(crates.size(), 3u);
    for (const std::string& crate : crates) {
        game.Tap(crate);
        game.SyncWithServer();
    }
    EXPECT_EQ(Sent("player.objective.claim"), 3);
    EXPECT_EQ(group->ProgressObjects[2]->State, ObjectiveState::Rewarded);
}

// A claimed crate whose opening cannot be staged, its model missing, lets the crate taps go as its collection would
// have, and the next crate is claimed.
TEST_F(Missions, AClaimWhoseOpeningFailsLeavesTheOtherCratesTappable) {
    game.options.contentPatch = {{"Crate", "uid,rewardAnimAssetName\ncrateObjective,no_such_crate"}};
    game.StartWith(RaiseHeadquartersTo4);
    ObjectiveGroup* group = Service::CurrentPlayer->Objectives["planet1"];
    ASSERT_TRUE(group && group->ProgressObjects.size() == 3);
    for (size_t index : {0, 1}) {
        CompleteObjective(index);
    }
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(1s);
    std::vector<std::string> crates;
    for (const std::string& name : game.TappableElements()) {
        if (name.starts_with("BtnSupplyCrate")) {
            crates.push_back(name);
        }
    }
    ASSERT_GE(crates.size(), 2u);
    game.Tap(crates[0]);
    game.SyncWithServer();
    game.Advance(3s);
    EXPECT_EQ(game.Log().Take("Could not load the animation of crate crateObjective"), 1);
    game.Log().Take("no_such_crate");
    EXPECT_FALSE(Service::InventoryCrateRewardController->IsCrateAnimationShowingOrPending);
    if (!Service::GameStateMachine->IsIn<GalaxyState>()) {
        game.Tap("ButtonBattle");
        game.WaitForState<GalaxyState>(90s);
        game.Advance(1s);
    }
    game.Tap(crates[1]);
    game.SyncWithServer();
    game.Advance(3s);
    EXPECT_EQ(Sent("player.objective.claim"), 2);
    EXPECT_EQ(group->ProgressObjects[1]->State, ObjectiveState::Rewarded);
    EXPECT_EQ(game.Log().Take("Could not load the animation of crate crateObjective"), 1);
    game.Log().Take("no_such_crate");
}

// A claimed objective's crate opens at once and is collected reward by reward, which takes the player home; the next
// complete crate then answers its tap. After a restart both objectives stay claimed, neither crate waits in the
// inventory, and what they gave is still there.
// The currencies of an objective's crate are kept at the claim: a restart right after it, with the crate's
// collection still shown, finds them. The crate draws one currency, which follows the player's id, new in every run:
// credits, materials or crystals, and each of them is to stay.
TEST_F(Missions, AnObjectivesCrateKeepsItsCurrenciesThroughARestartRightAfterTheClaim) {
    game.StartWith([](nlohmann::json& player) {
        RaiseHeadquartersTo4(player);
        PlayerEdits::SetCurrency(player, "credits", 1000);
        PlayerEdits::SetCurrency(player, "materials", 1000);
    });
    const auto amounts = [] {
        const CurrentPlayer* player = Service::CurrentPlayer;
        return std::array{player->CurrentCreditsAmount(), player->CurrentMaterialsAmount(),
                          player->CurrentCrystalsAmount()};
    };
    const auto before = amounts();
    CompleteObjective(0);
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(1s);
    game.Tap("BtnSupplyCrate1");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>(); },
                   "the crate opening");
    game.Advance(3s);
    const auto shown = amounts();
    ASSERT_NE(shown, before) << "the crate gave no currency";
    for (size_t currency = 0; currency < shown.size(); ++currency) {
        EXPECT_GE(shown[currency], before[currency]);
    }

    game.Restart();
    EXPECT_EQ(amounts(), shown);
}

// The round's last second still belongs to its grace, in the game and on the server: a complete objective claimed
// then is paid, where the server refused the claim and the game reloaded.
TEST_F(Missions, AnObjectiveClaimedInItsRoundsLastSecondIsPaid) {
    ClaimInTheRoundsLastSecond(GameHarness::Duration(0));
}

// So also when the player claims at the close of that second, and the claim reaches the server after it.
TEST_F(Missions, AnObjectiveClaimedAtTheCloseOfItsRoundsLastSecondIsPaid) {
    ClaimInTheRoundsLastSecond(GameHarness::Duration(0.9));
}

void Missions::ClaimInTheRoundsLastSecond(GameHarness::Duration intoTheSecond) {
    game.StartWith(RaiseHeadquartersTo4);
    CompleteObjective(0);
    const int64_t end = Service::CurrentPlayer->Objectives["planet1"]->EndTimestamp;
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(std::chrono::seconds(end - game.ServerNow() - 3));
    game.WaitUntil([&] { return game.ServerNow() == end; }, "the round's last second", 10s);
    game.Advance(intoTheSecond);
    ASSERT_EQ(game.ServerNow(), end) << "the claim leaves after the round's end";
    game.Tap("BtnSupplyCrate1");
    // Only a claim that the server pays opens the crate.
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>(); },
                   "the crate opening");
    EXPECT_EQ(Sent("player.objective.claim"), 1);
}

// A crate tapped in the second after its round's end by the game's clock, while the crates still show until their
// once-a-second tick, is not claimed: the game says that the objectives have ended, where the claim went out, was
// refused and the game reloaded.
TEST_F(Missions, AnObjectiveClaimedAfterItsRoundsLastSecondIsToldEnded) {
    game.StartWith(RaiseHeadquartersTo4);
    CompleteObjective(0);
    const int64_t end = Service::CurrentPlayer->Objectives["planet1"]->EndTimestamp;
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(std::chrono::seconds(end - ServerTime::Time() - 3));
    game.WaitUntil([&] { return ServerTime::Time() == end + 1; }, "the second after the round's last", 10s);
    ASSERT_TRUE(game.CanTap("BtnSupplyCrate1"));
    game.Tap("BtnSupplyCrate1");
    game.Advance(1s);
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_NE(std::ranges::find(texts, Service::Lang->Get("OBJECTIVES_ENDED_BEFORE_CLAIM")), texts.end());
    game.Screenshot("objectives-ended-before-claim");
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.objective.claim"), 0);
}

TEST_F(Missions, AClaimedObjectivesCrateOpensOnceAndWhatItGaveStays) {
    game.StartWith(RaiseHeadquartersTo4);
    ObjectiveGroup* group = Service::CurrentPlayer->Objectives["planet1"];
    ASSERT_TRUE(group && group->ProgressObjects.size() == 3);
    for (size_t index : {0, 1}) {
        CompleteObjective(index);
    }
    const auto crates = [this] {
        game.Tap("ButtonBattle");
        game.WaitForState<GalaxyState>(90s);
        game.Advance(1s);
        std::vector<std::string> names;
        for (const std::string& name : game.TappableElements()) {
            if (name.starts_with("BtnSupplyCrate")) {
                names.push_back(name);
            }
        }
        return names;
    };
    const auto collection = [] {
        return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>();
    };
    const auto collect = [&] {
        game.WaitUntil([&] { return collection() != nullptr; }, "the crate opening");
        for (int32_t tap = 0; tap < 12 && collection(); ++tap) {
            game.Advance(2s);
            if (game.CanTap("BtnPrimary")) {
                game.Tap("BtnPrimary");
            }
        }
        game.WaitForState<HomeState>(90s);
        EXPECT_EQ(collection(), nullptr);
        // Fragments that unlock a unit or an equipment are celebrated at home.
        game.Advance(1s);
        for (int32_t celebration = 0; celebration < 3 && game.CanTap("ButtonPrimaryAction"); ++celebration) {
            game.Tap("ButtonPrimaryAction");
            game.Advance(1s);
        }
    };
    for (int32_t index : {0, 1}) {
        const std::vector<std::string> names = crates();
        ASSERT_EQ(names.size(), 3u);
        game.Tap(names[index]);
        collect();
        EXPECT_EQ(group->ProgressObjects[index]->State, ObjectiveState::Rewarded);
    }
    // A crate already claimed claims nothing more.
    game.Tap(crates()[0]);
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.objective.claim"), 2);

    // What the crates gave that the server keeps: units waiting in the prize inventory, and fragments.
    const auto prizes = [] {
        std::map<std::string, int32_t> held;
        const CurrentPlayer& player = *Service::CurrentPlayer;
        for (const auto* kind : {&player.Prizes->Troops, &player.Prizes->SpecialAttacks}) {
            for (const auto& [uid, count] : *kind) {
                if (count != 0) {
                    held[uid] = count;
                }
            }
        }
        for (const auto& [uid, count] : player.Shards) {
            if (count != 0) {
                held["shards " + uid] = count;
            }
        }
        return held;
    };
    const std::map<std::string, int32_t> held = prizes();
    EXPECT_FALSE(held.empty());
    EXPECT_TRUE(Service::CurrentPlayer->Prizes->Crates->Available.empty());
    game.Restart();
    EXPECT_TRUE(Service::CurrentPlayer->Prizes->Crates->Available.empty());
    EXPECT_EQ(prizes(), held);
    for (int32_t index : {0, 1}) {
        EXPECT_EQ(Service::CurrentPlayer->Objectives["planet1"]->ProgressObjects[index]->State,
                  ObjectiveState::Rewarded);
    }
}

// A raid defended in its window's last seconds is the player's, though its battle takes seconds to load, as on a
// device: its start goes out stamped with the time at which he tapped Start, where it was stamped once the battle had
// loaded, after the window's end, and the server's refusal reloaded the game over the battle.
TEST_F(Missions, ARaidDefendedInItsLastSecondsStartsThoughItsBattleLoadsPastItsEnd) {
    bool slowLoads = false;
    game.assetDelay = [&slowLoads](const std::string&) { return slowLoads ? 90 : 0; };
    const uint32_t end = ConfirmTheRaidWith(2);
    slowLoads = true;
    game.Tap("BtnPrimary_2option");
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the raiders", 90s);
    ASSERT_GT(ServerTime::Time(), end) << "the battle loaded within the window";
    slowLoads = false;
    FinishTheBattle();
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.raids.start"), 1);
    EXPECT_EQ(Sent("player.raids.complete"), 1);
}

// A raid's confirmation answered once the window has closed says so, where it did nothing.
TEST_F(Missions, ARaidConfirmedAfterItsWindowClosedSaysSo) {
    const uint32_t end = ConfirmTheRaidWith(1);
    game.WaitUntil([&] { return ServerTime::Time() >= end; }, "the window's end");
    game.Tap("BtnPrimary_2option");
    const std::string told = Service::Lang->Get("RAID_ENDED_BEFORE_DEFENCE");
    game.WaitUntil(
        [&] {
            const std::vector<std::string> texts = game.VisibleTexts();
            return std::ranges::find(texts, told) != texts.end();
        },
        "the words", 5s);
    game.Screenshot("raid-ended-before-defence");
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.raids.start"), 0);
    EXPECT_TRUE(Service::GameStateMachine->IsIn<HomeState>());
    // The next night's window comes with the raids' update.
    game.WaitUntil([] { return Service::RaidDefenseController->GetSecondsTillNextRaid() > 0; }, "the next raid");
}

TEST_F(Missions, ARaidRunsFromItsBriefingToItsEnd) {
    game.StartWith([](nlohmann::json& player) {
        RaiseHeadquartersTo4(player);
        PlayerEdits::AddBuilding(player, "empireScoutTower1", 8, 8);
    });
    game.Advance(61min);
    game.WaitUntil([] { return Service::RaidDefenseController->IsRaidAvailable(); }, "the raid", 60s);
    game.TapBuilding("empireScoutTower1");
    game.Tap("ButtonContext (ButtonContextParent_RaidBriefing)");
    WaitForScreen("LabelDialogTitleNR");
    game.Screenshot("raid-briefing");
    EXPECT_EQ(game.TextOf("LabelDialogTitleNR"), Service::Lang->Get("RAID_TITLE_ACTIVE"));
    game.Tap("ButtonTwoOptionRightNR");
    game.Tap("BtnPrimary_2option");
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the raiders", 90s);
    FinishTheBattle();
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.raids.start"), 1);
    EXPECT_EQ(Sent("player.raids.complete"), 1);
    EXPECT_FALSE(Service::RaidDefenseController->IsRaidAvailable());

    // The raid's crate never expires; the headquarters' Inventory button counts it as new before a restart and
    // after.
    const auto& crates = Service::CurrentPlayer->Prizes->Crates->Available;
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_FALSE(crates.begin()->second->DoesExpire);
    // The player puts the news of the crate away without opening the inventory, and taps the headquarters half an
    // hour later.
    WaitForScreen("LabelTitleRewardNotif");
    game.Back();
    game.Advance(30min);
    const auto badge = [this] {
        game.TapBuilding(game.KeyOf("HQ"));
        game.Advance(1s);
        const std::string badge = "ContainerJewelContext (ButtonContextParent_Inventory)";
        return game.IsShown(badge) ? game.TextOf("LabelMessageCountContext (ButtonContextParent_Inventory)")
                                   : std::string();
    };
    EXPECT_EQ(badge(), "1");

    game.Restart();
    ASSERT_EQ(Service::CurrentPlayer->Prizes->Crates->Available.size(), 1u);
    EXPECT_EQ(badge(), "1");
}

TEST_F(Missions, ALoginDuringAnAttackWaitsBehindTheAttackUntilItIsOver) {
    bool attacked = true;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        engine::HttpResponse response = serve(request);
        if (attacked && Text::Contains(request.body, "player.login")) {
            attacked = false;
            nlohmann::json answer = nlohmann::json::parse(response.body);
            nlohmann::json& login = answer["data"].back()["result"];
            login["currentlyDefending"] = {{"expiration", login["liveness"]["lastLoginTime"].get<int64_t>() + 40}};
            response.body = answer.dump();
        }
        return response;
    };
    game.Launch();
    WaitForScreen("LabelTimeLeftCount");
    game.Screenshot("under-attack");
    EXPECT_EQ(game.TextOf("LabelTitle"), Service::Lang->Get("PVP_YOU_ARE_UNDER_ATTACK"));
    game.Advance(16s);
    EXPECT_GE(Sent("player.pvp.status"), 1);
    game.WaitForState<HomeState>(120s);
    EXPECT_GE(Sent("player.login"), 2);
    // The server knows of no attack.
    EXPECT_GE(game.Log().Take("the base is not under attack"), 1);
}

// A second player of the world attacks; the game started meanwhile waits behind the attack, and then finds it in
// the log of its defences.
TEST_F(Missions, AnotherPlayersAttackHoldsTheLoginUntilItEnds) {
    ProtocolPlayer other = game.OtherPlayer();
    const nlohmann::json target = BeginAnotherPlayersAttack(other);

    game.Quit();
    game.Launch();
    WaitForScreen("LabelTimeLeftCount");
    // The countdown keeps to the clock: the seconds in which it asked the server count as well.
    const auto secondsShown = [this] {
        const std::string shown = game.TextOf("LabelTimeLeftCount");
        for (int32_t seconds = 0; seconds <= 24 * 3600; ++seconds) {
            if (GameUtils::GetTimeLabelFromSeconds(seconds) == shown) {
                return seconds;
            }
        }
        ADD_FAILURE() << "no count of seconds reads " << shown;
        return 0;
    };
    const int32_t atFirst = secondsShown();
    game.Advance(45s);
    EXPECT_TRUE(game.IsShown("LabelTimeLeftCount"));
    EXPECT_GE(Sent("player.pvp.status"), 3);
    EXPECT_NEAR(secondsShown(), atFirst - 45, 1);
    ReportTheAttack(other, target);
    // The next question finds the attack over, long before the countdown ends, and the game starts again.
    game.WaitForState<HomeState>(20s);
    // The server logs each answer, that the attack still runs and then that it is over.
    EXPECT_GE(game.Log().Take("the base is under attack"), 1);
    EXPECT_EQ(game.Log().Take("the base is not under attack"), 1);
    EXPECT_TRUE(TheDefencesLogNamesNightCaller());
}

// An attacker who fights to the battle's last second reports some seconds after its length: the defender's game,
// waiting behind the attack, is let in only once that report has come, and finds the defence in its log, where the
// hold ended at the battle's length, the game came home with its base untouched and the report that came a moment
// later changed the base behind the running game, which never showed the defence.
TEST_F(Missions, AnAttackFoughtToItsLastSecondHoldsTheLoginUntilItsReport) {
    ProtocolPlayer other = game.OtherPlayer();
    const nlohmann::json target = BeginAnotherPlayersAttack(other);
    const int64_t battleEnds = game.ServerNow() + GameConstants::PVP_MATCH_DURATION;

    game.Quit();
    game.Launch();
    WaitForScreen("LabelTimeLeftCount");
    // His game, whose clock runs behind the server's too, sends the report once the battle's end step is over, and
    // the queue takes a few seconds more.
    game.WaitUntil([&] { return game.ServerNow() >= battleEnds + 8; }, "the report's arrival",
                   std::chrono::seconds(2 * GameConstants::PVP_MATCH_DURATION));
    EXPECT_TRUE(game.IsShown("LabelTimeLeftCount")) << "the game was let in before the attack's report";
    ReportTheAttack(other, target);
    game.WaitForState<HomeState>(20s);
    EXPECT_TRUE(TheDefencesLogNamesNightCaller());
    game.Log().Take("the base is under attack");
    game.Log().Take("the base is not under attack");
}

}  // namespace
}  // namespace kelvos
