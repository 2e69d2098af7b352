#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

// Where an entity stands on the board and how many cells it covers.
class TransformComponent final : public ComponentBase {
public:
    TransformComponent(int32_t x, int32_t z, float rotation, bool rotationInitialized, int32_t boardWidth,
                       int32_t boardDepth);

    float CenterX() const { return static_cast<float>(X) + static_cast<float>(BoardWidth) * 0.5f; }
    float CenterZ() const { return static_cast<float>(Z) + static_cast<float>(BoardDepth) * 0.5f; }
    int32_t CenterGridX() const { return X + BoardWidth / 2; }
    int32_t CenterGridZ() const { return Z + BoardDepth / 2; }
    int32_t MinX() const { return X; }
    int32_t MaxX() const { return X + BoardWidth - 1; }
    int32_t MinZ() const { return Z; }
    int32_t MaxZ() const { return Z + BoardDepth - 1; }

    // Turns the simulation's facing along a board vector; (0, 0) leaves it as it is.
    void FaceAlong(int32_t dx, int32_t dz);

    // The footprint's low corner.
    int32_t X;
    int32_t Z;
    const int32_t BoardWidth;
    const int32_t BoardDepth;

    // The shown facing in radians. Views rewrite it every frame: the simulation must not read it.
    float Rotation;
    bool RotationInitialized;
    float RotationVelocity = 0.0f;

    // The simulation's own facing: the rotation given at creation until the unit first walks or
    // aims, then the board vector of that leg or aim.
    float InitialFacing;
    int32_t FacingX = 0;
    int32_t FacingZ = 0;
};

}  // namespace kelvos
