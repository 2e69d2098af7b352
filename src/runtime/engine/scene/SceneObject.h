#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos::engine {

class CloneMap;

// A named node of the scene, with components. The scene holds it until it is destroyed:
//     SceneObject* marker = New<engine::SceneObject>("Marker");
//
// A prototype is a tree outside the scene, as bundles deliver them. It is never active in the
// hierarchy, so it neither runs nor renders; Clone puts a copy into the scene.
class SceneObject final : public Transform {
public:
    enum class Placement { Scene, Prototype };

    explicit SceneObject(std::string name = "Object", Placement placement = Placement::Scene);

    // The first active object of that name, or at that path, in the scene; null when there is none.
    static SceneObject* Find(std::string_view nameOrPath);
    static std::vector<SceneObject*> Roots();

    // 0 to 31. Cameras and ray casts choose by masks of 1 << layer.
    int32_t Layer() const { return layer; }
    void SetLayer(int32_t value);
    void SetLayerRecursively(int32_t value);
    bool IsInLayers(uint32_t mask) const { return (mask >> layer & 1) != 0; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // A deep copy with the same name and local pose, under `newParent` or as a root of the scene.
    // Meshes and materials are shared; links between components of the tree follow the copy.
    SceneObject* Clone(Transform* newParent = nullptr);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        T* component = New<T>(std::forward<Args>(args)...);
        Attach(component, TraitsOf<T>());
        return component;
    }
    template <class T>
    T* GetOrAddComponent() {
        T* component = GetComponent<T>();
        return component ? component : AddComponent<T>();
    }

    const std::vector<Ref<Component>>& Components() const { return components; }

    // T may be a base class or an interface. Null when there is none.
    template <class T>
    T* GetComponent() const {
        for (const Ref<Component>& component : components) {
            if (T* match = Cast<T>(component)) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        AppendComponents(matches);
        return matches;
    }
    // These search this object, whatever its own state, and then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (T* match = GetComponent<T>()) {
            return match;
        }
        for (SceneObject* child : children) {
            if (includeInactive || child->activeSelf) {
                if (T* match = child->GetComponentInChildren<T>(includeInactive)) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> matches;
        AppendComponentsInBranch(matches, includeInactive);
        return matches;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        T* match = GetComponent<T>();
        return match || !Parent() ? match : Parent()->GetComponentInParent<T>();
    }

    // Depth first. Without `includeInactive`, a descendant that is switched off is left out with its branch.
    std::vector<SceneObject*> SelfAndDescendants(bool includeInactive = true);

protected:
    void OnCreated() override;
    void Dismantle() override;

private:
    friend class Component;
    friend class Transform;

    template <class T>
    static Component::Traits TraitsOf() {
        // A hook that T or a base of it overrides no longer has the type of Component's own.
        using Inherited = void (Component::*)(float);
        Component::Traits traits;
        traits.wantsFrames = !requires { requires std::is_same_v<decltype(&T::OnFrame), Inherited>; };
        traits.wantsLateFrames = !requires { requires std::is_same_v<decltype(&T::OnLateFrame), Inherited>; };
        if constexpr (std::is_copy_constructible_v<T>) {
            traits.copy = [](const Component& source) -> Component* { return New<T>(static_cast<const T&>(source)); };
        }
        return traits;
    }

    template <class T>
    void AppendComponents(std::vector<T*>& matches) const {
        for (const Ref<Component>& component : components) {
            if (T* match = Cast<T>(component)) {
                matches.push_back(match);
            }
        }
    }
    // In the order of SelfAndDescendants, without listing the objects first: effects look for their
    // particle systems this way every time they play.
    template <class T>
    void AppendComponentsInBranch(std::vector<T*>& matches, bool includeInactive) const {
        AppendComponents(matches);
        for (const SceneObject* child : children) {
            if (includeInactive || child->activeSelf) {
                child->AppendComponentsInBranch(matches, includeInactive);
            }
        }
    }

    void Attach(Component* component, Component::Traits traits);
    void AppendBranch(std::vector<SceneObject*>& branch, bool includeInactive);
    SceneObject* CopyBranch(CloneMap& map) const;
    void OnReparented();
    void RefreshActive();
    void PropagateActive(std::vector<Component*>& affected);

    std::vector<Ref<Component>> components;
    int32_t layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy;
    bool prototypeRoot;
};

}  // namespace kelvos::engine
