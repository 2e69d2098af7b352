/*
 * Checks two kinds of rendered picture: the camera wipes that carry one scene over into another,
 * and the small textures that projectors make of models. The wipe tests start a wipe, advance the
 * game's clock part of the way, and judge progress by sampling the colours of a screenshot. The
 * projector tests collect textures through a callback into a list on the fixture, then read alpha
 * values or compare projector indices. Tests that read pixels install offscreen graphics before
 * the game starts; those about a projector's lifetime do without.
 */
#include <set>

#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/WipeCamera.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "play/views_play/ViewsFixture.h"
#include "runtime/base/Format.h"
#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/Image.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// Starts the game for each test and keeps the wipe camera at hand, so the test bodies begin with a
// running game.
class Wipes : public Views {
protected:
    void SetUp() override {
        game.graphics = engine::OffscreenGraphics();
        game.Start();
        wipe = Service::CameraManager->WipeCamera();
    }

    // Makes the scene camera, where the intro's wipe begins, a sheet of pure red.
    static void ShowRedScene() {
        engine::Camera* scene = Service::CameraManager->UXSceneCamera()->Camera();
        scene->Clear = engine::ClearMode::SolidColor;
        scene->BackgroundColor = Color(1.0f, 0.0f, 0.0f);
        scene->SetEnabled(true);
    }

    // Whether the old scene still shows at the bottom, in the middle and at the top.
    std::array<bool, 3> Redness() {
        const engine::Image picture = game.Application().Screenshot();
        // Red alone is not enough, since white also has full red: (255, 255, 255) fails on green,
        // while (255, 0, 0) passes. The margins of 15 tolerate small rounding in the colours. Blue
        // is not looked at.
        const auto isRed = [&](int32_t x, int32_t y) { return picture.At(x, y).r > 240 && picture.At(x, y).g < 15; };
        // Row 0 is the bottom of the picture. The outer samples sit five pixels from the left
        // edge, so they also serve as corners for the elliptical wipes. The coordinates assume a
        // 1280 by 720 screen.
        return {isRed(5, 5), isRed(640, 360), isRed(5, 715)};
    }

    Ref<WipeCamera> wipe;
};

TEST_F(Wipes, ALinearWipeCrossesTheScreenAndCallsBackOnce) {
    int completions = 0;
    ShowRedScene();
    wipe->StartLinearWipe(WipeTransition::FromIntroToBase, WipeCamera::BOTTOM_TO_TOP, Callback([&] { ++completions; }));
    game.Advance(0.3s);
    // After 0.3 seconds the edge has passed row 5 but not row 360, which proves both the direction
    // and that the wipe is gradual.
    EXPECT_EQ(Redness(), (std::array{false, true, true}));
    game.Screenshot("wipe-linear");
    game.Advance(1s);
    EXPECT_EQ(Redness(), (std::array{false, false, false}));
    EXPECT_EQ(completions, 1);
}

TEST_F(Wipes, AnEllipseOpensOutwardOrClosesInwardAlsoWhenItCutsAnotherWipeShort) {
    ShowRedScene();
    wipe->StartEllipticalWipe(WipeTransition::FromIntroToBase, 0.5f, 0.5f);
    game.Advance(0.4s);
    EXPECT_EQ(Redness(), (std::array{true, false, true}));
    game.Screenshot("wipe-elliptical");

    // Begins without waiting for the first ellipse to end. The middle, already uncovered by that
    // one, must turn red again while the corners clear, so the expected values are the exact
    // reverse.
    wipe->StartEllipticalWipeInward(WipeTransition::FromIntroToBase, 0.5f, 0.5f);
    game.Advance(0.6s);
    EXPECT_EQ(Redness(), (std::array{false, true, false}));
}

TEST_F(Wipes, UnsetCamerasAndAStoppedWipeAreHarmless) {
    int completions = 0;
    // This wipe lists the star field's camera, which comes only with the galaxy's scenery and may be gone again.
    const auto destroyedCamera = [] {
        // Gives a reference that is not null yet belongs to a destroyed object, a case that a
        // plain null check would let through.
        auto* object = New<engine::SceneObject>("Gone Stars Camera");
        engine::Camera* camera = object->AddComponent<engine::Camera>();
        engine::Destroy(object);
        return camera;
    };
    const std::vector<Ref<engine::Camera>> starsCameras = {nullptr, destroyedCamera()};
    for (const Ref<engine::Camera>& stars : starsCameras) {
        Service::CameraManager->StarsCamera = stars;
        wipe->StartLinearWipe(WipeTransition::FromStoryToLoadingScreen, 0.0f, Callback([&] { ++completions; }));
        game.Advance(1.5s);
    }
    // One completion for each camera in the list: a wipe with an unusable camera must still finish
    // and call back.
    EXPECT_EQ(completions, 2);

    wipe->TakeSnapshotForDelayedWipe(WipeTransition::FromBaseToBase, 0.0f, Callback([&] { ++completions; }));
    game.Step(10);
    wipe->StopWipe();
    // Counted after the stop, so the test leaves open whether stopping itself calls back; it only
    // demands that continuing a stopped wipe adds no further call.
    const int afterStop = completions;
    wipe->ContinueWipe();
    game.Advance(2s);
    EXPECT_EQ(completions, afterStop);
    EXPECT_TRUE(Eye()->Camera()->Enabled());
    // A leftover target texture would keep the main camera drawing into the snapshot instead of
    // onto the screen.
    EXPECT_FALSE(Eye()->Camera()->TargetTexture);
}

class Projectors : public Views {
protected:
    GeometryProjector* Project(const std::string& buildingUid) {
        return Project(RecordOf<BuildingTypeVO>(buildingUid));
    }

    GeometryProjector* Project(const IGeometryVO* record) {
        // The callback captures the fixture and stores each texture in a counted reference, so a
        // picture can still be read after the callback returns.
        const auto keep = [this](engine::RenderTexture* texture, ProjectorConfig*) { pictures.emplace_back(texture); };
        return ProjectorUtils::GenerateProjector(
            ProjectorUtils::GenerateGeometryConfig(record, Callback(keep), 128, 128));
    }

    std::vector<Ref<engine::RenderTexture>> pictures;
};

TEST_F(Projectors, AModelBecomesAPictureWithAClearBackground) {
    game.graphics = engine::OffscreenGraphics();
    game.Start();
    const Ref projector = Project("empireHQ2");
    game.Advance(1s);
    ASSERT_EQ(pictures.size(), 1u);
    const engine::Image picture = game.graphics->ReadTexture(*pictures.front());
    EXPECT_EQ(picture.At(picture.width / 2, picture.height / 2).a, 255);
    EXPECT_EQ(picture.At(0, picture.height - 1).a, 0);
    pictures.clear();
}

// A crate's picture shows the whole crate: nothing of it touches the picture's edges, where it would be cut off.
// The store's limited-edition items picture their crates from their own cameras.
TEST_F(Projectors, EveryCrateIsPicturedWhole) {
    game.graphics = engine::OffscreenGraphics();
    game.Start();
    std::vector<std::pair<std::string, const IGeometryVO*>> records;
    for (CrateVO* crate : Service::StaticDataController->GetAll<CrateVO>()) {
        records.emplace_back(crate->Uid(), crate);
    }
    for (LimitedEditionItemVO* item : Service::StaticDataController->GetAll<LimitedEditionItemVO>()) {
        records.emplace_back(item->Uid(), item);
    }
    // Many records share one look; each look is pictured once.
    std::set<std::string> looks;
    for (const auto& [uid, record] : records) {
        const Vec3 eye = record->IconCameraPosition();
        const Vec3 target = record->IconLookatPosition();
        // The key joins the asset's name with both camera points. Two records with the same model
        // and the same points are pictured once, but the same model seen from another point is
        // pictured again.
        if (!looks
                 .insert(Concat(record->IconAssetName(), " ", eye.x, " ", eye.y, " ", eye.z, " ", target.x, " ",
                                target.y, " ", target.z))
                 .second) {
            continue;
        }
        SCOPED_TRACE(uid);
        // Emptied for each record, so that the size of 1 below and the front element belong to
        // this record alone.
        pictures.clear();
        const Ref projector = Project(record);
        game.Advance(1s);
        ASSERT_EQ(pictures.size(), 1u);
        const engine::Image picture = game.graphics->ReadTexture(*pictures.front());
        EXPECT_EQ(picture.At(picture.width / 2, picture.height / 2).a, 255);
        int32_t edgePixels = 0;
        for (int32_t i = 0; i < picture.width; ++i) {
            // One index walks all four edges, which works because the pictures are square, 128 by
            // 128. Corners are visited twice, which does not matter when the expected sum is zero.
            // Any alpha above zero counts, even a faint one.
            for (const auto& [x, y] : {std::pair{i, 0}, {i, picture.height - 1}, {0, i}, {picture.width - 1, i}}) {
                edgePixels += picture.At(x, y).a > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(edgePixels, 0);
        projector->Destroy();
    }
    pictures.clear();
}

TEST_F(Projectors, DestroyingTwiceDoesNotFreeABoothThatIsInUseAgain) {
    game.Start();
    const Ref first = Project("empireHQ2");
    first->Destroy();
    const Ref second = Project("empireHQ2");
    // If the second projector took over the first one's index, say 0, a repeated release of 0
    // would hand it to the third as well, and two projectors would share a booth.
    first->Destroy();
    EXPECT_NE(Project("empireHQ2")->ProjectorIndex, second->ProjectorIndex);
}

TEST_F(Projectors, OneDestroyedWithinItsFrameDelayNeverCallsBack) {
    game.Start();
    const Ref projector = Project("empireHQ2");
    // Set before the model has loaded, so that a gap of frames lies between the model being ready
    // and its picture being taken; the destruction below falls into that gap.
    projector->Config->SnapshotFrameDelay = 10;
    game.WaitUntil([&] { return projector->Config->AssetReady; }, "the model");
    // Taken before the projector is destroyed, so the model can still be asked afterwards whether
    // it is alive.
    const Ref model = projector->Config->MainAsset;
    projector->Destroy();
    game.Advance(1s);
    EXPECT_TRUE(pictures.empty());
    EXPECT_FALSE(engine::IsAlive(model));
}

}  // namespace
}  // namespace kelvos
