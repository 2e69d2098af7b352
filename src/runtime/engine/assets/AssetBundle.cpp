/*
 * Builds assets from a bundle's decoded entries on demand and finds them again by name, in one
 * bundle or across all open ones. Open decodes the bytes, OnCreated puts the bundle on a shared
 * roster, and LoadAsset fills a slot from its entry. FindShared asks the open bundles first and
 * then a shared map of assets that outlived their bundle, which Unload fills and ForgetSurvivors
 * empties.
 */
#include "runtime/engine/assets/AssetBundle.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/scene/Roster.h"

namespace kelvos::engine {

namespace {

Roster<AssetBundle>& OpenBundles() {
    static Roster<AssetBundle> bundles;
    return bundles;
}

// Assets that were left alive by the unloading of their bundle, by name in lower case.
std::map<std::string, Weak<EngineObject>>& SurvivingAssets() {
    static std::map<std::string, Weak<EngineObject>> assets;
    return assets;
}

}  // namespace

AssetBundle::AssetBundle(BundleContents bundleContents)
    : EngineObject(bundleContents.name), contents(std::move(bundleContents)) {
    for (size_t i = 0; i < contents.entries.size(); i++) {
        // The first slot of a name is kept, so of two entries "Arm" and "arm" only the first can
        // be loaded, and LoadAllAssets returns its asset twice.
        slots.try_emplace(Text::ToLower(contents.entries[i].name), Slot{.entry = i});
    }
    if (contents.mainAsset.empty() && !contents.entries.empty()) {
        contents.mainAsset = contents.entries.front().name;
    }
}

void AssetBundle::OnCreated() {
    OpenBundles().Add(this);
}

AssetBundle* AssetBundle::Open(std::string_view bytes) {
    std::optional<BundleContents> decoded = BundleContents::Decode(bytes);
    return decoded ? New<AssetBundle>(std::move(*decoded)) : nullptr;
}

EngineObject* AssetBundle::FindShared(std::string_view assetName) {
    for (AssetBundle* bundle : OpenBundles().All()) {
        if (bundle->Contains(assetName)) {
            // The first open bundle with the name decides, even when its load gives null, as it
            // does while the asset is still being built.
            return bundle->LoadAsset(assetName);
        }
    }
    EngineObject* survivor = GetOr(SurvivingAssets(), Text::ToLower(assetName));
    return IsAlive(survivor) ? survivor : nullptr;
}

AssetBundle* AssetBundle::FindOpen(std::string_view bundleName) {
    for (AssetBundle* bundle : OpenBundles().All()) {
        if (bundle->contents.name == bundleName) {
            return bundle;
        }
    }
    return nullptr;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return slots.contains(Text::ToLower(assetName));
}

EngineObject* AssetBundle::LoadAsset(std::string_view assetName) {
    Slot* slot = Find(slots, Text::ToLower(assetName));
    if (!slot || slot->building) {
        return nullptr;
    }
    // Also the case for an asset destroyed since its last load, which is then built afresh from
    // its entry.
    if (!IsAlive(slot->asset)) {
        const ScopedValue building(slot->building, true);
        const BundleEntry& entry = contents.entries[slot->entry];
        slot->asset = LoadContext(this).Build(entry.type, entry.properties, entry.name);
    }
    return slot->asset;
}

std::vector<EngineObject*> AssetBundle::LoadAllAssets() {
    std::vector<EngineObject*> assets;
    for (const BundleEntry& entry : contents.entries) {
        if (EngineObject* asset = LoadAsset(entry.name)) {
            assets.push_back(asset);
        }
    }
    return assets;
}

EngineObject* AssetBundle::MainAsset() {
    return LoadAsset(contents.mainAsset);
}

void AssetBundle::Unload(bool destroyAssets) {
    std::erase_if(SurvivingAssets(), [](const auto& entry) { return !IsAlive(entry.second); });
    // The slots are emptied before any asset is destroyed, so a lookup made meanwhile finds
    // nothing here.
    for (const auto& [key, slot] : std::exchange(slots, {})) {
        if (destroyAssets) {
            DestroyImmediate(slot.asset);
        } else if (IsAlive(slot.asset)) {
            // Replaces an earlier survivor of the same name.
            SurvivingAssets()[key] = slot.asset;
        }
    }
    contents.entries = {};
    OpenBundles().Remove(this);
}

void AssetBundle::Dismantle() {
    Unload(false);
}

void AssetBundle::ForgetSurvivors() {
    SurvivingAssets().clear();
}

}  // namespace kelvos::engine
