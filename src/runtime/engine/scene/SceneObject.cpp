/*
 * Builds, copies and takes apart the object tree and keeps each object's activity in step with it.
 * Changes of switch, parent or life all end in RefreshActive, which first settles the flags of the
 * branch and then lets the affected components start or stop. A shared map holds the roots of the
 * scene; OnCreated, OnReparented and Dismantle keep it in line with the parent links.
 */
#include "runtime/engine/scene/SceneObject.h"

#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/ComponentSchedule.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

namespace {

// By instance id, so in order of creation.
std::map<int32_t, Ref<SceneObject>>& SceneRoots() {
    static std::map<int32_t, Ref<SceneObject>> roots;
    return roots;
}

}  // namespace

SceneObject::SceneObject(std::string name, Placement placement)
    : Transform(std::move(name)),
      activeInHierarchy(placement == Placement::Scene),
      prototypeRoot(placement == Placement::Prototype) {}

void SceneObject::OnCreated() {
    if (!prototypeRoot) {
        SceneRoots()[InstanceId()] = this;
    }
}

// For "arm/hand", looks for objects called "arm" and asks each for its child "hand". A plain name
// leaves an empty rest, which FindChild answers with the object itself. FindChild counts inactive
// objects, so the result's own flag is checked too.
SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    for (SceneObject* root : Roots()) {
        for (SceneObject* object : root->SelfAndDescendants(false)) {
            SceneObject* found = object->Name() == first ? object->FindChild(rest) : nullptr;
            if (found && found->activeInHierarchy) {
                return found;
            }
        }
    }
    return nullptr;
}

std::vector<SceneObject*> SceneObject::Roots() {
    std::erase_if(SceneRoots(), [](const auto& entry) { return !entry.second; });
    std::vector<SceneObject*> roots;
    for (const auto& [id, root] : SceneRoots()) {
        roots.push_back(root);
    }
    return roots;
}

void SceneObject::SetLayer(int32_t value) {
    // The range keeps the shift by layer in IsInLayers within 32 bits; 40 becomes 31.
    layer = Clamp(value, 0, 31);
}

void SceneObject::SetLayerRecursively(int32_t value) {
    for (SceneObject* object : SelfAndDescendants()) {
        object->SetLayer(value);
    }
}

void SceneObject::SetActive(bool value) {
    if (activeSelf != value) {
        activeSelf = value;
        RefreshActive();
    }
}

SceneObject* SceneObject::Clone(Transform* newParent) {
    // The copy stays outside the scene until all its links are right, so nothing runs half made.
    CloneMap map;
    SceneObject* copy = CopyBranch(map);
    // Includes switched-off branches, whose links need mapping as well. OnCloned runs for the
    // whole list before the first OnAttached, so that hook finds the links already moved to the
    // copy.
    const std::vector<Component*> copiedComponents = copy->GetComponentsInChildren<Component>(true);
    for (Component* component : copiedComponents) {
        CallGuarded("OnCloned", [&] { component->OnCloned(map); });
    }
    for (Component* component : copiedComponents) {
        CallGuarded("OnAttached", [&] { component->OnAttached(); });
    }
    if (IsAlive(newParent)) {
        copy->SetParent(newParent, false);
    } else {
        // SetParent would return at once here, as the copy has no parent yet, so the step that
        // makes it a root of the scene is called directly.
        copy->OnReparented();
    }
    return copy;
}

SceneObject* SceneObject::CopyBranch(CloneMap& map) const {
    SceneObject* copy = New<SceneObject>(Name(), Placement::Prototype);
    copy->localPosition = localPosition;
    copy->localRotation = localRotation;
    copy->localScale = localScale;
    copy->layer = layer;
    copy->activeSelf = activeSelf;
    map.Add(this, copy);

    for (const Component* component : components) {
        if (!component->traits.copy) {
            RuntimeLog::Warn(Concat("Cannot clone the ", TypeId::Of(component), " of ", Name()));
            continue;
        }
        Component* twin = component->traits.copy(*component);
        // Linked by hand instead of through Attach, which would call OnAttached before the rest of
        // the tree is copied.
        twin->sceneObject = copy;
        copy->components.emplace_back(twin);
        map.Add(component, twin);
    }
    for (const SceneObject* child : children) {
        SceneObject* twin = child->CopyBranch(map);
        twin->prototypeRoot = false;
        twin->parent = copy;
        copy->children.emplace_back(twin);
    }
    return copy;
}

std::vector<SceneObject*> SceneObject::SelfAndDescendants(bool includeInactive) {
    std::vector<SceneObject*> branch;
    AppendBranch(branch, includeInactive);
    return branch;
}

void SceneObject::AppendBranch(std::vector<SceneObject*>& branch, bool includeInactive) {
    branch.push_back(this);
    for (SceneObject* child : children) {
        if (includeInactive || child->activeSelf) {
            child->AppendBranch(branch, includeInactive);
        }
    }
}

void SceneObject::Attach(Component* component, Component::Traits traits) {
    component->sceneObject = this;
    component->traits = traits;
    if (IsDestroyed()) {
        DestroyImmediate(component);
        return;
    }
    components.emplace_back(component);
    CallGuarded("OnAttached", [&] { component->OnAttached(); });
    component->RefreshRunning();
}

void SceneObject::OnReparented() {
    prototypeRoot = false;
    if (parent) {
        SceneRoots().erase(InstanceId());
    } else {
        SceneRoots()[InstanceId()] = this;
    }
    for (SceneObject* object : SelfAndDescendants()) {
        // By index and with a fresh size each time, because a hook may add a component and so move
        // the vector's storage.
        for (size_t i = 0; i < object->components.size(); i++) {
            CallGuarded("OnParentChanged", [&] { object->components[i]->OnParentChanged(); });
        }
    }
    RefreshActive();
}

void SceneObject::RefreshActive() {
    // All flags first: the hooks may look at any part of the tree, or change it.
    std::vector<Component*> affected;
    PropagateActive(affected);
    for (Component* component : affected) {
        component->RefreshRunning();
    }
}

void SceneObject::PropagateActive(std::vector<Component*>& affected) {
    const bool inActivePlace = parent ? parent->activeInHierarchy : !prototypeRoot;
    const bool active = activeSelf && inActivePlace && !IsDestroyed();
    // The flags below depend only on this one and on the children's own switches, so when it stays
    // the same the whole branch is already right. Switching an object under an inactive parent
    // therefore reaches no component.
    if (active == activeInHierarchy) {
        return;
    }
    activeInHierarchy = active;
    Append(affected, components);
    for (SceneObject* child : children) {
        child->PropagateActive(affected);
    }
}

void SceneObject::Dismantle() {
    // The destroyed flag is already set, so this makes the whole branch inactive and lets its
    // components stop while the tree is still complete.
    RefreshActive();
    for (Component* component : ToPointers(components)) {
        DestroyImmediate(component);
    }
    const std::vector<SceneObject*> doomed = Children();
    for (auto child = doomed.rbegin(); child != doomed.rend(); ++child) {
        // Hooks run by the earlier destructions may have moved this child elsewhere; then it is no
        // longer this object's to destroy.
        if ((*child)->parent == this) {
            DestroyImmediate(*child);
        }
    }

    // Late readers, such as a shot that follows this object, still get its last place.
    localPosition = Position();
    localRotation = Rotation();
    // Position has refreshed the cached world pose, and the fields were written without MarkMoved.
    // The cache thus stays valid after the parent link is cut.
    Unlink();
    SceneRoots().erase(InstanceId());
}

}  // namespace kelvos::engine
