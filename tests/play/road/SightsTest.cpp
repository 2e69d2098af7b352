#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/UpgradeFlagManager.h"
#include "game/ui/screens/training/TroopTrainingScreen.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

// What a newcomer meets beside the road: the screens that the road passes by, each as the player first sees it.
class Sights : public HomeBase {
protected:
    void Picture(const std::string& name) { game.Screenshot("sight-" + name); }

    void TapContextButton(const std::string& id) { game.Tap("ButtonContext (ButtonContextParent_" + id + ")"); }
};

// The worker stands in the dialog's picture space, over its buttons and clear of its text.
TEST_F(Sights, HiringAKobit) {
    game.Tap("Kobits");
    game.Advance(2s);
    Picture("kobit");
    const engine::SceneObject* camera = engine::SceneObject::Find("GUIAssetCamera3D");
    const engine::SceneObject* stager = engine::SceneObject::Find("AssetStager");
    ASSERT_TRUE(camera && stager);
    const Vec3 feet = camera->GetComponent<engine::Camera>()->WorldToScreenPoint(stager->Position());
    const Vec2 no = game.PointOfElement("BtnSecondary").value();
    EXPECT_GT(feet.y, no.y + 30) << "below the dialog's buttons";
    EXPECT_GT(feet.x, no.x - 120) << "left of the dialog";
    EXPECT_LT(feet.x, no.x + 40) << "under the dialog's text";
}

TEST_F(Sights, TheStoresTreasureAndProtection) {
    game.Tap("ButtonStore");
    game.Tap("TabTreasure");
    Picture("treasure-at-once");
    game.Advance(2s);
    Picture("treasure");
    game.Tap("BtnClose");
    game.Advance(1s);
    game.Tap("Shield");
    game.Advance(2s);
    Picture("protection");
    EXPECT_EQ(game.TextOf("LabelName (protection_2)"), "Shield for 8 hours");
}

TEST_F(Sights, TheStoresStructures) {
    game.Tap("ButtonStore");
    game.Tap("TabStructures");
    game.Advance(2s);
    Picture("structures");
    // A card out of reach is shaded, and its price still reads clearly over the shade: the credit vault, of which
    // the headquarters allows no more, and the smugglers' dock, which it has yet to unlock.
    for (const char* uid : {"empireCreditStorage1", "empireContrabandGenerator1"}) {
        SCOPED_TRACE(uid);
        ASSERT_TRUE(game.IsShown(UXUtils::FormatAppendedName("SpriteDim", uid)));
        const std::optional<float> price = game.SeenLightness(UXUtils::FormatAppendedName("CostLabel", uid));
        ASSERT_TRUE(price.has_value());
        EXPECT_GT(*price, 0.5f);
    }
}

// A bubble over a building calls for what the building does: a tap on "Train" selects the barracks and opens its
// training, as its Train button would.
TEST_F(Sights, ABubbleOverABuildingDoesWhatItCallsFor) {
    const std::string barracks = game.KeyOf("Barracks");
    Picture("bubbles");
    const std::string tooltip = Concat("BuildingTooltip", WorldViewUtils::ModelOf(game.Entity(barracks))->InstanceId());
    EXPECT_EQ(game.TextOf(UXUtils::FormatAppendedName("TooltipLabel", tooltip)), "Train");
    game.Tap(UXUtils::FormatAppendedName("TooltipButton", tooltip));
    game.Advance(1s);
    Picture("bubble-tapped");
    EXPECT_EQ(Service::BuildingController->SelectedBuilding(), game.Entity(barracks));
    EXPECT_TRUE(Service::ScreenController->GetHighestLevelScreen<TroopTrainingScreen>());
    EXPECT_TRUE(game.CanTap(UXUtils::FormatAppendedName("ButtonTroopItemCard", "empireRifleman1")));
}

// A building's tooltip floats in the world, behind the HUD: panned under the shield's counter, the barracks' bubble
// is covered by the counter, which takes the tap.
TEST_F(Sights, ABuildingsTooltipStaysBehindTheHUD) {
    const std::string tooltip =
        Concat("BuildingTooltip", WorldViewUtils::ModelOf(game.Entity(game.KeyOf("Barracks")))->InstanceId());
    const std::string bubble = UXUtils::FormatAppendedName("TooltipSpriteBkg", tooltip);
    const auto middleOf = [&](std::string_view element) {
        const std::vector<Rect> areas = game.AreasOf(element);
        return areas.empty() ? Vec2() : areas[0].Center();
    };
    for (int pan = 0; pan < 4 && Distance(middleOf(bubble), middleOf("LabelShield")) > 4.0f; ++pan) {
        const Vec2 ground(640.0f, 360.0f);
        game.Drag(ground, ground + middleOf("LabelShield") - middleOf(bubble));
        game.Advance(1s);
    }
    Picture("tooltip-under-the-hud");
    ASSERT_LT(Distance(middleOf(bubble), middleOf("LabelShield")), 12.0f);
    game.TapAt(middleOf(bubble));
    game.Advance(2s);
    EXPECT_FALSE(Service::BuildingController->SelectedBuilding());
    EXPECT_TRUE(game.IsShown("LabelName (protection_2)"));
}

// Panels with nothing in them say so.
TEST_F(Sights, TheBattleLogOfANewBase) {
    game.Tap("ButtonLog");
    game.Advance(1s);
    game.Tap("TabDefense");
    game.Advance(1s);
    Picture("battle-log-defenses");
    EXPECT_EQ(game.TextOf("LabelNoBattles"), "No one has attacked your base yet.");
    game.Tap("TabAttack");
    game.Advance(1s);
    Picture("battle-log-attacks");
    EXPECT_EQ(game.TextOf("LabelNoBattles"), "You have not attacked anyone yet.");
}

TEST_F(Sights, TheStarportOfANewBase) {
    game.TapBuilding(game.KeyOf("Starport"));
    TapContextButton("Info");
    game.Advance(1s);
    Picture("starport");
    EXPECT_TRUE(game.IsShown("LabelStorageEmpty"));
}

// Without a navigation center the galaxy is locked, and the screen says what opens it.
TEST_F(Sights, ThePlanetScreenOfANewBase) {
    game.Tap("ButtonBattle");
    game.Advance(4s);
    Picture("planet");
    EXPECT_FALSE(game.IsShown("BtnBackToGalaxy"));
    EXPECT_TRUE(game.IsShown("LabelGalaxyLocked"));
    EXPECT_TRUE(game.IsShown("LabelBackToGalaxy"));
    EXPECT_EQ(game.TextOf("LabelBackToGalaxy"), "Build a navigation center");
}

TEST_F(Sights, TheFirstChapter) {
    game.Tap("ButtonBattle");
    game.Tap("BtnChapterAction");
    game.Advance(2s);
    Picture("chapter");
}

// The next group in line waits beside the unit in training, not at the far end of the row.
TEST_F(Sights, TheTrainingQueue) {
    // Heavies come out of the second barracks.
    game.StartWith([](nlohmann::json& player) {
        for (nlohmann::json& building : player["map"]["buildings"]) {
            if (building["uid"] == "empireBarracks1") {
                building["uid"] = "empireBarracks2";
            }
        }
    });
    const std::string barracks = game.KeyOf("Barracks");
    for (const char* uid : {"empireRifleman1", "empireRifleman1", "empireHeavy1"}) {
        Service::ISupportController->StartTroopTrainContract(Service::StaticDataController->Get<TroopTypeVO>(uid),
                                                             game.Entity(barracks));
    }
    game.TapBuilding(barracks);
    TapContextButton("Train");
    game.Advance(1s);
    Picture("training-queue");
    const Vec2 active = game.PointOfElement("ButtonActiveItemCard").value();
    const Vec2 next = game.PointOfElement("BtnRemove (4)").value();
    EXPECT_LT(next.x, active.x);
    EXPECT_GT(next.x, active.x - 150);
}

// The wall button says what it will do, also in edit mode entered while the login's flags still show, which
// leaves walls without flags.
TEST_F(Sights, TheWallFlagButtonSaysWhatItWillDo) {
    const auto says = [&](const std::string& picture) {
        game.Advance(1s);
        Picture(picture);
        const bool wallFlags = Service::UXController->UpgradeFlagManager->ShowWallFlags();
        EXPECT_EQ(game.TextOf("BtnToggleWalls"), wallFlags ? "Hide wall flags" : "Show wall flags") << picture;
    };
    const auto edit = [&](const std::string& key) {
        game.TapBuilding(key);
        TapContextButton("Move");
        game.WaitForState<EditBaseState>();
    };
    edit("bld_14");
    says("flags-after-login");
    game.Tap("BtnToggleWalls");
    says("flags-after-login-toggled");
    game.Tap("ButtonExitEdit");
    game.WaitForState<HomeState>();

    game.Advance(60s);
    edit(game.KeyOf("HQ"));
    says("flags");
    game.Tap("BtnToggleWalls");
    says("flags-toggled");
}

}  // namespace
}  // namespace kelvos
