#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/BuildingController.h"
#include "game/combat/buffs/BuffController.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServerManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadMsgChatDisplay.h"
#include "game/squads/screens/SquadScreenChatView.h"
#include "game/squads/screens/SquadScreenMembersView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/WarBoardControllers.h"
#include "game/squadwar/board/WarBoardViewController.h"
#include "game/squadwar/screens/SquadScreenWarLogView.h"
#include "game/squadwar/screens/SquadWarBattleEndScreen.h"
#include "game/squadwar/screens/SquadWarEndCelebrationScreen.h"
#include "game/squadwar/screens/SquadWarMatchMakeScreen.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/squadwar/screens/SquadWarStartScreen.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/AbstractTransition.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/account/SettingsScreen.h"
#include "game/views/camera/input/IUserInputObserver.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "play/squadwar_play/SquadOfThree.h"
#include "runtime/engine/Backend.h"
#include "server/Squads.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

using WireJson = ProtocolPlayer::Json;

// The officer of a squad of three, at war with the residents.
class SquadWar : public SquadOfThree {
protected:
    std::string Shot(const std::string& name) const { return Concat(name, "_", Side()); }

    // With KELVOS_RECORDS set, a war battle fought here is kept in that folder as the recorded battles of the replay
    // tests are: its record as the client reported it, and the entry of the player's battle log.
    void KeepWarBattles() {
        const char* folder = std::getenv("KELVOS_RECORDS");
        if (!folder) {
            return;
        }
        game.interceptor = [this, folder = std::string(folder)](const engine::HttpRequest& request,
                                                                const GameHarness::Serve& serve) {
            engine::HttpResponse response = serve(request);
            if (Text::Contains(request.body, "guild.war.attackPlayer.complete")) {
                const std::string battleId = Service::CombatController->GetCurrentBattle()->RecordID;
                game.Server().WithWorld([&](server::World& world) {
                    const WireJson kept = world.Replay(Service::CurrentPlayer->PlayerId, battleId);
                    const std::string side = Faction() == FactionType::Rovuz ? "rovuz" : "empire";
                    Files::WriteAtomically(Concat(folder, "/war-", side, "-buffs.json"), kept.dump(1));
                });
            }
            return std::optional(response);
        };
    }

    // The HUD's war button, with the war's start screen come up.
    void OpenTheStartScreen(const char* what = "the start screen") {
        game.Tap("ButtonWar");
        game.WaitUntil(
            [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarStartScreen>() != nullptr; }, what);
        game.Advance(1s);
    }

    // The answer to the fetch of the player's war base goes unanswered for so many frames, as over a slow
    // connection; warBaseHeldFrames counts down what is left of them.
    void HoldTheWarBaseBack(int32_t frames) {
        warBaseHeldFrames = frames;
        game.interceptor = [this](const engine::HttpRequest& request,
                                  const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
            if (Text::Contains(request.body, ServerAction::GUILD_WAR_GET_SYNCED_PARTICIPANT) &&
                warBaseHeldFrames-- > 0) {
                return std::nullopt;
            }
            return serve(request);
        };
    }

    // The player opens his war base from the board after the server has come to refuse it. For a war that has ended
    // he is back on the board with touches on, and leaves it by its button; put out of his squad, he has no board to
    // stay on and goes home. Either way the base then answers a touch.
    void EditTheWarBaseRefusedAfter(const std::function<void()>& refuse, bool backOnTheBoard = true) {
        SignUpAndMeetTheRival();
        game.Tap("ButtonWar");
        game.WaitForState<WarBoardState>(60s);
        game.Advance(2s);
        refuse();
        game.Tap("ButtonBattle");
        if (backOnTheBoard) {
            game.WaitUntil(
                [] {
                    return Service::GameStateMachine->IsIn<WarBoardState>() &&
                           !Service::WorldTransitioner->IsSoftWiping() &&
                           Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>() &&
                           Service::UserInputManager->Enabled() && !Service::UserInputInhibitor->IsDenying();
                },
                "the board again, with touches on", 60s);
            game.Tap("BtnCloseSquadWar");
        }
        game.WaitForState<HomeState>(60s);
        EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>(), nullptr);
        game.Tap("ButtonSettings");
        game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<SettingsScreen>() != nullptr; },
                       "the settings, opened by a touch");
        EXPECT_EQ(game.Log().Take("Refused guild.war.getSyncedParticipant"), 1);
    }

    int32_t warBaseHeldFrames = 0;

    // The squad feed's polls go unanswered until pollsHeld is false again, so that what happens meanwhile comes in one.
    void HoldTheFeedsPolls() {
        pollsHeld = true;
        game.interceptor = [this](const engine::HttpRequest& request,
                                  const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
            if (pollsHeld && Text::Contains(request.body, ServerAction::GUILD_NOTIFICATIONS_GET)) {
                return std::nullopt;
            }
            return serve(request);
        };
    }

    bool pollsHeld = false;

    // The player's war rewards are gone from the server, as once collected, and the war is fetched again.
    void TakeTheRewardsOnTheServer() {
        game.Server().WithWorld([&](server::World& world) {
            WireJson player = world.Player(Me());
            player["server"].erase("warRewards");
            world.SavePlayer(Me(), player);
        });
        Squads()->UpdateCurrentSquadWar();
        game.SyncWithServer();
        game.Advance(2s);
    }

    // Changes the war on the server, where the game does not hear of it.
    void EditWarOnTheServer(const std::function<void(WireJson& war)>& edit) {
        const std::string warId = War()->CurrentSquadWar->WarId;
        game.Server().WithWorld([&](server::World& world) {
            WireJson war = WireJson::parse(world.Setting("war." + warId));
            edit(war);
            world.SetSetting("war." + warId, war.dump());
        });
    }

    // The war is over by the server's clock before the game has heard, as if it had begun so long ago: its times, and
    // the holds of its bases with them, lie that much further back on the server, whose next batch settles it and
    // frees its party, which an officer may then put out.
    void EndTheWarOnTheServerFirst() {
        const int64_t seconds = War()->CurrentSquadWar->ActionEndTimeStamp - game.ServerNow() + 1;
        EditWarOnTheServer([&](WireJson& war) {
            for (const char* time : {"startTime", "prepGraceStartTime", "prepEndTime", "actionGraceStartTime",
                                     "actionEndTime", "cooldownEndTime"}) {
                war[time] = war[time].get<int64_t>() - seconds;
            }
            for (WireJson& side : war["sides"]) {
                for (WireJson& base : side["participants"]) {
                    if (base.value("defending", int64_t{0}) != 0) {
                        base["defending"] = base["defending"].get<int64_t>() - seconds;
                    }
                }
            }
            for (WireJson& base : war["buffBases"]) {
                if (base.value("defending", int64_t{0}) != 0) {
                    base["defending"] = base["defending"].get<int64_t>() - seconds;
                }
            }
        });
    }

    // The war base was copied from home when the war began; one building has been built at home since. Answers its
    // key.
    std::string BuildAtHomeSinceTheWarBegan() {
        std::string gained;
        EditWarOnTheServer([&](WireJson& war) {
            WireJson& buildings = war["warMaps"][Me()]["buildings"];
            for (size_t i = 0; i < buildings.size(); ++i) {
                if (buildings[i]["uid"].get<std::string>().find("HQ") == std::string::npos) {
                    gained = buildings[i]["key"];
                    buildings.erase(i);
                    break;
                }
            }
        });
        EXPECT_FALSE(gained.empty());
        return gained;
    }

    void OpenTheWarBaseEditor() {
        WarBaseEditorState::GoToWarBaseEditorState();
        game.WaitForState<WarBaseEditorState>();
        game.Advance(2s);
        while (Service::ScreenController->GetHighestLevelScreen<AlertScreen>()) {
            game.Back();
            game.Advance(1s);
        }
    }

    // The building that the editor stashed is placed again and the war base saved; the save is queued.
    void PlaceAndSave(const std::string& key) {
        Service::BaseLayoutToolController->UnstashBuildingByUID(Service::CurrentPlayer->Map->GetBuildingByKey(key)->Uid,
                                                                false, false, false, false);
        game.Advance(1s);
        Service::BaseLayoutToolController->SaveMap();
    }

    bool WarBaseHolds(const std::string& key) {
        bool holds = false;
        game.Server().WithWorld([&](server::World& world) {
            const WireJson war = WireJson::parse(world.Setting("war." + War()->CurrentSquadWar->WarId));
            holds = std::ranges::any_of(war["warMaps"][Me()]["buildings"],
                                        [&](const WireJson& building) { return building["key"] == key; });
        });
        return holds;
    }

    bool Says(std::string_view text) const {
        return std::ranges::any_of(game.VisibleTexts(),
                                   [text](const std::string& shown) { return Text::Contains(shown, text); });
    }

    // A member's turns and score, as the war board shows them.
    static std::string OnTheBoard(const std::string& memberId) {
        for (const Ref<SquadWarParticipantState>& participant :
             War()->GetSquadData(SquadWarSquadType::PLAYER_SQUAD)->Participants) {
            if (participant->SquadMemberId == memberId) {
                return Concat(participant->TurnsLeft, " turns, ", participant->Score, " taken");
            }
        }
        return "not in the war";
    }

    std::string RivalMemberId() const {
        return War()->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants.at(0)->SquadMemberId;
    }

    // The rows of the squad screen's war log carry the war's id in their elements' names.
    static std::string Row(const std::string& element, const std::string& warId) {
        return UXUtils::FormatAppendedName(element, warId);
    }

    // Home within the feed's next polls, past any word that the way asks him to read, none of which tells that the
    // war has begun.
    void LeaveWhatAsksAndGoHome() {
        const std::string begun = Service::Lang->Get("WAR_BASE_PREP_END_TITLE");
        game.WaitUntil(
            [&] {
                EXPECT_FALSE(Contains(game.VisibleTexts(), begun));
                if (game.CanTap("BtnPrimary")) {
                    game.TapUnless("BtnPrimary", [this] { return !game.CanTap("BtnPrimary"); });
                }
                return Service::GameStateMachine->IsIn<HomeState>() && !Service::WorldTransitioner->IsTransitioning();
            },
            "home", 90s);
        EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>(), nullptr);
    }

    void OpenSquadScreenOn(const std::string& tab) {
        game.Tap("ButtonChat");
        game.Advance(1s);
        game.Tap(tab);
        game.Advance(0.5s);
    }

    // The officer opens the members' list and taps to put the member out, which asks him to confirm or tells him why
    // not.
    void TapToPutOut(const std::string& member) {
        OpenSquadScreenOn("SocialMembersBtn");
        const std::string row = Concat(SquadScreenMembersView::ITEM_PREFIX, member);
        game.Tap(Concat("00000000_", row));
        game.Advance(0.5s);
        game.Tap(UXUtils::FormatAppendedName("Btn3", row));
        game.Advance(0.5s);
    }

    // The war's action is over and its rewards are given; the player, whose own is collected, looks at the board.
    // Answers the war's id.
    std::string OnTheBoardInTheCooldown() {
        SignUpAndMeetTheRival();
        const std::string warId = War()->CurrentSquadWar->WarId;
        AgeWar(3600 + 7200 + 1);
        EXPECT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseCooldown);
        EXPECT_TRUE(War()->CurrentSquadWar->RewardsProcessed);
        TakeTheRewardsOnTheServer();
        game.Tap("ButtonWar");
        game.WaitForState<WarBoardState>(60s);
        game.WaitUntil([this] { return game.CanTap("BtnStartNewWar"); }, "the start-new-war button", 30s);
        return warId;
    }
};

TEST_P(SquadWar, AnOfficerSignsUpCancelsOnTheMatchmakingScreenAndSignsUpAgain) {
    OpenTheStartScreen();
    EXPECT_EQ(game.TextOf("LabelTitle"), "Squad war");
    EXPECT_EQ(game.TextOf("LabelBtnNext"), "Choose the war party");
    game.Screenshot(Shot("war_start"));
    game.Tap("BtnNext");
    game.Advance(1s);
    EXPECT_TRUE(War()->MatchMakingPrepMode);
    game.Tap("BtnStartWarConfirm");
    game.SyncWithServer();
    EXPECT_NE(CurrentSquad()->WarSignUpTime, 0);
    // The squad screen's members view, where the party is confirmed, hands the HUD back refreshed.
    game.Advance(31s);

    game.Tap("ButtonWar");
    game.WaitUntil(
        [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarMatchMakeScreen>() != nullptr; },
        "the matchmaking screen");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("ButtonConfirm"));
    game.Screenshot(Shot("war_queue"));
    game.Tap("ButtonCancel");
    EXPECT_EQ(game.TextOf("LabelSquadQueue"), "Stop looking for a rival? Your war party will be let go.");
    game.Tap("ButtonBack");
    EXPECT_TRUE(game.IsShown("ButtonCancel"));
    game.Tap("ButtonCancel");
    game.Screenshot(Shot("war_queue_confirm"));
    game.Tap("ButtonConfirm");
    game.SyncWithServer();
    EXPECT_EQ(CurrentSquad()->WarSignUpTime, 0);
    EXPECT_EQ(War()->GetWarPartyCount(), 0);
    EXPECT_EQ(others[0]->Do(ServerAction::GUILD_GET).at("warSignUpTime"), "0");

    // Signed up again, the squad meets its rival.
    SignUpAndMeetTheRival();
    EXPECT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhasePrep);
    EXPECT_EQ(War()->NumParticipants, 3);
    ASSERT_NE(War()->GetCurrentParticipantState(), nullptr);
    EXPECT_FALSE(War()->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants.empty());
}

TEST_P(SquadWar, ARefusedSignUpPutsTheSquadBackAsItWas) {
    // The server refuses the sign-up with a squad's ordinary refusal: it never hears of it, and the answer says so.
    game.interceptor = [](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
        if (!Text::Contains(request.body, "guild.war.matchmaking.start")) {
            return serve(request);
        }
        engine::HttpRequest withheld = request;
        withheld.body = Text::Replace(request.body, "guild.war.matchmaking.start", "guild.war.matchmaking.withheld");
        engine::HttpResponse response = serve(withheld);
        nlohmann::json answer = nlohmann::json::parse(response.body);
        for (nlohmann::json& entry : answer["data"]) {
            entry["status"] = 2300;
        }
        response.body = answer.dump();
        return response;
    };
    SignUp();
    game.Advance(2s);
    game.Log().Take("guild.war.matchmaking.withheld");
    EXPECT_EQ(CurrentSquad()->WarSignUpTime, 0);
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::GUILD_GET)));
}

TEST_P(SquadWar, AnAttackOnARivalCarriesTheHeldBuffsIntoTheBattleAndItsEnd) {
    KeepWarBattles();
    SignUpAndMeetTheRival();
    // The squad holds a buff base, as if it had taken it.
    const std::string warId = War()->CurrentSquadWar->WarId;
    game.Server().WithWorld([&](server::World& world) {
        WireJson war = WireJson::parse(world.Setting("war." + warId));
        // The one whose buff strengthens the infantry that attacks.
        for (WireJson& buffBase : war["buffBases"]) {
            if (buffBase["buffUid"] == "warBuffFirepower") {
                buffBase["ownerId"] = squadId;
            }
        }
        world.SetSetting("war." + warId, war.dump());
    });
    AgeWar(3601);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseAction);
    EXPECT_EQ(War()->GetBuffBasesOwnedBySquad(squadId).size(), 1u);

    const std::string rivalId = RivalMemberId();
    ASSERT_TRUE(War()->ScoutWarMember(rivalId));
    game.WaitForState<BattleStartState>();
    game.Advance(2s);
    EXPECT_EQ(War()->CanAttackCurrentlyScoutedOpponent(), SquadWarScoutState::AttackAvailable);
    EXPECT_EQ(Service::BuffController->GetListOfWarBuffsBasedOnTeam(TeamType::Attacker).size(), 1u);
    game.Screenshot(Shot("war_scout"));
    game.Tap("BtnSquadwarAttack");
    game.WaitForState<BattlePlayState>();
    const std::string battleId = Service::CombatController->GetCurrentBattle()->RecordID;
    EXPECT_FALSE(battleId.empty());
    EXPECT_EQ(Service::BuffController->GetListOfWarBuffsBasedOnTeam(TeamType::Attacker).size(), 1u);
    const std::string troop = Faction() == FactionType::Rovuz ? "rovuzRifleman1" : "empireRifleman1";
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", troop));
    for (const float x : {-4.0f, -2.0f, 0.0f}) {
        game.TapCell(x, -21);
    }
    // The battle runs to its end, as a recorded one must.
    game.WaitForState<BattleEndState>(400s);
    game.WaitUntil(
        [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarBattleEndScreen>() != nullptr; },
        "the war battle's end");
    game.Advance(3s);
    EXPECT_EQ(game.TextOf("LabelTitleSquadWar"), "Attack result");
    const int32_t taken = SquadWarManager::CalculateVictoryPointsTaken(Service::CombatController->GetCurrentBattle());
    EXPECT_EQ(game.TextOf("LabelResultsSquadWar"), Concat("Uplinks taken: ", taken));
    EXPECT_TRUE(game.IsShown("LabelAttacksLeftSquadWar"));
    // One uplink requirement is checked for each star, from the left; the headquarters leads once it is the
    // requirement that a star stands for.
    const CurrentBattle* fought = Service::CombatController->GetCurrentBattle();
    const int32_t stars = fought->EarnedStars;
    const int32_t damage = fought->DamagePercent;
    const bool headquartersFirst = stars >= 3 || (stars >= 2 && damage >= 50) || (stars >= 1 && damage < 50);
    EXPECT_EQ(game.TextOf("LabelVictoryPointReqLeftSquadWar"),
              headquartersFirst ? "Destroy the headquarters" : "Destroy 50%");
    EXPECT_EQ(game.TextOf("LabelVictoryPointReqRightSquadWar"),
              headquartersFirst ? "Destroy 100%" : "Destroy the headquarters");
    const char* checks[] = {"SpriteIconCheckLeftSquadWar", "SpriteIconCheckMiddleSquadWar",
                            "SpriteIconCheckRightSquadWar"};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(game.IsShown(checks[i]), stars > i) << checks[i] << " with " << stars << " stars";
    }
    game.Screenshot(Shot("war_battle_end"));
    game.SyncWithServer();
    // The war's buffs do not outlast their battle.
    EXPECT_TRUE(Service::BuffController->GetListOfWarBuffsBasedOnTeam(TeamType::Attacker).empty());
    const WireJson status = others[0]->Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}});
    EXPECT_EQ(status.at("guild").at("participants").at(0).at("id"), Me());
    EXPECT_EQ(status.at("guild").at("participants").at(0).at("turns"), 2);
    // The server's answer told the player of his own attack, the win or the defence that it was among it.
    EXPECT_EQ(War()->GetCurrentParticipantState()->TurnsLeft, 2);
    EXPECT_EQ(War()->GetCurrentParticipantState()->AttacksWon,
              status.at("guild").at("participants").at(0).value("attacksWon", 0));
    for (const Ref<SquadWarParticipantState>& rival :
         War()->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants) {
        for (const WireJson& kept : status.at("rival").at("participants")) {
            if (kept.at("id") == rival->SquadMemberId) {
                EXPECT_EQ(rival->DefensesWon, kept.value("defensesWon", 0)) << rival->SquadMemberId;
            }
        }
    }

    // Without a war there is no board to go back to: the button leads home.
    War()->ClearSquadWarData();
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
    // The battle is in the player's log at once, as at the next login.
    const auto latest = [] {
        const auto& battles = Service::CurrentPlayer->BattleHistory->GetBattleHistory();
        return battles.empty() ? std::string("none") : battles.back()->RecordID;
    };
    EXPECT_EQ(latest(), battleId);
    game.Restart();
    EXPECT_EQ(latest(), battleId);
}

TEST_P(SquadWar, TheRivalsAttackOnTheirOwnAndTheEndBringsTheCelebrationAndItsReward) {
    SignUpAndMeetTheRival();
    AgeWar(3600 + 7200 + 1);
    game.Advance(35s);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseCooldown);
    // Every attack of the rivals reached the feed and the war as the server scored it.
    const int32_t rivalScore = War()->GetCurrentSquadScore(SquadWarSquadType::OPPONENT_SQUAD);
    int32_t pointsLeft = 0;
    for (const auto& participant : War()->GetSquadData(SquadWarSquadType::PLAYER_SQUAD)->Participants) {
        pointsLeft += participant->VictoryPointsLeft;
    }
    EXPECT_EQ(pointsLeft, 9 - rivalScore);
    EXPECT_EQ(War()->GetCurrentSquadWarResult(), rivalScore > 0 ? -1 : 0);
    game.WaitUntil([] { return War()->GetCurrentPlayerCurrentWarReward() != nullptr; }, "the reward", 60s);

    ASSERT_TRUE(War()->ShowWarEndedScreen());
    game.WaitUntil(
        [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>() != nullptr; },
        "the celebration");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf("LabelTitlePrimarySquadWarEndCeleb"), "The war is over");
    game.Screenshot(Shot("war_end_celebration"));
    game.Tap("BtnCollectSquadWarEndCeleb");
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_EQ(War()->GetCurrentPlayerCurrentWarReward(), nullptr);
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::GUILD_WAR_CLAIM)));
    game.Screenshot(Shot("war_reward"));
}

// The war's reward collected from its celebration once the reward has expired by the game's clock, as a celebration
// left up past the expiry offers it, says so and goes, where the claim went out, was refused and reloaded the game.
TEST_P(SquadWar, AWarsRewardCollectedPastItsExpirySaysThatItHasExpired) {
    SignUpAndMeetTheRival();
    AgeWar(3600 + 7200 + 1);
    game.Advance(35s);
    game.WaitUntil([] { return War()->GetCurrentPlayerCurrentWarReward() != nullptr; }, "the reward", 60s);
    const std::string warId = War()->GetCurrentPlayerCurrentWarReward()->WarId;
    // Its expiry, days after the war, brought forward on the server, which the next fetch of the war data tells.
    const int64_t expiry = game.ServerNow() + 20;
    game.Server().WithWorld([&](server::World& world) {
        WireJson player = world.Player(Me());
        player[server::SERVER_NOTES]["warRewards"][warId]["expiry"] = expiry;
        world.SavePlayer(Me(), player);
    });
    Service::SquadController->ServerManager->QueueUpdateCurrentMemberWarData();
    game.SyncWithServer();
    game.WaitUntil(
        [&] {
            const SquadWarRewardData* reward = War()->GetCurrentPlayerCurrentWarReward();
            return reward && reward->ExpireDate == expiry;
        },
        "the reward's new expiry", 30s);
    ASSERT_TRUE(War()->ShowWarEndedScreen());
    game.WaitUntil(
        [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>() != nullptr; },
        "the celebration");
    game.Advance(std::chrono::seconds(expiry - int64_t{ServerTime::Time()} + 1));
    game.Tap("BtnCollectSquadWarEndCeleb");
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_TRUE(Says(Service::Lang->Get("WAR_REWARD_EXPIRED_BEFORE_CLAIM")));
    game.Screenshot(Shot("war_reward_expired"));
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::GUILD_WAR_CLAIM)));
    EXPECT_EQ(War()->GetCurrentPlayerCurrentWarReward(), nullptr);
    game.Tap("BtnPrimary");
    game.Advance(2s);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>(), nullptr);
    game.Restart();
    EXPECT_EQ(War()->GetCurrentPlayerCurrentWarReward(), nullptr);
}

// An attack begun in the action's last seconds is fought past its end. The war is settled once it has reported, so
// that the celebration's result, the crate and the war log count its stars as the board does.
TEST_P(SquadWar, ABattleFoughtPastTheActionsEndCountsInTheEndAsOnTheBoard) {
    // An army that takes uplinks.
    const std::string troop = Side() + "Siege3";
    game.Server().WithWorld([&](server::World& world) {
        WireJson player = world.Player(Me());
        player["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][troop] = {{"amount", 10},
                                                                                       {"capacity", -1}};
        world.SavePlayer(Me(), player);
    });
    // The mates' protocol players spoke to the server of before the restart: the war is read off the world.
    game.Restart();
    SignUpAndMeetTheRival();
    const std::string warId = War()->CurrentSquadWar->WarId;
    const auto savedWar = [&] {
        WireJson war;
        game.Server().WithWorld([&](server::World& world) { war = WireJson::parse(world.Setting("war." + warId)); });
        return war;
    };
    // Half a minute of the action before its grace.
    AgeWar(3600 + 7200 - 60 - 30);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseAction);
    ASSERT_TRUE(War()->ScoutWarMember(RivalMemberId()));
    game.WaitForState<BattleStartState>();
    game.Advance(2s);
    game.Tap("BtnSquadwarAttack");
    game.WaitForState<BattlePlayState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", troop));
    for (int32_t x = -10; x < 10; x += 2) {
        game.TapCell(static_cast<float>(x), -21);
    }
    // The action ends while the battle is fought, and the world takes its steps.
    AgeWar(100);
    game.WaitForState<BattleEndState>(400s);
    const int32_t taken = SquadWarManager::CalculateVictoryPointsTaken(Service::CombatController->GetCurrentBattle());
    game.SyncWithServer();
    EXPECT_TRUE(savedWar().at("rewardsProcessed"));
    game.Tap("ButtonPrimaryAction");
    game.WaitUntil([] { return War()->GetCurrentPlayerCurrentWarReward() != nullptr; }, "the reward", 60s);

    const int32_t ours = War()->GetCurrentSquadScore(SquadWarSquadType::PLAYER_SQUAD);
    ASSERT_GT(ours, 0) << "the battle took no uplink";
    const int32_t theirs = War()->GetCurrentSquadScore(SquadWarSquadType::OPPONENT_SQUAD);
    EXPECT_EQ(ours, taken);
    EXPECT_EQ(War()->GetCurrentSquadWarResult(), ours > theirs ? 1 : (ours < theirs ? -1 : 0));
    EXPECT_EQ(War()->GetCurrentPlayerCurrentWarReward()->CrateId, ours > theirs ? "crateSupply" : "crateDaily");
    WireJson history;
    game.Server().WithWorld([&](server::World& world) { history = world.Squad(squadId)->extra.at("warHistory"); });
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.at(0).at("warId"), warId);
    EXPECT_EQ(history.at(0).at("score"), ours);
    EXPECT_EQ(history.at(0).at("opponentScore"), theirs);
    const WireJson settledWar = savedWar();
    int64_t settled = 0;
    for (const WireJson& participant : settledWar.at("sides").at(0).at("participants")) {
        settled += participant.at("score").get<int64_t>();
    }
    EXPECT_EQ(settled, ours);
}

// A replay of a war battle leads back to the board, and the way there makes the squad panel anew: the board's screen
// may come up before the panel has loaded. A war that ended meanwhile brings its celebration over the board at once,
// which puts the panel away until it is collected, as at any time.
TEST_P(SquadWar, AWarBattleReplayedOnceTheWarHasEndedLeadsToItsCelebrationWhichCollects) {
    SignUpAndMeetTheRival();
    AgeWar(3601);
    ASSERT_TRUE(War()->ScoutWarMember(RivalMemberId()));
    game.WaitForState<BattleStartState>();
    game.Advance(2s);
    game.Tap("BtnSquadwarAttack");
    game.WaitForState<BattlePlayState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", Side() + "Rifleman1"));
    game.TapCell(-4, -21);
    game.WaitForState<BattleEndState>(400s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<WarBoardState>(60s);
    game.WaitUntil([this] { return game.CanTap("BtnCloseSquadWar"); }, "the board's close button", 60s);
    game.Tap("BtnCloseSquadWar");
    game.WaitForState<HomeState>(60s);
    AgeWar(7200);
    game.WaitUntil([] { return War()->GetCurrentPlayerCurrentWarReward() != nullptr; }, "the reward", 60s);

    game.Tap("ButtonLog");
    game.Tap("TabAttack");
    game.Advance(1s);
    game.Tap(UXUtils::FormatAppendedName("BtnReplay", "BattleLogItem0"));
    game.WaitForState<BattlePlaybackState>();
    game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the replay's end", 400s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<WarBoardState>(60s);
    game.WaitUntil([this] { return game.CanTap("BtnCollectSquadWarEndCeleb"); }, "the celebration's collect button",
                   60s);
    game.Screenshot(Shot("war_end_celebration_after_a_replay"));
    EXPECT_FALSE(game.CanTap("ButtonChat"));
    game.Tap("BtnCollectSquadWarEndCeleb");
    game.SyncWithServer();
    // The crate's prizes, each shown in turn.
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the crate's prizes", 60s);
    for (int32_t tap = 0; tap < 12 && game.CanTap("BtnPrimary"); ++tap) {
        game.Tap("BtnPrimary");
        game.Advance(2s);
    }
    game.WaitUntil(
        [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>() == nullptr; },
        "the celebration's end", 60s);
    game.Advance(1s);
    EXPECT_TRUE(game.CanTap("ButtonChat"));
    EXPECT_EQ(War()->GetCurrentPlayerCurrentWarReward(), nullptr);
    EXPECT_EQ(std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_WAR_CLAIM)), 1);
}

TEST_P(SquadWar, TheWarScreenSignsUpForTheNextWarInTheCooldownOfTheLastAndLeavesTheBoard) {
    const std::string warId = OnTheBoardInTheCooldown();
    game.Screenshot(Shot("war_board_cooldown_new_war"));
    game.Tap("BtnStartNewWar");
    game.Advance(1s);
    ASSERT_TRUE(War()->MatchMakingPrepMode);
    game.Tap("BtnStartWarConfirm");
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_NE(CurrentSquad()->WarSignUpTime, 0);
    EXPECT_NE(others[0]->Do(ServerAction::GUILD_GET).at("warSignUpTime"), "0");
    // The old war is gone, and the board with it.
    game.WaitForState<HomeState>(60s);
    EXPECT_FALSE(War()->WarExists());

    game.Advance(91s);
    game.WaitUntil([&] { return War()->WarExists() && War()->CurrentSquadWar->WarId != warId; }, "the next war", 90s);
    EXPECT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhasePrep);
}

TEST_P(SquadWar, LeavingTheSquadFromTheBoardLeavesTheBoard) {
    OnTheBoardInTheCooldown();
    OpenSquadScreenOn("SocialOverviewBtn");
    game.Tap("BtnLeave");
    game.Advance(1s);
    game.Tap("BtnPrimary_2option");
    game.SyncWithServer();
    game.WaitForState<HomeState>(60s);
    EXPECT_EQ(CurrentSquad(), nullptr);
}

// The war is fetched again in its cooldown's last seconds, and the answer comes once the cooldown is over by the
// game's clock too, as behind a slow batch: it brings the war that the squad has let go, and the game lets it go at
// once, as at the end itself and as the next start has it, where it held the war on for good, as its look at the
// war's phase each second tells only a change.
TEST_P(SquadWar, AWarThatAnAnswerBringsAfterItsCooldownIsLetGoAsTheNextStartHasIt) {
    SignUpAndMeetTheRival();
    AgeWar(3600 + 7200 + 1800 - 12);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseCooldown);
    const int64_t end = War()->CurrentSquadWar->CooldownEndTimeStamp;
    bool held = true;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (held && Text::Contains(request.body, ServerAction::GUILD_WAR_STATUS)) {
            return std::nullopt;
        }
        return serve(request);
    };
    Squads()->UpdateCurrentSquadWar();
    game.WaitUntil([&] { return static_cast<int64_t>(ServerTime::Time()) > end + 1 && !War()->WarExists(); },
                   "the cooldown's end", 60s);
    held = false;
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_FALSE(War()->WarExists());
    EXPECT_TRUE(CurrentSquad()->CurrentWarId.empty());
    game.interceptor = nullptr;
    game.Restart();
    game.SyncWithServer();
    EXPECT_FALSE(War()->WarExists());
}

// The party that the officer signed up stays with the war manager after the sign-up; once the war and its
// cooldown are over, with no search under way, it no longer keeps him in the squad.
TEST_P(SquadWar, TheOfficerWhoSignedThePartyUpMayLeaveOnceTheWarAndItsCooldownAreOver) {
    SignUpAndMeetTheRival();
    ASSERT_TRUE(War()->IsMemberInWarParty(Me()));
    AgeWar(3600 + 7200 + 1800 + 120);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseOpen);
    Squads()->UpdateCurrentSquad();
    game.SyncWithServer();
    game.Advance(2s);
    ASSERT_EQ(others[0]->Do(ServerAction::GUILD_GET).at("warSignUpTime"), "0");
    OpenSquadScreenOn("SocialOverviewBtn");
    game.Tap("BtnLeave");
    game.Advance(1s);
    const auto says = [&](const std::string& id) { return Contains(game.VisibleTexts(), Service::Lang->Get(id)); };
    EXPECT_FALSE(says("IN_WAR_CANT_LEAVE_SQUAD"));
    ASSERT_TRUE(says("LEAVING_SQUAD_ALERT_TITLE") || says("LEAVING_SQUAD_ALERT_WITH_REWARDS_TITLE"));
    game.Tap("BtnPrimary_2option");
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_EQ(CurrentSquad(), nullptr);
}

// Once the war and its cooldown are over and the server has freed the party, the officer may put out a member who
// fought in it, where the members view counted the party that he had signed up, which the war manager keeps listed,
// and refused him with the word that the member is at war, sending nothing.
TEST_P(SquadWar, AMemberWhoFoughtInAWarThatIsOverCanBePutOut) {
    SignUpAndMeetTheRival();
    const std::string fought = others[1]->Id();
    ASSERT_TRUE(War()->IsMemberInWarParty(fought));
    AgeWar(3600 + 7200 + 1800 + 120);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseOpen);
    Squads()->UpdateCurrentSquad();
    game.SyncWithServer();
    game.Advance(2s);
    TapToPutOut(fought);
    EXPECT_FALSE(Says(Service::Lang->Get("CANT_REMOVE_MEMBER_IN_WAR")));
    game.Tap("BtnPrimary");
    game.SyncWithServer();
    game.Advance(2s);
    game.Server().WithWorld([&](server::World& world) {
        const std::optional<server::SquadMembership> membership = world.MembershipOf(fought);
        EXPECT_FALSE(membership && membership->squadId == squadId);
    });
}

// Over the planets the squad panel stands above the other screens: the word that a member at war cannot be put out
// stands above it, where the officer reads and answers it, and nothing is sent.
TEST_P(SquadWar, TheWordThatAMemberAtWarCannotBePutOutStandsAboveThePanelOverThePlanets) {
    SignUpAndMeetTheRival();
    const std::string fighting = others[1]->Id();
    ASSERT_TRUE(War()->IsMemberInWarParty(fighting));
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(3s);
    TapToPutOut(fighting);
    EXPECT_TRUE(Says(Service::Lang->Get("CANT_REMOVE_MEMBER_IN_WAR")));
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_FALSE(Says(Service::Lang->Get("CANT_REMOVE_MEMBER_IN_WAR")));
    game.SyncWithServer();
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::GUILD_EJECT)));
}

// Leaving lets the squad's war go; joining again fetches it with what the player holds in it, as the next start does,
// where the war troops that a mate had given him stayed out of the game until then.
TEST_P(SquadWar, APlayerWhoLeavesAfterTheWarAndJoinsAgainHoldsItsWarTroopsAsTheNextStartDoes) {
    SignUpAndMeetTheRival();
    const std::string warId = War()->CurrentSquadWar->WarId;
    AgeWar(3600 + 7200 + 1);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseCooldown);
    // A mate gave him a rifleman for the war, which his game has not fetched.
    game.Server().WithWorld([&](server::World& world) {
        WireJson war = WireJson::parse(world.Setting("war." + warId));
        war["donatedTroops"][Me()][Side() + "Rifleman1"][others[0]->Id()] = 1;
        world.SetSetting("war." + warId, war.dump());
    });
    Squads()->TakeAction(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
    game.WaitUntil([] { return CurrentSquad() == nullptr; }, "leaving the squad");
    Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
    game.WaitUntil([] { return CurrentSquad() != nullptr; }, "joining again");
    game.SyncWithServer();
    game.Advance(2s);
    const auto held = [] {
        const SquadMemberWarData* mine = War()->GetCurrentMemberWarData();
        int32_t troops = 0;
        for (const auto& troop : mine ? mine->WarTroops : decltype(mine->WarTroops)()) {
            troops += troop->GetTotalAmount();
        }
        return Concat(War()->WarExists() ? War()->CurrentSquadWar->WarId : std::string("no war"), ", ", troops,
                      " war troops");
    };
    const std::string shown = held();
    game.Restart();
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_EQ(held(), Concat(warId, ", 1 war troops"));
    EXPECT_EQ(shown, held());
}

// A mate's war troop request that comes in the same poll as the news of the war's match, with another mate's donation
// to it, waits for the war that the news has the game fetch, and is then a row of the feed with its Donate button and
// the donation counted.
TEST_P(SquadWar, AMatesWarTroopRequestThatComesWithTheWarsNewsIsShown) {
    game.Server().WithWorld([&](server::World& world) {
        WireJson mate = world.Player(others[1]->Id());
        mate["playerModel"]["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", Side() + "SquadBuilding1"}, {"x", 14}, {"z", 14}});
        world.SavePlayer(others[1]->Id(), mate);
        WireJson donor = world.Player(others[0]->Id());
        donor["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][Side() + "Rifleman1"] = {{"amount", 5},
                                                                                                     {"capacity", -1}};
        world.SavePlayer(others[0]->Id(), donor);
    });
    // The feed's polls stand until the match and the request are both in the feed.
    HoldTheFeedsPolls();
    SignUp();
    game.Advance(91s);
    others[1]->Do(ServerAction::GUILD_WAR_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "hold"}});
    std::string requestId;
    game.Server().WithWorld([&](server::World& world) {
        for (const server::SquadMessage& message : world.MessagesSince(squadId, Me(), 0, 1000)) {
            requestId = message.type == "troopRequest" ? std::to_string(message.id) : requestId;
        }
    });
    others[0]->Do(
        ServerAction::GUILD_WAR_TROOPS_DONATE,
        {{"recipientId", others[1]->Id()}, {"requestId", requestId}, {"troopsDonated", {{Side() + "Rifleman1", 1}}}});
    ASSERT_FALSE(War()->WarExists()) << "the game has not heard of the match yet";
    pollsHeld = false;
    game.Tap("ButtonChat");
    game.WaitUntil([] { return War()->WarExists(); }, "the war", 90s);
    game.Advance(6s);

    const SquadMsg* request = nullptr;
    for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
        request = message->Type == SquadMsgType::TroopRequest ? message.Get() : request;
    }
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(request->RequestData && request->RequestData->IsWarRequest());
    auto* panel = Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>();
    ASSERT_NE(panel, nullptr);
    const ChatItemElements* row = panel->ChatView()->ChatDisplay()->ElementsOf(request);
    ASSERT_NE(row, nullptr) << "the mate's war troop request is shown";
    EXPECT_TRUE(row->PrimaryButton->Visible()) << "with its Donate button";
    EXPECT_GT(request->RequestData->CurrentDonationSize, 0) << "and the donation that came with it";
}

// A mate's battle whose news comes only after the war was fetched anew, as at a phase change, is counted once: the
// board holds the server's score and turns, as a restart shows them.
TEST_P(SquadWar, AMatesBattleThatAFetchOfTheWarCountedIsCountedOnceByItsNews) {
    SignUpAndMeetTheRival();
    AgeWar(War()->CurrentSquadWar->PrepEndTimeStamp - static_cast<int64_t>(Service::ServerAPI->ServerTime()) + 1);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseAction);
    const std::string mateId = others[0]->Id();
    const auto mate = [&mateId] { return OnTheBoard(mateId); };
    const std::string before = mate();

    HoldTheFeedsPolls();
    game.Advance(1s);
    const std::string battleId =
        others[0]->Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", RivalMemberId()}}).at("battleId");
    others[0]->Do(
        ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE,
        {{"battleId", battleId}, {"stars", 3}, {"baseDamagePercent", 100}, {"replayData", WireJson::object()}});
    Squads()->UpdateCurrentSquadWar();
    game.SyncWithServer();
    game.Advance(2s);
    const std::string fetched = mate();
    EXPECT_NE(fetched, before) << "the fetch holds the battle";
    pollsHeld = false;
    game.Advance(31s);
    game.SyncWithServer();
    EXPECT_EQ(mate(), fetched) << "its news counts it no more";
    game.Restart();
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_EQ(mate(), fetched);
}

// A mate's three-star battle between the player's last poll and his own attack counts on the board: the news of the
// player's attack, which comes with its answer, leaves the next poll to bring the mate's battle.
TEST_P(SquadWar, AMatesBattleJustBeforeThePlayersOwnAttackCountsOnTheBoard) {
    SignUpAndMeetTheRival();
    AgeWar(War()->CurrentSquadWar->PrepEndTimeStamp - static_cast<int64_t>(Service::ServerAPI->ServerTime()) + 1);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseAction);
    const std::string mateId = others[0]->Id();
    const auto mate = [&mateId] { return OnTheBoard(mateId); };
    const auto kept = [&] {
        std::string told = "not in the war";
        game.Server().WithWorld([&](server::World& world) {
            const WireJson war = WireJson::parse(world.Setting("war." + War()->CurrentSquadWar->WarId));
            for (const WireJson& participant : war.at("sides").at(0).at("participants")) {
                if (participant.at("id") == mateId) {
                    told = Concat(participant.at("turns").get<int64_t>(), " turns, ",
                                  participant.at("score").get<int64_t>(), " taken");
                }
            }
        });
        return told;
    };
    const auto polls = [this] {
        return std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_NOTIFICATIONS_GET));
    };
    const auto polled = polls();
    game.WaitUntil([&] { return polls() > polled; }, "a poll", 40s);
    game.SyncWithServer();

    const std::string battleId =
        others[0]->Do(ServerAction::GUILD_WAR_ATTACK_PLAYER_START, {{"opponentId", RivalMemberId()}}).at("battleId");
    others[0]->Do(
        ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE,
        {{"battleId", battleId}, {"stars", 3}, {"baseDamagePercent", 100}, {"replayData", WireJson::object()}});
    game.Advance(2s);
    // Another rival's base: the mate's battle took all of the first one's uplinks.
    ASSERT_TRUE(War()->ScoutWarMember(
        War()->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants.at(1)->SquadMemberId));
    game.WaitForState<BattleStartState>();
    game.Advance(2s);
    game.Tap("BtnSquadwarAttack");
    game.WaitForState<BattlePlayState>();
    const auto attacked = polls();
    game.WaitUntil([&] { return polls() > attacked; }, "the next poll", 40s);
    game.Advance(2s);
    EXPECT_EQ(mate(), kept());
}

// War troops that a mate gives to the player's request after the feed has moved on by its whole limit go to his war,
// as the server puts them, and not into his squad building at home, where a restart would take them away again.
TEST_P(SquadWar, WarTroopsGivenToARequestThatLeftTheFeedGoToTheWar) {
    SignUpAndMeetTheRival();
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhasePrep);
    Squads()->SendTroopRequest("hold the line", true);
    game.SyncWithServer();
    std::string requestId;
    game.Server().WithWorld([&](server::World& world) {
        for (const server::SquadMessage& message : world.MessagesSince(squadId, Me(), 0, 1000)) {
            requestId = message.type == "troopRequest" ? std::to_string(message.id) : requestId;
        }
        WireJson mate = world.Player(others[0]->Id());
        mate["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][Side() + "Rifleman1"] = {{"amount", 5},
                                                                                                    {"capacity", -1}};
        world.SavePlayer(others[0]->Id(), mate);
    });
    ASSERT_FALSE(requestId.empty());
    game.Advance(31s);
    ASSERT_NE(Squads()->MsgManager->GetMsgById(requestId), nullptr);
    game.Server().WithWorld([&](server::World& world) {
        for (int32_t i = 0; i < Squads()->MessageLimit; ++i) {
            server::squads::Post(world, squadId, "shareBattle", others[1]->Id(), game.ServerNow(), {}, "look");
        }
    });
    game.Advance(31s);
    ASSERT_EQ(Squads()->MsgManager->GetMsgById(requestId), nullptr) << "the request has left the feed";

    others[0]->Do(ServerAction::GUILD_WAR_TROOPS_DONATE,
                  {{"recipientId", Me()}, {"requestId", requestId}, {"troopsDonated", {{Side() + "Rifleman1", 2}}}});
    game.Advance(31s);
    game.SyncWithServer();
    game.Advance(2s);
    const auto held = [] {
        int32_t home = 0;
        for (const Ref<SquadDonatedTroop>& troop : Squads()->StateManager->Troops) {
            home += troop->GetTotalAmount();
        }
        int32_t war = 0;
        const SquadMemberWarData* mine = War()->GetCurrentMemberWarData();
        for (const auto& troop : mine ? mine->WarTroops : decltype(mine->WarTroops)()) {
            war += troop->GetTotalAmount();
        }
        return Concat(home, " at home, ", war, " in the war");
    };
    EXPECT_EQ(held(), "0 at home, 2 in the war");
    game.Restart();
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_EQ(held(), "0 at home, 2 in the war");
}

// Accepting an invitation to another squad takes the player out of his own, as a leave would: in the war's party he
// is told that he cannot leave, as a join elsewhere tells him, and the accept is never sent.
TEST_P(SquadWar, AMemberOfTheWarPartyCannotAcceptAnInvitationToAnotherSquad) {
    SignUpAndMeetTheRival();
    ASSERT_TRUE(War()->IsMemberInWarParty(Me()));
    ProtocolPlayer recruiter = game.OtherPlayer();
    recruiter.SignUp(Side());
    const std::string otherSquad = recruiter.FoundSquad({.name = "Arrivals", .icon = "SquadSymbols_02"});
    // An invitation that came while the player had no squad stays his; no officer can invite a member of a squad.
    game.Server().WithWorld([&](server::World& world) {
        WireJson player = world.Player(Me());
        player["server"]["squadInvites"].push_back(
            {{"guildId", otherSquad}, {"senderId", recruiter.Id()}, {"senderName", "Recruiter"}});
        world.SavePlayer(Me(), player);
    });
    Squads()->UpdateSquadInvitesReceived();
    game.SyncWithServer();
    ASSERT_EQ(Squads()->StateManager->SquadInvites.size(), 1u);

    Service::UXController->HUD->OpenJoinSquadPanel();
    game.Advance(2s);
    game.Tap("BtnTournament");
    game.Advance(2s);
    ASSERT_EQ(game.TextOf("LabelName (squad_invite_0)"), "Arrivals");
    game.Tap("00000000_squad_invite_0");
    game.Advance(1s);
    game.Tap("BtnPrimary (squad_invite_0)");
    game.Advance(1s);
    game.SyncWithServer();
    game.Advance(2s);

    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("IN_WAR_CANT_LEAVE_SQUAD")));
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::GUILD_INVITE_ACCEPT)));
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadID, squadId);
    EXPECT_EQ(Squads()->StateManager->SquadInvites.size(), 1u);
    game.Server().WithWorld([&](server::World& world) {
        const std::optional<server::SquadMembership> membership = world.MembershipOf(Me());
        ASSERT_TRUE(membership);
        EXPECT_EQ(membership->squadId, squadId);
        EXPECT_EQ(world.MembersOf(squadId).size(), 3u);
    });
}

TEST_P(SquadWar, AnotherLeadersSignUpInTheCooldownSendsThePlayerFromTheBoardWithAWord) {
    OnTheBoardInTheCooldown();
    others[0]->Do(ServerAction::GUILD_WAR_MATCHMAKING_START,
                  {{"participantIds", {others[0]->Id(), others[1]->Id(), Me()}}, {"isSameFactionWarAllowed", false}});
    game.WaitUntil([] { return War()->IsCurrentSquadMatchmaking(); }, "the news of the search", 60s);
    game.Advance(1s);
    EXPECT_FALSE(War()->WarExists());
    game.WaitForState<HomeState>(60s);
    EXPECT_NE(Service::ScreenController->GetHighestLevelScreen<AlertScreen>(), nullptr);
    game.Screenshot(Shot("war_board_matchmaking_exit"));
}

TEST_P(SquadWar, AClaimAnsweredWithoutACrateStillClosesTheCelebration) {
    SignUpAndMeetTheRival();
    AgeWar(3600 + 7200 + 1);
    game.WaitUntil([] { return War()->GetCurrentPlayerCurrentWarReward() != nullptr; }, "the reward", 60s);
    game.interceptor = GameHarness::EditAnswer("guild.war.claim", [](nlohmann::json& answer) {
        for (nlohmann::json& entry : answer["data"]) {
            entry["result"] = nullptr;
        }
    });
    ASSERT_TRUE(War()->ShowWarEndedScreen());
    game.WaitUntil([this] { return game.CanTap("BtnCollectSquadWarEndCeleb"); }, "the collect button");
    game.Tap("BtnCollectSquadWarEndCeleb");
    game.SyncWithServer();
    game.WaitUntil(
        [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>() == nullptr; },
        "the celebration's end");
    EXPECT_EQ(War()->GetCurrentPlayerCurrentWarReward(), nullptr);
}

// The back key leads to the collect button's own handler, also once the button has been touched and its claim is
// on its way or answered: the reward is claimed once, and nothing complains of a reward that is gone.
TEST_P(SquadWar, TheBackKeyAfterCollectingClaimsNothingMore) {
    SignUpAndMeetTheRival();
    AgeWar(3600 + 7200 + 1);
    game.WaitUntil([] { return War()->GetCurrentPlayerCurrentWarReward() != nullptr; }, "the reward", 60s);
    ASSERT_TRUE(War()->ShowWarEndedScreen());
    game.WaitUntil([this] { return game.CanTap("BtnCollectSquadWarEndCeleb"); }, "the collect button");
    const Vec2 collect = game.PointOfElement("BtnCollectSquadWarEndCeleb").value();
    game.Press(collect);
    game.Release(collect);
    game.Back();
    game.SyncWithServer();
    game.Back();
    game.Advance(2s);
    EXPECT_EQ(std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_WAR_CLAIM)), 1);
    EXPECT_EQ(War()->GetCurrentPlayerCurrentWarReward(), nullptr);
    EXPECT_EQ(game.Log().Lines(), std::vector<std::string>());
}

TEST_P(SquadWar, APlayerWithoutASquadIsSentToFindOne) {
    Squads()->TakeAction(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
    game.Advance(2s);
    ASSERT_EQ(CurrentSquad(), nullptr);
    // The word that he left is the game's own, not the id of a text that the strings lack.
    for (const std::string& text : game.VisibleTexts()) {
        EXPECT_FALSE(Text::Contains(text, "LANG: ")) << text;
    }
    Service::UXController->HUD->RefreshView();
    OpenTheStartScreen();
    EXPECT_EQ(game.TextOf("LabelSquadWar"), "Join a squad to fight in squad wars.");
    EXPECT_EQ(game.TextOf("LabelBtnNext"), "Find a squad");
    game.Screenshot(Shot("war_start_nosquad"));
    game.Tap("BtnNext");
    game.Advance(1s);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<SquadWarStartScreen>(), nullptr);
}

// The war base is fetched behind a wipe that covers the screen at once. Its wipe had given input back when it
// had covered the screen, and until the base came, a touch reached the board that was being left.
TEST_P(SquadWar, NoTouchReachesTheGameWhileTheWarBaseIsFetched) {
    struct Listener final : Object, virtual IUserInputObserver {
        Listener() { Service::UserInputManager->RegisterObserver(this, UserInputLayer::Screen); }
        EatResponse OnPress(int32_t, engine::SceneObject*, Vec2, Vec3) override {
            ++Presses;
            return EatResponse::NotEaten;
        }
        EatResponse OnDrag(int32_t, engine::SceneObject*, Vec2, Vec3) override { return EatResponse::NotEaten; }
        EatResponse OnRelease(int32_t) override { return EatResponse::NotEaten; }
        EatResponse OnScroll(float, Vec2) override { return EatResponse::NotEaten; }
        int Presses = 0;
    };
    SignUpAndMeetTheRival();
    // Over a slow connection the base comes long after the wipe.
    HoldTheWarBaseBack(120);
    const Ref<Listener> listener = New<Listener>();
    const Vec2 middle = engine::Screen::Size() * 0.5f;
    int32_t wipedTouches = 0;
    WarBaseEditorState::GoToWarBaseEditorState();
    game.WaitUntil(
        [&] {
            const AbstractTransition* change = Service::WorldTransitioner->GetCurrentTransition();
            if (change && change->IsSoftWipeing()) {
                ++wipedTouches;
                game.Press(middle);
                game.Release(middle);
            }
            return Service::GameStateMachine->IsIn<WarBaseEditorState>() && change && !change->IsTransitioning();
        },
        "the war base editor");
    EXPECT_GT(wipedTouches, 10);
    EXPECT_EQ(listener->Presses, 0);
}

// The back key while the war base is fetched would close the war screen and set off home, and the base that came
// then had no wipe left to continue.
TEST_P(SquadWar, TheBackKeyWhileTheWarBaseIsFetchedLeavesTheWayToTheEditorAlone) {
    SignUpAndMeetTheRival();
    game.Tap("ButtonWar");
    game.WaitForState<WarBoardState>(60s);
    game.Advance(2s);
    HoldTheWarBaseBack(60);
    game.Tap("ButtonBattle");
    int32_t backs = 0;
    game.WaitUntil(
        [&] {
            const AbstractTransition* change = Service::WorldTransitioner->GetCurrentTransition();
            if (change && change->IsSoftWipeing() && warBaseHeldFrames > 0) {
                ++backs;
                game.Back();
            }
            return Service::GameStateMachine->IsIn<WarBaseEditorState>() && change && !change->IsTransitioning();
        },
        "the war base editor");
    EXPECT_GE(backs, 3);
    EXPECT_NE(Service::WarBaseEditController->mapData, nullptr);
}

// A refusal of the war base opens the wipe again: for a war that has ended on the server's clock the player is back on
// the board with touches on, where the screen stayed wiped and nothing answered; put out of his squad by an officer
// once the war is over by the server's clock, he goes home, where he was put back on the board of a squad that is no
// longer his.
TEST_P(SquadWar, AWarBaseRefusedForAnEndedWarOpensTheWipeAgainOnTheBoard) {
    // The server has let the war go, as it does once the war is over by its clock, before the game has heard.
    EditTheWarBaseRefusedAfter([this] {
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            squad.extra.erase("currentWarId");
            world.SaveSquad(squad);
        });
    });
}

TEST_P(SquadWar, AWarBaseRefusedForAnEjectedPlayerTakesHimHome) {
    EditTheWarBaseRefusedAfter(
        [this] {
            EndTheWarOnTheServerFirst();
            others[0]->Do(ServerAction::GUILD_EJECT, {{"memberId", Me()}});
        },
        false);
    // The squad and its war asked for again, to learn that both are gone, and the news of the ejection asks again.
    game.SyncWithServer();
    game.Advance(1s);
    game.SyncWithServer();
    game.Log().Take("Refused guild.get: the player is in no squad");
    game.Log().Take("Refused guild.war.status: the player is in no squad");
}

TEST_P(SquadWar, TheWarBaseEditorStashesWhatTheHomeBaseGainedAndSavesToTheWar) {
    SignUpAndMeetTheRival();
    const std::string gained = BuildAtHomeSinceTheWarBegan();
    OpenTheWarBaseEditor();
    ASSERT_NE(Service::WarBaseEditController->mapData, nullptr);
    const std::string uid = Service::CurrentPlayer->Map->GetBuildingByKey(gained)->Uid;
    ASSERT_EQ(Service::BaseLayoutToolController->StashedBuildingMap().size(), 1u);
    EXPECT_TRUE(Service::BaseLayoutToolController->StashedBuildingMap().contains(uid));
    game.Screenshot(Shot("war_base_edit"));

    // Placed again, the building is saved with the war base, and the home base is left alone.
    PlaceAndSave(gained);
    game.SyncWithServer();
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::GUILD_WAR_BASE_SAVE)));
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::PLAYER_BUILDING_MULTIMOVE)));
    EXPECT_TRUE(WarBaseHolds(gained));
}

// The player opens the editor in the preparation's last minute and saves two seconds before its end, as the game
// counts it: the war takes the layout, where the server judged the save by its own clock, seven seconds on, refused
// it, and the game, forgiving the refusal, left the editor looking saved while the war kept the old layout.
TEST_P(SquadWar, AWarBaseSavedInThePreparationsLastSecondsGoesIntoTheWar) {
    SignUpAndMeetTheRival();
    const std::string gained = BuildAtHomeSinceTheWarBegan();
    AgeWar(War()->CurrentSquadWar->PrepEndTimeStamp - game.ServerNow() - 40);
    OpenTheWarBaseEditor();
    const int64_t prepEnd = War()->CurrentSquadWar->PrepEndTimeStamp;
    game.WaitUntil([&] { return Service::ServerAPI->ServerTime() == prepEnd - 2; }, "two seconds before the end", 60s);
    PlaceAndSave(gained);
    game.SyncWithServer();
    EXPECT_FALSE(Says("out of step"));
    EXPECT_TRUE(WarBaseHolds(gained));
}

// A save that the server refuses all the same, here for a war whose preparation the server has ended meanwhile,
// tells the player that the game is out of step and reloads it, rather than leaving the editor looking saved.
TEST_P(SquadWar, ARefusedWarBaseSaveIsNotTakenForSaved) {
    SignUpAndMeetTheRival();
    const std::string gained = BuildAtHomeSinceTheWarBegan();
    OpenTheWarBaseEditor();
    EditWarOnTheServer([](WireJson& war) { war["prepEndTime"] = war["startTime"]; });
    PlaceAndSave(gained);
    game.WaitUntil([this] { return Says("out of step"); }, "the word that the game is out of step", 30s);
    EXPECT_FALSE(WarBaseHolds(gained));
    EXPECT_EQ(game.Log().Take("Refused guild.war.base.save"), 1);
    game.Log().Take("Force Reload Popup");
    game.Log().Take("out of step");
}

// An officer puts the player out of his squad while he lays out his war base, once the war is over by the server's
// clock, before the game has heard of either: the save is refused as another player's doing, which the game forgives,
// tells him in words and asks for his squad, to learn that it is gone, where it showed that the game was out of step
// and reloaded.
TEST_P(SquadWar, AWarBaseSavedJustAfterThePlayerWasPutOutOfHisSquadTellsHimSo) {
    SignUpAndMeetTheRival();
    const std::string gained = BuildAtHomeSinceTheWarBegan();
    OpenTheWarBaseEditor();
    EndTheWarOnTheServerFirst();
    others[0]->Do(ServerAction::GUILD_EJECT, {{"memberId", Me()}});
    PlaceAndSave(gained);
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_FALSE(Says("out of step"));
    EXPECT_TRUE(Says(Service::Lang->Get(SquadUtils::NOT_IN_SQUAD)));
    EXPECT_EQ(game.Log().Take("Refused guild.war.base.save"), 1);
    // Out of the editor and off the board of a squad that is his no more, as every road out of a squad leads him.
    LeaveWhatAsksAndGoHome();
    EXPECT_EQ(CurrentSquad(), nullptr);
    EXPECT_GE(game.Log().Take("Refused guild.get: the player is in no squad"), 1);
}

// The player who lays out his war base is put out of his squad, once the war is over by the server's clock, before his
// game has heard: the editor and the board, whose war is his no more, lead him home, where the editor stayed, or told
// him that the war had begun.
TEST_P(SquadWar, APlayerPutOutOfHisSquadInTheWarBaseEditorIsLedHome) {
    SignUpAndMeetTheRival();
    OpenTheWarBaseEditor();
    EndTheWarOnTheServerFirst();
    others[0]->Do(ServerAction::GUILD_EJECT, {{"memberId", Me()}});
    LeaveWhatAsksAndGoHome();
    game.Screenshot(Shot("put_out_in_the_war_base_editor"));
    EXPECT_EQ(CurrentSquad(), nullptr);
    game.SyncWithServer();
    game.Log().Take("Refused guild.get: the player is in no squad");
    game.Log().Take("Refused guild.notifications.get: the player is in no squad");
}

// The officer on the board is put out of his squad in the war's cooldown, which frees the party: the board, whose war
// is his no more, leads him home, where it stayed with the war that the game held on.
TEST_P(SquadWar, AnOfficerPutOutOfHisSquadOnTheBoardIsLedHome) {
    SignUpAndMeetTheRival();
    AgeWar(3600 + 7200 + 1);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseCooldown);
    game.Tap("ButtonWar");
    game.WaitForState<WarBoardState>(60s);
    game.Advance(2s);
    others[0]->Do(ServerAction::GUILD_EJECT, {{"memberId", Me()}});
    LeaveWhatAsksAndGoHome();
    EXPECT_EQ(CurrentSquad(), nullptr);
    // The news came in a poll, which another may have followed on its way, and had the game ask for the squad.
    game.SyncWithServer();
    game.Log().Take("Refused guild.get: the player is in no squad");
    game.Log().Take("Refused guild.notifications.get: the player is in no squad");
}

TEST_P(SquadWar, TheStoreReachedFromTheWarBaseEditorSellsNoBuildingForItsBoard) {
    SignUpAndMeetTheRival();
    OpenTheWarBaseEditor();
    // The Kobit hut shows the crystals counter, and the counter opens the store.
    const auto hut = std::ranges::find_if(Service::CurrentPlayer->Map->Buildings, [](const Ref<Building>& building) {
        return Text::Contains(building->Uid, "KobitHut");
    });
    ASSERT_NE(hut, Service::CurrentPlayer->Map->Buildings.end());
    game.TapBuilding((*hut)->Key);
    game.Advance(0.5s);
    game.Tap("Crystals");
    game.Advance(1s);
    game.Tap("BtnBack");
    game.Tap("TabTurrets");
    game.Advance(1s);
    const std::string turret = Side() == "rovuz" ? "rovuzMortarTurret1" : "empireMortarTurret1";
    game.Tap(UXUtils::FormatAppendedName("ButtonItemCard", turret));
    game.Advance(1s);

    // The board is the war base's: a turret put down there would be bought for home at a place of the war base.
    EXPECT_TRUE(Service::GameStateMachine->IsIn<WarBaseEditorState>());
    EXPECT_FALSE(Service::BuildingController->PurchasingBuilding());
    EXPECT_NE(Service::ScreenController->GetHighestLevelScreen<StoreScreen>(), nullptr);
    EXPECT_TRUE(std::ranges::any_of(game.VisibleTexts(), [](const std::string& shown) {
        return Text::Contains(shown, "Buildings are bought at home. Here you arrange your war base.");
    }));
    game.Screenshot(Shot("war_base_store"));
}

TEST_P(SquadWar, TheSquadScreensWarButtonStartsAWarAsksBeforeStoppingTheSearchAndLeadsToTheWar) {
    // The HUD's war button opens the start screen, behind which the HUD steps aside; closed, the HUD comes back
    // with its war button pressable again.
    OpenTheStartScreen();
    game.Tap("BtnClose");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<SquadWarStartScreen>() == nullptr; },
                   "the start screen's close");
    game.Advance(1s);
    OpenTheStartScreen("the start screen again");
    game.Tap("BtnClose");
    game.Advance(1s);

    OpenSquadScreenOn("SocialChatBtn");
    EXPECT_EQ(game.TextOf("LabelChatTitle"), "Warband");
    ASSERT_TRUE(game.IsShown("BtnStartWar"));
    EXPECT_EQ(game.TextOf("LabelBtnStartWar"), "Start a war");
    EXPECT_FALSE(game.IsShown("LabelFilterBy"));
    game.Screenshot(Shot("squad_war_button_start"));

    // The button proposes the party on the members page, whose confirmation signs up.
    game.Tap("BtnStartWar");
    game.Advance(1s);
    EXPECT_TRUE(War()->MatchMakingPrepMode);
    EXPECT_EQ(War()->GetWarPartyCount(), 3);
    EXPECT_TRUE(game.IsShown("GroupStartWarBtns"));
    game.Tap("BtnStartWarConfirm");
    game.SyncWithServer();
    game.Advance(1s);
    ASSERT_NE(CurrentSquad()->WarSignUpTime, 0);

    // While the squad looks for a rival the button stops the search, but only after the matchmaking screen asked.
    OpenSquadScreenOn("SocialChatBtn");
    EXPECT_EQ(game.TextOf("LabelBtnStartWar"), "Stop looking");
    game.Screenshot(Shot("squad_war_button_searching"));
    game.Tap("BtnStartWar");
    game.WaitUntil(
        [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarMatchMakeScreen>() != nullptr; },
        "the matchmaking screen");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("ButtonCancel"));
    EXPECT_FALSE(Service::UXController->HUD->IsSquadScreenOpenOrOpeningAndCloseable());
    game.Tap("BtnClose");
    game.SyncWithServer();
    EXPECT_NE(CurrentSquad()->WarSignUpTime, 0);
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::GUILD_WAR_MATCHMAKING_CANCEL)));

    // Once the rival is found, the button leads to the war.
    game.Advance(91s);
    game.WaitUntil([] { return War()->WarExists(); }, "the war", 90s);
    OpenSquadScreenOn("SocialChatBtn");
    EXPECT_EQ(game.TextOf("LabelBtnStartWar"), "View the war");
    game.Screenshot(Shot("squad_war_button_war"));
    game.Tap("BtnStartWar");
    EXPECT_FALSE(Service::UXController->HUD->IsSquadScreenOpenOrOpeningAndCloseable());
    game.WaitForState<WarBoardState>(60s);
}

TEST_P(SquadWar, TheWarLogShowsEachPastWarAndTheRewardsThatCanStillBeCollected) {
    const int64_t now = game.ServerNow();
    game.Server().WithWorld([&](server::World& world) {
        server::SquadRecord squad = world.ExistingSquad(squadId);
        squad.extra["warHistory"] = WireJson::array({
            {{"warId", "war-won"},
             {"endDate", now - 7200},
             {"score", 9},
             {"opponentScore", 3},
             {"opponentName", "Old%20Rivals"}},
            {{"warId", "war-lost"},
             {"endDate", now - 2 * 86400},
             {"score", 1},
             {"opponentScore", 6},
             {"opponentName", "Iron%20Wolves"}},
            {{"warId", "war-drawn"},
             {"endDate", now - 5 * 86400},
             {"score", 4},
             {"opponentScore", 4},
             {"opponentName", ""}},
        });
        world.SaveSquad(squad);
        WireJson player = world.Player(Me());
        player["server"]["warRewards"]["war-won"] = {
            {"warId", "war-won"}, {"crateTier", "crateSupply"}, {"expiry", now + 3600}, {"hqLevel", 4}};
        // This one runs out while the log is open.
        player["server"]["warRewards"]["war-lost"] = {
            {"warId", "war-lost"}, {"crateTier", "crateDaily"}, {"expiry", now + 20}, {"hqLevel", 4}};
        world.SavePlayer(Me(), player);
    });
    Squads()->ServerManager->QueueUpdateCurrentMemberWarData();
    Squads()->UpdateCurrentSquad();
    game.SyncWithServer();
    game.Advance(1s);

    // Closed, the panel's handle calls for attention to the rewards.
    EXPECT_EQ(game.TextOf("LabelMessageCountChat"), "!");
    OpenSquadScreenOn("SocialWarLogBtn");
    EXPECT_FALSE(game.IsShown("LabelEmptyWarlog"));
    EXPECT_EQ(game.TextOf("LabelMessageCountSocialWarLog"), "2");
    struct Expected {
        const char* warId;
        const char* result;
        const char* background;
        const char* score;
        const char* opponent;
        bool collectable;
    };
    for (const Expected& row : {Expected{"war-won", "Victory", "SpriteWarlogBgWon", "9 - 3", "vs Old Rivals", true},
                                Expected{"war-lost", "Defeat", "SpriteWarlogBgLost", "1 - 6", "vs Iron Wolves", true},
                                Expected{"war-drawn", "Draw", "SpriteWarlogBgDraw", "4 - 4", "", false}}) {
        SCOPED_TRACE(row.warId);
        EXPECT_EQ(game.TextOf(Row("LabelWarlogResult", row.warId)), row.result);
        for (const char* background : {"SpriteWarlogBgWon", "SpriteWarlogBgLost", "SpriteWarlogBgDraw"}) {
            EXPECT_EQ(game.IsShown(Row(background, row.warId)), std::string_view(background) == row.background);
        }
        EXPECT_EQ(game.TextOf(Row("LabelWarlogScore", row.warId)), row.score);
        EXPECT_EQ(game.TextOf(Row("LabelWarlogOpponent", row.warId)), row.opponent);
        EXPECT_TRUE(game.TextOf(Row("LabelWarlogTimestamp", row.warId)).ends_with(" ago"));
        EXPECT_FALSE(Text::Contains(game.TextOf(Row("LabelWarlogTimestamp", row.warId)), "ago ago"));
        EXPECT_EQ(game.IsShown(Row("BtnCollectWarReward", row.warId)), row.collectable);
        EXPECT_EQ(game.IsShown(Row("LabelWarlogExpires", row.warId)), row.collectable);
    }
    // Each frame counts the time left down.
    const SquadWarRewardData* won = SquadUtils::GetRewardForWar("war-won", War()->GetCurrentMemberWarData());
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(game.TextOf(Row("LabelWarlogExpires", "war-won")),
              LangUtils::FormatTime(int64_t{won->ExpireDate} - Service::ServerAPI->ServerTime()));
    game.Screenshot(Shot("squad_war_log"));

    // A reward that expires takes its button with it. It runs out by the client's reckoning of the server's clock,
    // which stays a few seconds behind the server's own, at the second at which the server no longer lets it be
    // claimed: a collect at its expiry was refused, and the game reloaded.
    const SquadWarRewardData* lost = SquadUtils::GetRewardForWar("war-lost", War()->GetCurrentMemberWarData());
    ASSERT_NE(lost, nullptr);
    const int64_t lostExpiry = lost->ExpireDate;
    game.Advance(std::chrono::seconds(lostExpiry - Service::ServerAPI->ServerTime() - 1));
    EXPECT_TRUE(game.IsShown(Row("BtnCollectWarReward", "war-lost"))) << "in its last second";
    game.Advance(1s);
    ASSERT_EQ(Service::ServerAPI->ServerTime(), lostExpiry);
    EXPECT_FALSE(game.IsShown(Row("BtnCollectWarReward", "war-lost")));
    EXPECT_FALSE(game.IsShown(Row("LabelWarlogExpires", "war-lost")));
    EXPECT_TRUE(game.IsShown(Row("BtnCollectWarReward", "war-won")));

    // A past war's reward is claimed at once.
    game.Tap(Row("BtnCollectWarReward", "war-won"));
    EXPECT_FALSE(game.IsShown(Row("BtnCollectWarReward", "war-won")));
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::GUILD_WAR_CLAIM)));
    EXPECT_EQ(SquadUtils::GetRewardForWar("war-won", War()->GetCurrentMemberWarData()), nullptr);
    // With nothing left to collect, neither the tab nor the closed panel's handle counts anything.
    EXPECT_FALSE(game.IsShown("ContainerJewelSocialWarLog"));
    // The claimed crate is opened over the panel, which slides away behind it.
    Service::UXController->HUD->SlideSquadScreenClosed();
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("ContainerJewelChat"));
}

TEST_P(SquadWar, ARewardOfAWarThatTheLogDoesNotListYetFetchesTheSquadOnceBeforeTheRows) {
    const int64_t now = game.ServerNow();
    // The war has just ended on the server; the squad that the client holds does not list it yet.
    game.Server().WithWorld([&](server::World& world) {
        server::SquadRecord squad = world.ExistingSquad(squadId);
        squad.extra["warHistory"] = WireJson::array({{{"warId", "war-new"},
                                                      {"endDate", now - 60},
                                                      {"score", 5},
                                                      {"opponentScore", 2},
                                                      {"opponentName", "Latecomers"}}});
        world.SaveSquad(squad);
        WireJson player = world.Player(Me());
        player["server"]["warRewards"]["war-new"] = {
            {"warId", "war-new"}, {"crateTier", "crateSupply"}, {"expiry", now + 3600}, {"hqLevel", 4}};
        world.SavePlayer(Me(), player);
    });
    Squads()->ServerManager->QueueUpdateCurrentMemberWarData();
    game.SyncWithServer();
    game.Advance(1s);
    ASSERT_TRUE(CurrentSquad()->WarHistory.empty());
    const auto fetches = [this] {
        return std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_GET));
    };
    const auto before = fetches();

    OpenSquadScreenOn("SocialWarLogBtn");
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_EQ(fetches(), before + 1);
    EXPECT_FALSE(ProcessingScreen::IsShowing());
    EXPECT_EQ(game.TextOf(Row("LabelWarlogResult", "war-new")), "Victory");
    EXPECT_TRUE(game.IsShown(Row("BtnCollectWarReward", "war-new")));

    // Listed now, the log shows its rows at once.
    game.Tap("SocialChatBtn");
    game.Advance(0.5s);
    game.Tap("SocialWarLogBtn");
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_EQ(fetches(), before + 1);

    // A page that goes while the squad is still on its way takes the spinner with it.
    game.Server().WithWorld([&](server::World& world) {
        WireJson player = world.Player(Me());
        player["server"]["warRewards"]["war-unlisted"] = {
            {"warId", "war-unlisted"}, {"crateTier", "crateSupply"}, {"expiry", now + 3600}, {"hqLevel", 4}};
        world.SavePlayer(Me(), player);
    });
    Squads()->ServerManager->QueueUpdateCurrentMemberWarData();
    game.SyncWithServer();
    game.Advance(1s);
    SquadSlidingScreen* panel = Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>();
    ASSERT_NE(panel, nullptr);
    panel->WarLogView()->HideView();
    panel->WarLogView()->ShowView();
    EXPECT_TRUE(ProcessingScreen::IsShowing());
    panel->WarLogView()->HideView();
    EXPECT_FALSE(ProcessingScreen::IsShowing());
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_FALSE(ProcessingScreen::IsShowing());
}

TEST_P(SquadWar, AScoutThatCannotBecomeABattleLeavesNoSpinnerNoScoutedBaseAndSaysWhy) {
    SignUpAndMeetTheRival();
    AgeWar(3601);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseAction);
    const std::string buffBase = War()->GetBuffBaseData(0)->BuffBaseId;
    enum class Stop { Refused, LevelBelowZero, WarDropped };
    struct Case {
        const char* name;
        bool buffBase;
        Stop stop;
        // What the player reads, when anything.
        const char* instruction;
    };
    const Case cases[] = {
        {"a refused scout of a rival", false, Stop::Refused, "You can attack only while the war is on."},
        {"a rival's base whose answer comes after the war was dropped", false, Stop::WarDropped, nullptr},
        {"a refused scout of a buff base", true, Stop::Refused, "You can attack buff bases only while the war is on."},
        {"a buff base of a level below zero", true, Stop::LevelBelowZero, nullptr},
        {"a buff base whose answer comes after the war was dropped", true, Stop::WarDropped, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const char* action = test.buffBase ? "guild.war.getBaseStatus" : "guild.war.scoutPlayer";
        game.interceptor = GameHarness::EditAnswer(action, [&test](nlohmann::json& answer) {
            // The scout's own, the last of its batch: the news feed's question may ride with it.
            if (!answer["data"].empty()) {
                nlohmann::json& entry = answer["data"].back();
                if (test.stop == Stop::Refused) {
                    // Not in the action phase, as the server says it when the war moved on meanwhile.
                    entry["status"] = 2409;
                    entry["result"] = nullptr;
                } else if (test.stop != Stop::WarDropped && entry["result"].is_object() &&
                           entry["result"].contains("level")) {
                    entry["result"]["level"] = -1;
                }
            }
        });
        ASSERT_TRUE(test.buffBase ? War()->ScoutBuffBase(buffBase) : War()->ScoutWarMember(RivalMemberId()));
        EXPECT_TRUE(ProcessingScreen::IsShowing());
        if (test.stop == Stop::WarDropped) {
            War()->ClearSquadWarData();
        }
        game.SyncWithServer();
        game.Advance(0.5s);
        if (test.stop == Stop::LevelBelowZero) {
            game.Log().Take("Can't assign base name for:" + buffBase);
        }
        EXPECT_FALSE(ProcessingScreen::IsShowing());
        EXPECT_TRUE(War()->GetCurrentlyScoutedBuffBaseId().empty());
        if (test.instruction) {
            EXPECT_TRUE(Contains(game.VisibleTexts(), std::string(test.instruction)));
        }
        game.Advance(5s);
        EXPECT_TRUE(Service::GameStateMachine->IsIn<HomeState>());
        // The game left home as it asked for the base, and is home again: its contracts run on.
        EXPECT_EQ(Service::ISupportController->LeftHomeAt(), 0u);
        game.interceptor = nullptr;
        if (!War()->WarExists()) {
            Squads()->UpdateCurrentSquad();
            game.SyncWithServer();
            game.Advance(1s);
            ASSERT_TRUE(War()->WarExists());
        }
    }
}

// A beginner has his first card picked for him; on a base that is only scouted it landed a troop at the first tap,
// which began a battle that the server had not begun, whose end then waited for ever with input denied.
TEST_P(SquadWar, NoTapOnAScoutedBaseLandsATroopUntilTheAttackBegins) {
    SignUpAndMeetTheRival();
    AgeWar(3601);
    const std::string troop = UXUtils::FormatAppendedName(
        "CheckboxTroop", Faction() == FactionType::Rovuz ? "rovuzRifleman1" : "empireRifleman1");
    for (const bool buffBase : {false, true}) {
        SCOPED_TRACE(buffBase ? "a buff base" : "a rival");
        ASSERT_TRUE(buffBase ? War()->ScoutBuffBase(War()->GetBuffBaseData(0)->BuffBaseId)
                             : War()->ScoutWarMember(RivalMemberId()));
        game.WaitForState<BattleStartState>();
        game.Advance(2s);
        game.TapCell(-4, -21);
        game.Drag(game.PointOfCell(-4, -21), game.PointOfCell(4, -21));
        game.Advance(2s);
        EXPECT_TRUE(Service::GameStateMachine->IsIn<BattleStartState>());
        EXPECT_FALSE(game.CanTap(troop));

        game.Tap("BtnSquadwarAttack");
        game.WaitForState<BattlePlayState>();
        EXPECT_FALSE(Service::CombatController->GetCurrentBattle()->RecordID.empty());
        game.Tap(troop);
        game.TapCell(-4, -21);
        game.Tap("ButtonEndBattle");
        game.Tap("BtnPrimary");
        game.WaitForState<BattleEndState>(60s);
        EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
        game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the way back", 60s);
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<WarBoardState>(60s);
    }
}

// The war is over by the server's clock while the player fights a war battle, its hold run out, and it is settled
// without the battle; put out of his squad then, the player ends it as any other: the server settles it as the battle
// that he began, for the squad that fought the war, and the troops that he landed stay spent through a restart, while
// the war stays as it was settled.
TEST_P(SquadWar, APlayerPutOutOfHisSquadDuringAWarBattleEndsItAndItIsSettled) {
    SignUpAndMeetTheRival();
    AgeWar(3601);
    const std::string warId = War()->CurrentSquadWar->WarId;
    const std::string troop = Faction() == FactionType::Rovuz ? "rovuzRifleman1" : "empireRifleman1";
    const auto riflemen = [&] { return Service::CurrentPlayer->Inventory->Troop->GetItemAmount(troop); };
    ASSERT_EQ(riflemen(), 10);
    ASSERT_TRUE(War()->ScoutWarMember(RivalMemberId()));
    game.WaitForState<BattleStartState>();
    game.Advance(2s);
    game.Tap("BtnSquadwarAttack");
    game.WaitForState<BattlePlayState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", troop));
    for (const float x : {-4.0f, -2.0f, 0.0f}) {
        game.TapCell(x, -21);
    }
    EndTheWarOnTheServerFirst();
    others[0]->Do(ServerAction::GUILD_EJECT, {{"memberId", Me()}});
    // The feed's next poll tells the game.
    game.Advance(31s);
    game.Tap("ButtonEndBattle");
    game.Tap("BtnPrimary");
    game.WaitForState<BattleEndState>(60s);
    game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the way back", 60s);
    // Back on the board until the game hears of the ejection, which sends him home.
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>(90s);
    EXPECT_EQ(riflemen(), 7);
    const WireJson status = others[0]->Do(ServerAction::GUILD_WAR_STATUS, {{"warId", warId}});
    for (const WireJson& participant : status.at("guild").at("participants")) {
        if (participant.at("id") == Me()) {
            EXPECT_EQ(participant.at("turns"), 3) << "the war stays as it was settled without the battle";
        }
    }
    EXPECT_EQ(game.Log().Take("Refused guild.war.attackPlayer.complete"), 0);
    game.Log().Take("Refused guild.get: the player is in no squad");
    game.Log().Take("Refused guild.war.status: the player is in no squad");
    const auto foughtFor = [] {
        const auto& battles = Service::CurrentPlayer->BattleHistory->GetBattleHistory();
        return battles.empty() || !battles.back()->Attacker ? std::string("none") : battles.back()->Attacker->GuildId;
    };
    EXPECT_EQ(foughtFor(), squadId) << "the battle in his log is the war's, fought for the squad that was his";

    game.Restart();
    EXPECT_EQ(riflemen(), 7);
    EXPECT_EQ(foughtFor(), squadId);
}

TEST_P(SquadWar, TheWayBackFromAScoutedBaseLeadsHomeWhenTheWarIsGone) {
    SignUpAndMeetTheRival();
    AgeWar(3601);
    ASSERT_TRUE(War()->ScoutWarMember(RivalMemberId()));
    game.WaitForState<BattleStartState>();
    game.Advance(2s);
    War()->ClearSquadWarData();
    game.Tap("BtnSquadwarBack");
    game.WaitForState<HomeState>(60s);
}

TEST_P(SquadWar, CollectingTheHeldWarsRewardInItsCooldownLeadsToTheBoardsCelebration) {
    SignUpAndMeetTheRival();
    const std::string warId = War()->CurrentSquadWar->WarId;
    AgeWar(3600 + 7200 + 1);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseCooldown);
    game.WaitUntil([] { return War()->GetCurrentPlayerCurrentWarReward() != nullptr; }, "the reward", 60s);
    Squads()->UpdateCurrentSquad();
    game.SyncWithServer();
    game.Advance(1s);
    ASSERT_TRUE(
        std::ranges::any_of(CurrentSquad()->WarHistory, [&](const auto& entry) { return entry->WarId == warId; }));

    OpenSquadScreenOn("SocialWarLogBtn");
    ASSERT_TRUE(game.IsShown(Row("BtnCollectWarReward", warId)));
    game.Screenshot(Shot("squad_war_log_cooldown"));
    game.Tap(Row("BtnCollectWarReward", warId));
    EXPECT_FALSE(Service::UXController->HUD->IsSquadScreenOpenOrOpeningAndCloseable());
    game.WaitForState<WarBoardState>(60s);
    game.WaitUntil(
        [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>() != nullptr; },
        "the celebration", 60s);
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::GUILD_WAR_CLAIM)));
    EXPECT_NE(War()->GetCurrentPlayerCurrentWarReward(), nullptr);
}

TEST_P(SquadWar, FromTheGalaxyTheSquadScreenOffersNoWarButtonAndClaimsTheHeldWarsRewardAtOnce) {
    SignUpAndMeetTheRival();
    const std::string warId = War()->CurrentSquadWar->WarId;
    AgeWar(3600 + 7200 + 1);
    game.WaitUntil([] { return War()->GetCurrentPlayerCurrentWarReward() != nullptr; }, "the reward", 60s);
    Squads()->UpdateCurrentSquad();
    game.SyncWithServer();
    game.Advance(1s);

    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(3s);
    OpenSquadScreenOn("SocialChatBtn");
    EXPECT_FALSE(game.IsShown("BtnStartWar"));
    EXPECT_TRUE(game.IsShown("LabelFilterBy"));
    game.Screenshot(Shot("squad_war_button_galaxy"));

    game.Tap("SocialWarLogBtn");
    game.Advance(0.5s);
    game.Tap(Row("BtnCollectWarReward", warId));
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::GUILD_WAR_CLAIM)));
    EXPECT_EQ(War()->GetCurrentPlayerCurrentWarReward(), nullptr);
    EXPECT_TRUE(Service::GameStateMachine->IsIn<GalaxyState>());
}

TEST_P(SquadWar, AWonBuffBaseBattleNamesItsBaseOnlyWhileThatBaseIsTheScoutedOne) {
    SignUpAndMeetTheRival();
    AgeWar(3601);
    const std::string buffBase = War()->GetBuffBaseData(0)->BuffBaseId;
    ASSERT_TRUE(War()->ScoutBuffBase(buffBase));
    game.WaitForState<BattleStartState>();
    game.Advance(2s);
    CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->Type, BattleType::PveBuffBase);
    battle->Won = true;
    battle->EarnedStars = 1;
    // The first end screen names the scouted base and lets it go when it closes; the second, as a replay's would,
    // finds none and keeps both messages hidden.
    for (const bool scouted : {true, false}) {
        SCOPED_TRACE(scouted ? "scouted" : "nothing scouted");
        EXPECT_EQ(War()->GetCurrentlyScoutedBuffBaseId().empty(), !scouted);
        Ref screen = New<SquadWarBattleEndScreen>(false);
        Service::ScreenController->AddScreen(screen.Get());
        game.WaitUntil([this] { return game.IsShown("LabelTitleSquadWar"); }, "the battle's end");
        game.Advance(3s);
        EXPECT_EQ(game.IsShown("LabelBuffBaseCapturedSquadWar"), scouted);
        EXPECT_EQ(game.IsShown("LabelBuffBaseUpgradeResultSquadWar"), scouted);
        if (scouted) {
            game.Screenshot(Shot("war_buff_base_battle_end"));
        }
        screen->Close({});
        game.Advance(1s);
    }
}

// An officer whose headquarters stands at the war's minimum: he may sign up, but the squad screen offers him no
// war button before the war.
class SquadWarAtTheMinimum : public SquadWar {
protected:
    SquadWarAtTheMinimum() { headquartersLevel = 3; }
};

TEST_P(SquadWarAtTheMinimum, TheSquadScreenOffersTheButtonOnlyOnceTheWarIsOn) {
    OpenSquadScreenOn("SocialChatBtn");
    EXPECT_FALSE(game.IsShown("BtnStartWar"));
    game.Screenshot(Shot("squad_war_button_minimum"));
    game.Tap("BtnCloseSquad");
    game.Advance(1s);

    // The HUD's way accepts the minimum.
    OpenTheStartScreen();
    EXPECT_EQ(game.TextOf("LabelBtnNext"), "Choose the war party");
    game.Tap("BtnNext");
    game.Advance(1s);
    ASSERT_TRUE(War()->MatchMakingPrepMode);
    game.Tap("BtnStartWarConfirm");
    game.SyncWithServer();
    game.Advance(91s);
    game.WaitUntil([] { return War()->WarExists(); }, "the war", 90s);

    OpenSquadScreenOn("SocialChatBtn");
    EXPECT_TRUE(game.IsShown("BtnStartWar"));
    EXPECT_EQ(game.TextOf("LabelBtnStartWar"), "View the war");
    EXPECT_FALSE(game.IsShown("LabelFilterBy"));
}

// The war board's room comes in slowly once the test asks for it, so that the war can end while the board loads.
class SquadWarWithASlowBoard : public SquadWar {
protected:
    static constexpr int32_t BOARD_DELAY_FRAMES = 150;

    void SetUp() override {
        game.assetDelay = [this](const std::string& asset) {
            return slowBoard && asset == WarBoardViewController::BACKGROUND_ASSET ? BOARD_DELAY_FRAMES : 0;
        };
        SquadWar::SetUp();
    }

    std::atomic<bool> slowBoard = false;
};

// A war that ends while its board is still coming in takes the player home only once the board has come, since no
// other change of world can begin before; he arrives with touches on, and nothing is logged on the way.
TEST_P(SquadWarWithASlowBoard, AWarThatEndsWhileItsBoardComesInLeadsHomeOnceItHasCome) {
    SignUpAndMeetTheRival();
    AgeWar(3600 + 7200 + 1);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseCooldown);
    // The player's reward is collected, so that no celebration stands before the board.
    TakeTheRewardsOnTheServer();

    slowBoard = true;
    game.Tap("ButtonWar");
    const auto screen = [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>(); };
    game.WaitUntil([&] { return screen() && screen()->IsLoaded(); }, "the war screen before its board");
    game.Step(3);
    // The cooldown ends on the server, and the next fetch of the war says so.
    AgeWar(3600);
    EXPECT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseOpen);
    ASSERT_TRUE(Service::WorldTransitioner->IsTransitioning()) << "the board came before the war ended";
    ASSERT_NE(screen(), nullptr);

    game.WaitForState<HomeState>(60s);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(Service::UserInputManager->Enabled());
    EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
    game.Screenshot(Shot("war_ended_while_its_board_came"));
    game.Tap("ButtonSettings");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<SettingsScreen>() != nullptr; },
                   "the settings, opened by a touch");
}

// A headquarters below the war's minimum: the war button says which level the wars ask for.
class SquadWarBelowTheMinimum : public SquadWar {
protected:
    // The content's wars ask for the third level.
    SquadWarBelowTheMinimum() { headquartersLevel = 2; }
};

TEST_P(SquadWarBelowTheMinimum, TheWarButtonSaysWhichLevelTheHeadquartersNeeds) {
    game.Tap("ButtonWar");
    game.Advance(1s);
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("WAR_BOARD_INSUFFICIENT_LEVEL_TITLE")));
    EXPECT_TRUE(Contains(game.VisibleTexts(),
                         Concat("Upgrade your headquarters to level ", GameConstants::WAR_PARTICIPANT_MIN_LEVEL,
                                " to take part in squad wars.")));
}

INSTANTIATE_TEST_SUITE_P(OneSide, SquadWarBelowTheMinimum, testing::Values(FactionType::Empire),
                         [](const auto& info) { return std::string(ToString(info.param)); });

INSTANTIATE_TEST_SUITE_P(BothSides, SquadWarWithASlowBoard, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const auto& info) { return std::string(ToString(info.param)); });

INSTANTIATE_TEST_SUITE_P(BothSides, SquadWarAtTheMinimum, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const auto& info) { return std::string(ToString(info.param)); });

INSTANTIATE_TEST_SUITE_P(BothSides, SquadWar, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const auto& info) { return std::string(ToString(info.param)); });

}  // namespace
}  // namespace kelvos
