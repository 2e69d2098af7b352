#pragma once

#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

// An opened bundle file. Each asset is built when first asked for, and is the same object afterwards.
// Object trees come as prototypes.
class AssetBundle final : public EngineObject {
public:
    explicit AssetBundle(BundleContents contents);

    // Null for a damaged file.
    static AssetBundle* Open(std::string_view bytes);
    // An asset of any open bundle, or one that has outlived its bundle; null when there is none.
    static EngineObject* FindShared(std::string_view assetName);
    // The open bundle of that name, by its file's; null when none is.
    static AssetBundle* FindOpen(std::string_view bundleName);

    // For a change of scene.
    static void ForgetSurvivors();

    // Names ignore case.
    bool Contains(std::string_view assetName) const;
    // Null when there is no such asset, when it cannot be built, and after Unload.
    EngineObject* LoadAsset(std::string_view assetName);
    std::vector<EngineObject*> LoadAllAssets();
    EngineObject* MainAsset();
    const std::string& MainAssetName() const { return contents.mainAsset; }

    // Closes the bundle. With `destroyAssets` the assets built from it are destroyed; clones live on.
    void Unload(bool destroyAssets);

protected:
    void OnCreated() override;
    void Dismantle() override;

private:
    struct Slot {
        size_t entry = 0;
        Ref<EngineObject> asset;
        bool building = false;  // Stops assets that name each other.
    };

    BundleContents contents;
    OrderedMap<std::string, Slot> slots;  // By name in lower case.
};

// Bytes or text. In a bundle: "bytes" with `data`.
class TextAsset final : public EngineObject {
public:
    explicit TextAsset(std::string bytes) : Bytes(std::move(bytes)) {}

    std::string Bytes;
};

}  // namespace kelvos::engine
