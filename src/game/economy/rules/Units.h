/*
 * Holds the sizes of the map and the conversions between its units. The per-axis functions are
 * inline and multiply by the shared factors, while those that handle vectors or SizeComponent are
 * defined in the source file. Going from world units to cells rounds down and loses the place
 * within the cell, so converting back yields the cell's corner, not the starting point.
 */
#pragma once

#include "game/core/math/IntPosition.h"

namespace kelvos {
class SizeComponent;
}  // namespace kelvos

// The three units of length. A grid unit (static data, saved maps) is one board cell, which is three world
// units. A cell's world position is its lower corner.
namespace kelvos::Units {

inline constexpr float BASE = 1.0f;
inline constexpr int32_t BOARD_UNITS_PER_GRID_UNIT = 1;
inline constexpr int32_t WORLD_UNITS_PER_GRID_UNIT = 3;

inline constexpr int32_t BUILDABLE_GRID_SIZE = 42;
inline constexpr int32_t DEPLOYABLE_GRID_SIZE = 46;
inline constexpr int32_t DEPLOYABLE_HALF_GRID_SIZE = DEPLOYABLE_GRID_SIZE / 2;
inline constexpr int32_t BUILDABLE_BOARD_SIZE = BUILDABLE_GRID_SIZE * BOARD_UNITS_PER_GRID_UNIT;
// 42 * 3 = 126 world units; the deployable area below comes to 46 * 3 = 138.
inline constexpr int32_t BUILDABLE_WORLD_SIZE = BUILDABLE_GRID_SIZE * WORLD_UNITS_PER_GRID_UNIT;
inline constexpr int32_t DEPLOYABLE_BOARD_SIZE = DEPLOYABLE_GRID_SIZE * BOARD_UNITS_PER_GRID_UNIT;
inline constexpr int32_t DEPLOYABLE_WORLD_SIZE = DEPLOYABLE_GRID_SIZE * WORLD_UNITS_PER_GRID_UNIT;

// Set to 1 directly, not derived from BOARD_UNITS_PER_GRID_UNIT, so these two, and the board and
// world factors below that equal the grid ones, must change along with that constant.
inline constexpr float GRID_TO_BOARD = BASE;
inline constexpr float BOARD_TO_GRID = BASE;
inline constexpr float GRID_TO_WORLD = BASE * WORLD_UNITS_PER_GRID_UNIT;
inline constexpr float BOARD_TO_WORLD = GRID_TO_WORLD;
inline constexpr float WORLD_TO_GRID = BASE / WORLD_UNITS_PER_GRID_UNIT;
inline constexpr float WORLD_TO_BOARD = WORLD_TO_GRID;

inline int32_t WorldToGridX(float worldX) {
    // Rounds down rather than towards zero: -1 becomes -0.33 and then cell -1. Truncation would
    // put it in cell 0, together with the points on the other side of the origin.
    return FloorToInt(worldX * WORLD_TO_GRID);
}
inline int32_t WorldToGridZ(float worldZ) {
    return FloorToInt(worldZ * WORLD_TO_GRID);
}
inline int32_t WorldToBoardX(float worldX) {
    return FloorToInt(worldX * WORLD_TO_BOARD);
}
inline int32_t WorldToBoardZ(float worldZ) {
    return FloorToInt(worldZ * WORLD_TO_BOARD);
}

constexpr int32_t GridToBoardX(int32_t gridX) {
    return gridX * BOARD_UNITS_PER_GRID_UNIT;
}
constexpr int32_t GridToBoardZ(int32_t gridZ) {
    return gridZ * BOARD_UNITS_PER_GRID_UNIT;
}
constexpr int32_t BoardToGridX(int32_t boardX) {
    // Integer division, exact as long as a grid unit is one board unit.
    return boardX / BOARD_UNITS_PER_GRID_UNIT;
}
constexpr int32_t BoardToGridZ(int32_t boardZ) {
    return boardZ / BOARD_UNITS_PER_GRID_UNIT;
}

constexpr float GridToWorldX(int32_t gridX) {
    return static_cast<float>(gridX) * GRID_TO_WORLD;
}
constexpr float GridToWorldZ(int32_t gridZ) {
    return static_cast<float>(gridZ) * GRID_TO_WORLD;
}
// Takes a float, so a point inside a cell converts too: 2.5 gives 7.5, the middle of cell 2.
constexpr float BoardToWorldX(float boardX) {
    return boardX * BOARD_TO_WORLD;
}
constexpr float BoardToWorldZ(float boardZ) {
    return boardZ * BOARD_TO_WORLD;
}

// The height, world.y, is dropped.
IntPosition WorldToBoardIntPosition(Vec3 world);
IntPosition WorldToBoardIntDeployPosition(Vec3 world);
// Clamps only the low side.
IntPosition NormalizeDeployPosition(IntPosition position);
// height is already in world units and passes through unscaled.
Vec3 BoardToWorldVec(IntPosition position, float height = 0);

SizeComponent* SizeCompFromGrid(int32_t gridWidth, int32_t gridDepth);
SizeComponent* SizeCompFromWorld(int32_t worldWidth, int32_t worldDepth);

// To the nearest grid line; halves go to the even one.
void SnapWorldToGridX(float& worldX);
void SnapWorldToGridZ(float& worldZ);

}  // namespace kelvos::Units
