/*
 * Fills in the start and end values of one camera flight, pair by pair. Reset puts every field
 * back to its default, Instant and TransitionDuration included, so it has to come before the
 * setters of a new flight.
 */
#include "game/galaxy/GalaxyTransitionData.h"

namespace kelvos {

void GalaxyTransitionData::Reset() {
    *this = {};
}

void GalaxyTransitionData::SetTransitionDistance(float startDistance, float endDistance) {
    StartViewDistance = startDistance;
    EndViewDistance = endDistance;
}

void GalaxyTransitionData::SetTransitionHeight(float startHeight, float endHeight) {
    StartViewHeight = startHeight;
    EndViewHeight = endHeight;
}

void GalaxyTransitionData::SetTransitionRotation(float startRotation, float endRotation) {
    StartViewRotation = startRotation;
    EndViewRotation = endRotation;
}

void GalaxyTransitionData::SetTransitionLookAt(const Vec3& startLook, const Vec3& endLook) {
    StartViewLookAt = startLook;
    EndViewLookAt = endLook;
}

}  // namespace kelvos
