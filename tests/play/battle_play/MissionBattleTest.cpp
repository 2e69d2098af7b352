#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/Service.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/ui/framework/UXUtils.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// A campaign mission's battle, begun as the mission conductor begins it: the battle flow starts it with
// the server, plays it against the mission's map and its conditions, and reports its end.
TEST(MissionBattle, StartsEndsAndReportsItself) {
    GameHarness game;
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", "empireSiege3", 10); });

    Ref data = BattleInitializationData::CreateFromCampaignMissionVO("empireFrontier1");
    ASSERT_TRUE(data);
    BattleStartState::GoToBattleStartState(
        data, Callback([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); }));
    game.WaitForState<BattlePlayState>();
    EXPECT_EQ(Service::CombatController->GetCurrentBattle()->Type, BattleType::PveAttack);

    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", "empireSiege3"));
    for (int unit = 0; unit < 10; ++unit) {
        game.TapCell(-4, -21);
    }
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
    game.SyncWithServer();

    const std::vector<std::string>& sent = game.SentActions();
    EXPECT_EQ(std::ranges::count(sent, "player.pve.start"), 1);
    EXPECT_EQ(std::ranges::count(sent, "player.pve.complete"), 1);
    EXPECT_TRUE(game.IsShown("StarAnim1_EmpireStar"));

    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
}

}  // namespace
}  // namespace kelvos
