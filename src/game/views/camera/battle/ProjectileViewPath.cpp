/*
 * Works out where a projectile is at a given age and moves its trackers there. The constructors
 * derive their constants from the view, so its type, locations and lifetime must be set before a
 * path is made. OnUpdate reads AgeSeconds but does not advance it, and leaves the result in
 * CurrentLocation, where a deflection picks it up.
 */
#include "game/views/camera/battle/ProjectileViewPath.h"

#include "game/core/animation/Easing.h"
#include "game/economy/rules/Units.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/views/camera/battle/ProjectileView.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr float SECONDS_PER_MILLISECOND = 0.001f;

Vec3 LevelDirection(Vec3 from, Vec3 to) {
    return Vec3(to.x - from.x, 0.0f, to.z - from.z).Normalized();
}

// Any of these may be null, so each loop over them checks.
std::array<engine::SceneObject*, 3> TrackersOf(const ProjectileView& view) {
    return {view.EmitterTracker, view.MeshTracker, view.DefaultTracker};
}

}  // namespace

ProjectileViewPath::ProjectileViewPath(ProjectileView* view) : CurrentLocation(view->StartLocation), view(view) {}

void ProjectileViewPath::MoveTrackersTo(Vec3 location) {
    // Kept even when there is no tracker to move, so an unseen shot still has a position.
    CurrentLocation = location;
    for (engine::SceneObject* tracker : TrackersOf(*view)) {
        if (tracker) {
            tracker->SetPosition(location);
        }
    }
}

ProjectileViewLinearPath::ProjectileViewLinearPath(ProjectileView* view)
    : ProjectileViewPath(view), delta(view->TargetLocation - view->StartLocation) {}

void ProjectileViewLinearPath::OnUpdate() {
    const float progress = AgeSeconds / view->LifetimeSeconds;
    if (!view->TargetTracker) {
        MoveTrackersTo(view->StartLocation + delta * progress);
        return;
    }
    const Vec3 target = view->TargetTracker->Position();
    // Measured from the original start to where the target is now, so the path bends with the
    // target and still meets it at progress 1.
    MoveTrackersTo(Lerp(view->StartLocation, target, progress));
    for (engine::SceneObject* tracker : TrackersOf(*view)) {
        if (tracker) {
            tracker->LookAt(target);
        }
    }
}

ProjectileViewArcPath::ProjectileViewArcPath(ProjectileView* view) : ProjectileViewPath(view) {
    const float lifetime = view->LifetimeSeconds;
    if (lifetime != 0.0f) {
        // Solves y + v * t - g * t * t / 2 = 0 for the end of the flight. From height 4 with 2
        // seconds, v is 9.8 - 2 = 7.8, and 4 + 15.6 - 19.6 = 0.
        velocityY = lifetime * 0.5f * GRAVITY - view->StartLocation.y / lifetime;
    }
    // Horizontal speed comes from the type, not from distance over lifetime, so the lob lands on
    // target only if the travel time fits that speed.
    const float speed = Units::BoardToWorldX(static_cast<float>(view->ProjectileType->MaxSpeed()));
    velocityXZ = LevelDirection(view->StartLocation, view->TargetLocation) * speed;
}

void ProjectileViewArcPath::OnUpdate() {
    const float rise = velocityY * AgeSeconds - 0.5f * GRAVITY * AgeSeconds * AgeSeconds;
    MoveTrackersTo(view->StartLocation + velocityXZ * AgeSeconds + Vec3::Up() * rise);
    if (view->MeshTracker) {
        // Must follow MoveTrackersTo, which has just lifted the mesh along with the rest.
        view->MeshTracker->SetPosition({CurrentLocation.x, 0.0f, CurrentLocation.z});
    }
    // Per frame, not per second.
    for (engine::SceneObject* tracker : {view->EmitterTracker.Get(), view->DefaultTracker.Get()}) {
        if (tracker) {
            tracker->Rotate(Vec3::Right(), view->ProjectileType->SpinSpeed());
        }
    }
}

ProjectileViewMultiStagePath::ProjectileViewMultiStagePath(ProjectileView* view) : ProjectileViewPath(view) {
    const ProjectileTypeVO& type = *view->ProjectileType;
    stage1DurS = static_cast<float>(type.Stage1Duration()) * SECONDS_PER_MILLISECOND;
    // A first stage of 500 and a transition of 200 milliseconds start the dive at 0.7 seconds.
    stage2KeyFrameS = stage1DurS + static_cast<float>(type.StageTransitionDuration()) * SECONDS_PER_MILLISECOND;
    stage2DurS = static_cast<float>(type.Stage2Duration()) * SECONDS_PER_MILLISECOND;

    stage1EndPos = view->StartLocation +
                   LevelDirection(view->StartLocation, view->TargetLocation) * static_cast<float>(type.ArcRange());
    // The apex height is absolute, not added to that of the start.
    stage1EndPos.y = static_cast<float>(type.ArcHeight());
    deltaS1 = stage1EndPos - view->StartLocation;
    deltaS2 = view->TargetLocation - stage1EndPos;
}

void ProjectileViewMultiStagePath::OnUpdate() {
    // Between the two stages neither branch runs, and the trackers hang where the last frame of
    // the climb left them.
    if (AgeSeconds <= stage1DurS) {
        const float across = Easing::Linear(AgeSeconds, 0.0f, 1.0f, stage1DurS);
        const float up = Easing::CubicEaseOut(AgeSeconds, 0.0f, 1.0f, stage1DurS);
        MoveTrackersTo(view->StartLocation + deltaS1 * Vec3(across, up, across));
    } else if (AgeSeconds >= stage2KeyFrameS) {
        MoveTrackersTo(stage1EndPos +
                       deltaS2 * Easing::ExpoEaseIn(AgeSeconds - stage2KeyFrameS, 0.0f, 1.0f, stage2DurS));
    }
}

}  // namespace kelvos
