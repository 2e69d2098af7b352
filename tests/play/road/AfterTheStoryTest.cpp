#include "game/board/BuildingController.h"
#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/events/episodes/EpisodeInfoScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/screens/StoreScreen.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/firsttime/ParleyxScreen.h"
#include "game/ui/screens/training/TroopTrainingScreen.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "play/road/RoadStations.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// A month after the harness's first day, when the first episode has begun.
constexpr int64_t WITH_AN_EPISODE = 31 * 24 * 3600;

// A newcomer who has finished the first-time story plays on by himself.
class AfterTheStory : public RoadStations {
protected:
    AfterTheStory() {
        game.options.firstTime = true;
        game.options.serverAheadSeconds = WITH_AN_EPISODE;
    }

    void WaitToListen(std::string_view what, GameHarness::Duration limit = 60s) {
        game.WaitUntil([&] { return game.CanTap("BtnNext"); }, what, limit);
        game.Advance(1s);
    }

    // The first-time story by touch, its lessons followed as they come, to the base of one's own. A newcomer who
    // does not spend crystals lets the new generator finish by itself instead of pressing Finish now.
    void PlayTheFirstTimeStory(bool finishNow = true) {
        game.Launch();
        WaitToListen("the first words", 90s);
        Listen(2);
        const std::string lent = On("CheckboxTroop", "rovuzRifleman1");
        game.WaitUntil([&] { return game.CanTap(lent); }, "the lent troops", 30s);
        game.Tap(lent);
        for (int troop = 0; troop < 14; ++troop) {
            game.TapCell(static_cast<float>(-7 + troop), -12);
        }
        WaitToListen("the word after the first battle", 400s);
        Listen();
        game.WaitForState<HomeState>(60s);
        WaitToListen("the first words at home", 90s);
        Listen(2);
        game.Advance(1s);
        game.Tap(GetParam() == FactionType::Empire ? "ButtonSelectLeft" : "ButtonSelectRight");
        game.Advance(1s);
        if (game.CanTap("BtnPrimary_2optionFaction")) {
            game.Tap("BtnPrimary_2optionFaction");
        }
        game.WaitForState<HomeState>(60s);
        WaitToListen("the welcome");
        Listen();
        game.WaitUntil([&] { return game.CanTap("LabelInput"); }, "the call sign", 30s);
        game.Tap("LabelInput");
        engine::Input::QueueText("Road_Runner");
        game.Advance(1s);
        game.Tap("BtnPrimary");
        game.Advance(1s);
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
        }
        WaitToListen("the word on collecting");
        Listen();
        game.TapBuilding(game.KeyOf("CreditGenerator"));
        WaitToListen("the word on building");
        Listen();
        game.Tap("ButtonStore");
        game.Advance(2s);
        game.Tap("TabStructures");
        game.Advance(2s);
        game.Tap(On("ButtonItemCard", Uid("MaterialsGenerator1")));
        game.Advance(1s);
        game.Tap("buttonAccept");
        PayIfAsked();
        game.Advance(2s);
        if (finishNow) {
            TapContextButton("Finish_Now");
            PayIfAsked();
        }
        WaitToListen("the word on training");
        Listen();
        game.TapBuilding(game.KeyOf("Barracks"));
        game.Advance(2s);
        TapContextButton("Train");
        game.Advance(2s);
        for (int troop = 0; troop < 3; ++troop) {
            game.Tap(On("ButtonTroopItemCard", Uid("Rifleman1")));
        }
        WaitToListen("the word on the mission");
        Listen();
        game.WaitUntil([&] { return game.CanTap("BtnNext") || game.CanTap(On("CheckboxTroop", Uid("Rifleman1"))); },
                       "the mission", 90s);
        while (game.CanTap("BtnNext")) {
            Listen();
        }
        game.WaitUntil([] { return !Service::SimTimeEngine->IsPaused(); }, "the mission's intro", 30s);
        Land(Uid("Rifleman1"), 3);
        WaitForResult();
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>(60s);
        WaitToListen("the last word");
        Listen();
        game.Advance(3s);
        game.Back();
        game.WaitUntil([&] { return !Player().CampaignProgress->FueInProgress; }, "what comes next", 60s);
        game.Advance(2s);
        game.Tap("BtnNext");
        game.Advance(2s);
    }

    static EpisodeTaskProgressInfo* Task() { return Player().EpisodeProgressInfo->currentTask; }

    // Whether the speaking character is drawn: its picture has a camera of its own, over every screen.
    static bool CharacterDrawn() {
        const engine::SceneObject* lens = engine::SceneObject::Find("HoloCam");
        return lens && lens->GetComponent<engine::Camera>()->IsActiveAndEnabled();
    }

    void OpenTheStoresTurrets() {
        game.Tap("ButtonStore");
        game.Advance(2s);
        game.Tap("TabTurrets");
        game.Advance(2s);
    }
};

// The newcomer's steps: an upgrade of the headquarters that ends while the episode's story speaks, the story, the
// episode and its crate, and then the store's turrets, which answer every touch.
TEST_P(AfterTheStory, AnUpgradeThatEndsDuringTheEpisodesStoryLeavesEveryScreenTouchable) {
    PlayTheFirstTimeStory();
    Station("after-the-story");

    // The episode's first task, done before its story has been heard.
    const int target = Task()->target;
    game.TapBuilding(game.KeyOf("Barracks"));
    TapContextButton("Train");
    game.Advance(1s);
    for (int unit = 0; unit < target; ++unit) {
        game.Tap(On("ButtonTroopItemCard", Uid("Rifleman1")));
    }
    game.Tap("BtnClose");
    LetGo();
    game.WaitUntil([&] { return game.TextOf("LabelCTA") == "Collect your reward"; }, "the episode's reward", 600s);

    const std::string hq = game.KeyOf("HQ");
    const int level = game.Building(hq).Lvl();
    StartUpgrade(hq);

    game.Tap("Episode");
    WaitToListen("the episode's story");
    Station("episode-story");
    EXPECT_TRUE(CharacterDrawn());

    // The celebration covers the whole of the dialogue, its character too, until it is left; the back key leaves
    // the celebration, and the story goes on from where it was.
    const std::string line = game.TextOf(ParleyxScreen::REGULAR_BODY_LABEL);
    game.WaitUntil([&] { return game.Building(hq).Lvl() == level + 1; }, "the upgrade", 600s);
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the celebration", 90s);
    game.Advance(3s);
    Station("celebration-over-the-story");
    EXPECT_FALSE(CharacterDrawn());
    game.Back();
    game.Advance(2s);
    EXPECT_FALSE(game.IsShown("ButtonPrimaryAction")) << "the celebration is left";
    EXPECT_TRUE(game.CanTap("BtnNext")) << "the story is back";
    EXPECT_EQ(game.TextOf(ParleyxScreen::REGULAR_BODY_LABEL), line);
    EXPECT_TRUE(CharacterDrawn());
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<EpisodeInfoScreen>(), nullptr)
        << "the episode waits for its story";

    // The story ends, and the episode's screen opens with its crate.
    Listen();
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<EpisodeInfoScreen>() != nullptr; },
                   "the episode", 30s);
    game.Advance(6s);
    EXPECT_FALSE(CharacterDrawn());
    game.Tap("BtnPrimary");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>(); },
                   "the crate", 60s);
    game.Advance(3s);
    for (int tap = 0; tap < 12 && Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>();
         ++tap) {
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
        }
        game.Advance(2s);
    }
    // The next task is new: nothing of it is done yet.
    game.Advance(5s);
    Station("episode-next-task");
    EXPECT_EQ(Task()->count, 0);
    EXPECT_EQ(game.TextOf("LabelTaskProgress"), Concat("0/", Task()->target));
    EXPECT_FALSE(game.IsShown("LabelTaskComplete"));

    // The back key leaves the episode for the base, whose episode button shows its picture.
    game.Back();
    game.Advance(2s);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<EpisodeInfoScreen>(), nullptr);
    Station("base-after-the-episode");

    // The store's turrets: the close button closes it, and a tile begins the turret's placing.
    OpenTheStoresTurrets();
    Station("turrets");
    EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
    game.Tap("BtnClose");
    game.Advance(2s);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<StoreScreen>(), nullptr);
    OpenTheStoresTurrets();
    game.Tap(On("ButtonItemCard", Uid("RepeaterTurret1")));
    game.Advance(2s);
    EXPECT_TRUE(Service::BuildingController->IsPurchasing());
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<StoreScreen>(), nullptr);
}

// The lesson's pointer at Finish now, left unpressed while the generator finished by itself, lets go once the
// story has moved on: a building's buttons and the store answer after the story.
TEST_P(AfterTheStory, AFinishNowLeftUnpressedLeavesTheBuildingsAndTheStoreTouchable) {
    PlayTheFirstTimeStory(false);
    Station("after-the-story-without-finish-now");

    game.TapBuilding(game.KeyOf("Barracks"));
    EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
    TapContextButton("Train");
    game.Advance(2s);
    EXPECT_NE(Service::ScreenController->GetHighestLevelScreen<TroopTrainingScreen>(), nullptr);
    game.Tap("BtnClose");
    LetGo();

    OpenTheStoresTurrets();
    EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
    game.Tap("BtnClose");
    game.Advance(2s);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<StoreScreen>(), nullptr);
}

// The newcomer's first login came before he had a side, for which the objectives are drawn: the round that runs is
// his once he has one, at the next start.
TEST_P(AfterTheStory, TheRunningRoundOfObjectivesIsTheNewcomersAfterTheNextStart) {
    PlayTheFirstTimeStory();
    game.Restart();
    const Ref<ObjectiveGroup> round = GetOr(Player().Objectives, Player().PlanetId());
    ASSERT_TRUE(round);
    EXPECT_FALSE(round->ProgressObjects.empty());
}

// The settings show the games service as it stands: this machine has none, and the game counts the newcomer as
// signed in, right after the story as after the next start, where it read "Connect" at the first start and
// "Connected" after a restart with nothing done between.
TEST_P(AfterTheStory, TheSettingsShowTheGamesServiceAsItStandsFromTheFirstStart) {
    PlayTheFirstTimeStory();
    const std::string connected = Service::Lang->Get("SETTINGS_CONNECTED");
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted);
        if (restarted) {
            game.Restart();
        }
        game.Tap("ButtonSettings");
        game.Advance(1s);
        Station(restarted ? "settings-after-a-restart" : "settings-after-the-story");
        EXPECT_EQ(game.TextOf("LabelBtnGoogle"), connected);
        game.Tap("BtnClose");
        game.Advance(1s);
    }
}

INSTANTIATE_TEST_SUITE_P(Faction, AfterTheStory, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         FactionTestName);

}  // namespace
}  // namespace kelvos
