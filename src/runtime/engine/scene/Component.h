#pragma once

#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/Routine.h"

namespace kelvos::engine {

class CloneMap;
class LoadContext;
class PropertyBag;
class SceneObject;
class Transform;

// A part of a scene object. Made only by SceneObject::AddComponent; the engine calls its hooks.
//
// Cloning a scene object copies each component with its copy constructor and then calls OnCloned.
// An exception that leaves a hook is logged, and the frame goes on.
class Component : public EngineObject {
public:
    // Never null once attached, also after destruction; null inside the constructor (see OnAttached).
    SceneObject* GetSceneObject() const { return sceneObject; }
    Transform* GetTransform() const;
    // A component goes by the name of its scene object.
    const std::string& Name() const override;
    void SetName(std::string value) override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the scene.
    bool IsActiveAndEnabled() const { return running; }

    // The first component of that class or interface on the same scene object, or null.
    template <class T>
    T* GetComponent() const {
        for (const Ref<Component>& sibling : Siblings()) {
            if (T* match = Cast<T>(sibling)) {
                return match;
            }
        }
        return nullptr;
    }

    // The first step runs inside this call. Routines go on while the component is disabled.
    RunningRoutine* StartRoutine(Routine routine);
    void StopAllRoutines();

    // Once, when added or cloned, also on an inactive object or a prototype; before OnEnable.
    virtual void OnAttached() {}
    // Reads the values authored in a bundle. All objects and components of the tree exist by now.
    virtual void OnLoad(const PropertyBag& /*properties*/, LoadContext& /*context*/) {}
    // On a fresh copy, before OnAttached: remap links into the tree, and drop running state.
    virtual void OnCloned(const CloneMap& /*map*/) {}
    virtual void OnEnable() {}
    // Once, before the first frame call.
    virtual void OnStart() {}
    // Only classes that override these two cost anything per frame. They are called in order of
    // creation; routines, clips and particles advance between the two.
    virtual void OnFrame(float /*dt*/) {}
    virtual void OnLateFrame(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The scene object, or one of its ancestors, has a new parent.
    virtual void OnParentChanged() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // A clip sets a property of this scene object, such as "alpha"; ignore names that are not yours.
    // A single number is in x, a colour in x, y, z and w.
    virtual void OnAnimate(std::string_view /*property*/, Vec4 /*value*/) {}
    // A clip that plays on this scene object has passed an event key.
    virtual void OnAnimationEvent(const std::string& /*message*/) {}

protected:
    Component() = default;
    Component(const Component& other);

    void Dismantle() final;

private:
    friend class SceneObject;
    friend class ComponentSchedule;

    // What AddComponent knows about the concrete class.
    struct Traits {
        Component* (*copy)(const Component&) = nullptr;
        bool wantsFrames = false;
        bool wantsLateFrames = false;
    };

    const std::vector<Ref<Component>>& Siblings() const;
    // Calls OnEnable or OnDisable if the component's standing has changed.
    void RefreshRunning();

    // The cycle with the scene object ends when either is destroyed.
    Ref<SceneObject> sceneObject;
    Traits traits;
    bool enabled = true;
    bool running = false;
    bool started = false;
};

}  // namespace kelvos::engine
