/*
 * Checks that a move is shortened so that its end lies within a diamond-shaped map, using a table
 * of starts, moves and expected moves.
 */
#include "game/views/camera/input/MapBounds.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// A diamond, as a map is seen from its near corner: near left, far left, far right, near right.
const MapBounds DIAMOND({Vec3(-100, 0, 0), Vec3(0, 0, 100), Vec3(100, 0, 0), Vec3(0, 0, -100)});

TEST(MapBounds, KeepingAPointInsideStopsItOnTheNearestPlaceOfTheOutline) {
    // The edge between the far corners is where x + z = 100, so an end at (100, 100) is pulled to
    // (50, 50). From (200, 200) the same place takes a move of -150 on both axes. Height is left
    // as it was.
    const std::tuple<const char*, Vec3, Vec3, Vec3> CASES[] = {
        {"a move inside is left alone", Vec3(), Vec3(10, 7, 10), Vec3(10, 7, 10)},
        {"a move to the outline is left alone", Vec3(), Vec3(50, 0, 50), Vec3(50, 0, 50)},
        {"across an edge it stops on the edge", Vec3(), Vec3(100, 7, 100), Vec3(50, 7, 50)},
        {"past a corner it stops on the corner", Vec3(), Vec3(300, 0, 0), Vec3(100, 0, 0)},
        {"a point already outside is brought in", Vec3(200, 0, 200), Vec3(10, 0, 10), Vec3(-150, 0, -150)},
        {"from outside, a move that ends inside is left alone", Vec3(200, 0, 0), Vec3(-250, 0, 0), Vec3(-250, 0, 0)},
    };
    for (const auto& [what, point, amount, expected] : CASES) {
        // KeepInside changes the move in place, so it works on a copy.
        Vec3 kept = amount;
        DIAMOND.KeepInside(point, kept);
        EXPECT_NEAR(kept.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(kept.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(kept.z, expected.z, 1e-3f) << what;
    }
}

}  // namespace
}  // namespace kelvos
