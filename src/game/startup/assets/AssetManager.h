#pragma once

#include "game/core/containers/MutableIterator.h"
#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/assets/AssetManifest.h"
#include "runtime/engine/scene/Routine.h"

namespace kelvos::engine {
class AssetBundle;
struct BundleContents;
class EngineObject;
class SceneObject;
class WebRequest;
}  // namespace kelvos::engine

namespace kelvos {

class AssetProfiler;
class GameShaders;

KELVOS_ENUM(LoadingPhase, Initialized, PreLoading, LazyLoading, OnDemand);

// Loads and releases assets by name. An asset and its bundle stay in memory for as long as somebody
// holds a handle. Answers come from the frame pump, never from inside Load or Unload, so a callback
// may load and unload freely.
class AssetManager final : public Object, public virtual IViewFrameTimeObserver {
public:
    AssetManager();

    // The handle must be Invalid. Exactly one of the callbacks is called, unless the handle is unloaded first.
    void Load(AssetHandle& handle, const std::string& assetName, AssetSuccessDelegate onSuccess,
              AssetFailureDelegate onFailure = nullptr, const Cookie& cookie = {}, int32_t delayLoadFrames = 0);
    // The three lists are equally long and not empty. onComplete runs once, however the items fared.
    void MultiLoad(std::vector<AssetHandle>& handles, const std::vector<std::string>& assetNames,
                   AssetSuccessDelegate onSuccess, AssetFailureDelegate onFailure, const std::vector<Cookie>& cookies,
                   AssetsCompleteDelegate onComplete, const Cookie& completeCookie = {});
    // As Load, for an asset that may come some frames later, such as music: its bundle is then unpacked a slice a
    // frame, so that a big one holds up no frame for long. A load of the same bundle that is under way meanwhile
    // waits as long.
    void LoadUnhurried(AssetHandle& handle, const std::string& assetName, AssetSuccessDelegate onSuccess,
                       AssetFailureDelegate onFailure = nullptr, const Cookie& cookie = {});
    void Unload(AssetHandle handle);
    // Unloads the handle unless it is Invalid, and makes it so.
    void Release(AssetHandle& handle);

    // Lets the asset load during preloading without a warning.
    void RegisterPreloadableAsset(const std::string& assetName);
    void PreloadAssets(AssetsCompleteDelegate onComplete, const Cookie& completeCookie = {});
    void DonePreloading();
    void UnloadPreloadables();
    void ReleaseAll();

    // The first registration of a name wins.
    void AddToManifest(AssetType type, const std::string& assetName, const std::string& assetPath);
    void AddJsonFileToManifest(const std::string& assetName, const std::string& folder);
    void AddRuzFileToManifest(const std::string& assetName, const std::string& folder);
    void Add3DModelToManifest(const std::string& assetName);
    void SetupManifest(bool fueInProgress);
    bool IsInManifest(const std::string& assetName) const { return manifest.contains(assetName); }
    static std::string DeduceAssetPath(const std::string& bundleName) {
        return AssetPaths::DeduceAssetPath(bundleName);
    }

    // A dependency bundle is built whole when it arrives, and its objects outlive it.
    void RegisterDependencyBundle(const std::string& assetName);
    void UnloadDependencyBundle(const std::string& assetName);
    // All objects of the bundle that held the asset, once that bundle has been let go.
    std::vector<engine::EngineObject*> GetLoadedBundlePrefabs(const std::string& assetName) const;

    void LoadGameShaders(AssetsCompleteDelegate onComplete, const Cookie& completeCookie = {});
    bool IsAssetCloned(const std::string& assetName) const;
    static engine::SceneObject* CloneSceneObject(engine::SceneObject* source);
    // Null unless the asset is a text asset.
    static const std::string* GetBinaryContents(engine::EngineObject* asset);

    void OnViewFrameTime(float dt) override;

    Ref<GameShaders> Shaders;
    Ref<AssetProfiler> Profiler;

private:
    static constexpr int32_t MAX_CONCURRENT_LOADS = 5;
    static constexpr double MAX_CALLBACKS_TIME_PER_FRAME = 0.011;
    static constexpr int32_t MAX_CALLBACKS_PER_FRAME = 10;
    static constexpr float LAZY_LOAD_START_DELAY = 3.0f;
    static constexpr float UNLOAD_PRELOADABLES_DELAY = 5.0f;
    // An unhurried bundle unpacks at most this much a frame: a few milliseconds' work.
    static constexpr size_t UNPACK_BYTES_PER_FRAME = 512 << 10;

    // One answer that is owed. In the callback queue only one of its callbacks is set.
    struct AssetRequest {
        bool IsForInternalLoad() const;

        AssetHandle Handle = AssetHandle::Invalid;
        std::string AssetName;
        AssetSuccessDelegate OnSuccess;
        AssetFailureDelegate OnFailure;
        kelvos::Cookie Cookie;
        int32_t DelayLoadFrameCount = 0;
    };

    // An asset or bundle that is loading, loaded or failed. Each reference on an asset is also one on its bundle.
    struct AssetInfo final : Object {
        std::string AssetName;
        kelvos::AssetType AssetType = kelvos::AssetType::Unknown;
        Ref<engine::EngineObject> AssetObject;
        AssetHandle BundleHandle = AssetHandle::Invalid;
        int32_t LoadCount = 0;
        bool Loading = false;
        std::vector<AssetRequest> AssetRequests;
        std::vector<AssetHandle> UnloadHandles;  // released while it was loading
        bool LeftInBundle = false;               // only the lazy load wanted it; not a failure
        bool AllContentsExtracted = false;
        std::vector<Ref<engine::EngineObject>> Prefabs;
    };

    using HandlesByName = OrderedMap<std::string, AssetHandle>;

    AssetInfo* InfoOf(const std::string& assetName) const;
    void BeginLoad(AssetInfo* info, const ManifestEntry& entry);
    void ReferenceAssetRecursively(AssetInfo* info);
    void OnAssetLoaded(AssetInfo* info, engine::EngineObject* asset);
    void QueueAnswer(AssetRequest request, bool success);
    void RemoveFromCallbackQueue(AssetHandle handle);
    void DropAsset(AssetInfo* info, const ManifestEntry& entry);
    void DeliverAnswers();
    void Deliver(const AssetRequest& request);
    engine::EngineObject* Prepare(const AssetRequest& request, const AssetInfo& info) const;

    void LoadInternally(HandlesByName& assets, bool releaseOnAnswer, AssetsCompleteDelegate onComplete,
                        const Cookie& cookie);
    void OnLazyLoadStartTimer();
    void OnLazyLoadAnswered(const Cookie& cookie);
    void OnUnloadPreloadablesTimer();

    bool IsAtMaxConcurrentLoads() const;
    void StartFetch(AssetInfo* info);
    void StartPendingFetch();
    engine::Routine Fetch(std::string assetPath, Ref<AssetInfo> info);
    // A bundle comes as the contents that were unpacked from the download, nothing for a damaged one.
    engine::EngineObject* ReadDownload(const engine::WebRequest& www, const AssetInfo& info,
                                       std::optional<engine::BundleContents> contents);
    void ExtractAsset(engine::AssetBundle* bundle, const std::string& assetName);
    void LetBundleGo(const std::string& bundlePath);
    engine::AssetBundle* GetAssetBundlePendingUnload(std::string_view bundlePath) const;
    void CleanUpFullyLoadedAssetBundles();
    void UnloadPrefabs(AssetInfo& info, bool forReload);

    LoadingPhase phase = LoadingPhase::Initialized;
    std::unordered_map<std::string, ManifestEntry> manifest;
    std::unordered_map<std::string, std::set<std::string>> bundleContents;  // what is not taken out yet
    std::map<std::string, Ref<AssetInfo>> assetInfos;
    std::unordered_map<AssetHandle, std::string> requestedAssets;
    uint32_t nextRequestHandle = static_cast<uint32_t>(AssetHandle::FirstAvailable);

    std::deque<Ref<AssetInfo>> assetsPendingLoad;
    int32_t numAssetsLoading = 0;
    std::deque<AssetRequest> callbackQueue;
    MutableIterator callbackQueueIter;

    HandlesByName preloadables;
    HandlesByName lazyloadables;
    std::set<std::string> customPreloadables;
    bool unloadedPreloadables = false;

    std::set<std::string> unhurriedBundles;
    std::set<std::string> dependencyBundles;
    std::set<int32_t> dependencyPrefabIds;
    std::vector<Ref<engine::AssetBundle>> fullyLoadedAssetBundles;
};

}  // namespace kelvos
