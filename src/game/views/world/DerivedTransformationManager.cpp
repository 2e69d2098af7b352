/*
 * Keeps followers placed relative to their bases through a map from follower to rule. The first
 * rule added registers the manager for frames, and the removal that empties the map unregisters
 * it. Each frame places a follower anew from the base's current position and rotation, so nothing
 * accumulates and the frame time is not needed.
 */
#include "game/views/world/DerivedTransformationManager.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

DerivedTransformationObject::DerivedTransformationObject(engine::SceneObject* base, Vec3 offset, bool isUpdateRotation,
                                                         bool addRelativeRotation, Quat relativeRotation)
    : BaseTransformationObject(base),
      PositionOffset(offset),
      IsUpdateRotation(isUpdateRotation),
      AddRelativeRotation(addRelativeRotation),
      RelativeRotation(relativeRotation) {}

DerivedTransformationObject::DerivedTransformationObject(engine::SceneObject* base, Vec3 offset, Quat relativeRotation)
    : DerivedTransformationObject(base, offset, true, true, relativeRotation) {}

DerivedTransformationManager::DerivedTransformationManager() {
    Service::DerivedTransformationManager = this;
}

void DerivedTransformationManager::AddDerivedTransformation(engine::SceneObject* follower,
                                                            const DerivedTransformationObject& rule) {
    // Dead objects are turned away before the registration, so a refused rule starts no frame
    // updates.
    if (!IsAlive(follower) || !IsAlive(rule.BaseTransformationObject)) {
        return;
    }
    // This check has to precede the insertion, after which the map is no longer empty.
    if (objectMap.empty()) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
    objectMap.insert_or_assign(follower, rule);
}

void DerivedTransformationManager::RemoveDerivedTransformation(engine::SceneObject* follower) {
    // Null is refused, but not a destroyed follower, whose entry stays in the map until it is
    // removed.
    if (!follower) {
        Service::Logger->Warn("Null object is being passed to RemoveDerivedTransformation");
        return;
    }
    objectMap.erase(follower);
    if (objectMap.empty()) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void DerivedTransformationManager::OnViewFrameTime(float) {
    for (const auto& [follower, rule] : objectMap) {
        engine::SceneObject* base = rule.BaseTransformationObject;
        // The flag is set when the first dead follower is met and silences this error from then
        // on.
        if (!IsAlive(follower) && !std::exchange(alreadyLoggedSceneObjectNullError, true)) {
            Service::Logger->ErrorFormat(
                "SceneObject being added to DerivedTransformationManager is being destroyed. Associated base object is "
                "{0}.",
                IsAlive(base) ? base->Name() : "destroyed");
        }
        if (!IsAlive(follower) || !IsAlive(base)) {
            continue;
        }
        // The offset does not turn with the base: a base at (10, 0, 5) with offset (0, 2, 0) puts
        // the follower at (10, 2, 5) whichever way the base faces.
        follower->SetPosition(base->Position() + rule.PositionOffset);
        if (rule.IsUpdateRotation) {
            follower->SetRotation(rule.AddRelativeRotation ? base->Rotation() * rule.RelativeRotation
                                                           : base->Rotation());
        }
    }
}

}  // namespace kelvos
