/*
 * Turns property bags into scene prototypes and assets, and resolves the names and paths that
 * those bags hold. BuildObject first makes the whole tree of nodes with their components, then
 * loads the components one by one, so a component can look up a node that was built after its own.
 * While one loads, currentNode is the node it sits on, and FindNode searches from there. An asset
 * reference is either a name, which goes to FindAsset, or a nested bag, which goes to Build; Build
 * passes this context on to the factory, so an asset can resolve references of its own.
 */
#include "runtime/engine/assets/LoadContext.h"

#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/assets/AssetTypes.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/ComponentSchedule.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {

namespace {

struct PendingComponent {
    Component* component;
    // Points into the bag given to BuildObject, which must stay alive and unchanged until the last
    // OnLoad.
    const PropertyBag* properties;
};

void AddComponents(SceneObject& object, const PropertyBag& node, std::vector<PendingComponent>& pending) {
    for (const PropertyBag& properties : node.GetBags("components")) {
        const std::string type = properties.GetText("type");
        const AssetTypes::ComponentFactory factory = AssetTypes::FindComponentFactory(type);
        if (!factory) {
            RuntimeLog::Warn(Concat("Unknown component type '", type, "' on ", object.Name()));
            continue;
        }
        Component* component = factory(object);
        // Done before OnLoad, so the component loads with its enabled state already set.
        component->SetEnabled(properties.GetBool("enabled", true));
        pending.push_back({component, &properties});
    }
}

// Queues components depth first, a parent before its children: a root A with children B and C, and
// D under B, loads as A, B, D, C.
SceneObject* BuildNode(const PropertyBag& node, SceneObject* parent, std::vector<PendingComponent>& pending) {
    SceneObject* object = New<SceneObject>(node.GetText("name"), SceneObject::Placement::Prototype);
    object->SetParent(parent, false);
    object->SetLocalPosition(node.GetVec3("position"));
    object->SetLocalEulerAngles(node.GetVec3("rotation"));
    // A plain 2 scales all three axes by 2, while the list {2} gives (2, 1, 1).
    object->SetLocalScale(node.GetVec3("scale", Vec3::One()));
    object->SetLayer(node.GetInt("layer", parent ? parent->Layer() : 0));
    object->SetActive(node.GetBool("active", true));
    AddComponents(*object, node, pending);
    for (const PropertyBag& child : node.GetBags("children")) {
        BuildNode(child, object, pending);
    }
    return object;
}

}  // namespace

EngineObject* LoadContext::FindAsset(std::string_view name) {
    // The own bundle wins over a shared asset of the same name. If it has the name but gives no
    // asset, the shared ones are not tried.
    const bool isOwn = bundle && bundle->Contains(name);
    EngineObject* asset = isOwn ? bundle->LoadAsset(name) : AssetBundle::FindShared(name);
    if (!asset) {
        RuntimeLog::Warn(Concat("Missing asset '", name, "' in bundle ", bundle ? bundle->Name() : ""));
    }
    return asset;
}

SceneObject* LoadContext::FindNode(std::string_view path) {
    // An empty path counts as no reference, so it gives null without a warning.
    if (!currentNode || path.empty()) {
        return nullptr;
    }
    if (path == ".") {
        return currentNode;
    }
    SceneObject* root = currentNode->Root();
    SceneObject* node = path.starts_with('/') ? root->FindChild(path.substr(1)) : currentNode->FindChild(path);
    // The search widens step by step, first below the current node and then through the whole
    // tree, so a near node wins over a namesake elsewhere.
    node = node ? node : currentNode->FindDescendant(path);
    node = node ? node : root->FindDescendant(path);
    if (!node) {
        RuntimeLog::Warn(Concat("Missing node '", path, "' for ", currentNode->Name(), " in ", root->Name()));
    }
    return node;
}

SceneObject* LoadContext::GetNode(const PropertyBag& properties, std::string_view key) {
    return FindNode(properties.GetText(key));
}

// Paths without a node are dropped, so positions can shift: three paths with the second missing
// give two nodes.
std::vector<Ref<SceneObject>> LoadContext::GetNodes(const PropertyBag& properties, std::string_view key) {
    std::vector<Ref<SceneObject>> nodes;
    for (const std::string& path : properties.GetTexts(key)) {
        if (SceneObject* node = FindNode(path)) {
            nodes.emplace_back(node);
        }
    }
    return nodes;
}

EngineObject* LoadContext::Build(std::string_view type, const PropertyBag& properties, std::string_view name) {
    const std::string assetName = name.empty() ? properties.GetText("name") : std::string(name);
    const AssetTypes::AssetFactory factory = AssetTypes::FindAssetFactory(std::string(type));
    // Stays null without a factory, or when the factory gives nothing; both end in the warning
    // below.
    EngineObject* asset = nullptr;
    if (factory) {
        const ScopedValue naming(currentAssetName, assetName);
        CallGuarded("loading " + assetName, [&] { asset = factory(properties, *this); });
    }
    if (!asset) {
        RuntimeLog::Warn(Concat("Could not build the ", type, " '", assetName, "'"));
        return nullptr;
    }
    // A shader's own name differs from the one that it is looked up by.
    if (!assetName.empty() && type != "shader") {
        asset->SetName(assetName);
    }
    return asset;
}

SceneObject* LoadContext::BuildObject(const PropertyBag& root) {
    std::vector<PendingComponent> pending;
    SceneObject* object = BuildNode(root, nullptr, pending);
    for (const auto& [component, properties] : pending) {
        const ScopedValue loading(currentNode, component->GetSceneObject());
        component->OnLoad(*properties, *this);
    }
    return object;
}

// Gives the first reference that resolves, which need not be the first in the list.
EngineObject* LoadContext::ResolveAsset(const PropertyBag& properties, std::string_view key, std::string_view type) {
    const std::vector<EngineObject*> assets = ResolveAssets(properties, key, type);
    return assets.empty() ? nullptr : assets.front();
}

// A key holds one kind of value, so at most one of the two loops finds anything. The order of the
// list is kept.
std::vector<EngineObject*> LoadContext::ResolveAssets(const PropertyBag& properties, std::string_view key,
                                                      std::string_view type) {
    std::vector<EngineObject*> assets;
    for (const std::string& name : properties.GetTexts(key)) {
        assets.push_back(name.empty() ? nullptr : FindAsset(name));
    }
    for (const PropertyBag& description : properties.GetBags(key)) {
        assets.push_back(Build(type, description));
    }
    std::erase(assets, nullptr);
    return assets;
}

}  // namespace kelvos::engine
