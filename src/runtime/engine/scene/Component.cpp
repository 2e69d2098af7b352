/*
 * Ties a component to its scene object and tells its hooks when it begins or stops running.
 * Changes of standing go through RefreshRunning, which compares the wanted state with the last one
 * and enlists or dismisses the component before calling the hook.
 */
#include "runtime/engine/scene/Component.h"

#include "runtime/engine/scene/ComponentSchedule.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos::engine {

// The copy starts with no scene object, not running and not started, whatever the source's state.
Component::Component(const Component& other) : EngineObject(other), traits(other.traits), enabled(other.enabled) {}

Transform* Component::GetTransform() const {
    return sceneObject.Get();
}

const std::string& Component::Name() const {
    return sceneObject ? sceneObject->Name() : EngineObject::Name();
}

void Component::SetName(std::string value) {
    sceneObject->SetName(std::move(value));
}

void Component::SetEnabled(bool value) {
    enabled = value;
    RefreshRunning();
}

RunningRoutine* Component::StartRoutine(Routine routine) {
    return RunningRoutine::Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    RunningRoutine::StopAllOf(this);
}

const std::vector<Ref<Component>>& Component::Siblings() const {
    return sceneObject->components;
}

void Component::RefreshRunning() {
    const bool shouldRun = enabled && !IsDestroyed() && sceneObject && sceneObject->ActiveInHierarchy();
    if (shouldRun == running) {
        return;
    }
    // Set before the hook, so that a nested refresh inside it does not call it twice.
    running = shouldRun;
    if (running) {
        ComponentSchedule::Enlist(*this);
        CallGuarded("OnEnable", [this] { OnEnable(); });
    } else {
        ComponentSchedule::Dismiss(*this);
        CallGuarded("OnDisable", [this] { OnDisable(); });
    }
}

void Component::Dismantle() {
    // The component already counts as destroyed here, so a running one gets OnDisable before
    // OnDestroy.
    RefreshRunning();
    CallGuarded("OnDestroy", [this] { OnDestroy(); });
    if (sceneObject) {
        RemoveFirst(sceneObject->components, this);
    }
}

}  // namespace kelvos::engine
