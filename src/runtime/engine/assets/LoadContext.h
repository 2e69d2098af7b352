#pragma once

namespace kelvos::engine {

class AssetBundle;
class EngineObject;
class PropertyBag;
class SceneObject;

// Resolves what a bag refers to while an asset is built. A reference that is given but leads nowhere
// is logged as a warning; all of these then give null.
class LoadContext {
public:
    // Without a bundle, as in tests, names are looked up in the loaded bundles only.
    explicit LoadContext(AssetBundle* bundle = nullptr) : bundle(bundle) {}

    // The asset that `key` names or describes in place; `type` is the asset type of the latter.
    template <class T>
    T* GetAsset(const PropertyBag& properties, std::string_view key, std::string_view type) {
        return Cast<T>(ResolveAsset(properties, key, type));
    }
    // The same for a list of names or of bags; what cannot be had is left out.
    template <class T>
    std::vector<Ref<T>> GetAssets(const PropertyBag& properties, std::string_view key, std::string_view type) {
        std::vector<Ref<T>> assets;
        for (EngineObject* asset : ResolveAssets(properties, key, type)) {
            if (T* match = Cast<T>(asset)) {
                assets.push_back(match);
            }
        }
        return assets;
    }
    EngineObject* FindAsset(std::string_view name);

    // Only while a component loads; BundleEntry tells the forms of a path.
    SceneObject* FindNode(std::string_view path);
    SceneObject* GetNode(const PropertyBag& properties, std::string_view key);
    std::vector<Ref<SceneObject>> GetNodes(const PropertyBag& properties, std::string_view key);

    // Builds an asset of any registered type. Without a name of its own it takes the bag's `name`.
    EngineObject* Build(std::string_view type, const PropertyBag& properties, std::string_view name = {});
    // The name of the asset that is being built.
    const std::string& AssetName() const { return currentAssetName; }
    // Builds a prototype from the bag of its root node.
    SceneObject* BuildObject(const PropertyBag& root);

private:
    EngineObject* ResolveAsset(const PropertyBag& properties, std::string_view key, std::string_view type);
    std::vector<EngineObject*> ResolveAssets(const PropertyBag& properties, std::string_view key,
                                             std::string_view type);

    AssetBundle* bundle;
    SceneObject* currentNode = nullptr;
    std::string currentAssetName;
};

}  // namespace kelvos::engine
