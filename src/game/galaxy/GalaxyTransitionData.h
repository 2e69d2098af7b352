#pragma once

namespace kelvos {

// One flight of the galaxy camera, from a start pose to an end pose.
struct GalaxyTransitionData {
    void Reset();
    void SetTransitionDistance(float startDistance, float endDistance);
    void SetTransitionHeight(float startHeight, float endHeight);
    // In degrees. Equal values leave the camera's rotation alone.
    void SetTransitionRotation(float startRotation, float endRotation);
    void SetTransitionLookAt(const Vec3& startLook, const Vec3& endLook);

    float StartViewDistance = 0;
    float EndViewDistance = 0;
    float StartViewHeight = 0;
    float EndViewHeight = 0;
    float StartViewRotation = 0;
    float EndViewRotation = 0;
    Vec3 StartViewLookAt{};
    Vec3 EndViewLookAt{};
    // The flight ends at its first step.
    bool Instant = false;
    float TransitionDuration = 0;
};

}  // namespace kelvos
