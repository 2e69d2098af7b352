/*
 * Shakes the main camera's harness by moving it to a random offset at each physics step, then puts
 * it back. Starting a shake registers for physics time, and the step that passes the duration
 * unregisters again. Elapsed time doubles as the sign that a shake is running: it is above zero
 * only in between.
 */
#include "game/views/camera/CameraShake.h"

#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/views/camera/MainCamera.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

CameraShake::CameraShake(OnCameraShake onCameraShake)
    : harness(engine::SceneObject::Find(MainCamera::HARNESS_NAME)),
      originalPosition(harness ? harness->Position() : Vec3::Zero()),
      onCameraShake(std::move(onCameraShake)) {}

void CameraShake::Shake(float newDuration, float newMagnitude) {
    // With a shake of 0.75 running, one of 0.25 is ignored; over one of 0.2 it takes over and
    // starts its own time from zero.
    if (elapsed > 0.0f && newMagnitude <= magnitude) {
        return;
    }
    Service::ViewTimeEngine->RegisterPhysicsTimeObserver(this);
    elapsed = 0.0f;
    duration = newDuration;
    magnitude = newMagnitude;
}

void CameraShake::OnViewPhysicsTime(float dt) {
    elapsed += dt;
    if (elapsed > duration) {
        MoveHarness(originalPosition);
        elapsed = 0.0f;
        Service::ViewTimeEngine->UnregisterPhysicsTimeObserver(this);
        return;
    }
    // Full strength for three quarters of the time, then dying away.
    const float amplitude = (1.0f - Clamp01(elapsed / duration * 4.0f - 3.0f)) * magnitude;
    const auto jitter = [] { return Service::Rand->ViewValue() * 2.0f - 1.0f; };
    // The offset is added to the resting place, not to the last position, so the jitter can't
    // drift. With magnitude 0.2 and duration 0.5, the amplitude is 0.2 up to 0.375 seconds and 0.1
    // at 0.4375.
    MoveHarness(originalPosition + Vec3{jitter(), jitter(), jitter()} * amplitude);
}

void CameraShake::MoveHarness(Vec3 position) {
    if (harness) {
        harness->SetPosition(position);
    }
    onCameraShake(position);
}

}  // namespace kelvos
