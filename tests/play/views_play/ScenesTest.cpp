/*
 * Plays the staged scenes of the game (the intro, the loading scene, the worker moment, the story
 * hologram and the supply crates) on an offscreen renderer and checks what they show, announce and
 * leave behind. Each test builds a scene object, moves the game's clock forward with Advance or
 * Step, and then looks at pixels, at scene objects found by name, or at the events that a trace
 * has heard. Nothing in a scene moves between those calls, so the waits are part of each check.
 * The crate tests feed their own records in through OpenCrate before the animation is made, and
 * the last geometry check works on world-space triangles instead of pixels.
 */
#include "game/core/EventId.h"
#include "game/core/Service.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/fx/scenes/HoloCharacter.h"
#include "game/views/fx/scenes/IntroCameraAnimation.h"
#include "game/views/fx/scenes/InventoryCrateAnimation.h"
#include "game/views/fx/scenes/KobitMoment.h"
#include "game/views/fx/scenes/TransitionVisuals.h"
#include "play/views_play/ViewsFixture.h"
#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Image.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// Adds to the running game what staged scenes need: real pictures to count pixels in, and records
// for crates and characters.
class Stagings : public Views {
protected:
    void SetUp() override {
        // The graphics are handed over before Start, so that the game comes up with them; ShadesIn
        // reads its pixels from the screenshots they produce.
        game.graphics = engine::OffscreenGraphics();
        game.Start();
    }

    // How many pixels of the area, counted from the lower left of the screen, are near white and how many gold.
    struct Shades {
        int white = 0;
        int gold = 0;
    };
    // Takes a new screenshot at each call and visits every pixel of the area, upper bounds
    // excluded: an area with x 400 and width 480 covers columns 400 to 879. The area is not
    // clipped to the picture, so it has to lie within the screen.
    Shades ShadesIn(Rect area) {
        const engine::Image picture = game.Application().Screenshot();
        Shades shades;
        for (int32_t y = RoundToInt(area.y); y < RoundToInt(area.y + area.height); ++y) {
            for (int32_t x = RoundToInt(area.x); x < RoundToInt(area.x + area.width); ++x) {
                const Color32 pixel = picture.At(x, y);
                // The limits are strict, so a grey of 210 does not count and one of 211 does. No
                // pixel can be both shades, since white needs blue above 210 and gold needs it
                // below 110; (255, 215, 100) is gold.
                shades.white += pixel.r > 210 && pixel.g > 210 && pixel.b > 210 ? 1 : 0;
                shades.gold += pixel.r > 200 && pixel.g > 150 && pixel.b < 110 ? 1 : 0;
            }
        }
        return shades;
    }

    // Any model will do for a crate, and any picture for a character. Currencies come by their scale.
    InventoryCrateAnimation* OpenCrate(const std::string& modelName, const std::string& supplies =
                                                                         "cash, currency, credits, scaleCredits\n"
                                                                         "gems, currency, crystals, scaleCrystals\n") {
        // The model's name goes into the record as the reward animation's asset, which is how a
        // test chooses what lands. The last column is the landing time, 1, and the tests wait two
        // seconds before they expect the crate to be ready.
        LoadSheet<CrateVO>("Crate",
                           "uid, titleString, rewardAnimAssetName, crateLandTime:float\ncrate, crate_title_supply, " +
                               modelName + ", 1\n");
        // Each line of supplies becomes one reward of the crate. The text must follow the four
        // columns of this header and end each row with a line break.
        LoadSheet<CrateSupplyVO>("CrateSupply", "uid, rewardType, rewardUid, scalingUid\n" + supplies);
        auto* crate = New<CrateData>();
        // Has to match the uid in the Crate sheet above, which is the link between the player's
        // crate and its record.
        crate->CrateId = "crate";
        using Counts = InventoryCrateAnimation::Counts;
        return New<InventoryCrateAnimation>(Service::StaticDataController->GetAll<CrateSupplyVO>(), crate, Counts(),
                                            Counts(), Counts(), Counts());
    }

    // Starts as the character "first"; "second" is loaded along with it so that a test can change
    // to it. The records must be loaded before the hologram is made, as it is given only a uid.
    static HoloCharacter* ShowCharacter() {
        LoadSheet<CharacterVO>("CharacterData", "uid, assetName\nfirst, PlanetTile-que\nsecond, PlanetTile-mir\n");
        return New<HoloCharacter>("first", Vec3(0.2f, 0.1f, 0.0f));
    }
};

TEST_F(Stagings, TheIntroRunsToItsEndOrIsSkippedInItsCorner) {
    // On a screen of 1280 by 720: the upper half of the logo, the chapter's name above the middle.
    const Rect logo{400.0f, 400.0f, 480.0f, 70.0f};
    const Rect chapterName{350.0f, 530.0f, 580.0f, 60.0f};
    // The skipped run comes first, so the full run also shows that the intro can be played again
    // after it was cut short.
    for (bool skip : {true, false}) {
        // A new trace for each run, so the count of one event below belongs to this run alone.
        const Ref trace = Trace({EventId::IntroComplete});
        const Ref intro = New<IntroCameraAnimation>();
        game.Advance(1s);
        intro->Start();
        game.Advance(3s);
        game.Screenshot("intro-logo");
        EXPECT_GT(ShadesIn(logo).white, 2000);
        EXPECT_EQ(ShadesIn(chapterName).gold, 0);
        // A tap away from the corner must not skip. The trace is still empty seven seconds later,
        // and the chapter's texts have come as usual.
        game.TapAt(OPEN_GROUND);
        game.Advance(7s);
        game.Screenshot("intro-text");
        // The logo has faded for the chapter's texts.
        EXPECT_LT(ShadesIn(logo).white, 100);
        EXPECT_GT(ShadesIn(chapterName).gold, 2000);
        EXPECT_TRUE(trace->Heard.empty());

        if (skip) {
            // Coordinates count from the lower left, so on a screen of 1280 by 720 this is the
            // upper right corner.
            game.TapAt({1200.0f, 680.0f});
        }
        // A skipped intro has to end within 2 seconds; one left alone gets 12 to play out its
        // texts. Both must announce their end exactly once and give the picture back to the main
        // camera.
        game.Advance(skip ? 2s : 12s);
        EXPECT_EQ(trace->Heard.size(), 1u);
        EXPECT_TRUE(Eye()->Camera()->Enabled());
        EXPECT_FALSE(Service::CameraManager->UXSceneCamera()->Camera()->Enabled());
    }
}

TEST_F(Stagings, ALoadingSceneShowsItsPlanetAndLeavesNothingBehind) {
    int callbacks = 0;
    // Counted before the scene exists, inactive objects and all that the interface already keeps
    // there, so the comparison at the end shows just what the loading scene added and failed to
    // remove.
    const size_t objects = RootNamed("UX Scene Root")->SelfAndDescendants().size();
    // The callback must come once the planet is ready, and once only; it writes to a local of this
    // test, which outlives the scene.
    const Ref visuals = New<TransitionVisuals>(RecordOf<PlanetVO>("planet2"), Callback([&] { ++callbacks; }));
    game.Advance(1s);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(game.TextOf("PlanetLabel"), "Mirikta");
    EXPECT_EQ(engine::SceneObject::Find("PlanetAnchor")->ChildCount(), 2);
    game.Screenshot("loading-scene");

    visuals->Cleanup();
    game.Step();
    // Compared one step after Cleanup, so objects that go at the end of a frame are gone by now. A
    // single object left behind makes the two numbers differ.
    EXPECT_EQ(RootNamed("UX Scene Root")->SelfAndDescendants().size(), objects);
}

TEST_F(Stagings, AWorkerWhoIsSentAwayWhileLeavingEndsOnlyOnce) {
    const Ref trace = Trace({EventId::KobitPurchaseAnimationComplete});
    const Ref moment = New<KobitMoment>();
    game.Advance(1.5s);
    EXPECT_TRUE(IsInWorld("AssetStager"));
    game.Screenshot("worker-moment");
    // Starts the leaving, which is still under way when the moment is destroyed a second later.
    // Both paths can end the moment, and together they may announce only one completion.
    moment->HideKobitMoment(true);
    game.Advance(1s);
    moment->DestroyKobitMoment();
    // Long enough for a second completion to arrive late from the leaving that was cut short;
    // checking at once would miss it.
    game.Advance(4s);
    EXPECT_EQ(trace->Heard.size(), 1u);
    EXPECT_FALSE(IsInWorld("AssetStager"));
}

TEST_F(Stagings, AHologramAnnouncesEachCharacterAndItsOwnEnd) {
    const Ref trace = Trace({EventId::ShowHologramComplete, EventId::HideHologramComplete});
    const Ref character = ShowCharacter();
    character->Animate("Appear");  // The rig has not come yet.
    game.Advance(2s);
    game.Screenshot("story-hologram");
    // Changing the character announces a second ShowHologramComplete, while the hologram that goes
    // in between announces no hide: the one HideHologramComplete belongs to CloseAndDestroy.
    character->ChangeCharacter("second");
    game.Advance(2s);
    character->CloseAndDestroy();
    game.Advance(2s);
    // The whole list is compared, so an extra event, a missing one or a wrong order fails alike.
    // The early Animate call adds no event of its own.
    EXPECT_EQ(trace->Heard, (std::vector{EventId::ShowHologramComplete, EventId::ShowHologramComplete,
                                         EventId::HideHologramComplete}));
    EXPECT_EQ(CountObjects("Holo_"), 0);
}

TEST_F(Stagings, ACratePresentsItsRewardsOneAtATime) {
    const Ref crate = OpenCrate("collectcredit-ani");
    game.Advance(2s);
    // A crate that has not landed cannot present anything, so the test stops here instead of
    // failing at every reward.
    ASSERT_TRUE(crate->AvailableToAnimate());
    for (const char* reward : {"crate_reward_credit", "crate_reward_crystal"}) {
        // Checked before each call: the second reward must not show up together with the first,
        // nor during the second after the first was skipped.
        EXPECT_FALSE(IsInWorld(reward));
        crate->ShowNextReward();
        game.Advance(1s);
        EXPECT_TRUE(IsInWorld(reward));
        game.Screenshot(reward);
        // Ends the current reward's animation so that the next call can bring the next reward. The
        // second that follows lets the old one leave the world.
        crate->SkipToEndOfCrateRewardAnim();
        game.Advance(1s);
    }
    EXPECT_FALSE(IsInWorld("crate_reward_credit"));
    // The index stands past the last reward: two supplies have indexes 0 and 1, and after both
    // were shown it is 2.
    EXPECT_EQ(crate->GetCurrentRewardIndex(), 2);
    crate->CleanUp();
    game.Step();
    EXPECT_EQ(CountObjects("crate_controller"), 0);
}

// Credits and materials come out of a crate as the coin and the ingot that the base shows over a generator, and not
// in the crystal's cut; here the crate itself is that token, to hold the two side by side.
TEST_F(Stagings, ACratesCreditsAndMaterialsKeepTheirOwnShapes) {
    // Gives a copy of the mesh's vertices in the mesh's own space, so position, turn and scale in
    // the world play no part in the comparison. A missing object, filter or mesh gives an empty
    // list.
    const auto verticesOf = [](const std::string& name) {
        engine::SceneObject* object = engine::SceneObject::Find(name);
        const auto* filter = object ? object->GetComponent<engine::MeshFilter>() : nullptr;
        return filter && filter->SharedMesh() ? filter->SharedMesh()->Vertices() : std::vector<Vec3>();
    };
    // Filled in the first round and kept for the second, whose crate holds no crystal to compare
    // with.
    std::vector<Vec3> crystal;
    for (const auto& [token, supplies, reward] :
         {std::tuple{"collectcredit-ani",
                     "cash, currency, credits, scaleCredits\ngems, currency, crystals, "
                     "scaleCrystals\n",
                     "crate_reward_credit"},
          std::tuple{"collectmaterial-ani", "ore, currency, materials, scaleMaterials\n", "crate_reward_alloy"}}) {
        SCOPED_TRACE(reward);
        const Ref crate = OpenCrate(token, supplies);
        game.Advance(2s);
        ASSERT_TRUE(crate->AvailableToAnimate());
        crate->ShowNextReward();
        game.Advance(1s);
        const std::vector<Vec3> shown = verticesOf(reward);
        // Without this check two missing models would both give empty lists and pass as equal
        // shapes.
        ASSERT_FALSE(shown.empty());
        // The token is a part of the crate's own model, because this crate was opened with the
        // token's asset as its model.
        EXPECT_TRUE(shown == verticesOf("token"));
        // The first round only: the crate goes on to its second reward, the crystal. The vertices
        // in "shown" are a copy, so they stay valid after the credits have left the world.
        if (crystal.empty()) {
            crate->SkipToEndOfCrateRewardAnim();
            game.Advance(1s);
            crate->ShowNextReward();
            game.Advance(1s);
            crystal = verticesOf("crate_reward_crystal");
            ASSERT_FALSE(crystal.empty());
        }
        EXPECT_FALSE(shown == crystal);
        crate->CleanUp();
        game.Step();
    }
}

// The supply crate lands shut and opens at its first reward; each reward then stands whole above it, nothing of the
// crate between it and the camera, where the shut crate covered the lower half of every reward.
TEST_F(Stagings, TheSupplyCrateOpensAndEachRewardStandsWholeAboveIt) {
    // One currency and one unit, since the two are drawn differently: the currency as a model of
    // its own, the unit on a card. The unit's row leaves its last column empty.
    const Ref crate = OpenCrate("crate_supply",
                                "cash, currency, credits, scaleCredits\n"
                                "unit, troop, empireHeavy1, \n");
    game.Advance(2s);
    ASSERT_TRUE(crate->AvailableToAnimate());
    engine::SceneObject* lid = engine::SceneObject::Find("crate_lid");
    // Does not stop the test: without a lid the turning check is skipped below, and the rewards
    // are still checked for being covered.
    EXPECT_NE(lid, nullptr) << "the crate has no lid to open";
    const Quat shut = lid ? lid->LocalRotation() : Quat::Identity();
    // The crate has a camera of its own, and depth and overlap are measured through that one, as
    // it is what the player sees the reward with.
    const engine::Camera* eye = engine::SceneObject::Find("CrateCamera")->GetComponent<engine::Camera>();
    // The area on the screen of what an object draws, and how near and far from the camera it reaches.
    struct Seen {
        Rect area;
        float nearest = 0;
        float farthest = 0;
    };
    // Projects the bounding box of each mesh under the object and joins the results into one area
    // and one range of depth. Boxes are at least as large as what they hold, so the measure errs
    // towards reporting an overlap. An object without meshes gives no value.
    const auto seen = [eye](engine::SceneObject* object) {
        std::optional<Seen> result;
        for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::MeshRenderer>()) {
            const Bounds bounds = renderer->WorldBounds();
            // The three bits of the number pick a side on each axis. Corner 5 is binary 101, so
            // (1, -1, 1): with center (0, 1, 0) and extents of 0.5 it is the point (0.5, 0.5,
            // 0.5).
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 point = bounds.center + Vec3(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                        corner & 4 ? 1.0f : -1.0f) *
                                                       bounds.extents;
                const Vec3 onScreen = eye->WorldToScreenPoint(point);
                const Rect dot(onScreen.x, onScreen.y, 0.0f, 0.0f);
                // The first corner starts the area as a single point. Starting from an empty area
                // at (0, 0) instead would stretch every result to the lower left corner of the
                // screen.
                if (!result) {
                    result = Seen{dot, onScreen.z, onScreen.z};
                } else {
                    result->area = Rect::FromMinMax(
                        Vec2(std::min(result->area.x, dot.x), std::min(result->area.y, dot.y)),
                        Vec2(std::max(result->area.XMax(), dot.x), std::max(result->area.YMax(), dot.y)));
                    result->nearest = std::min(result->nearest, onScreen.z);
                    result->farthest = std::max(result->farthest, onScreen.z);
                }
            }
        }
        return result;
    };
    // A unit stands as its picture on the data card.
    for (const auto& [reward, drawn] :
         {std::pair{"crate_reward_credit", "crate_reward_credit"}, std::pair{"crate_reward_unit", "data_card"}}) {
        SCOPED_TRACE(reward);
        crate->ShowNextReward();
        game.Advance(2s);
        game.Screenshot(Concat("crate-opened-", reward));
        if (lid) {
            // Measured against the rotation taken before the first reward, and again at the second
            // one, so the lid must also stay open between rewards.
            EXPECT_GT(Angle(lid->LocalRotation(), shut), 60.0f) << "the crate stayed shut";
        }
        ASSERT_NE(engine::SceneObject::Find(reward), nullptr);
        engine::SceneObject* shown = engine::SceneObject::Find(drawn);
        ASSERT_NE(shown, nullptr);
        const std::optional<Seen> front = seen(shown);
        ASSERT_TRUE(front.has_value());
        // Each mesh of the crate is compared by itself. Taken as one box, the open crate would
        // reach from its front wall to its raised lid and could seem to cover a reward that stands
        // clear of it.
        for (engine::Renderer* part :
             engine::SceneObject::Find("crate")->GetComponentsInChildren<engine::MeshRenderer>()) {
            const std::optional<Seen> behind = seen(part->GetSceneObject());
            if (behind && !behind->area.Intersection(front->area).IsEmpty()) {
                // A part that shares screen area with the reward must lie wholly behind it: even
                // its nearest corner is farther from the camera than the reward's farthest.
                EXPECT_GT(behind->nearest, front->farthest) << part->GetSceneObject()->Name() << " covers the reward";
            }
        }
        crate->SkipToEndOfCrateRewardAnim();
        game.Advance(1s);
    }
    crate->CleanUp();
    game.Step();
}

// The faces of a model that face the same way in one plane and overlap: the depth test cannot tell them apart, and
// they flicker in stripes. Each pair is named by the objects that they belong to.
std::vector<std::string> FacesAtOneDepth(engine::SceneObject* model) {
    struct Face {
        std::array<Vec3, 3> corners;
        Vec3 normal;
        std::string part;
    };
    std::vector<Face> faces;
    for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::SceneObject* part = renderer->GetSceneObject();
        const auto* filter = part->GetComponent<engine::MeshFilter>();
        const engine::Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
        if (!mesh) {
            continue;
        }
        const std::vector<int32_t>& triangles = mesh->Triangles();
        // Three indices make a triangle. Writing the condition as i + 2 < size leaves out an
        // incomplete rest and also holds for an empty list, where size - 2 would wrap around.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            Face face;
            for (size_t k = 0; k < 3; ++k) {
                // Into world space, so that faces of different parts can be compared, and so that
                // the lid is taken as it is turned at this moment.
                face.corners[k] = part->TransformPoint(mesh->Vertices().at(triangles[i + k]));
            }
            const Vec3 across = Cross(face.corners[1] - face.corners[0], face.corners[2] - face.corners[0]);
            // The length of the cross product is twice the triangle's area. A triangle with almost
            // no area has no dependable normal and covers nothing, so it is left out.
            if (across.Length() < 1e-6f) {
                continue;
            }
            face.normal = across.Normalized();
            face.part = part->Name();
            faces.push_back(face);
        }
    }
    // Two triangles of one plane overlap unless an edge of one separates them, with a margin so that faces that
    // only meet along an edge do not count.
    constexpr float MARGIN = 1e-3f;
    const auto overlap = [](const Face& one, const Face& other) {
        // The first edge and its perpendicular within the plane form a pair of unit axes. Both
        // triangles are flattened onto the axes of the first one, which works because the caller
        // has checked that they share a plane.
        const Vec3 u = (one.corners[1] - one.corners[0]).Normalized();
        const Vec3 w = Cross(one.normal, u);
        const auto flat = [&](const Face& face) {
            std::array<Vec2, 3> points;
            for (size_t k = 0; k < 3; ++k) {
                points[k] = {Dot(face.corners[k], u), Dot(face.corners[k], w)};
            }
            return points;
        };
        const std::array<Vec2, 3> a = flat(one);
        const std::array<Vec2, 3> b = flat(other);
        // If two triangles do not overlap, a line along one of their six edges parts them. So one
        // separating axis is enough to say no, and only when all six fail do they overlap.
        for (const std::array<Vec2, 3>* shape : {&a, &b}) {
            for (size_t k = 0; k < 3; ++k) {
                const Vec2 edge = (*shape)[(k + 1) % 3] - (*shape)[k];
                const Vec2 axis(-edge.y, edge.x);
                // Given a range, minmax returns its results by value, so they outlive the
                // temporary array. The form with two arguments returns references, which would
                // dangle here.
                const auto [aLow, aHigh] =
                    std::ranges::minmax(std::array{Dot(a[0], axis), Dot(a[1], axis), Dot(a[2], axis)});
                const auto [bLow, bHigh] =
                    std::ranges::minmax(std::array{Dot(b[0], axis), Dot(b[1], axis), Dot(b[2], axis)});
                // The axis is as long as its edge, so the projections are scaled by that length
                // and the margin must be too: for an edge of length 2 the limit is 0.002, which is
                // 0.001 in the world. Two halves of a square meet at their diagonal with an
                // overlap of 0 and are not a pair.
                if (std::min(aHigh, bHigh) - std::max(aLow, bLow) <= MARGIN * edge.Length()) {
                    return false;
                }
            }
        }
        return true;
    };
    std::vector<std::string> pairs;
    for (size_t i = 0; i < faces.size(); ++i) {
        // Starting at i + 1 takes each pair once and no face with itself. The work grows with the
        // square of the triangles: 1000 faces make 499,500 pairs, so the cheap plane check comes
        // before the overlap.
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const Face& one = faces[i];
            const Face& other = faces[j];
            // The first part allows normals less than about 0.8 degrees apart. Faces back to back
            // have a product of -1 and do not count. The second part is the distance of the other
            // face from this one's plane.
            const bool samePlane = Dot(one.normal, other.normal) > 0.9999f &&
                                   std::abs(Dot(one.normal, other.corners[0] - one.corners[0])) < MARGIN;
            if (samePlane && overlap(one, other)) {
                pairs.push_back(Concat(one.part, " and ", other.part));
            }
        }
    }
    return pairs;
}

// Every crate, shut and opened, shows each face of its body and its lid at a depth of its own: the strap of the open
// lid does not flicker with stripes where it shared the lid's underside and, by the hinge, the sides of the body's
// strap.
TEST_F(Stagings, NoTwoFacesOfACrateShutOrOpenLieAtOneDepth) {
    for (const char* model : {"crate_supply", "crate_daily", "crate_limited", "crate_raid_bronze", "crate_raid_silver",
                              "crate_raid_gold", "crate_objective"}) {
        SCOPED_TRACE(model);
        const Ref crate = OpenCrate(model);
        game.Advance(2s);
        ASSERT_TRUE(crate->AvailableToAnimate());
        engine::SceneObject* holder = engine::SceneObject::Find("crate_holder");
        ASSERT_NE(holder, nullptr);
        // Without a lid the second check would look at the same shut shape again and prove nothing
        // about the open one.
        ASSERT_NE(engine::SceneObject::Find("crate_lid"), nullptr);
        // Compared with an empty list and not just counted, so a failure prints the names of the
        // parts that collide.
        EXPECT_EQ(FacesAtOneDepth(holder), std::vector<std::string>()) << "shut";
        crate->ShowNextReward();
        // The faces are read at one instant, so the lid needs time to reach its open position
        // first.
        game.Advance(2s);
        game.Screenshot(Concat("crate-lid-open-", model));
        EXPECT_EQ(FacesAtOneDepth(holder), std::vector<std::string>()) << "open";
        crate->CleanUp();
        game.Step();
    }
}

TEST_F(Stagings, ACrateWithoutItsModelLeavesTheInterfaceAlone) {
    // The records are complete and only the asset is missing, so the failure comes while the model
    // loads, after the animation object was made.
    const Ref crate = OpenCrate("no_such_crate");
    game.Advance(2s);
    EXPECT_FALSE(crate->IsLoaded);
    // A crate that failed must not go on blocking the screen: the store button can be tapped
    // again, and no controller object stays behind.
    EXPECT_TRUE(game.CanTap("ButtonStore"));
    EXPECT_EQ(CountObjects("crate_controller"), 0);
    EXPECT_EQ(game.Log().Take("Could not load the animation of crate"), 1);
    // Takes out what else was logged about the missing asset. The result is not checked, so it
    // does not matter how many such messages there were.
    game.Log().Take("no_such_crate");
}

}  // namespace
}  // namespace kelvos
