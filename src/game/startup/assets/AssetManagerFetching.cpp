/*
 * Fetches asset files within a limit on how many load at once, and takes the assets out of the
 * bundles among them. StartPendingFetch moves a waiting asset to StartFetch, which counts it and
 * runs Fetch as a routine; Fetch gets the file, has ReadDownload turn it into an engine object,
 * and hands the result, null on failure, to OnAssetLoaded. ExtractAsset loads a single asset from
 * an open bundle and strikes it off bundleContents. When a bundle has nothing left to give,
 * LetBundleGo queues it, and CleanUpFullyLoadedAssetBundles later unloads the queue.
 */
#include "game/startup/assets/AssetManager.h"

#include "game/core/Engine.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/WWWManager.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/io/WebRequest.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {

bool AssetManager::IsAtMaxConcurrentLoads() const {
    const int32_t limit = GameConstants::MAX_CONCURRENT_ASSET_LOADS;
    // A limit below 1 falls back to MAX_CONCURRENT_LOADS: a limit of 0 would otherwise hold back
    // every pending fetch for good. With a limit of 4, the answer turns true at the fourth load.
    return numAssetsLoading >= (limit < 1 ? MAX_CONCURRENT_LOADS : limit);
}

void AssetManager::StartPendingFetch() {
    // Starts one fetch at most, so each free slot needs its own call.
    if (!assetsPendingLoad.empty() && !IsAtMaxConcurrentLoads()) {
        AssetInfo* info = assetsPendingLoad.front();
        assetsPendingLoad.pop_front();
        StartFetch(info);
    }
}

void AssetManager::StartFetch(AssetInfo* info) {
    // Counted before the routine runs; Fetch takes it off again just before it calls
    // OnAssetLoaded.
    ++numAssetsLoading;
    Service::Engine->StartRoutine(Fetch(manifest.at(info->AssetName).AssetPath, info));
}

engine::Routine AssetManager::Fetch(std::string assetPath, Ref<AssetInfo> info) {
    // A shipped bundle that is open already, as the loading picture holds the loading screen's while it stands, is
    // taken as it is, on the next frame: read again, its pictures were unpacked a second time, and both copies stood
    // through the start's busiest moment.
    if (info->AssetType == AssetType::Bundle && AssetPaths::IsShipped(assetPath)) {
        if (const Ref<engine::AssetBundle> open = engine::AssetBundle::FindOpen(assetPath)) {
            co_await engine::NextFrame();
            --numAssetsLoading;
            OnAssetLoaded(info, open);
            co_return;
        }
    }
    int32_t version = 0;
    const std::string url = AssetPaths::GetBundleUrl(assetPath, version);
    // Stands as the error only when no url was found, since the request's own error replaces it.
    std::string error = Format("Unable to map '{0}' to a valid url", assetPath);
    Ref<engine::EngineObject> asset;

    if (!url.empty()) {
        // GetBundleUrl leaves version at 0 for shipped files, so these are read without the cache.
        const bool cached = info->AssetType == AssetType::Bundle && version != 0;
        const Ref<engine::WebRequest> www =
            cached ? engine::WebRequest::GetCached(url, version) : engine::WebRequest::Get(url);
        WWWManager::Add(www);
        co_await engine::WaitFor(www);
        error = www->Error();
        // An unhurried bundle is unpacked a slice a frame. Its request stays pending meanwhile, so that a reload
        // cancels the unpacking too.
        std::optional<engine::BundleContents> contents;
        if (error.empty() && info->AssetType == AssetType::Bundle) {
            engine::BundleUnpacker unpacker(www->Body());
            const size_t slice = unhurriedBundles.contains(info->AssetName) ? UNPACK_BYTES_PER_FRAME
                                                                            : std::numeric_limits<size_t>::max();
            while (!unpacker.Advance(slice)) {
                co_await engine::NextFrame();
            }
            contents = unpacker.Take();
        }
        if (!WWWManager::Remove(www)) {
            co_return;  // A reload has cancelled it, and discards this manager.
        }
        if (error.empty()) {
            asset = ReadDownload(*www, *info, std::move(contents));
        }
    }

    if (!asset) {
        // The query can hold an access token, and errors are sent to the analytics collector.
        Service::Logger->ErrorFormat("Failed to fetch asset {0} ({1})", url.substr(0, url.find('?')), error);
    }
    // The count drops first, so that a fetch started from OnAssetLoaded would find the slot free.
    --numAssetsLoading;
    OnAssetLoaded(info, asset);
}

// Types other than text, bytes and bundles give null, which Fetch logs as a failure.
engine::EngineObject* AssetManager::ReadDownload(const engine::WebRequest& www, const AssetInfo& info,
                                                 std::optional<engine::BundleContents> contents) {
    if (info.AssetType == AssetType::Text || info.AssetType == AssetType::Bytes) {
        return New<engine::TextAsset>(www.Body());
    }
    engine::AssetBundle* bundle = info.AssetType == AssetType::Bundle ? www.OpenBundle(std::move(contents)) : nullptr;
    // Notes the ids of a dependency bundle's objects, so that UnloadPrefabs can spare them.
    if (bundle && dependencyBundles.contains(info.AssetName)) {
        for (const engine::EngineObject* object : bundle->LoadAllAssets()) {
            dependencyPrefabIds.insert(object->InstanceId());
        }
    }
    return bundle;
}

void AssetManager::ExtractAsset(engine::AssetBundle* bundle, const std::string& assetName) {
    AssetInfo* info = InfoOf(assetName);
    const std::string bundlePath = manifest.at(assetName).AssetPath;

    if (!bundle) {
        Service::Logger->ErrorFormat("Unable to load bundle {0} for asset {1}", bundlePath, assetName);
        if (phase == LoadingPhase::Initialized) {
            // The game cannot start without it, so nobody is answered.
            AlertScreen::ShowModalWithBI(true, std::nullopt, Service::Lang->Get(LangUtils::DESYNC_BATCH_MAX_RETRY),
                                         "Unable to load asset " + assetName);
        } else {
            OnAssetLoaded(info, nullptr);
        }
        return;
    }

    // A lazily loaded asset that no outside caller waits for stays packed. It is answered with
    // null, and LeftInBundle tells this from a failure. An empty request list counts as internal
    // too.
    info->LeftInBundle = phase == LoadingPhase::LazyLoading && lazyloadables.contains(assetName) &&
                         std::ranges::all_of(info->AssetRequests, &AssetRequest::IsForInternalLoad);
    if (info->LeftInBundle) {
        OnAssetLoaded(info, nullptr);
        return;
    }

    engine::EngineObject* asset =
        bundle->LoadAsset(info->AssetType == AssetType::Bytes ? assetName + ".bytes" : assetName);
    if (asset) {
        // Names that failed or were left in the bundle stay in the set and so keep the bundle
        // open. With two names listed, the first extraction leaves one and the second lets the
        // bundle go; dependency bundles wait for UnloadDependencyBundle.
        std::set<std::string>& remaining = bundleContents[bundlePath];
        remaining.erase(assetName);
        if (remaining.empty() && !dependencyBundles.contains(bundlePath)) {
            LetBundleGo(bundlePath);
        }
    } else {
        Service::Logger->ErrorFormat("Unable to load asset {0} from bundle {1} (main asset {2})", assetName, bundlePath,
                                     bundle->MainAssetName());
    }
    OnAssetLoaded(info, asset);
}

// Frees the bundle's file memory on the next frame, while its objects stay usable.
void AssetManager::LetBundleGo(const std::string& bundlePath) {
    AssetInfo* info = InfoOf(bundlePath);
    if (auto* bundle = info ? Cast<engine::AssetBundle>(info->AssetObject) : nullptr) {
        info->AssetObject = nullptr;
        info->AllContentsExtracted = true;
        // The objects must be collected while the bundle is open, as they cannot be loaded from it
        // after Unload.
        Append(info->Prefabs, bundle->LoadAllAssets());
        fullyLoadedAssetBundles.emplace_back(bundle);
    }
}

engine::AssetBundle* AssetManager::GetAssetBundlePendingUnload(std::string_view bundlePath) const {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
    const std::string_view fileName = bundlePath.substr(bundlePath.rfind('/') + 1);
    for (engine::AssetBundle* bundle : fullyLoadedAssetBundles) {
        if (Text::EqualsIgnoreCase(bundle->Name(), fileName)) {
            return bundle;
        }
    }
    return nullptr;
}

void AssetManager::CleanUpFullyLoadedAssetBundles() {
    // The list is emptied first, so no bundle is unloaded twice.
    for (engine::AssetBundle* bundle : std::exchange(fullyLoadedAssetBundles, {})) {
        bundle->Unload(false);
    }
}

// A reload destroys dependency prefabs too; otherwise those in dependencyPrefabIds survive. The
// list ends up empty in both cases.
void AssetManager::UnloadPrefabs(AssetInfo& info, bool forReload) {
    for (engine::EngineObject* prefab : std::exchange(info.Prefabs, {})) {
        if (prefab && (forReload || !dependencyPrefabIds.contains(prefab->InstanceId()))) {
            engine::DestroyImmediate(prefab);
        }
    }
}

// Must run after the manifest is filled, and before the bundle is fetched if ReadDownload is to
// note its objects.
void AssetManager::RegisterDependencyBundle(const std::string& assetName) {
    if (const ManifestEntry* entry = Find(manifest, assetName)) {
        dependencyBundles.insert(entry->AssetPath);
    } else {
        Service::Logger->Error("Dependency bundle not found in the manifest: " + assetName);
    }
}

void AssetManager::UnloadDependencyBundle(const std::string& assetName) {
    const ManifestEntry* entry = Find(manifest, assetName);
    if (entry && dependencyBundles.contains(entry->AssetPath)) {
        LetBundleGo(entry->AssetPath);
    }
}

// Gives what LetBundleGo has collected, and an empty list for an unknown name.
std::vector<engine::EngineObject*> AssetManager::GetLoadedBundlePrefabs(const std::string& assetName) const {
    const ManifestEntry* entry = Find(manifest, assetName);
    const AssetInfo* bundle = entry ? InfoOf(entry->AssetPath) : nullptr;
    return bundle ? ToPointers(bundle->Prefabs) : std::vector<engine::EngineObject*>();
}

}  // namespace kelvos
