#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/text/Lang.h"
#include "play/road/RoadStations.h"
#include "runtime/engine/io/Input.h"

namespace kelvos {
namespace {

// A first start of the game, as a newcomer plays it by touch: the story, the battle before a side is chosen,
// the side, the lessons of the base, the first mission within them, then the next mission of the chapter on
// the player's own.
class FirstStart : public RoadStations {
protected:
    using Duration = GameHarness::Duration;

    FirstStart() { game.options.firstTime = true; }

    void WaitToListen(std::string_view what, Duration limit = 60s) {
        game.WaitUntil([&] { return game.CanTap("BtnNext"); }, what, limit);
        game.Advance(1s);
    }

    // The arrow that points out the next touch stands whole on the screen, clear of its edges.
    void ExpectTheArrowWhole() {
        const std::vector<Rect> arrows = game.AreasOf("SpriteGuideArrow");
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_GT(arrows[0].x, 0.0f);
        EXPECT_GT(arrows[0].y, 0.0f);
        EXPECT_LT(arrows[0].XMax(), static_cast<float>(game.options.width));
        EXPECT_LT(arrows[0].YMax(), static_cast<float>(game.options.height));
    }

    // The arrow's point, its corner nearest to the building, is nearer to that building than to any other.
    void ExpectTheArrowAt(const std::string& key) {
        const std::vector<Rect> arrows = game.AreasOf("SpriteGuideArrow");
        ASSERT_EQ(arrows.size(), 1u);
        const Vec2 target = game.PointOfBuilding(key);
        const Rect& arrow = arrows[0];
        Vec2 point = arrow.Min();
        for (const Vec2 corner : {arrow.Min(), arrow.Max(), Vec2(arrow.x, arrow.YMax()), Vec2(arrow.XMax(), arrow.y)}) {
            point = Distance(corner, target) < Distance(point, target) ? corner : point;
        }
        std::string nearest;
        for (const Ref<Building>& building : Player().Map->Buildings) {
            if (nearest.empty() ||
                Distance(game.PointOfBuilding(building->Key), point) < Distance(game.PointOfBuilding(nearest), point)) {
                nearest = building->Key;
            }
        }
        EXPECT_EQ(nearest, key) << game.Building(nearest).Uid() << " rather than " << game.Building(key).Uid();
    }

    // A lesson names the building by the name that its side gives it, which the store and the building show.
    void ExpectToldOf(const std::string& building) {
        const std::string title = Service::Lang->Get(Concat("bld_title_", Uid(building)));
        const std::vector<std::string> texts = game.VisibleTexts();
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const std::string& text) { return Text::Contains(text, title); }))
            << title;
    }

    // Missions offer no replay: Continue stands alone, in the middle.
    void ExpectContinueAloneInTheMiddle() {
        EXPECT_FALSE(game.IsShown("ButtonReplayBattle"));
        EXPECT_NEAR(game.PointOfElement("ButtonPrimaryAction").value().x, static_cast<float>(game.options.width) / 2,
                    2.0f);
    }

    // The units of the first battle, which a newcomer is lent before he has a side.
    static constexpr const char* LENT_TROOP = "rovuzRifleman1";
};

TEST_P(FirstStart, ANewcomerIsLedThroughTheStoryToTheFirstMissionAndThenPlaysTheNext) {
    game.Launch();

    // The story opens in a battle, before the player has a side.
    WaitToListen("the first words of the story", 90s);
    EXPECT_TRUE(Service::GameStateMachine->IsIn<FueBattleStartState>());
    EXPECT_FALSE(game.IsShown("ButtonHome"));
    Station("story");
    ExpectPortraitWhole();
    Listen(2);
    game.WaitUntil([&] { return game.CanTap(On("CheckboxTroop", LENT_TROOP)); }, "the lent troops", 30s);
    Station("first-battle");
    game.Tap(On("CheckboxTroop", LENT_TROOP));
    for (int troop = 0; troop < 14; ++troop) {
        game.TapCell(static_cast<float>(-7 + troop), -12);
    }
    game.Advance(3s);
    Station("first-battle-fought");
    // The lent troops are to win this battle: it is not to be ended before, which the story's cheers would follow.
    EXPECT_FALSE(game.IsShown("ButtonEndBattle"));
    EXPECT_TRUE(game.IsShown("LabelTimeLeft"));
    EXPECT_TRUE(game.IsShown("DamageStars"));
    // The HUD shows what the player holds against his own storages, not against those of the enemy's board.
    for (const auto& [label, amount, capacity] :
         {std::tuple{"LabelCurrencyValueHome", Player().CurrentCreditsAmount(), Player().MaxCreditsAmount()},
          std::tuple{"LabelMaterialValueHome", Player().CurrentMaterialsAmount(), Player().MaxMaterialsAmount()}}) {
        EXPECT_LE(amount, capacity) << label;
        EXPECT_EQ(game.TextOf(label), Service::Lang->Get("FRACTION", Service::Lang->ThousandsSeparated(amount),
                                                         Service::Lang->ThousandsSeparated(capacity)));
    }
    WaitToListen("the word after the first battle", 400s);
    EXPECT_EQ(Service::CombatController->GetCurrentBattle()->EarnedStars, 3);
    Station("first-battle-won");
    Listen();
    game.WaitForState<HomeState>(60s);

    // The intro at home, and the choice of a side.
    WaitToListen("the first words at home", 90s);
    Station("intro");
    Listen(2);
    game.Advance(1s);
    Station("choice");
    game.Tap(GetParam() == FactionType::Empire ? "ButtonSelectLeft" : "ButtonSelectRight");
    game.Advance(1s);
    if (game.CanTap("BtnPrimary_2optionFaction")) {
        Station("choice-confirm");
        game.Tap("BtnPrimary_2optionFaction");
    }
    game.WaitForState<HomeState>(60s);
    EXPECT_EQ(Player().Faction(), GetParam());

    // A call sign.
    WaitToListen("the welcome");
    Station("welcome");
    Listen();
    game.WaitUntil([&] { return game.CanTap("LabelInput"); }, "the call sign", 30s);
    game.Advance(1s);
    Station("call-sign");
    game.Tap("LabelInput");
    engine::Input::QueueText("Road_Runner");
    game.Advance(1s);
    game.Tap("BtnPrimary");
    game.Advance(1s);
    if (game.CanTap("BtnPrimary")) {
        Station("call-sign-confirm");
        game.Tap("BtnPrimary");
    }
    game.Advance(2s);
    EXPECT_EQ(Player().PlayerName(), "Road_Runner");

    // The lessons of the base: collecting, building, training.
    WaitToListen("the word on collecting");
    Station("lesson-collect");
    Listen();
    game.Advance(2s);
    Station("lesson-collect-told");
    ExpectTheArrowAt(game.KeyOf("CreditGenerator"));
    ExpectApart("SpriteGuideArrow", "LabelInstructions");
    ExpectToldOf("CreditGenerator");
    const int32_t credits = Player().CurrentCreditsAmount();
    game.TapBuilding(game.KeyOf("CreditGenerator"));
    game.Advance(2s);
    EXPECT_GT(Player().CurrentCreditsAmount(), credits);

    WaitToListen("the word on building");
    Station("lesson-build");
    Listen();
    game.Advance(1s);
    Station("lesson-build-told");
    ExpectToldOf("MaterialsGenerator");
    // The instruction stands clear of the buttons at the top of the screen, the offer's among them.
    EXPECT_FALSE(game.AreasOf("LabelInstructions").empty());
    for (const char* button : {"LabelSpecialPromo", "TextureSpecialPromo", "LabelShield", "LabelPlayerName"}) {
        ExpectApart("LabelInstructions", button);
    }
    game.Tap("ButtonStore");
    game.Advance(2s);
    Station("lesson-store");
    ExpectTheArrowWhole();
    // The arrow on the corner of the buildings' tile points from the gap below the upper tiles, not from over the
    // locked tile beside that corner.
    EXPECT_FALSE(game.AreasOf("SpriteCategoryFragments").empty());
    ExpectApart("SpriteGuideArrow", "SpriteCategoryFragments");
    // The instruction stands in the strip under the store's title, above its tiles.
    EXPECT_FALSE(game.AreasOf("SpriteCategory").empty());
    ExpectApart("LabelInstructions", "SpriteCategory");
    game.Tap("TabStructures");
    game.Advance(2s);
    Station("lesson-structures");
    ExpectTheArrowWhole();
    game.Tap(On("ButtonItemCard", Uid("MaterialsGenerator1")));
    game.Advance(1s);
    Station("lesson-placing");
    game.Tap("buttonAccept");
    PayIfAsked("lesson-paying");
    game.Advance(2s);
    Station("lesson-building");
    // The arrow that points at the button leaves the building's name above the buttons readable.
    ExpectTheArrowWhole();
    ExpectApart("SpriteGuideArrow", "LabelContextDescription");
    TapContextButton("Finish_Now");
    PayIfAsked();
    game.Advance(3s);

    WaitToListen("the word on training");
    Station("lesson-train");
    Listen();
    game.TapBuilding(game.KeyOf("Barracks"));
    game.Advance(2s);
    ExpectTheArrowWhole();
    ExpectApart("SpriteGuideArrow", "LabelContextDescription");
    TapContextButton("Train");
    game.Advance(2s);
    Station("lesson-training");
    // The lesson's count of riflemen stands clear of the filter of the cards.
    EXPECT_FALSE(game.AreasOf("LabelTroopCount").empty());
    EXPECT_FALSE(game.AreasOf("BtnFilter").empty());
    ExpectApart("LabelTroopCount", "BtnFilter");
    // And inside the window, on whichever card it counts.
    const std::vector<Rect> window = game.AreasOf("Window");
    const std::vector<Rect> counter = game.AreasOf("TroopCountBubble");
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(counter.size(), 1u);
    EXPECT_EQ(window[0].Intersection(counter[0]), counter[0]);
    for (int troop = 0; troop < 3; ++troop) {
        game.Tap(On("ButtonTroopItemCard", Uid("Rifleman1")));
    }
    game.Advance(2s);
    // The story goes on once the riflemen it asked for are trained, not as soon as they are queued, so that a
    // prompt newcomer does not go to the mission short of them.
    EXPECT_FALSE(game.CanTap("BtnNext"));

    // The first mission of the chapter, which the story leads to, with whatever its own story tells first.
    WaitToListen("the word on the mission");
    EXPECT_EQ(Player().Inventory->Troop->GetItemAmount(Uid("Rifleman1")), 3);
    Station("lesson-mission");
    Listen();
    game.WaitUntil([&] { return game.CanTap("BtnNext") || game.CanTap(On("CheckboxTroop", Uid("Rifleman1"))); },
                   "the mission", 90s);
    while (game.CanTap("BtnNext")) {
        Station("mission-story");
        Listen();
    }
    game.WaitUntil([] { return !Service::SimTimeEngine->IsPaused(); }, "the mission's intro", 30s);
    Station("mission");
    EXPECT_EQ(Service::CombatController->GetCurrentBattle()->MissionId, Uid("Frontier1"));
    // The story goes on when this battle ends: it is not to be left before it is fought.
    EXPECT_FALSE(game.IsShown("ButtonHome"));
    EXPECT_TRUE(game.CanTap(On("CheckboxTroop", Uid("Rifleman1"))));
    Land(Uid("Rifleman1"), 3);
    game.Advance(3s);
    Station("mission-fought");
    // Nor is it to be ended before the camp falls, which would follow a defeat with the story's cheers.
    EXPECT_FALSE(game.IsShown("ButtonEndBattle"));
    EXPECT_TRUE(game.IsShown("LabelTimeLeft"));
    WaitForResult();
    Station("mission-result");
    // What the story says next celebrates the camp's fall.
    EXPECT_TRUE(Service::CombatController->GetCurrentBattle()->Won);
    ExpectOnPlates("LabelTroopLevel", "SpriteTroopLevelPlate");
    ExpectContinueAloneInTheMiddle();
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>(60s);

    // The last word, the chapter's crawl, and what comes next, which ends the first-time story.
    WaitToListen("the last word");
    Station("last-word");
    Listen();
    game.Advance(3s);
    Station("crawl");
    game.Back();
    game.WaitUntil([&] { return !Player().CampaignProgress->FueInProgress; }, "what comes next", 60s);
    game.Advance(2s);
    Station("whats-next");
    game.Tap("BtnNext");
    game.Advance(2s);
    Station("base");
    auto* first = Service::StaticDataController->Get<CampaignMissionVO>(Uid("Frontier1"));
    auto* second = Service::StaticDataController->Get<CampaignMissionVO>(Uid("Frontier2"));
    EXPECT_TRUE(Player().CampaignProgress->IsMissionCompleted(first));
    EXPECT_FALSE(Player().CampaignProgress->IsMissionLocked(second));

    // On his own, the newcomer trains for the next mission and finds it on the planet screen.
    game.TapBuilding(game.KeyOf("Barracks"));
    game.Advance(1s);
    TapContextButton("Train");
    game.Advance(1s);
    for (int troop = 0; troop < 10; ++troop) {
        game.Tap(On("ButtonTroopItemCard", Uid("Rifleman1")));
        PayIfAsked();
    }
    game.Advance(1s);
    Station("training");
    game.Tap("BtnClose");
    game.Advance(1s);
    game.WaitUntil([&] { return Player().Inventory->Troop->GetItemAmount(Uid("Rifleman1")) >= 10; }, "the riflemen",
                   600s);
    LetGo();

    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(3s);
    Station("planet");
    game.Tap("BtnChapterAction");
    game.Advance(2s);
    Station("chapter");
    if (game.TextOf("LabelObjectiveName") != Service::Lang->Get(Concat("mis_title_", Uid("Frontier2")))) {
        game.Tap(On("ButtonObjectiveCard", Uid("Frontier2")));
        game.Advance(1s);
    }
    EXPECT_EQ(game.TextOf("LabelObjectiveName"), Service::Lang->Get(Concat("mis_title_", Uid("Frontier2"))));
    Station("next-mission");
    game.Tap("BtnAction");
    game.WaitForState<BattleStartState>(90s);
    game.Advance(3s);
    while (game.CanTap("BtnNext")) {
        Station("next-mission-story");
        Listen();
    }
    Station("next-mission-battle");
    EXPECT_TRUE(game.IsShown("ButtonHome"));
    EXPECT_EQ(Service::CombatController->GetCurrentBattle()->MissionId, Uid("Frontier2"));
    Land(Uid("Rifleman1"), Player().Inventory->Troop->GetItemAmount(Uid("Rifleman1")));
    game.Advance(3s);
    Station("next-mission-fought");
    EXPECT_TRUE(game.IsShown("ButtonEndBattle"));
    WaitForResult();
    Station("next-mission-result");
    ExpectContinueAloneInTheMiddle();
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>(90s);
    game.Advance(3s);
    Station("home");
    game.SyncWithServer();
    EXPECT_TRUE(Contains(game.SentActions(), std::string("player.fue.complete")));
    EXPECT_TRUE(Contains(game.SentActions(), std::string("player.pve.complete")));

    // Told once: the next start goes to the base, without the story's last word again.
    game.Restart();
    game.WaitForState<HomeState>(90s);
    game.Advance(10s);
    Station("home-again");
    EXPECT_FALSE(game.CanTap("BtnNext"));
    EXPECT_FALSE(Player().CampaignProgress->FueInProgress);
    EXPECT_EQ(Player().CurrentQuest, "");
}

INSTANTIATE_TEST_SUITE_P(Faction, FirstStart, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         FactionTestName);

}  // namespace
}  // namespace kelvos
