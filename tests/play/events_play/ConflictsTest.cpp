#include "game/core/Service.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/events/TournamentController.h"
#include "game/events/conflicts/TournamentEndedScreen.h"
#include "game/events/conflicts/TournamentTierChangedScreen.h"
#include "game/events/conflicts/TournamentTiersScreen.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/TournamentRank.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "play/events_play/EventBattles.h"
#include "runtime/engine/io/Input.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

// The harness's clock begins on the first of June 2024 at noon, between two conflicts of planet1: the next
// begins on the third of June at midnight and ends ten days later.
constexpr auto UNTIL_UPCOMING = 13h;
constexpr auto UNTIL_LIVE = 24h;

std::string InRow(const std::string& name, const std::string& item) {
    return name + " (" + item + ")";
}

// An Empire player with a navigation center and an army that overruns the first opponent, on planet1.
class Conflicts : public testing::Test {
protected:
    void SetUp() override {
        game.StartWith([](nlohmann::json& player) {
            PlayerEdits::AddBuilding(player, "empireNavigationCenter1", 8, 8);
            PlayerEdits::SetCurrency(player, "credits", 5000);
            PlayerEdits::SetUnits(player, "troop", EventBattles::SIEGE, 3 * EventBattles::SIEGES);
        });
    }

    static TournamentVO* PlanetsConflict() { return TournamentController::GetActiveTournamentOnPlanet("planet1"); }

    static TimedEventState Phase() { return TimedEventUtils::GetState(PlanetsConflict()); }

    void OpenPlanet() {
        game.Tap("ButtonBattle");
        game.WaitForState<GalaxyState>(90s);
        game.WaitUntil([] { return Service::GalaxyViewController->State() == GalaxyViewState::PlanetView; },
                       "the planet's details", 90s);
        game.Advance(1.5s);
    }

    void LeavePlanet() {
        game.Tap("BtnBackToGalaxy");
        game.Tap("BtnCloseGalaxy");
        game.WaitForState<HomeState>();
    }

    // Opens the tier ladder from the conflict panel's button, waits for its rows, and looks at it.
    void OpenTiers(const std::string& button, const std::string& picture) {
        game.Tap(button);
        game.WaitUntil([this] { return game.IsShown(InRow("LabelLeagueLevel", "tier10")); }, "the tier ladder");
        game.Advance(1s);
        game.Screenshot(picture);
    }

    void WinABattle() {
        EventBattles::WinWithSieges(game);
        game.Advance(2s);
    }

    // The game is closed a while, and its server's clock runs on meanwhile.
    void AwayFor(std::chrono::seconds away) {
        game.Quit();
        game.options.serverAheadSeconds += away.count();
        game.Start();
    }

    Tournament* Record() const {
        return Service::CurrentPlayer->TournamentProgress->GetTournament(PlanetsConflict()->Uid());
    }

    GameHarness game;
};

TEST_F(Conflicts, AConflictComesIsFoughtUpItsTiersAndEndsWithItsReward) {
    EXPECT_EQ(PlanetsConflict(), nullptr) << "none yet on planet1";
    EXPECT_EQ(Service::TournamentController->CurrentPlanetActiveTournament, nullptr);
    AwayFor(UNTIL_UPCOMING);
    ASSERT_NE(PlanetsConflict(), nullptr);
    EXPECT_EQ(Phase(), TimedEventState::Upcoming);

    OpenPlanet();
    game.Screenshot("conflict-upcoming-panel");
    OpenTiers("BtnComingSoonViewLeagues", "conflict-tiers-upcoming");
    EXPECT_TRUE(game.TextOf("LabelTimer").starts_with("Begins in")) << game.TextOf("LabelTimer");
    EXPECT_EQ(game.TextOf(InRow("LabelRequirements", "tier10")), "Everybody who fights");
    EXPECT_EQ(game.TextOf(InRow("LabelRequirements", "tier04")), "Top 10%");
    EXPECT_EQ(game.TextOf(InRow("LabelLeagueLevel", "tier04")), "Captain - First division");
    EXPECT_EQ(game.TextOf(InRow("LabelPrizeNumber", "tier01")), "x3");
    EXPECT_FALSE(game.IsShown(InRow("CurrentLeague", "tier10"))) << "the player has not joined";
    game.Tap("BtnClose");
    game.Advance(1s);
    EXPECT_FALSE(Service::ScreenController->GetHighestLevelScreen<TournamentTiersScreen>());
    LeavePlanet();

    // The game learns of the conflict of its planet when it starts.
    AwayFor(UNTIL_LIVE);
    EXPECT_EQ(Phase(), TimedEventState::Live);
    EXPECT_EQ(Service::TournamentController->CurrentPlanetActiveTournament.Get(), PlanetsConflict());
    WinABattle();
    ASSERT_NE(Record(), nullptr) << "the battle joined the conflict";
    EXPECT_EQ(Record()->Rating, 1015);
    // The first battle won in a conflict explains its medals, once.
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the victory bonus message");
    game.Screenshot("conflict-victory-bonus");
    game.Tap("BtnPrimary");
    const std::string firstTier = Record()->CurrentRank->TierUid;
    EXPECT_FALSE(firstTier.empty());

    // A better tier after a battle is celebrated at home, for a few seconds.
    for (int battle = 0; battle < 3 && Record()->CurrentRank->TierUid == firstTier; ++battle) {
        WinABattle();
    }
    EXPECT_NE(Record()->CurrentRank->TierUid, firstTier) << "battles won climb the tiers";
    game.WaitUntil([this] { return game.IsShown("LabelTierLevel"); }, "the tier celebration");
    game.Advance(1s);
    game.Screenshot("conflict-tier-up");
    game.Advance(4s);
    EXPECT_FALSE(Service::ScreenController->GetHighestLevelScreen<TournamentTierChangedScreen>());

    OpenPlanet();
    OpenTiers("BtnInProgressViewLeagues", "conflict-tiers-live");
    const std::string tier = Record()->CurrentRank->TierUid;
    EXPECT_TRUE(game.IsShown(InRow("CurrentLeague", tier))) << "the player's own tier";
    EXPECT_TRUE(game.TextOf(InRow("LabelCurrentLeague", tier)).starts_with("You: top"));
    EXPECT_TRUE(game.TextOf("LabelTimer").starts_with("Ends in"));
    game.Tap("BtnClose");
    game.Advance(1s);
    LeavePlanet();

    // Its end is noticed as it happens: the conflict is redeemed, and its result shown with the crate won. The
    // game comes back a minute before the end, on a server whose clock has run on meanwhile.
    const int64_t end = PlanetsConflict()->EndTimestamp();
    game.Quit();
    game.options.serverAheadSeconds = end - 60 - game.Clock().UtcNow().UnixSeconds();
    game.Start();
    EXPECT_EQ(Phase(), TimedEventState::Live);
    game.Advance(2min);
    game.WaitUntil([this] { return game.IsShown("LabelFinalTier"); }, "the conflict's result", 60s);
    game.Advance(1s);
    game.Screenshot("conflict-ended");
    ASSERT_NE(Record(), nullptr);
    EXPECT_TRUE(Record()->Collected);
    EXPECT_FALSE(Record()->RedeemedRewards.empty());
    EXPECT_TRUE(game.TextOf("LabelFinalTierPercent").starts_with("Top "));
    EXPECT_TRUE(Text::Contains(game.TextOf("LabelReward"), "conflict crate")) << game.TextOf("LabelReward");
    game.Tap("BtnClose");
    game.Advance(1s);
    EXPECT_FALSE(Service::ScreenController->GetHighestLevelScreen<TournamentEndedScreen>());
}

// A search enters the player in his planet's live conflict, at its starting rating, whether or not he then fights; a
// restart after he went home from the opponent finds him in it still.
TEST_F(Conflicts, AConflictEnteredByASearchIsStillEnteredAfterARestart) {
    AwayFor(UNTIL_UPCOMING + UNTIL_LIVE);
    ASSERT_EQ(Phase(), TimedEventState::Live);
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.WaitUntil([this] { return game.CanTap("BtnBattleAction"); }, "the battle button", 90s);
    game.Tap("BtnBattleAction");
    game.WaitForState<BattleStartState>();
    ASSERT_NE(Record(), nullptr) << "the search entered the conflict";
    const int32_t rating = Record()->Rating;
    EXPECT_EQ(rating, PlanetsConflict()->StartingRating());
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>(90s);
    game.SyncWithServer();

    game.Restart();
    ASSERT_NE(Record(), nullptr) << "the conflict entered at the search is gone";
    EXPECT_EQ(Record()->Rating, rating);
}

// The back key reaches the tier ladder whether or not its layout has come, and again while it fades out; a close
// before the layout had come touched a scene object that was not there.
TEST_F(Conflicts, TheBackKeyClosesTheTierLadderAtAnyPointOfItsOpeningOrClosing) {
    constexpr int32_t LAYOUT_DELAY = 6;
    game.assetDelay = [](const std::string& asset) { return asset == "gui_conflict_leagues" ? LAYOUT_DELAY : 0; };
    AwayFor(UNTIL_UPCOMING);
    OpenPlanet();
    for (const int32_t framesBeforeBack : {0, LAYOUT_DELAY / 2, LAYOUT_DELAY + 2, 3 * LAYOUT_DELAY}) {
        for (const int32_t framesBetweenBacks : {1, 4, 8, 20}) {
            SCOPED_TRACE(Concat(framesBeforeBack, " frames before the back key, then ", framesBetweenBacks));
            game.Tap("BtnComingSoonViewLeagues");
            game.Step(framesBeforeBack);
            engine::Input::QueueKey(engine::InputKey::Escape);
            game.Step(framesBetweenBacks);
            engine::Input::QueueKey(engine::InputKey::Escape);
            game.Advance(1s);
            EXPECT_FALSE(Service::ScreenController->GetHighestLevelScreen<TournamentTiersScreen>());
            // The second back may have left the planet too; if not, its panel is whole again.
            if (game.CanTap("BtnComingSoonViewLeagues")) {
                EXPECT_TRUE(game.CanTap("BtnClosePlanetView"));
            } else {
                HomeState::GoToHomeState(nullptr, false);
                game.WaitForState<HomeState>();
                OpenPlanet();
            }
        }
    }
    EXPECT_EQ(game.Log().Lines(), std::vector<std::string>());
}

TEST_F(Conflicts, ACelebratedPercentileIsRoundedToTwoDecimalsWithTiesToEvenAndTheCelebrationEndsByItself) {
    const struct {
        double percentile;
        const char* shown;
    } cases[] = {{12.125, "12.12"}, {12.375, "12.38"}, {0.01, "0.01"}};
    for (const auto& [percentile, shown] : cases) {
        auto* rank = New<TournamentRank>();
        rank->Percentile = percentile;
        rank->TierUid = "tier05";
        Service::ScreenController->AddScreen(New<TournamentTierChangedScreen>(rank));
        game.WaitUntil([this] { return game.IsShown("LabelTierLevel"); }, "the celebration");
        EXPECT_EQ(game.TextOf("LabelTierLevel"), Concat("Captain II, top ", shown, "%"));
        game.Advance(4s);
        EXPECT_FALSE(Service::ScreenController->GetHighestLevelScreen<TournamentTierChangedScreen>()) << shown;
    }
}

}  // namespace
}  // namespace kelvos
