#include <set>

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/events/EpisodeController.h"
#include "game/events/episodes/EpisodeInfoScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerTime.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/offers/InAppPurchaseController.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ElementScope.h"
#include "play/events_play/EventBattles.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// The sample episode begins on the first of July 2024; the server's clock is a month ahead of the harness's.
constexpr int64_t MONTH_AHEAD = 31 * 24 * 3600;

// An Empire player in the episode's first days, with crystals and an army that overruns the first opponent.
class Episodes : public testing::Test {
protected:
    void SetUp() override { Begin(MONTH_AHEAD); }

    // Without the army, the barracks have room to train.
    void Begin(int64_t serverAheadSeconds, bool army = true) {
        game.options.serverAheadSeconds = serverAheadSeconds;
        game.StartWith([army](nlohmann::json& player) {
            PlayerEdits::SetCurrency(player, "credits", 5000);
            PlayerEdits::SetCurrency(player, "crystals", 2000);
            if (army) {
                PlayerEdits::SetUnits(player, "troop", EventBattles::SIEGE, 4 * EventBattles::SIEGES);
            }
        });
    }

    EpisodeTaskProgressInfo* Task() const { return Service::CurrentPlayer->EpisodeProgressInfo->currentTask; }

    EpisodeInfoScreen* Screen() const { return Service::ScreenController->GetHighestLevelScreen<EpisodeInfoScreen>(); }

    // The screen renders a second after it loads, and plays the change from what was seen before.
    void WaitForScreen(const std::string& picture) {
        game.WaitUntil([this] { return Screen() && game.IsShown("LabelTaskProgress"); }, "the episode screen");
        game.Advance(6s);
        game.Screenshot(picture);
    }

    void WinABattle() {
        EventBattles::WinWithSieges(game);
        // The points of the victory, and of the conflict's tiers that it climbed, are told one after the other.
        std::set<std::string> missing;
        for (int second = 0; second < 12; ++second) {
            game.Advance(1s);
            for (const std::string& text : game.VisibleTexts()) {
                if (text.starts_with("LANG:")) {
                    missing.insert(text);
                }
            }
            // The first battle won in a conflict explains its medals.
            if (second == 2 && game.CanTap("BtnPrimary")) {
                game.Tap("BtnPrimary");
            }
        }
        EXPECT_EQ(missing, std::set<std::string>{});
    }

    int Crystals() const { return Service::CurrentPlayer->CurrentCrystalsAmount(); }

    // Reveals every reward of the crate and closes its collection, as a player taps through it.
    void TapThroughCrate(const std::string& picture) {
        const auto opening = [] {
            return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>() != nullptr;
        };
        game.WaitUntil(opening, "the crate opening", 60s);
        game.Advance(2s);
        game.Screenshot(picture);
        for (int tap = 0; tap < 12 && opening(); ++tap) {
            game.Advance(2s);
            if (game.CanTap("BtnPrimary")) {
                game.Tap("BtnPrimary");
            }
        }
        game.Advance(1s);
    }

    // From the open screen: the first task finished for crystals, its crate opened, and back to the base.
    void FinishTheFirstTaskForCrystals(const std::string& picture) {
        game.Tap("BtnTask");
        game.Tap("BtnPay");
        game.SyncWithServer();
        game.Advance(3s);
        game.Tap("BtnPrimary");
        TapThroughCrate(picture);
        game.Tap("BtnClose");
    }

    // From the base: the points of the task that follows won in battles, the task completed on its screen and its
    // research started.
    void StartThePointsTasksResearch(const std::string& picture) {
        for (int battle = 0; battle < 4 && Task()->count < Task()->target; ++battle) {
            WinABattle();
        }
        game.Tap("Episode");
        WaitForScreen(picture);
        game.Tap("BtnTask");
        game.SyncWithServer();
        game.Advance(3s);
        game.Tap("BtnTimer");
        game.SyncWithServer();
        game.Advance(3s);
    }

    GameHarness game;
};

TEST_F(Episodes, ATaskIsSkippedAnotherCompletedResearchedAndSkippedAndTheirCratesClaimed) {
    ASSERT_TRUE(Service::EpisodeController->IsEpisodeWidgetActive());
    game.WaitUntil([this] { return game.CanTap("Episode"); }, "the episode's button");
    game.Screenshot("episode-widget");

    // The first tap tells the episode's story, and the screen opens after it.
    game.Tap("Episode");
    game.WaitUntil([this] { return game.CanTap("BtnNext"); }, "the episode's story");
    game.Screenshot("episode-story");
    game.Tap("BtnNext");
    WaitForScreen("episode-screen");
    EXPECT_EQ(Task()->uid, "epTrain1");
    EXPECT_EQ(game.TextOf("LabelEpisodeProgress"), "1/10");
    EXPECT_EQ(game.TextOf("LabelTaskProgress"), "0/" + std::to_string(Task()->target));
    EXPECT_FALSE(game.IsShown("BtnPrimary")) << "nothing to claim yet";

    // The task is finished for crystals, after a question.
    const int before = Crystals();
    game.Tap("BtnTask");
    game.WaitUntil([this] { return game.CanTap("BtnPay"); }, "the price of the task");
    game.Screenshot("episode-skip-price");
    game.Tap("BtnPay");
    game.SyncWithServer();
    game.Advance(3s);
    EXPECT_LT(Crystals(), before);
    EXPECT_TRUE(Task()->completed);
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the task's crate");
    game.Screenshot("episode-task-skipped");

    // Its crate is opened, and the next task follows.
    game.Tap("BtnPrimary");
    TapThroughCrate("episode-crate-opening");
    EXPECT_EQ(Task()->uid, "epPoints1");
    game.Advance(5s);
    game.Screenshot("episode-crate-claimed");
    EXPECT_EQ(game.TextOf("LabelEpisodeProgress"), "2/10");
    game.Tap("BtnClose");

    // Points come from battles won, and the player completes the task himself.
    for (int battle = 0; battle < 4 && Task()->count < Task()->target; ++battle) {
        WinABattle();
    }
    ASSERT_GE(Task()->count, Task()->target);
    EXPECT_FALSE(Task()->completed);
    game.Tap("Episode");
    WaitForScreen("episode-points-reached");
    game.Tap("BtnTask");
    game.SyncWithServer();
    game.Advance(3s);
    EXPECT_TRUE(Task()->completed);

    // An hour of research, started and then cut short.
    game.WaitUntil([this] { return game.CanTap("BtnTimer"); }, "the research button");
    game.Tap("BtnTimer");
    game.SyncWithServer();
    game.Advance(5s);
    EXPECT_TRUE(Service::EpisodeController->IsTaskTimeGateActive());
    game.Screenshot("episode-research-running");
    game.Tap("BtnSkipResearch");
    game.WaitUntil([this] { return game.CanTap("BtnPay"); }, "the price of the research");
    game.Tap("BtnPay");
    game.SyncWithServer();
    game.Advance(3s);
    EXPECT_TRUE(Service::EpisodeController->IsTaskTimeGateComplete());
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the second crate");
    game.Screenshot("episode-research-done");
    game.Tap("BtnPrimary");
    TapThroughCrate("episode-second-crate");
    EXPECT_EQ(Task()->uid, "epTrain2");
    // The new chapter's story follows, and the screen opens again after it.
    game.WaitUntil([this] { return game.CanTap("BtnNext"); }, "the second chapter's story", 30s);
    game.Tap("BtnNext");
    WaitForScreen("episode-second-chapter");
}

// A claimed task whose crate draws nothing, so that no opening follows, ends the screen's wait all the same: the
// overlay goes, and the next task is shown.
TEST_F(Episodes, AClaimedCrateThatOpensNothingEndsTheWait) {
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        engine::HttpResponse response = serve(request);
        if (!Text::Contains(request.body, "player.episodes.tasks.claim")) {
            return response;
        }
        const nlohmann::json batch = nlohmann::json::parse(Text::UrlUnescape(request.body.substr(6)));
        nlohmann::json answer = nlohmann::json::parse(response.body);
        for (size_t index = 0; index < batch["commands"].size(); ++index) {
            if (batch["commands"][index]["action"] == "player.episodes.tasks.claim") {
                answer["data"][index]["result"]["crateData"].erase("resolvedSupplies");
            }
        }
        response.body = answer.dump();
        return response;
    };
    game.WaitUntil([this] { return game.CanTap("Episode"); }, "the episode's button");
    game.Tap("Episode");
    game.WaitUntil([this] { return game.CanTap("BtnNext"); }, "the episode's story");
    game.Tap("BtnNext");
    WaitForScreen("episode-screen");
    game.Tap("BtnTask");
    game.WaitUntil([this] { return game.CanTap("BtnPay"); }, "the price of the task");
    game.Tap("BtnPay");
    game.SyncWithServer();
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the task's crate");
    game.Tap("BtnPrimary");
    game.SyncWithServer();
    game.Advance(3s);
    EXPECT_FALSE(ProcessingScreen::IsShowing());
    EXPECT_EQ(Task()->uid, "epPoints1");
    EXPECT_EQ(game.TextOf("LabelEpisodeProgress"), "2/10");
    EXPECT_TRUE(game.CanTap("BtnClose"));
}

// The episode's button on the base shows the crate of a finished task, and its own icon again once the crate is
// opened: a picture that is let go for the crate must not stay blank after it.
TEST_F(Episodes, TheEpisodeButtonShowsTheWaitingCrateAndItsOwnIconAfterIt) {
    // The name of the picture that the button shows, empty while it shows none.
    const auto icon = [] {
        const auto* texture = Service::UXController->HUD->GetOptionalElement<UXTexture>("TextureEpisodeIcon");
        return texture && texture->Visible() && texture->MainTexture() ? texture->AssetName() : std::string();
    };
    game.WaitUntil([this] { return game.CanTap("Episode"); }, "the episode's button");
    game.WaitUntil([&] { return !icon().empty(); }, "the episode's icon");
    const std::string episodeIcon = icon();

    // The first task is finished for crystals, and its crate is left waiting.
    game.Tap("Episode");
    game.WaitUntil([this] { return game.CanTap("BtnNext"); }, "the episode's story");
    game.Tap("BtnNext");
    WaitForScreen("episode-screen");
    game.Tap("BtnTask");
    game.WaitUntil([this] { return game.CanTap("BtnPay"); }, "the price of the task");
    game.Tap("BtnPay");
    game.SyncWithServer();
    game.Advance(3s);
    game.Tap("BtnClose");
    game.WaitUntil([&] { return game.TextOf("LabelCTA") == Service::Lang->Get("TIMEGATE_ENDED_COLLECT_REWARDS"); },
                   "the call to collect the crate", 60s);
    game.WaitUntil([&] { return !icon().empty() && icon() != episodeIcon; }, "the crate's icon on the button");
    game.Screenshot("episode-widget-crate");
    EXPECT_EQ(game.BlankPictures(), std::vector<std::string>{});

    // Opened, the crate gives the button back its icon.
    game.Tap("Episode");
    WaitForScreen("episode-widget-crate-screen");
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the task's crate");
    game.Tap("BtnPrimary");
    TapThroughCrate("episode-widget-crate-opening");
    game.Tap("BtnClose");
    game.WaitForState<HomeState>();
    game.WaitUntil([&] { return icon() == episodeIcon; }, "the episode's icon after the crate", 60s);
    game.Advance(3s);
    game.Screenshot("episode-widget-after-crate");
    EXPECT_TRUE(game.IsShown("WidgetEpisode")) << "the button came back with the base";
    EXPECT_EQ(icon(), episodeIcon);
}

TEST_F(Episodes, TheHelpTellsHowPointsAreEarned) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Tap("Episode");
    WaitForScreen("episode-screen-again");
    game.Tap("BtnEPHelp");
    game.WaitUntil([this] { return game.IsShown("LabelEventPointsBody"); }, "the help");
    game.Advance(1s);
    game.Screenshot("episode-points-help");
    EXPECT_TRUE(game.TextOf("LabelEventPointsBody").starts_with("Win battles"));
    game.Tap("BtnClose");
    game.Tap("BtnClose");
    game.Advance(1s);
    EXPECT_FALSE(Screen());
}

// The chapter's title stands at its full size once the screen has opened.
TEST_F(Episodes, TheChapterTitleStandsAtItsFullSizeOnceTheScreenHasOpened) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Tap("Episode");
    WaitForScreen("episode-chapter-title");
    const Vec3 size = ElementScope(Screen()).Element("LabelNewChapter")->Root()->LocalScale();
    EXPECT_FLOAT_EQ(size.x, 1.0f);
    EXPECT_FLOAT_EQ(size.y, 1.0f);
}

// A research that runs out while its price is asked costs nothing once the question is answered.
TEST_F(Episodes, AResearchThatEndsWhileItsPriceIsAskedCostsNothing) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Tap("Episode");
    WaitForScreen("episode-before-skip");
    FinishTheFirstTaskForCrystals("episode-first-crate");
    StartThePointsTasksResearch("episode-points-done");

    game.Tap("BtnSkipResearch");
    game.WaitUntil([this] { return game.CanTap("BtnPay"); }, "the price of the research");
    const int before = Crystals();
    game.Advance(61min);
    game.Tap("BtnPay");
    game.SyncWithServer();
    game.Advance(3s);
    EXPECT_EQ(Crystals(), before);
    EXPECT_FALSE(std::ranges::count(game.SentActions(), std::string("player.episodes.tasks.timegate.skip")));
    EXPECT_TRUE(Service::EpisodeController->IsTaskTimeGateComplete());
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the crate of the researched task");
}

// Once every task is done there is no current task: the bar and its rewards read as passed, and no stage shows.
TEST_F(Episodes, AFinishedEpisodeShowsEveryRewardPassed) {
    EpisodeProgressInfo* progress = Service::CurrentPlayer->EpisodeProgressInfo;
    progress->introStoryViewed = true;
    progress->currentTaskIndex = 9;
    progress->currentTask = nullptr;
    ASSERT_TRUE(Service::EpisodeController->IsEpisodeComplete());
    Service::EpisodeController->AttemptToShowActiveEpisodeInfoScreen();
    game.WaitUntil([this] { return Screen() && game.IsShown("LabelEpisodeProgress"); }, "the episode screen");
    game.Advance(3s);
    game.Screenshot("episode-finished");
    EXPECT_EQ(game.Log().Take("No Episode Task data found for UI labels"), 1);
    EXPECT_EQ(game.TextOf("LabelEpisodeProgress"), "10/10");
    // The screen keeps its title, the end of the episode and the words of its help button.
    EXPECT_NE(game.TextOf("LabelTitle"), "");
    EXPECT_NE(game.TextOf("LabelExpiration"), "");
    EXPECT_EQ(game.TextOf("LabelEPHelp"), Service::Lang->Get("gui_event_points_help"));
    EXPECT_FALSE(game.IsShown("WidgetTaskStages"));
    EXPECT_EQ(Screen()->currentViewState, nullptr);
    game.Tap("BtnClose");
}

// The research stage shows only what the task has: nothing for a task without research, its time left and its
// Finish now while it runs, each on a line of its own, and Done alone once it is over. Each stage's Done, once
// it shows, is drawn in full.
TEST_F(Episodes, TheResearchStageShowsWhatTheTaskHasOfIt) {
    const auto drawnInFull = [this](const char* label) { return !game.AreasOf(label, 0.9f).empty(); };
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Tap("Episode");
    WaitForScreen("episode-task-without-research");
    EXPECT_FALSE(game.IsShown("ResearchStage")) << "a research panel for a task without research";
    FinishTheFirstTaskForCrystals("episode-crate-before-research");
    StartThePointsTasksResearch("episode-before-research");
    EXPECT_TRUE(drawnInFull("LabelTaskComplete")) << "the points task's Done is faint";
    EXPECT_TRUE(game.IsShown("ResearchStage"));
    game.Screenshot("episode-research-lines");
    EXPECT_TRUE(game.IsShown("LabelResearchTimer"));
    EXPECT_TRUE(game.IsShown("LabelFinishInstant"));
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>{});

    game.Tap("BtnSkipResearch");
    game.WaitUntil([this] { return game.CanTap("BtnPay"); }, "the price of the research");
    game.Tap("BtnPay");
    game.SyncWithServer();
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the crate of the researched task");
    game.Advance(2s);
    game.Screenshot("episode-research-finished-now");
    EXPECT_TRUE(game.IsShown("ResearchDone"));
    EXPECT_TRUE(drawnInFull("LabelResearchComplete"));
    EXPECT_TRUE(drawnInFull("LabelTaskComplete"));
    EXPECT_FALSE(game.IsShown("LabelResearchTimer")) << game.TextOf("LabelResearchTimer");
    EXPECT_FALSE(game.IsShown("LabelFinishInstant"));
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>{});
}

// A player who has not yet opened the episode, with room in his barracks.
class NewToTheEpisode : public Episodes {
protected:
    void SetUp() override { Begin(MONTH_AHEAD, false); }
};

// A task done before the episode's story was first heard: once the story and the screen are over, the button still
// calls to collect the crate.
TEST_F(NewToTheEpisode, TheButtonStillCallsToCollectACrateAfterTheFirstOpening) {
    const auto calling = [this] { return !game.AreasOf("LabelCTA", 0.5f).empty(); };
    const std::string collect = Service::Lang->Get("TIMEGATE_ENDED_COLLECT_REWARDS");
    game.TapBuilding(game.KeyOf("Barracks"));
    game.Tap("ButtonContext (ButtonContextParent_Train)");
    game.Advance(1s);
    const int target = Task()->target;
    for (int unit = 0; unit < target; ++unit) {
        game.Tap(UXUtils::FormatAppendedName("ButtonTroopItemCard", "empireRifleman1"));
    }
    game.Tap("BtnClose");
    game.WaitUntil([&] { return game.TextOf("LabelCTA") == collect && calling(); }, "the call to collect", 600s);

    game.Tap("Episode");
    game.WaitUntil([this] { return game.CanTap("BtnNext"); }, "the episode's story");
    game.Tap("BtnNext");
    WaitForScreen("episode-task-done-before-story");
    game.Tap("BtnClose");
    game.WaitForState<HomeState>();
    game.Advance(3s);
    game.Screenshot("episode-widget-after-first-opening");
    EXPECT_EQ(game.TextOf("LabelCTA"), collect);
    EXPECT_TRUE(calling()) << "the button's second line is empty";
}

// Once the crate of a task is opened, the screen plays the step to the next task and then shows its stages: until
// then no stage shows, where the next task's texts stood over the last task's unit and its Done.
TEST_F(NewToTheEpisode, TheNextTasksStagesShowNothingOfTheLastTaskAfterItsCrate) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.TapBuilding(game.KeyOf("Barracks"));
    game.Tap("ButtonContext (ButtonContextParent_Train)");
    game.Advance(1s);
    const int target = Task()->target;
    for (int unit = 0; unit < target; ++unit) {
        game.Tap(UXUtils::FormatAppendedName("ButtonTroopItemCard", "empireRifleman1"));
    }
    game.Tap("BtnClose");
    game.WaitUntil([&] { return Task()->count == target; }, "the riflemen", 600s);
    game.Tap("Episode");
    WaitForScreen("episode-trained");
    game.Tap("BtnPrimary");
    TapThroughCrate("episode-trained-crate");
    ASSERT_EQ(Task()->uid, "epPoints1");
    game.Screenshot("episode-step-to-the-next-task");
    EXPECT_FALSE(game.IsShown("SpriteComplexTaskIcon")) << "the last task's unit";
    EXPECT_FALSE(game.IsShown("LabelTaskComplete")) << "the last task's Done";

    game.Advance(5s);
    game.Screenshot("episode-next-task");
    EXPECT_TRUE(game.IsShown("WidgetTaskStages"));
    EXPECT_EQ(game.TextOf("LabelTaskProgress"), Concat("0/", Task()->target));
    EXPECT_FALSE(game.IsShown("SpriteComplexTaskIcon"));
    EXPECT_FALSE(game.IsShown("LabelTaskComplete"));
}

// The toast of the task's last gain may be put away before its end, by a screen over the base or by a way out of
// it: once the base is back, the button calls to collect the task's crate, where it went on counting down to the
// episode's end until a restart.
class CutToast : public NewToTheEpisode {
protected:
    // Trains the task's troops, and leaves the base by the barracks' button `away` while the last gain's toast
    // runs, coming back by `back`.
    void CutTheLastGainsToastShort(const std::string& away, const std::string& back) {
        game.TapBuilding(game.KeyOf("Barracks"));
        game.Tap("ButtonContext (ButtonContextParent_Train)");
        game.Advance(1s);
        const int target = Task()->target;
        for (int unit = 0; unit < target; ++unit) {
            game.Tap(UXUtils::FormatAppendedName("ButtonTroopItemCard", "empireRifleman1"));
        }
        game.Tap("BtnClose");
        game.WaitUntil([&] { return Task()->count == target; }, "the last rifleman", 600s);
        game.Advance(2s);
        ASSERT_TRUE(game.IsShown("WidgetEpisodeProgress")) << "the toast of the last gain runs";
        game.Tap("ButtonContext (ButtonContextParent_" + away + ")");
        game.Advance(10s);
        game.Tap(back);
        game.Advance(10s);
        game.Screenshot("episode-widget-after-a-cut-toast-" + away);
        EXPECT_EQ(game.TextOf("LabelCTA"), Service::Lang->Get("TIMEGATE_ENDED_COLLECT_REWARDS"));
        EXPECT_FALSE(game.IsShown("LabelNoticeEpisode")) << game.TextOf("LabelNoticeEpisode");
    }
};

// The barracks' screen hides the HUD, and the toast ends where it cannot play.
TEST_F(CutToast, ByAScreenOverTheBase) {
    CutTheLastGainsToastShort("Train", "BtnClose");
}

// Editing the base hides the widget, which stops the toast.
TEST_F(CutToast, ByEditingTheBase) {
    CutTheLastGainsToastShort("Move", "ButtonExitEdit");
}

// On the second day of the sample content's double weekend, the sixth to the eighth of July 2024, with a task of
// points whose target no battle reaches.
class EpisodesOnTheDoubleWeekend : public Episodes {
protected:
    void SetUp() override {
        game.options.contentPatch = {{"EpisodeTaskScale", "uid,HQ1:int,HQ2:int,HQ3:int\nscalePoints1,1000,1000,1000"}};
        Begin(MONTH_AHEAD + 5 * 24 * 3600);
    }
};

// A won battle pays the points of the scale that the weekend's schedule puts in force, and the server keeps what the
// game counted across a restart, where it paid by the episode's own scale and a restart took half of them back.
TEST_F(EpisodesOnTheDoubleWeekend, AWonBattlesPointsStayAfterARestart) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Tap("Episode");
    WaitForScreen("episode-double-weekend");
    FinishTheFirstTaskForCrystals("episode-crate-double-weekend");
    ASSERT_EQ(Task()->uid, "epPoints1");
    const int before = Task()->count;
    WinABattle();
    game.SyncWithServer();
    const int counted = Task()->count;
    EXPECT_GE(counted - before, 30) << "three stars pay 30 on the doubled scale";
    game.Restart();
    EXPECT_EQ(Task()->count, counted);
}

// On a content copy whose first task asks for riflemen by name, which the sample's tasks never do: those trained
// count as they come out, in the game and on the server, so that a restart keeps them.
class NamedTroopsTask : public Episodes {
protected:
    void SetUp() override {
        game.options.contentPatch = {
            {"EpisodeTaskAction", "uid,type,item\nactTrainEmpire1,TrainTroopID,empireRifleman"}};
        Begin(MONTH_AHEAD, false);
    }
};

TEST_F(NamedTroopsTask, TheRiflemenTrainedAreKeptAfterARestart) {
    ASSERT_EQ(Task()->type, "TrainTroopID");
    game.TapBuilding(game.KeyOf("Barracks"));
    game.Tap("ButtonContext (ButtonContextParent_Train)");
    game.Advance(1s);
    for (int unit = 0; unit < 3; ++unit) {
        game.Tap(UXUtils::FormatAppendedName("ButtonTroopItemCard", "empireRifleman1"));
    }
    game.Tap("BtnClose");
    game.WaitUntil([this] { return Task()->count == 3; }, "the riflemen counted", 600s);
    game.SyncWithServer();

    game.Restart();
    EXPECT_EQ(Task()->count, 3);
}

// The episode's data may be refreshed while the toast counts the points of a victory up: the count goes on to its
// end, and the toast then goes.
TEST_F(Episodes, ThePointsToastGoesAfterARefreshDuringItsCountUp) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    // The task of points comes after the first, which is finished for crystals and its crate opened.
    game.Tap("Episode");
    WaitForScreen("episode-before-points");
    FinishTheFirstTaskForCrystals("episode-crate-before-points");
    ASSERT_EQ(Task()->uid, "epPoints1");
    const int before = Task()->count;

    EventBattles::WinWithSieges(game);
    game.WaitUntil([this] { return game.IsShown("WidgetEpisodeProgress"); }, "the points toast", 30s);
    const auto* counted = ElementScope(Service::UXController->HUD).Slider("pBarEpisodeProgress");
    const float start = counted->Value();
    game.WaitUntil([&] { return counted->Value() > start; }, "the points counting up", 10s);
    game.Screenshot("episode-points-counting");
    Service::EventManager->SendEvent(EventId::EpisodeProgressInfoRefreshed);
    Service::EventManager->SendEvent(EventId::EpisodeDataRefreshed);
    // The objective met, the victory and the conflict's tier are told one after the other.
    game.WaitUntil([this] { return !game.IsShown("WidgetEpisodeProgress"); }, "the toast to go", 20s);
    game.Screenshot("episode-points-counted");
    ASSERT_GT(Task()->count, before);
    EXPECT_FLOAT_EQ(counted->Value(), std::min(1.0f, static_cast<float>(Task()->count) / Task()->target));
}

// Counts the toasts of points that have run their course.
class ToastWatcher final : public Object, public virtual IEventObserver {
public:
    EatResponse OnEvent(EventId, const Cookie&) override {
        ++done;
        return EatResponse::NotEaten;
    }

    int32_t done = 0;
};

// A gain reported while the toast of the one before slides away has a toast of its own after it, where it waited
// for good, and with it the call to collect that comes after the toast of a task's last gain.
TEST_F(Episodes, AGainReportedWhileTheToastGoesHasItsOwnToastAfterIt) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Advance(3s);
    const Ref watcher = New<ToastWatcher>();
    Service::EventManager->RegisterObserver(watcher, EventId::EpisodeProgressWidgetDone);
    const auto gain = [this] {
        const EpisodeProgressInfo* episode = Service::CurrentPlayer->EpisodeProgressInfo;
        Service::EventManager->SendEvent(
            EventId::EpisodeProgressMade,
            New<EpisodeProgressData>(episode->uid, Task()->uid, 1, Task()->count, EventId::PvpBattleWon, 1));
    };
    const auto toast = [this] { return game.IsShown("WidgetEpisodeProgress"); };

    gain();
    game.WaitUntil(toast, "the first toast", 10s);
    game.WaitUntil([&] { return watcher->done == 1; }, "the first toast to run its course", 20s);
    ASSERT_TRUE(toast()) << "the first toast slides away";
    gain();
    game.WaitUntil([&] { return watcher->done == 2; }, "the second toast to run its course", 20s);
    Service::EventManager->UnregisterObserver(watcher, EventId::EpisodeProgressWidgetDone);
}

// The crate's last reward, fragments in a ring of their quality, stands clear of the count of rewards above it.
TEST_F(Episodes, TheQualityRingOfTheLastRewardLeavesTheRewardCountClear) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Tap("Episode");
    WaitForScreen("episode-before-ring");
    game.Tap("BtnTask");
    game.WaitUntil([this] { return game.CanTap("BtnPay"); }, "the price of the task");
    game.Tap("BtnPay");
    game.SyncWithServer();
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the task's crate");
    game.Tap("BtnPrimary");
    const auto ring = [] {
        for (const char* quality : {"quality_01", "quality_02", "quality_03", "quality_10"}) {
            if (engine::SceneObject* shown = engine::SceneObject::Find(quality)) {
                return shown;
            }
        }
        return static_cast<engine::SceneObject*>(nullptr);
    };
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>(); },
                   "the crate opening", 60s);
    for (int tap = 0; tap < 12; ++tap) {
        game.Advance(2s);
        if (ring()) {
            break;
        }
        game.Tap("BtnPrimary");
    }
    ASSERT_TRUE(ring()) << "no reward came in a ring";
    game.Advance(2s);
    game.Screenshot("episode-crate-ring");
    const Bounds bounds = ring()->GetComponent<engine::Renderer>()->WorldBounds();
    const engine::Camera* camera = engine::SceneObject::Find("CrateCamera")->GetComponent<engine::Camera>();
    const Vec3 low = camera->WorldToScreenPoint(bounds.Min());
    const Vec3 high = camera->WorldToScreenPoint(bounds.Max());
    const Rect seen = Rect::FromMinMax(Vec2(std::min(low.x, high.x), std::min(low.y, high.y)),
                                       Vec2(std::max(low.x, high.x), std::max(low.y, high.y)));
    const std::vector<Rect> count = game.AreasOf("LabelRewardCounter");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_FALSE(seen.Overlaps(count[0]))
        << "the ring reaches " << seen.YMax() << ", the count begins at " << count[0].y;
}

// A big reward that features a unit's shards shows their quality on the bar from the first opening of the screen.
TEST_F(Episodes, AFeaturedRewardShowsItsQualityAtTheFirstOpening) {
    std::vector<Ref<EpisodeTaskVO>> replaced;
    for (EpisodeTaskVO* task : Service::StaticDataController->GetAll<EpisodeTaskVO>()) {
        replaced.emplace_back(task);
    }
    auto* catalog = New<Catalog>();
    catalog->ParseCatalog(New<RuzFile>(SheetFileOf(SampleSheets())));
    catalog->ParseCatalog(New<RuzFile>(SheetFileOf(
        {{"EpisodeTask", "uid, empireRewardItemIds:list>PlanetLootEntry\nepPoints1, lootShardRangerEmpire\n"}})));
    Service::StaticDataController->Load<EpisodeTaskVO>(catalog, "EpisodeTask");
    const auto* shard = Service::StaticDataController->Get<ShardVO>("shardRangerEmpire");
    ASSERT_GT(ToInt(shard->Quality()), 0);

    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Tap("Episode");
    WaitForScreen("episode-featured-shards");
    const UXElement* reward = ElementScope(Screen()).Element("WidgetComplexReward_1");
    const auto* animator = reward->Root()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger("Quality"), ToInt(shard->Quality()));
    EXPECT_FALSE(animator->GetBool("Equipment"));
}

// The same player in the episode's last hours.
class EndingEpisode : public Episodes {
protected:
    // From the harness's first day to the end of the sample episode, less two hours and a few minutes.
    static constexpr int64_t TO_THE_END = 120 * 24 * 3600 + 12 * 3600;
    void SetUp() override { Begin(TO_THE_END - 2 * 3600 - 300); }

    static std::string TimeLeftText() {
        const int64_t end =
            Service::StaticDataController->Get<EpisodeDataVO>(Service::CurrentPlayer->EpisodeProgressInfo->uid)
                ->EndTime()
                .UnixSeconds();
        return Format(Service::Lang->Get("EPISODE_ENDS_IN"),
                      GameUtils::GetTimeLabelFromSeconds(end - ServerTime::Time()));
    }
};

TEST_F(EndingEpisode, TheTimeLeftCountsDownWhileTheScreenStaysOpen) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Tap("Episode");
    WaitForScreen("episode-last-hours");
    const std::string first = game.TextOf("LabelExpiration");
    EXPECT_EQ(first, TimeLeftText());
    game.Advance(10min);
    game.Screenshot("episode-last-hours-later");
    EXPECT_NE(game.TextOf("LabelExpiration"), first);
    EXPECT_EQ(game.TextOf("LabelExpiration"), TimeLeftText());
}

// The same player in the episode's last minute.
class EpisodesLastMinute : public EndingEpisode {
protected:
    void SetUp() override { Begin(TO_THE_END - 60); }
};

// A task's price answered once the episode has ended says so and spends nothing, where it did nothing without a
// word.
TEST_F(EpisodesLastMinute, ATasksPriceAnsweredAfterTheEpisodesEndSaysThatItHasEnded) {
    Service::CurrentPlayer->EpisodeProgressInfo->introStoryViewed = true;
    game.Tap("Episode");
    WaitForScreen("episode-last-minute");
    game.Tap("BtnTask");
    game.WaitUntil([this] { return game.CanTap("BtnPay"); }, "the price of the task");
    game.WaitUntil([] { return !Service::EpisodeController->IsEpisodeActive(); }, "the episode's end", 90s);
    const int before = Crystals();
    game.Tap("BtnPay");
    const std::string told = Service::Lang->Get("EPISODE_HAS_ENDED");
    game.WaitUntil([&] { return std::ranges::count(game.VisibleTexts(), told) > 0; }, "the words", 5s);
    game.Screenshot("episode-ended-before-skip");
    EXPECT_EQ(Crystals(), before);
    // Once: the screen that closes at the end has nothing more to say.
    game.Advance(3s);
    game.Tap("BtnClose");
    game.Advance(1s);
    EXPECT_EQ(std::ranges::count(game.VisibleTexts(), told), 0);
}

// The player buys a pack of crystals with the episode's screen open and at once finishes its task for crystals, while
// the pack's verification still waits in the queue: both go out in one batch, and the skip's answer, which the game
// takes over, keeps the pack, as a restart does.
TEST_F(Episodes, ATaskFinishedForCrystalsInThePacksBatchKeepsThePack) {
    bool crossed = false;
    game.interceptor = [&crossed](const engine::HttpRequest& request,
                                  const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        crossed = crossed || (Text::Contains(request.body, "player.money.receipt.verify") &&
                              Text::Contains(request.body, "player.episodes.tasks.progress.skip"));
        return serve(request);
    };
    game.WaitUntil([this] { return game.CanTap("Episode"); }, "the episode's button");
    game.Tap("Episode");
    game.WaitUntil([this] { return game.CanTap("BtnNext"); }, "the episode's story");
    game.Tap("BtnNext");
    WaitForScreen("episode-screen-before-a-pack");
    const int before = Crystals();
    const int price = GameUtils::EpisodeTaskProgressToCrystals(
        Task()->count, Task()->target, Service::StaticDataController->Get<EpisodeTaskActionVO>(Task()->actionUID));
    ASSERT_GT(price, 0);

    Service::InAppPurchaseController->PurchaseProduct("kelvos.crystals.small");
    game.WaitUntil([this] { return game.CanTap("BtnPrimary"); }, "the local store's question");
    game.Tap("BtnPrimary");
    game.Advance(0.2s);
    game.Tap("BtnTask");
    game.WaitUntil([this] { return game.CanTap("BtnPay"); }, "the price of the task");
    ASSERT_EQ(Crystals(), before) << "the pack is not verified yet";
    game.Tap("BtnPay");
    game.SyncWithServer();
    game.Advance(3s);
    game.SyncWithServer();
    ASSERT_TRUE(crossed) << "the verification and the skip went out apart";
    EXPECT_EQ(Crystals(), before + 500 - price);
    game.Restart();
    EXPECT_EQ(Crystals(), before + 500 - price);
}

}  // namespace
}  // namespace kelvos
