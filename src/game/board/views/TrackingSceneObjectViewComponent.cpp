/*
 * Finds the turning part of a turret's model and applies yaw and pitch to it. The constructor
 * starts the angles at the current target, so the head has no opening swing to make. Without a
 * turning part, both rotate calls do nothing.
 */
#include "game/board/views/TrackingSceneObjectViewComponent.h"

#include "game/battle/record/BattlePlaybackController.h"
#include "game/board/components/TrackingComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

TrackingSceneObjectViewComponent::TrackingSceneObjectViewComponent(engine::SceneObject* model, TurretTypeVO* turretType,
                                                                   const TrackingComponent* tracking) {
    // The tracker name of a turret that has no moving part on purpose.
    constexpr std::string_view NOT_APPLICABLE = "n/a";
    const std::string& trackerName = turretType->TrackerName();
    // Leaving here keeps Speed at 0 and the angles at their defaults.
    if (trackerName.empty()) {
        Service::Logger->Error("TrackerName not set for an entity which has a TrackingSceneObjectViewComponent.");
        return;
    }
    // A name may be a path below the model ("Contents/head"), or the name of any part of it.
    trackingSceneObject = model->FindChild(trackerName);
    if (!trackingSceneObject) {
        trackingSceneObject = model->FindDescendant(trackerName);
    }
    if (!trackingSceneObject && trackerName != NOT_APPLICABLE) {
        Service::Logger->ErrorFormat("Turret {0} cannot find a tracking object at {1}", model->Name(), trackerName);
    }
    Yaw = tracking->TargetYaw;
    if (tracking->TrackPitch) {
        Pitch = tracking->TargetPitch;
    }
    const BattlePlaybackController* playback = Service::BattlePlaybackController;
    // Outside a playback the head turns at normal speed, 1.
    Speed = playback ? static_cast<float>(playback->CurrentPlaybackScale) : 1.0f;
}

void TrackingSceneObjectViewComponent::YawRotate(float radians) {
    constexpr float TRACKING_ROTATION = -PI;
    if (trackingSceneObject) {
        // Half a turn is taken off the angle, so PI leaves the part unrotated and 0 turns it by
        // 180 degrees. The rotation is set outright, which wipes out any earlier pitch;
        // PitchRotate adds to what is there and would pile up without this call before it.
        trackingSceneObject->SetLocalRotation(Quat::AngleAxis(-(radians + TRACKING_ROTATION) * RAD_TO_DEG, Vec3::Up()));
    }
}

void TrackingSceneObjectViewComponent::PitchRotate(float radians) {
    if (trackingSceneObject) {
        trackingSceneObject->Rotate(Vec3::Right(), radians * RAD_TO_DEG);
    }
}

}  // namespace kelvos
