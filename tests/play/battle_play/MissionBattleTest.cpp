#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/combat/traps/TrapController.h"
#include "game/core/Service.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/story/CampaignController.h"
#include "game/ui/framework/UXUtils.h"
#include "support/GameHarness.h"
#include "support/MissionBattles.h"
#include "support/PlayerEdits.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

constexpr const char* WALKER = "empireSiege3";

// The first mission's battle, begun as the mission conductor begins it, with the player's ten siege walkers landed at
// one spot, until its result is shown and reported.
void FightTheFirstMissionWithTenWalkers(GameHarness& game) {
    Ref data = BattleInitializationData::CreateFromCampaignMissionVO("empireFrontier1");
    ASSERT_TRUE(data);
    BattleStartState::GoToBattleStartState(
        data, Callback([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); }));
    game.WaitForState<BattlePlayState>();
    EXPECT_EQ(Service::CombatController->GetCurrentBattle()->Type, BattleType::PveAttack);

    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", WALKER));
    for (int unit = 0; unit < 10; ++unit) {
        game.TapCell(-4, -21);
    }
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
    game.SyncWithServer();
}

// A campaign mission's battle, begun as the mission conductor begins it: the battle flow starts it with
// the server, plays it against the mission's map and its conditions, and reports its end.
TEST(MissionBattle, StartsEndsAndReportsItself) {
    GameHarness game;
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", WALKER, 10); });
    FightTheFirstMissionWithTenWalkers(game);

    const std::vector<std::string>& sent = game.SentActions();
    EXPECT_EQ(std::ranges::count(sent, "player.pve.start"), 1);
    EXPECT_EQ(std::ranges::count(sent, "player.pve.complete"), 1);
    EXPECT_TRUE(game.IsShown("StarAnim1_EmpireStar"));

    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
}

// Where the content says so, the troops that live through a battle are not used: a mission won by ten siege walkers
// that all stand at its end leaves the army as it was, in the game and after a restart, where the server kept them
// spent and a restart took them away.
TEST(MissionBattle, TroopsThatLiveThroughItStayInTheArmyWhereTheContentSaysSo) {
    GameHarness game;
    game.options.contentPatch = {{"GameConstants", "uid,value\nrefund_survivors,true"}};
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", WALKER, 10); });
    FightTheFirstMissionWithTenWalkers(game);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();

    const auto walkers = [] { return Service::CurrentPlayer->Inventory->Troop->GetItemAmount(WALKER); };
    EXPECT_EQ(walkers(), 10);
    game.Restart();
    EXPECT_EQ(walkers(), 10);
}

// A creature trap that went off in a mission's defence and whose creature lived through it is armed again at home, as
// the server keeps it and a restart shows it, and asks for nothing to be rearmed.
TEST(MissionBattle, ACreatureTrapWhoseCreatureLivedThroughADefenceIsArmedAtHome) {
    constexpr const char* TRAP = "empireCreatureTrap1";
    GameHarness game;
    game.StartWith([&](nlohmann::json& player) {
        MissionBattles::WinUpTo(player, 4);
        PlayerEdits::AddBuilding(player, TRAP, -12, 12);
        player["creatureTrapData"] = nlohmann::json::array({{{"buildingId", TRAP},
                                                             {"championUid", "empireRavager1"},
                                                             {"specialAttackUid", "empireCreatureCarrier1"},
                                                             {"ready", true}}});
    });
    Service::CampaignController->StartMission(
        Service::StaticDataController->Get<CampaignMissionVO>(MissionBattles::Frontier(4)));
    game.WaitForState<BattlePlayState>(90s);
    ASSERT_EQ(Service::CombatController->GetCurrentBattle()->Type, BattleType::PveDefend);
    // The trap goes off, and its creature is still about when the battle ends.
    TrapComponent* trap = game.Entity(TRAP)->TrapComp;
    ASSERT_NE(trap, nullptr);
    Service::TrapController->SetTrapState(trap, TrapState::Spent);
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 600s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>(90s);
    game.Advance(5s);

    EXPECT_EQ(game.Entity(TRAP)->TrapComp->CurrentState(), TrapState::Armed);
    EXPECT_EQ(game.Entity(TRAP)->BuildingComp->BuildingTO->CurrentStorage, 1);
    game.SyncWithServer();
    game.Restart();
    EXPECT_EQ(game.Entity(TRAP)->BuildingComp->BuildingTO->CurrentStorage, 1);
}

}  // namespace
}  // namespace kelvos
