/*
 * Drives the running game to check what the overlays put on screen: instruction lines, tooltips,
 * toasts, highlights, the raid ticker and the scout tower's raid button. Tests reach the overlays
 * through Overlays() or by touch, let game time pass with Step or Advance, then look at texts,
 * screen areas and tappable elements. Time moves by those calls, so the durations given to an
 * overlay and the advances after it must be read together. Most start a base first; the last one
 * launches with a bundle withheld and expects the HUD to be absent.
 */
#include "game/battle/defense/RaidDefenseController.h"
#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "play/hud_play/HudFixture.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Sprite.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

class HudOverlays : public HudTest {
protected:
    // Walks the scene roots in order and returns the first label whose whole text equals the one
    // asked for, so a part of a line does not find it. It throws when none matches, so callers use
    // the result without a null check.
    static widgets::Label* LabelSaying(const std::string& text) {
        for (engine::SceneObject* root : engine::SceneObject::Roots()) {
            for (engine::SceneObject* object : root->SelfAndDescendants(false)) {
                if (auto* label = object->GetComponent<widgets::Label>(); label && label->GetText() == text) {
                    return label;
                }
            }
        }
        throw std::runtime_error("No label says " + text);
    }

    // How far the lower edge of one text stands above another's, in lines of the second's font.
    static float LinesAbove(const std::string& upper, const std::string& lower) {
        widgets::Label* below = LabelSaying(lower);
        // Converts world heights to the label's own units, since its corners are in world space
        // and its font size is not. Corner 0 is a lower one and corner 1 the upper one above it.
        // With a local height of 30 over 0.5 in the world, this is 60; a rise of 0.8 is then 48
        // units, or two lines of a font of size 24.
        const float unitsPerWorld = below->LocalSize().y / (below->WorldCorners()[1].y - below->WorldCorners()[0].y);
        const float rise = LabelSaying(upper)->WorldCorners()[0].y - below->WorldCorners()[0].y;
        return rise * unitsPerWorld / static_cast<float>(below->FontSize());
    }
};

TEST_F(HudOverlays, InstructionsStackReplaceEachOtherByIdAndFade) {
    game.Start();
    Overlays()->ShowPlayerInstructions("storage", "Storage almost full", 2, 0.5f);
    Overlays()->ShowPlayerInstructionsError("No Kobit is free");
    // The same id as the first line: its text is replaced, and it now counts as the newest, below
    // the error that came between.
    Overlays()->ShowPlayerInstructions("storage", "Storage full", 2, 0.5f);
    game.Step();
    game.Screenshot("hud-instructions");
    // The word stands in the replaced text alone, so finding it would mean that both storage lines
    // are up.
    EXPECT_FALSE(Says("almost"));
    EXPECT_TRUE(Says("Storage full"));
    // Each counts as the one line it has: the older one stands two lines up, after a blank one.
    EXPECT_NEAR(LinesAbove("No Kobit is free", "Storage full"), 2.0f, 0.25f);

    // The storage line holds for 2 s and fades for 0.5 s, so it is gone by 3 s. The error line,
    // shown without times of its own, outlasts it but is gone by 5 s.
    game.Advance(3s);
    EXPECT_FALSE(Says("Storage full"));
    EXPECT_TRUE(Says("No Kobit is free"));
    game.Advance(2s);
    EXPECT_FALSE(Says("No Kobit is free"));
}

// A line for the player stands in the margin above a window in the middle of the screen, clear of its title, on a
// plate that hides what lies beneath it, and the plate fades out with the line.
TEST_F(HudOverlays, AnInstructionOverAWindowStandsOnAPlateThatFadesWithIt) {
    game.Start();
    AlertScreen::ShowModal(false, "A window with a long title", "Its text.",
                           Callback([](const Cookie&, const Cookie&) {}));
    // The window is up before the line is shown; the next test takes the opposite order.
    game.Advance(1s);
    Overlays()->ShowPlayerInstructions("You have none of these left to deploy.", 1.0f, 1.0f);
    game.Step();
    game.Screenshot("hud-instruction-over-window");
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>());
    // The opening parenthesis keeps the plate out of the match, as its name begins with the same
    // letters.
    const std::vector<Rect> text = game.AreasOf("LabelInstructions (");
    const std::vector<Rect> plate = game.AreasOf("LabelInstructionsPlate");
    ASSERT_EQ(text.size(), 1u);
    ASSERT_EQ(plate.size(), 1u);
    // The intersection equals the text's area only if the plate covers all of it.
    EXPECT_EQ(plate[0].Intersection(text[0]), text[0]);
    // Wider than its text, and no wider than a little.
    EXPECT_LT(plate[0].width, text[0].width + 40);
    const std::vector<Rect> window = game.AreasOf("Window");
    ASSERT_EQ(window.size(), 1u);
    // Areas that do not meet give a crossing without positive width or height; one of the two is
    // enough.
    const Rect crossing = plate[0].Intersection(window[0]);
    EXPECT_TRUE(crossing.width <= 0 || crossing.height <= 0) << "the line stands over the window";

    // The line holds for 1 s and fades over 1 s, so at 1.5 s it is half way, with an alpha near
    // 0.5. One more second takes it past its end at 2 s.
    game.Advance(1.5s);
    const widgets::Label* line = LabelSaying("You have none of these left to deploy.");
    const auto* backing = line->GetSceneObject()->GetComponentsInChildren<widgets::Sprite>().front();
    EXPECT_NEAR(line->GetColor().a, 0.5f, 0.1f);
    EXPECT_NEAR(backing->GetColor().a, line->GetColor().a, 0.01f);
    game.Advance(1s);
    EXPECT_FALSE(Says("You have none of these left to deploy."));
}

// A window that opens while lines are up lifts them into the margin above it too, newest lowest.
TEST_F(HudOverlays, AWindowThatOpensUnderLinesLeavesItsTitleClear) {
    game.Start();
    Overlays()->ShowPlayerInstructions("The older line.");
    Overlays()->ShowPlayerInstructions("Commander Vel sent you troops.");
    game.Step();
    AlertScreen::ShowModal(false, "A window with a long title", "Its text.",
                           Callback([](const Cookie&, const Cookie&) {}));
    game.Advance(1s);
    game.Screenshot("hud-window-under-instructions");
    const std::vector<Rect> plates = game.AreasOf("LabelInstructionsPlate");
    const std::vector<Rect> window = game.AreasOf("Window");
    ASSERT_EQ(plates.size(), 2u);
    ASSERT_EQ(window.size(), 1u);
    for (const Rect& plate : plates) {
        const Rect crossing = plate.Intersection(window[0]);
        EXPECT_TRUE(crossing.width <= 0 || crossing.height <= 0) << "a line stands over the window";
    }
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>());
}

TEST_F(HudOverlays, ATooltipClosesWithTheNextTouch) {
    game.Start();
    game.Tap("Medals");
    EXPECT_TRUE(Says(Service::Lang->Get("Tooltip_Medals")));
    game.Screenshot("hud-tooltip");
    // A touch on the very element that opened the tooltip must close it, not open it again.
    game.Tap("Medals");
    EXPECT_FALSE(Says(Service::Lang->Get("Tooltip_Medals")));

    game.Tap("BaseRating");
    game.Screenshot("hud-level-tooltip");
    EXPECT_TRUE(Overlays()->IsHudFactionIconTooltipVisible());
    // Here the closing touch lands on the board instead of the HUD.
    game.TapCell(12, 0);
    EXPECT_FALSE(Overlays()->IsHudFactionIconTooltipVisible());
}

TEST_F(HudOverlays, ASecondToastEndsWithTheFirst) {
    game.Start();
    Overlays()->ShowToast("Objective complete", "First", "Crate");
    game.Advance(2s);
    Overlays()->ShowToast("Objective complete", "Second", "Crate");
    game.Advance(0.5s);
    game.Screenshot("hud-toast");
    EXPECT_TRUE(game.CanTap("BtnClose"));
    // This check comes 3.7 s after the first toast but 1.7 s after the second: the second does not
    // start the time anew.
    game.Advance(1.2s);
    EXPECT_FALSE(game.IsShown("WidgetToaster"));
}

TEST_F(HudOverlays, AHighlightFramesItsButton) {
    game.Start();
    UXButton* store = Hud()->GetElement<UXButton>("ButtonStore");
    Overlays()->HighlightButton(store, "topleft");
    Overlays()->ShowFingerAnimation(8, 8);
    game.Advance(0.5s);
    game.Screenshot("hud-highlight");
    // The frame is compared by position, with a tolerance of 2 units, after half a second in which
    // it can settle on the button.
    EXPECT_LT(Distance(Overlays()->GetButtonHighlight()->UnScaledPosition(), store->UnScaledPosition()), 2.0f);

    Overlays()->HideHighlight();
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("FUETileHighlight"));
}

TEST_F(HudOverlays, TheEndOfARegionHighlightLeavesOtherOverlaysRunning) {
    game.Start();
    Overlays()->ShowFingerAnimation(8, 8);
    Overlays()->HighlightRegion(0, 0, 4, 4);
    game.Step();
    Overlays()->HideHighlight();
    // Gives whatever the end of the highlight sets off time to run before the confirm buttons
    // appear.
    game.Advance(1s);

    Overlays()->ShowConfirmGroup(game.Entity(game.KeyOf("HQ")), {});
    // Hiding the finger must not take the confirm buttons with it, so they are looked for two
    // steps later.
    Overlays()->HideFingerAnimation();
    game.Step(2);
    EXPECT_TRUE(game.IsShown("buttonAccept"));
    game.Screenshot("hud-placement");
}

TEST_F(HudOverlays, TheTickerCountsDownToARaidOnlyWhenItIsNear) {
    // Raids open with a scout tower at the fourth level of headquarters.
    game.StartWith([](nlohmann::json& player) {
        for (nlohmann::json& building : player["map"]["buildings"]) {
            if (building["uid"] == "empireHQ2") {
                building["uid"] = "empireHQ4";
            }
        }
        PlayerEdits::AddBuilding(player, "empireScoutTower1", 8, 8);
    });
    Service::CurrentPlayer->CurrentRaidPoolId = "empireRaidPool";
    Service::CurrentPlayer->SetCurrentRaid("empireRaid1");
    const auto showHudWithRaidIn = [&](std::chrono::seconds delay) {
        CurrentPlayer* player = Service::CurrentPlayer;
        // Both start times move together, counted from the server's clock: 90 s puts the raid at
        // now + 90.
        player->NextRaidStartTime = player->RaidStartTime = ServerTime::Time() + static_cast<uint32_t>(delay.count());
        // An upcoming window has no end time yet.
        player->RaidEndTime = 0;
        Overlays()->AddRaidsTickerStatus(Service::RaidDefenseController);
        // Hidden and shown again after the status is added, so that each check sees a HUD that
        // opened with the new times.
        Hud()->SetVisible(false);
        Hud()->SetVisible(true);
        game.Advance(1s);
    };
    // Without this, the missing ticker below could merely mean that the base has no access to
    // raids.
    ASSERT_TRUE(Service::RaidDefenseController->AreRaidsAccessible());

    // Further off than any timer reaches.
    showHudWithRaidIn(24h * 6);
    EXPECT_FALSE(game.IsShown("TickerBody"));
    showHudWithRaidIn(90s);
    EXPECT_TRUE(game.IsShown("TickerBody"));
    game.Screenshot("hud-ticker");
}

// The scout tower offers the raid briefing only when this base has raids; before, it would do nothing.
TEST_F(HudOverlays, TheScoutTowerOffersTheRaidBriefingOnlyWhenThereAreRaids) {
    constexpr const char* NEXT_RAID = "ButtonContext (ButtonContextParent_NextRaid)";
    game.StartWith([](nlohmann::json& player) {
        for (nlohmann::json& building : player["map"]["buildings"]) {
            if (building["uid"] == "empireHQ2") {
                building["uid"] = "empireHQ4";
            }
        }
        PlayerEdits::AddBuilding(player, "empireScoutTower1", 8, 8);
    });
    // As for a base for which the server plans no raid.
    Ref<CampaignMissionVO> planned = std::exchange(Service::CurrentPlayer->CurrentRaid, nullptr);
    game.TapBuilding("empireScoutTower1");
    game.Advance(1s);
    EXPECT_FALSE(game.CanTap(NEXT_RAID));

    // Puts back the raid taken away above, so that the raid is the one thing that differs between
    // the two taps.
    Service::CurrentPlayer->CurrentRaid = planned;
    // The tower is still selected from the first tap; it is let go so that the second selects it
    // afresh with its buttons.
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    game.TapBuilding("empireScoutTower1");
    game.Advance(1s);
    ASSERT_TRUE(game.CanTap(NEXT_RAID));
    game.Tap(NEXT_RAID);
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("LabelDialogTitleNR"));
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(game.Log().Lines().empty()) << game.Log().Lines().front();
}

TEST_F(HudOverlays, WithoutTheirLayoutTheGameDoesNotStart) {
    // Must be set before Launch, which starts the game with these options.
    game.options.withheldBundles = {"gui_misc"};
    game.Launch();
    // Take is asked again until it has found the failure, which the game reports some time after
    // launch.
    game.WaitUntil([&] { return game.Log().Take("Unable to load the HUD") > 0; }, "the failure", 90s);
    game.Advance(2s);
    EXPECT_FALSE(Hud());
    game.Log().Take("");

    // Without the overlays there is no scrim, and a dialog still opens and closes.
    bool answered = false;
    AlertScreen::ShowModal(false, "Title", "Text", Callback([&](const Cookie&, const Cookie&) { answered = true; }));
    // The dialog must take its answer without a HUD; the callback writes to a local of this test,
    // which is still alive when it runs here.
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(game.IsShown("ButtonScrim"));
}

}  // namespace
}  // namespace kelvos
