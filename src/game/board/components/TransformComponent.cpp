/*
 * Sets the footprint and takes the shown and the simulated starting facing from the same rotation.
 */
#include "game/board/components/TransformComponent.h"

namespace kelvos {

TransformComponent::TransformComponent(int32_t x, int32_t z, float rotation, bool rotationInitialized,
                                       int32_t boardWidth, int32_t boardDepth)
    : X(x),
      Z(z),
      BoardWidth(boardWidth),
      BoardDepth(boardDepth),
      Rotation(rotation),
      RotationInitialized(rotationInitialized),
      InitialFacing(rotation) {}

void TransformComponent::FaceAlong(int32_t dx, int32_t dz) {
    // A zero vector has no direction. Once set, the facing therefore never returns to (0, 0)
    // through here.
    if (dx != 0 || dz != 0) {
        FacingX = dx;
        FacingZ = dz;
    }
}

}  // namespace kelvos
