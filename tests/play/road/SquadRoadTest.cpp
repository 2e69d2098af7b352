#include <nlohmann/json.hpp>

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squads/screens/SquadJoinScreen.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/board/SquadWarFlyout.h"
#include "game/squadwar/board/WarBoardBuildingController.h"
#include "game/squadwar/board/WarBoardViewController.h"
#include "game/squadwar/screens/SquadWarBattleEndScreen.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/squadwar/screens/SquadWarStartScreen.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "play/road/RoadStations.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"
#include "server/Squads.h"
#include "server/World.h"

namespace kelvos {
namespace {

// A player with a base built up to a squad building, who finds his place among the residents: he applies to a
// squad of veterans, talks with them, is given troops, and goes to war with them against a squad of the other
// side, where he attacks one of its members and a buff base.
class SquadRoad : public RoadStations {
protected:
    static SquadController* Squads() { return Service::SquadController; }
    static SquadWarManager* War() { return Service::SquadController->WarManager; }
    static const Squad* CurrentSquad() { return Squads()->StateManager->GetCurrentSquad(); }
    static const std::string& Me() { return Service::CurrentPlayer->PlayerId; }

    // The veterans of the player's side, whose members' headquarters all reach the level of a war party.
    std::string Veterans() const { return GetParam() == FactionType::Empire ? "The Iron Oath" : "Quiet Stars"; }

    // The id of the row that shows a squad's name, among the rows made with this prefix.
    std::string RowOf(const std::string& squadName, const std::string& prefix) const {
        for (int position = 0; position < 20; ++position) {
            const std::string id = prefix + std::to_string(position);
            if (game.IsShown("LabelName (" + id + ")") && game.TextOf("LabelName (" + id + ")") == squadName) {
                return id;
            }
        }
        return {};
    }

    void TypeInto(const std::string& input, const std::string& text) {
        game.Tap(input);
        engine::Input::QueueText(text);
        game.Step(2);
    }

    // The lines of the squad's chat, each as "name: text".
    static std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        for (const auto& message : Squads()->MsgManager->GetExistingMessages()) {
            if (message->Type == SquadMsgType::Chat && message->ChatData) {
                lines.push_back(
                    Concat(message->OwnerData ? message->OwnerData->PlayerName : "", ": ", message->ChatData->Message));
            }
        }
        return lines;
    }

    static int DonatedTroops() {
        int count = 0;
        for (const auto& troop : Squads()->StateManager->Troops) {
            count += troop->GetTotalAmount();
        }
        return count;
    }

    // Residents never promote anybody: the squad's owner makes the newcomer an officer as his client would, by
    // the rank and the feed's news of it.
    void MadeAnOfficer() {
        game.Server().WithWorld([&](server::World& world) {
            server::SquadMembership member = *world.MembershipOf(Me());
            member.rank = server::SquadRank::Officer;
            world.SaveMember(member);
            server::squads::Post(world, member.squadId, "promotion", Me(), game.ServerNow(), {{"toRank", "officer"}});
        });
        game.WaitUntil([] { return Squads()->StateManager->Role == SquadRole::Officer; }, "the promotion", 60s);
    }

    SquadWarScreen* WarScreen() const { return Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>(); }

    void EnterTheBoard() {
        game.Tap("ButtonWar");
        game.WaitForState<WarBoardState>(60s);
        game.WaitUntil([this] { return WarScreen() && game.IsShown("GroupFilter"); }, "the war screen");
        game.WaitUntil(
            [] {
                const auto& buildings = Service::WarBoardBuildingController->GetCurrentParticipantBuildingList();
                return !buildings.empty() && std::ranges::all_of(buildings, [](const auto& building) {
                    return building->Building->ChildCount() > 0 && building->PlayerInfo->IsLayoutLoaded();
                });
            },
            "the buildings on the board", 60s);
        game.Advance(2s);
    }

    // Lands every rifleman at home, then lets the battle run out and its end be counted.
    void FightTheWarBattle(const std::string& station) {
        game.WaitForState<BattleStartState>(60s);
        game.Advance(2s);
        Station(station + "-scouted");
        game.Tap("BtnSquadwarAttack");
        game.WaitForState<BattlePlayState>(60s);
        game.Advance(1s);
        const int riflemen = Player().Inventory->Troop->GetItemAmount(Uid("Rifleman1"));
        Land(Uid("Rifleman1"), std::min(riflemen, 12));
        game.Advance(3s);
        Station(station + "-battle");
        ExpectOnPlates("LabelTroopLevel", "SpriteTroopLevelPlate");
        game.WaitForState<BattleEndState>(400s);
        game.WaitUntil(
            [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarBattleEndScreen>() != nullptr; },
            "the war battle's end", 60s);
        game.Advance(4s);
        Station(station + "-result");
        // Each unit's level, a Roman numeral, stands on its plate, where it reads as a level and not as a letter.
        ExpectOnPlates("LabelTroopLevelSquadWar", "SpriteTroopLevelPlateSquadWar");
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<WarBoardState>(90s);
        game.Advance(3s);
    }
};

TEST_P(SquadRoad, ANewcomerJoinsTheVeteransTalksIsGivenTroopsAndGoesToWarWithThem) {
    StartBuiltUp(4, 24, 100);
    Station("built-up");

    // The list of squads, and an application to the veterans, whose officers let in whoever meets their rules.
    game.Tap("ButtonClans");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<SquadJoinScreen>() != nullptr; },
                   "the squads", 30s);
    game.Advance(2s);
    Station("squads");
    // Squads are joined from any planet: the leaderboards' planet filter has no place here.
    EXPECT_FALSE(game.IsShown("BtnPlanetFilter"));
    const std::string row = RowOf(Veterans(), "squad_");
    ASSERT_FALSE(row.empty()) << Veterans() << " is not among the squads shown";
    game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
    game.Advance(1s);
    Station("squad-chosen");
    game.Tap("BtnPrimary (" + row + ")");
    game.Advance(1s);
    TypeInto("LabelInputNameSquad", "Hello from a newcomer");
    Station("application");
    game.Tap("BtnSend");
    game.Advance(2s);
    Station("applied");
    EXPECT_EQ(CurrentSquad(), nullptr);
    game.WaitUntil([] { return CurrentSquad() != nullptr; }, "the veterans' answer", 3600s);
    game.Advance(5s);
    EXPECT_EQ(CurrentSquad()->SquadName, Veterans());
    Station("joined");
    // The squad panel's handle takes the place of the squad button, clear of the buttons below it.
    EXPECT_FALSE(game.AreasOf("SpriteChatHandle").empty());
    ExpectApart("SpriteChatHandle", "ButtonLog");

    // The first look at the squad screen brings the perks' tutorial; then a word in the squad's chat, and in time an
    // answer from one of the residents.
    game.Tap("ButtonChat");
    ReadThePerkTutorial("perk-tutorial");
    game.Advance(1s);
    Station("chat");
    // The news of his acceptance, which reached him before he was a member, stands once in the feed.
    EXPECT_EQ(
        std::ranges::count_if(Squads()->MsgManager->GetExistingMessages(),
                              [](const auto& message) { return message->Type == SquadMsgType::JoinRequestAccepted; }),
        1);
    TypeInto("LabelChatInput", "Glad to be here");
    game.Tap("BtnSendChat");
    game.Advance(3s);
    const std::string me = Player().PlayerName();
    EXPECT_TRUE(Contains(ChatLines(), me + ": Glad to be here"));
    game.WaitUntil(
        [&] {
            return std::ranges::any_of(ChatLines(), [&](const std::string& line) { return !line.starts_with(me); });
        },
        "a resident's line", 3 * 3600s);
    game.Advance(2s);
    Station("chatted");

    // A request for troops from the feed's bar, and the residents' donations into the squad building.
    game.Tap("BtnFilterChat");
    game.Tap("BtnRequests");
    game.Advance(1s);
    game.Tap("BtnRequestTroops");
    game.Advance(2s);
    Station("requested");
    // The HUD stays away behind the open panel, also after the perks' tutorial, so that nothing of it lies under the
    // currency tray beside the panel.
    EXPECT_FALSE(Service::UXController->HUD->Visible());
    EXPECT_FALSE(game.AreasOf("CurrencyTrayBg").empty());
    EXPECT_TRUE(game.AreasOf("ButtonStore").empty());
    game.WaitUntil([] { return DonatedTroops() > 0; }, "a donation", 3600s);
    game.Advance(2s);
    Station("donated");
    EXPECT_TRUE(std::ranges::any_of(Squads()->MsgManager->GetExistingMessages(),
                                    [](const auto& message) { return message->Type == SquadMsgType::TroopDonation; }));
    game.Tap("BtnCloseSquad");
    game.Advance(2s);

    // Made an officer, he signs a party of three up for a war, and the squad meets its rivals.
    MadeAnOfficer();
    game.Tap("ButtonWar");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<SquadWarStartScreen>() != nullptr; },
                   "the war's start screen");
    game.Advance(1s);
    Station("war-start");
    game.Tap("BtnNext");
    game.Advance(2s);
    ASSERT_TRUE(War()->MatchMakingPrepMode);
    EXPECT_EQ(War()->GetWarPartyCount(), 3);
    Station("war-party");
    game.Tap("BtnStartWarConfirm");
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_NE(CurrentSquad()->WarSignUpTime, 0);
    Station("war-signed-up");
    game.WaitUntil([] { return War()->WarExists(); }, "the rivals", 600s);
    game.Advance(2s);
    EXPECT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhasePrep);
    EnterTheBoard();
    Station("war-board-prep");
    // The caption of the bases to capture stands on a plate, readable where the planet shines through the strip.
    const std::vector<Rect> caption = game.AreasOf("LabelCapturedNeutral");
    const std::vector<Rect> plate = game.AreasOf("SpriteCapturedNeutralBg");
    ASSERT_EQ(caption.size(), 1u);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].Intersection(caption[0]), caption[0]);
    game.Tap("BtnCloseSquadWar");
    game.WaitForState<HomeState>(60s);

    // The preparation runs out; on the board the rivals stand ready, and the first of them is attacked.
    game.Advance(3601s);
    game.WaitUntil([] { return War()->GetCurrentStatus() == SquadWarStatusType::PhaseAction; }, "the war's action",
                   120s);
    EnterTheBoard();
    Station("war-board");
    const SquadWarSquadData* rivals = War()->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD);
    game.Tap(Concat("BtnFilterOpponent", rivals->Faction == FactionType::Empire ? "Emp" : "Rov"));
    game.Advance(1s);
    const std::string rivalId = rivals->Participants.at(0)->SquadMemberId;
    Service::WarBoardViewController->SelectAndCenterOn(rivalId);
    game.Advance(2s);
    ASSERT_NE(Service::WarBoardViewController->Flyout()->OpponentState(), nullptr);
    Station("war-rival");
    game.Tap("BtnOption1Top");
    FightTheWarBattle("war-attack");
    EXPECT_EQ(War()->GetCurrentParticipantState()->TurnsLeft, 2);

    // Then a buff base that nobody holds, chosen from the board's strip.
    std::string strip;
    for (const std::string& name : game.TappableElements()) {
        strip = strip.empty() && name.ends_with("_warBuffFirepower") ? name : strip;
    }
    ASSERT_FALSE(strip.empty()) << "no buff base to choose";
    game.Tap(strip);
    game.Advance(1s);
    ASSERT_NE(Service::WarBoardViewController->Flyout()->BuffBaseData(), nullptr);
    Station("war-buff-base");
    game.Tap("BtnOption1Bottom");
    FightTheWarBattle("war-buff-base-attack");
    EXPECT_EQ(War()->GetCurrentParticipantState()->TurnsLeft, 1);
    game.Tap("BtnCloseSquadWar");
    game.WaitForState<HomeState>(60s);
    game.Advance(2s);
    Station("home-from-war");
    game.SyncWithServer();
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE)));
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE)));
}

INSTANTIATE_TEST_SUITE_P(Faction, SquadRoad, testing::Values(FactionType::Empire, FactionType::Rovuz), FactionTestName);

}  // namespace
}  // namespace kelvos
