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
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/UpgradeFlagManager.h"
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

// A bubble over a building, such as "Train", selects its building when tapped.
TEST_F(Sights, ABubbleOverABuildingSelectsIt) {
    const std::string barracks = game.KeyOf("Barracks");
    Picture("bubbles");
    std::string bubble;
    for (const std::string& name : game.TappableElements()) {
        bubble = name.starts_with("TooltipButton") ? name : bubble;
    }
    ASSERT_FALSE(bubble.empty());
    game.Tap(bubble);
    game.Advance(1s);
    Picture("bubble-tapped");
    EXPECT_EQ(Service::BuildingController->SelectedBuilding(), game.Entity(barracks));
    EXPECT_TRUE(game.CanTap("ButtonContext (ButtonContextParent_Train)"));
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
