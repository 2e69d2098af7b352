/*
 * Drives two world view helpers by hand, a spline stepped with explicit time deltas and a manager
 * that places followers from their base object when a frame runs, and checks the resulting poses.
 */
#include "game/views/world/DerivedTransformationManager.h"
#include "game/views/world/life/LinearSpline.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/CoreFixture.h"
#include "support/TestBasics.h"

namespace kelvos {

namespace {

using LeafViews = CoreFixture;

TEST_F(LeafViews, ASplineDwellsAtAWaypointAndCallsBackOnceOnLeavingIt) {
    auto* spline = New<LinearSpline>(1);
    int departures = 0;
    spline->AddWayPoint({}, {});
    spline->AddWayPoint({6, 0, 0}, {}, 0.5f, 1, Callback([&] { ++departures; }));
    spline->AddWayPoint({6, 0, 0}, {}, 0.5f);  // a leg without length
    spline->AddWayPoint({6, 0, 3}, {});
    // Each dt adds to the rows before it, so they fall at 1, 2.5, 4 and 9 seconds and their order
    // matters. At 2.5 the spline still dwells, with no call yet; the last step overshoots and must
    // stop at the final waypoint.
    const std::tuple<float, Vec3, int, bool> STEPS[] = {
        {1, {3, 0, 0}, 0, false},
        {1.5f, {6, 0, 0}, 0, false},
        {1.5f, {6, 0, 1.5f}, 1, false},
        {5, {6, 0, 3}, 1, true},
    };
    for (const auto& [dt, expected, calls, finished] : STEPS) {
        Vec3 position;
        Quat rotation;
        EXPECT_EQ(spline->Update(dt, position, rotation), finished);
        EXPECT_TRUE(NearlyEqual(position, expected));
        EXPECT_EQ(departures, calls);
    }
}

TEST_F(LeafViews, AFollowerKeepsItsOffsetAndTurnsOnlyWhenAsked) {
    auto* manager = New<DerivedTransformationManager>();
    auto* base = New<engine::SceneObject>("base");
    auto* upright = New<engine::SceneObject>();
    auto* turning = New<engine::SceneObject>();
    manager->AddDerivedTransformation(upright, {base, Vec3::Up(), false});
    manager->AddDerivedTransformation(turning, {base, {}, Quat::Euler(0, 20, 0)});
    base->SetPosition({1, 2, 3});
    // Turned after both followers are registered, so the frame must carry it over: 30 + 20 gives
    // 50 for the turning one, while the upright one keeps its identity rotation.
    base->SetEulerAngles({0, 30, 0});
    RunFrame();
    EXPECT_EQ(upright->Position(), Vec3(1, 3, 3));
    EXPECT_EQ(upright->Rotation(), Quat());
    EXPECT_NEAR(turning->EulerAngles().y, 50, 0.01f);

    engine::Destroy(upright);
    engine::Destroy(turning);
    RunFrames(3);
    // Two followers are gone, yet the message is expected once.
    EXPECT_EQ(log.Take("Associated base object is base."), 1);
}

}  // namespace

}  // namespace kelvos
