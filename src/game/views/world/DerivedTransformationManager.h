#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// How one scene object follows another that is not its parent.
struct DerivedTransformationObject {
    DerivedTransformationObject(engine::SceneObject* base, Vec3 offset, bool isUpdateRotation,
                                bool addRelativeRotation = false, Quat relativeRotation = {});
    DerivedTransformationObject(engine::SceneObject* base, Vec3 offset, Quat relativeRotation);

    Ref<engine::SceneObject> BaseTransformationObject;
    Vec3 PositionOffset;  // in world space
    bool IsUpdateRotation;
    bool AddRelativeRotation;
    Quat RelativeRotation;
};

// Moves followers to their bases every frame.
class DerivedTransformationManager final : public Object, public virtual IViewFrameTimeObserver {
public:
    DerivedTransformationManager();

    // A second rule for the same follower replaces the first.
    void AddDerivedTransformation(engine::SceneObject* follower, const DerivedTransformationObject& rule);
    void RemoveDerivedTransformation(engine::SceneObject* follower);

    void OnViewFrameTime(float dt) override;

private:
    OrderedMap<Ref<engine::SceneObject>, DerivedTransformationObject> objectMap;
    bool alreadyLoggedSceneObjectNullError = false;
};

}  // namespace kelvos
