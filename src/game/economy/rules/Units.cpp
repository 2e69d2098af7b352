/*
 * Converts whole positions and sizes, building on the per-axis conversions of the header.
 */
#include "game/economy/rules/Units.h"

#include "game/board/components/SizeComponent.h"

namespace kelvos::Units {

IntPosition WorldToBoardIntPosition(Vec3 world) {
    return {WorldToBoardX(world.x), WorldToBoardZ(world.z)};
}

IntPosition WorldToBoardIntDeployPosition(Vec3 world) {
    return NormalizeDeployPosition(WorldToBoardIntPosition(world));
}

IntPosition NormalizeDeployPosition(IntPosition position) {
    // Works out to 1 - 23 = -22, so an x of -30 becomes -22 while 25 stays as it is.
    constexpr int32_t LOWEST = 1 - DEPLOYABLE_HALF_GRID_SIZE;
    return {std::max(position.x, LOWEST), std::max(position.z, LOWEST)};
}

Vec3 BoardToWorldVec(IntPosition position, float height) {
    return {BoardToWorldX(static_cast<float>(position.x)), height, BoardToWorldZ(static_cast<float>(position.z))};
}

SizeComponent* SizeCompFromGrid(int32_t gridWidth, int32_t gridDepth) {
    return New<SizeComponent>(GridToBoardX(gridWidth), GridToBoardZ(gridDepth));
}

SizeComponent* SizeCompFromWorld(int32_t worldWidth, int32_t worldDepth) {
    // Rounds down to whole cells: a width of 7 world units gives 2.
    return New<SizeComponent>(WorldToBoardX(static_cast<float>(worldWidth)),
                              WorldToBoardZ(static_cast<float>(worldDepth)));
}

void SnapWorldToGridX(float& worldX) {
    // 4 becomes 1.33, then 1, then 3; 5 becomes 1.67, then 2, then 6.
    worldX = RoundHalfEven(worldX * WORLD_TO_GRID) * GRID_TO_WORLD;
}

void SnapWorldToGridZ(float& worldZ) {
    // Shares the X code because the grid step is the same on both axes.
    SnapWorldToGridX(worldZ);
}

}  // namespace kelvos::Units
