#include "game/battle/BattleController.h"
#include "game/core/Service.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/story/ActionChain.h"
#include "play/story_play/StoryPlayFixture.h"

namespace kelvos {
namespace {

using DefenceStory = StoryPlay;

// The move into a mission's defence starts while the story is prepared, so the steps after it run in its battle.
TEST_F(DefenceStory, AStoryTakesThePlayerIntoAMissionsDefenceAndGoesOn) {
    StartWithStories("defend, DefendBase, empireFrontier4, after\nafter, EndChain\n", [](nlohmann::json& player) {
        player["missions"]["empireFrontier4"] = {
            {"uid", "empireFrontier4"}, {"campaignUid", "empireFrontier"}, {"earnedStars", 0}, {"status", "default"}};
    });
    Run("defend");
    EXPECT_TRUE(Ran("after"));
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the defence", 90s);
    game.Advance(3s);
    game.Screenshot("defence");
    EXPECT_TRUE(Service::CombatController->GetCurrentBattle());
    // The loot that the attackers may take stands clear of the defender's own medals.
    const std::vector<Rect> medals = game.AreasOf("LabelMedals");
    const std::vector<Rect> loot = game.AreasOf("AvailableLoot");
    ASSERT_EQ(medals.size(), 1u);
    ASSERT_EQ(loot.size(), 1u);
    EXPECT_FALSE(loot[0].Overlaps(medals[0]));
}

TEST_F(DefenceStory, ADefenceOfNoMissionStandsAsideAndLetsTheStoryGoOn) {
    StartWithStories("wrong, DefendBase, noSuchMission, after\nafter, EndChain\n");
    Run("wrong");
    EXPECT_EQ(game.Log().Take("noSuchMission"), 1);
    EXPECT_TRUE(Ran("after"));
    game.Advance(2s);
    EXPECT_FALSE(Service::GameStateMachine->IsIn<BattleStartState>());
}

}  // namespace
}  // namespace kelvos
