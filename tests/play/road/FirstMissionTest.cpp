#include "game/battle/BattleController.h"
#include "game/battle/BattleDeploymentData.h"
#include "game/battle/BattleInitializationData.h"
#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// The first mission, to which the story sends a newcomer with the three riflemen it has him train. He lands them
// wherever he likes, all at one spot or along an edge, and takes the camp from any side.
TEST(FirstMission, FallsToTheThreeRiflemenWhereverTheyLand) {
    struct Landing {
        const char* side;
        float x, z;    // the first rifleman's cell
        float dx, dz;  // from one rifleman to the next
    };
    const std::vector<Landing> landings = {
        {"south", -1, -21, 1, 0},       {"north", -1, 21, 1, 0},         {"east", 21, -1, 0, 1},
        {"south-west", -20, -20, 0, 0}, {"north-east", 20, 20, 0, 0},    {"south-east", 20, -20, 0, 8},
        {"north-west", -20, 20, 0, -8}, {"near the middle", 8, 2, 0, 0},
    };
    constexpr int TROOPS = 3;
    const std::string troop = "empireRifleman1";
    GameHarness game;
    game.StartWith([&](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "troop", troop, TROOPS * static_cast<int>(landings.size()));
    });
    for (const Landing& landing : landings) {
        SCOPED_TRACE(landing.side);
        Ref data = BattleInitializationData::CreateFromCampaignMissionVO("empireFrontier1");
        ASSERT_TRUE(data);
        BattleStartState::GoToBattleStartState(
            data, Callback([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); }));
        game.WaitForState<BattlePlayState>();
        game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", troop));
        for (int unit = 0; unit < TROOPS; ++unit) {
            const auto step = static_cast<float>(unit);
            game.TapCell(landing.x + landing.dx * step, landing.z + landing.dz * step);
        }
        const BattleEntry* battle = Service::CombatController->GetCurrentBattle();
        ASSERT_EQ(battle->AttackerDeployedData->TroopData.value_or(CountMap()).at(troop), TROOPS)
            << "not all of them landed";
        game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
        EXPECT_TRUE(battle->Won) << battle->DamagePercent << "% of the camp";
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>(60s);
    }
}

// Each banner over the first mission brings one star, which flies to its place beside those already shown there: the
// banner names that star, where the second's said "Two stars!" beside the one star shown.
TEST(FirstMission, EachStarsBannerNamesTheStarItBrings) {
    constexpr int TROOPS = 3;
    const std::string troop = "empireRifleman1";
    GameHarness game;
    game.StartWith([&](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", troop, TROOPS); });
    Ref data = BattleInitializationData::CreateFromCampaignMissionVO("empireFrontier1");
    ASSERT_TRUE(data);
    BattleStartState::GoToBattleStartState(
        data, Callback([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); }));
    game.WaitForState<BattlePlayState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", troop));
    for (int unit = 0; unit < TROOPS; ++unit) {
        game.TapCell(static_cast<float>(-1 + unit), -21);
    }
    const auto shownStars = [] {
        int lit = 0;
        for (int star = 1; star <= 3; ++star) {
            const Color color = Service::UXController->HUD->GetElement<UXSprite>(Concat("SpriteStar", star))->Color();
            lit += color.r > 0.5f ? 1 : 0;
        }
        return lit;
    };
    // What each banner said, with the stars shown beside it.
    std::vector<std::pair<std::string, int>> banners;
    for (int frame = 0; frame < 400 * 30 && !game.CanTap("ButtonPrimaryAction"); ++frame) {
        game.Step();
        if (!game.IsShown("LabelRewardStar")) {
            continue;
        }
        std::pair banner(game.TextOf("LabelRewardStar"), shownStars());
        if (banners.empty() || banners.back().first != banner.first) {
            banners.push_back(std::move(banner));
        }
    }
    const std::vector<std::string> names = {"First star!", "Second star!", "Third star!"};
    ASSERT_FALSE(banners.empty());
    for (const auto& [said, shown] : banners) {
        ASSERT_LT(shown, 3) << said;
        EXPECT_EQ(said, names[shown]) << "beside " << shown << " stars shown";
    }
}

}  // namespace
}  // namespace kelvos
