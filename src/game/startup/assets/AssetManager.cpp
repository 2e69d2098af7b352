/*
 * Turns asset names into counted references and keeps an asset in memory while references remain.
 * Load issues a handle, then queues an answer, joins a load under way or starts one; an asset
 * inside a bundle loads that bundle through the same Load. OnAssetLoaded moves the waiting
 * requests to the callback queue, which OnViewFrameTime drains under a time budget. Unload undoes
 * one reference on the asset and one on its bundle, and the last one drops the object. Preloading
 * and lazy loading are multi-loads built on the same calls, and the phase decides when each may
 * start.
 */
#include "game/startup/assets/AssetManager.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/containers/RefCount.h"
#include "game/core/scene/SafeScreenUtils.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/startup/assets/AssetConstants.h"
#include "game/startup/assets/AssetProfiler.h"
#include "game/startup/assets/GameShaders.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// Marks the manager's own preloads and lazy loads.
struct InternalLoadCookie final : Object {
    explicit InternalLoadCookie(std::string assetName) : AssetName(std::move(assetName)) {}

    // OnLazyLoadAnswered finds the handle to unload by this name.
    std::string AssetName;
};

// One item of a multi-load, and the cookie of that item's own load.
struct MultiAssetInfo final : Object {
    // The item's own callback runs before the count drops, so OnComplete comes after the last
    // item's callback.
    void OnMultiLoadSuccess(engine::EngineObject* asset, const kelvos::Cookie&) {
        OnSuccess(asset, Cookie);
        CountAnswer();
    }

    void OnMultiLoadFailure() {
        Service::EventManager->SendEvent(EventId::AssetHasFailedToLoad, AssetName);
        OnFailure(Cookie);
        CountAnswer();
    }

    // Successes and failures count alike. With three items the count goes 2, 1, 0 and the third
    // answer runs OnComplete. An item unloaded before its answer never counts down.
    void CountAnswer() {
        if (RefCount->Release() == 0) {
            OnComplete(CompleteCookie);
        }
    }

    std::string AssetName;
    AssetSuccessDelegate OnSuccess;
    AssetFailureDelegate OnFailure;
    kelvos::Cookie Cookie;
    // One counter shared by all items of the multi-load.
    Ref<kelvos::RefCount> RefCount;
    AssetsCompleteDelegate OnComplete;
    kelvos::Cookie CompleteCookie;
};

}  // namespace

// Internal loads go through MultiLoad, so the request's cookie is the MultiAssetInfo and the
// marker sits one level deeper, in the cookie that the item carries.
bool AssetManager::AssetRequest::IsForInternalLoad() const {
    const MultiAssetInfo* item = Cookie.TryAs<MultiAssetInfo>();
    return item && item->Cookie.Is<InternalLoadCookie>();
}

AssetManager::AssetManager() : Profiler(New<AssetProfiler>()) {
    Service::AssetManager = this;
    for (const std::string name : {AssetConstants::GUI_LOADING_SCREEN_ASSET, AssetConstants::GUI_DIALOG_SMALL_ASSET,
                                   AssetConstants::GUI_PLAYER_CONSENT_SCREEN, AssetConstants::GUI_SHARED_ASSET}) {
        // The first registration of a name wins, so these entries stand whatever is registered
        // under the same names later.
        AddToManifest(AssetType::UXObject, name, DeduceAssetPath(name));
    }
    AddToManifest(AssetType::EngineObject, AssetConstants::SHADER_BUNDLE,
                  DeduceAssetPath(AssetConstants::SHADER_BUNDLE));
    // The frame callback is what delivers answers and starts the waiting fetches; without it a
    // queued request would stay unanswered.
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

// Null for a name that is neither loading, loaded nor failed. DropAsset takes the entry out of the
// map, so look it up again after an Unload.
AssetManager::AssetInfo* AssetManager::InfoOf(const std::string& assetName) const {
    return GetOr(assetInfos, assetName);
}

void AssetManager::Load(AssetHandle& handle, const std::string& assetName, AssetSuccessDelegate onSuccess,
                        AssetFailureDelegate onFailure, const Cookie& cookie, int32_t delayLoadFrames) {
    // Overwriting a live handle would lose the only means of giving its reference back.
    if (handle != AssetHandle::Invalid) {
        throw std::logic_error("AssetManager: load requres invalid input handle");
    }
    // Issued before the manifest check, so a load that fails leaves the caller with a handle too.
    // The first one is 11, just above the range left to callers.
    handle = static_cast<AssetHandle>(nextRequestHandle++);
    requestedAssets[handle] = assetName;
    AssetRequest request{handle, assetName, std::move(onSuccess), std::move(onFailure), cookie, delayLoadFrames};

    const ManifestEntry* entry = Find(manifest, assetName);
    if (!entry) {
        Service::Logger->Error(assetName.empty() ? "Asset name cannot be null or empty"
                                                 : "Asset not found in the manifest: " + assetName);
        QueueAnswer(std::move(request), false);
        return;
    }

    AssetInfo* info = InfoOf(assetName);
    // Joins the load under way instead of fetching twice; OnAssetLoaded answers all the requests
    // gathered here.
    if (info && info->Loading) {
        info->AssetRequests.push_back(std::move(request));
        ReferenceAssetRecursively(info);
        return;
    }
    // Loaded or failed already, so the answer is known. A bundle whose contents were all
    // extracted, or an asset that was left in its bundle, has an entry but no object to hand out,
    // and goes on to load again with its present LoadCount.
    if (info && !info->AllContentsExtracted && !info->LeftInBundle) {
        // A failure is sticky for as long as anybody holds a handle.
        QueueAnswer(std::move(request), info->AssetObject != nullptr);
        ReferenceAssetRecursively(info);
        return;
    }

    if (!info) {
        info = assetInfos[assetName] = New<AssetInfo>();
        info->AssetName = assetName;
        info->AssetType = entry->AssetType;
    }
    // Replacing the list loses no request: OnAssetLoaded empties it when it clears Loading.
    info->AssetRequests = {std::move(request)};
    BeginLoad(info, *entry);
}

void AssetManager::LoadUnhurried(AssetHandle& handle, const std::string& assetName, AssetSuccessDelegate onSuccess,
                                 AssetFailureDelegate onFailure, const Cookie& cookie) {
    if (const ManifestEntry* entry = Find(manifest, assetName)) {
        // For an asset in a bundle, AssetPath is the bundle's own name in the manifest. The mark
        // has to be set before Load, which may start the fetch at once.
        unhurriedBundles.insert(entry->InBundle() ? entry->AssetPath : assetName);
    }
    Load(handle, assetName, std::move(onSuccess), std::move(onFailure), cookie);
}

void AssetManager::BeginLoad(AssetInfo* info, const ManifestEntry& entry) {
    ++info->LoadCount;
    info->Loading = true;
    info->AllContentsExtracted = info->LeftInBundle = false;

    const std::string& name = info->AssetName;
    if (!entry.InBundle()) {
        // Waits for StartPendingFetch when the limit on concurrent loads is reached, or while an
        // earlier copy of the same bundle is still to be unloaded.
        if (IsAtMaxConcurrentLoads() || GetAssetBundlePendingUnload(entry.AssetPath)) {
            assetsPendingLoad.emplace_back(info);
        } else {
            StartFetch(info);
        }
        return;
    }

    if (phase == LoadingPhase::PreLoading && !preloadables.contains(name) && !customPreloadables.contains(name)) {
        Service::Logger->Warn("Asset not flagged for preload: " + name);
    }
    // Keeps the bundle from being let go before this asset is out of it.
    bundleContents[entry.AssetPath].insert(name);
    // Load throws on anything but Invalid, and an asset that loads again may still hold its former
    // bundle handle.
    info->BundleHandle = AssetHandle::Invalid;
    // The bundle is requested like any other asset. If it fails, ExtractAsset gets null, so the
    // asset's own requests are still answered.
    Load(info->BundleHandle, entry.AssetPath,
         Bind(this, [this, name](engine::EngineObject* bundle,
                                 const Cookie&) { ExtractAsset(Cast<engine::AssetBundle>(bundle), name); }),
         Bind(this, [this, name] { ExtractAsset(nullptr, name); }));
}

// Adds a reference to something already loading or loaded. The bundle's count is raised directly,
// without a new handle; Unload takes it back through the shared BundleHandle.
void AssetManager::ReferenceAssetRecursively(AssetInfo* info) {
    ++info->LoadCount;
    const ManifestEntry& entry = manifest.at(info->AssetName);
    if (AssetInfo* bundle = entry.InBundle() ? InfoOf(entry.AssetPath) : nullptr) {
        ++bundle->LoadCount;
    }

    // The first outside user of a preloaded asset takes the preload's place. A preload that is still
    // owed its answer stays, or the multi-load that it belongs to would never complete.
    const AssetHandle preload = GetOr(preloadables, info->AssetName);
    const auto isPreload = [&](const AssetRequest& request) { return request.Handle == preload; };
    if (preload != AssetHandle::Invalid && !info->Loading && std::ranges::none_of(callbackQueue, isPreload)) {
        // The count was raised above, so this cannot drop the asset: a preload holds 1, the new
        // user makes it 2, and this brings it back to 1.
        Unload(preload);
        // Forgetting the handle keeps OnUnloadPreloadablesTimer from unloading it a second time.
        preloadables.erase(info->AssetName);
    }
}

// A null asset means failure, and the entry then stays to remember it. Loading must be false
// before the postponed handles are unloaded, or Unload would only postpone them again. Both lists
// are moved out first because those unloads may drop the entry.
void AssetManager::OnAssetLoaded(AssetInfo* info, engine::EngineObject* asset) {
    info->AssetObject = asset;
    info->Loading = false;
    std::vector<AssetRequest> requests = std::exchange(info->AssetRequests, {});
    for (const AssetHandle handle : std::exchange(info->UnloadHandles, {})) {
        Unload(handle);
    }
    for (AssetRequest& request : requests) {
        QueueAnswer(std::move(request), asset != nullptr);
    }
    SafeScreenUtils::PrepAssetForScreenSize(asset);
}

// Keeps just the callback that applies, which is how Deliver tells success from failure. A failure
// skips the caller's delay but not the engine's: with a caller delay of 2 and an engine delay of
// 1, success waits 3 frames and failure 1.
void AssetManager::QueueAnswer(AssetRequest request, bool success) {
    if (success) {
        request.OnFailure = nullptr;
    } else {
        request.OnSuccess = nullptr;
        request.DelayLoadFrameCount = 0;
    }
    // With no callback left nothing is queued, so a failed Load without onFailure sends no failure
    // event from Deliver either.
    if (request.OnSuccess || request.OnFailure) {
        request.DelayLoadFrameCount += engine::Application::AssetDelayFrames(request.AssetName);
        callbackQueue.push_back(std::move(request));
    }
}

void AssetManager::RemoveFromCallbackQueue(AssetHandle handle) {
    const auto found = std::ranges::find(callbackQueue, handle, &AssetRequest::Handle);
    if (found != callbackQueue.end()) {
        // Callbacks may unload handles while DeliverAnswers is walking the queue, so the iterator
        // must learn of the removal to keep its place.
        callbackQueueIter.OnRemove(static_cast<int32_t>(found - callbackQueue.begin()));
        callbackQueue.erase(found);
    }
}

void AssetManager::Release(AssetHandle& handle) {
    if (handle != AssetHandle::Invalid) {
        Unload(std::exchange(handle, AssetHandle::Invalid));
    }
}

void AssetManager::Unload(AssetHandle handle) {
    if (!requestedAssets.contains(handle)) {
        Service::Logger->Error(Concat("Unload: invalid request handle: ", handle));
        return;
    }
    // Cancels an answer that is still owed, so no callback runs for a handle that was given back.
    RemoveFromCallbackQueue(handle);

    const std::string name = requestedAssets[handle];
    AssetInfo* info = InfoOf(name);
    const ManifestEntry* entry = Find(manifest, name);
    if (!info || !entry) {
        Service::Logger->Error(name.empty() ? "Unload: asset name cannot be null or empty"
                               : !info      ? "Unload: not loaded: " + name
                                            : "Unload: asset not in the manifest: " + name);
        return;
    }
    // The reference can't be dropped while the fetch is running. The request goes at once, which
    // silences its callbacks, while the count stays until OnAssetLoaded unloads the handle again.
    if (info->Loading) {
        info->UnloadHandles.push_back(handle);
        std::erase_if(info->AssetRequests, [&](const AssetRequest& request) { return request.Handle == handle; });
        return;
    }
    if (info->LoadCount == 0) {
        Service::Logger->ErrorFormat("Asset {0} has negative loadCount={1}", name, info->LoadCount);
        return;
    }

    // All of an asset's references on its bundle share one handle.
    if (--info->LoadCount == 0 || info->AssetType != AssetType::Bundle) {
        requestedAssets.erase(handle);
    }
    if (info->LoadCount == 0) {
        DropAsset(info, *entry);
    }
    if (entry->InBundle()) {
        Unload(info->BundleHandle);
    }
}

void AssetManager::DropAsset(AssetInfo* info, const ManifestEntry& entry) {
    engine::EngineObject* asset = std::exchange(info->AssetObject, nullptr);
    assetInfos.erase(info->AssetName);

    if (entry.InBundle()) {
        // The object stays its bundle's.
        if (!preloadables.contains(info->AssetName)) {
            // Listed again as not taken out, since a later load will have to extract it anew.
            bundleContents[entry.AssetPath].insert(info->AssetName);
        }
    } else if (auto* bundle = Cast<engine::AssetBundle>(asset)) {
        bundle->Unload(true);
    } else {
        engine::Destroy(asset);
    }
    UnloadPrefabs(*info, false);
}

void AssetManager::MultiLoad(std::vector<AssetHandle>& handles, const std::vector<std::string>& assetNames,
                             AssetSuccessDelegate onSuccess, AssetFailureDelegate onFailure,
                             const std::vector<Cookie>& cookies, AssetsCompleteDelegate onComplete,
                             const Cookie& completeCookie) {
    // MultiLoad with no items would never call onComplete, as only an answer counts down;
    // LoadInternally handles that case itself.
    if (assetNames.empty() || handles.size() != assetNames.size() || cookies.size() != assetNames.size()) {
        throw std::logic_error("AssetManager: multi-load requires matching input lists");
    }
    // Starts at the full number of items, so the first answers can't complete the multi-load
    // early.
    RefCount* unanswered = New<RefCount>(CountOf(assetNames));
    for (size_t i = 0; i < assetNames.size(); ++i) {
        auto* item = New<MultiAssetInfo>();
        item->AssetName = assetNames[i];
        item->OnSuccess = onSuccess;
        item->OnFailure = onFailure;
        item->Cookie = cookies[i];
        item->RefCount = unanswered;
        item->OnComplete = onComplete;
        item->CompleteCookie = completeCookie;
        // The item both receives the callbacks and travels as the cookie, where IsForInternalLoad
        // looks for it. Every handle passed in must be Invalid, or Load throws with the earlier
        // items already under way.
        Load(handles[i], assetNames[i], Bind(item, &MultiAssetInfo::OnMultiLoadSuccess),
             Bind(item, &MultiAssetInfo::OnMultiLoadFailure), item);
    }
}

void AssetManager::OnViewFrameTime(float) {
    // Finished bundles go first, so that a fetch held back by one of them can start in the same
    // frame.
    CleanUpFullyLoadedAssetBundles();
    StartPendingFetch();
    DeliverAnswers();
}

void AssetManager::DeliverAnswers() {
    if (callbackQueue.empty()) {
        return;
    }
    const double start = engine::Time::RealTime();
    // Resets the iterator on each way out, including the early break and a callback that throws.
    const ScopeGuard ending([this] { callbackQueueIter.Reset(); });
    int32_t delivered = 0;
    for (callbackQueueIter.Init(CountOf(callbackQueue)); callbackQueueIter.Active(); callbackQueueIter.Next()) {
        AssetRequest& waiting = callbackQueue[callbackQueueIter.Index()];
        // A count of 2 is lowered in two passes and delivered in the third. A pass that runs out
        // of budget before reaching an entry doesn't lower its count.
        if (waiting.DelayLoadFrameCount > 0) {
            --waiting.DelayLoadFrameCount;
            continue;
        }
        // Copied and removed before the call: the callback may change the queue, and unloading its
        // own handle must not find the entry again.
        const AssetRequest request = waiting;
        RemoveFromCallbackQueue(request.Handle);
        Deliver(request);

        // A burst of finished loads spreads over several frames instead of causing a hitch.
        const double spent = engine::Time::RealTime() - start;
        // Checked after a delivery, so a slow callback can't block the queue for good. Callbacks
        // of 5 ms each stop after the third, at 15 ms against a budget of 11. If the clock shows
        // no progress, the limit is 10 answers.
        if (++delivered; spent > 0.0 ? spent >= MAX_CALLBACKS_TIME_PER_FRAME : delivered >= MAX_CALLBACKS_PER_FRAME) {
            break;
        }
    }
}

// A failed asset still has its entry, and an unlisted name never had one; both get the failure
// callback. A listed asset without an entry has been dropped meanwhile and gets no answer.
void AssetManager::Deliver(const AssetRequest& request) {
    const AssetInfo* info = InfoOf(request.AssetName);
    if (info && request.OnSuccess) {
        request.OnSuccess(Prepare(request, *info), request.Cookie);
    } else if (info || !IsInManifest(request.AssetName)) {
        Service::EventManager->SendEvent(EventId::AssetHasFailedToLoad, request.AssetName);
        request.OnFailure(request.Cookie);
    }
}

// Each outside request for a cloned type gets its own copy, so callers can't alter the shared
// prototype. Internal loads ignore the object, and a clone made for them would have no owner. A
// prototype that is no SceneObject reaches the success callback as null.
engine::EngineObject* AssetManager::Prepare(const AssetRequest& request, const AssetInfo& info) const {
    if (info.AssetType != AssetType::ClonedEngineObject || request.IsForInternalLoad()) {
        return info.AssetObject;
    }
    auto* prototype = Cast<engine::SceneObject>(info.AssetObject);
    if (!prototype) {
        Service::Logger->Error(Concat("Loaded asset of unexpected type ", TypeId::Of(info.AssetObject)));
        return nullptr;
    }
    engine::SceneObject* clone = CloneSceneObject(prototype);
    SceneUtils::RemoveColliders(clone);
    return clone;
}

// Has no effect once DonePreloading has run.
void AssetManager::RegisterPreloadableAsset(const std::string& assetName) {
    if (phase == LoadingPhase::Initialized || phase == LoadingPhase::PreLoading) {
        customPreloadables.insert(assetName);
    }
}

void AssetManager::LoadInternally(HandlesByName& assets, bool releaseOnAnswer, AssetsCompleteDelegate onComplete,
                                  const Cookie& cookie) {
    // MultiLoad throws on an empty list, so onComplete runs right here, before this method
    // returns.
    if (assets.empty()) {
        onComplete(cookie);
        return;
    }
    const std::vector<std::string> names = KeysOf(assets);
    std::vector<AssetHandle> handles(names.size(), AssetHandle::Invalid);
    std::vector<Cookie> cookies;
    for (const std::string& name : names) {
        cookies.emplace_back(New<InternalLoadCookie>(name));
    }
    AssetSuccessDelegate onSuccess;
    AssetFailureDelegate onFailure;
    // Preloads keep their handles until an outside user or the unload timer takes over; lazy loads
    // give theirs back with each answer.
    if (releaseOnAnswer) {
        onSuccess = Bind(this, [this](engine::EngineObject*, const Cookie& item) { OnLazyLoadAnswered(item); });
        onFailure = Bind(this, &AssetManager::OnLazyLoadAnswered);
    }
    MultiLoad(handles, names, onSuccess, onFailure, cookies, onComplete, cookie);
    for (size_t i = 0; i < names.size(); ++i) {
        // Stored after MultiLoad returns, yet in time for OnLazyLoadAnswered, because answers come
        // only from the frame pump.
        assets[names[i]] = handles[i];
    }
}

// Works once: a later call is ignored, and its onComplete is not called.
void AssetManager::PreloadAssets(AssetsCompleteDelegate onComplete, const Cookie& completeCookie) {
    if (phase == LoadingPhase::Initialized) {
        phase = LoadingPhase::PreLoading;
        LoadInternally(preloadables, false, onComplete, completeCookie);
    }
}

void AssetManager::DonePreloading() {
    if (phase != LoadingPhase::PreLoading) {
        return;
    }
    phase = LoadingPhase::OnDemand;
    customPreloadables.clear();
    Service::ViewTimerManager->CreateViewTimer(LAZY_LOAD_START_DELAY, false,
                                               Bind(this, &AssetManager::OnLazyLoadStartTimer));
}

// Lazy loading only brings bundles into the download cache ahead of need.
void AssetManager::OnLazyLoadStartTimer() {
    // Set before the load, because an empty list completes at once and the phase must end up as
    // OnDemand.
    phase = LoadingPhase::LazyLoading;
    LoadInternally(lazyloadables, true, Bind(this, [this] { phase = LoadingPhase::OnDemand; }), nullptr);
}

void AssetManager::OnLazyLoadAnswered(const Cookie& cookie) {
    // Refers to the cookie's string, not the map's key, so it outlives the erase below.
    const std::string& name = cookie.As<InternalLoadCookie>()->AssetName;
    Unload(lazyloadables.at(name));
    lazyloadables.erase(name);
}

void AssetManager::UnloadPreloadables() {
    // Only the first call starts the timer.
    if (!std::exchange(unloadedPreloadables, true)) {
        Service::ViewTimerManager->CreateViewTimer(UNLOAD_PRELOADABLES_DELAY, false,
                                                   Bind(this, &AssetManager::OnUnloadPreloadablesTimer));
    }
}

void AssetManager::OnUnloadPreloadablesTimer() {
    for (const std::string& name : KeysOf(preloadables)) {
        Release(preloadables[name]);
    }
    // Cleared after the loop because DropAsset looks here: a name still present is not listed in
    // bundleContents again.
    preloadables.clear();
}

void AssetManager::ReleaseAll() {
    CleanUpFullyLoadedAssetBundles();
    Shaders = nullptr;
    Profiler = nullptr;
    // Answers still owed are discarded without calling anyone.
    callbackQueue.clear();
    callbackQueueIter.Reset();
    assetsPendingLoad.clear();
    numAssetsLoading = 0;

    for (const auto& [name, info] : std::exchange(assetInfos, {})) {
        if (auto* bundle = Cast<engine::AssetBundle>(info->AssetObject)) {
            const bool outlivesReload = Text::Contains(name, AssetConstants::SHADER_BUNDLE) ||
                                        Text::Contains(name, AssetConstants::MODELS_PRELOAD_BUNDLE);
            // Matched by part of the name. These two kinds of bundle get false here, while
            // DropAsset passes true for any bundle.
            bundle->Unload(!outlivesReload);
        } else if (!manifest.at(name).InBundle()) {
            engine::Destroy(info->AssetObject);
        }
        UnloadPrefabs(*info, true);
    }
    // Must follow the loop, which looks up each asset's entry to leave objects that belong to a
    // bundle alone.
    manifest.clear();
    bundleContents.clear();
    dependencyBundles.clear();
    dependencyPrefabIds.clear();
}

void AssetManager::LoadGameShaders(AssetsCompleteDelegate onComplete, const Cookie& completeCookie) {
    Shaders = New<GameShaders>(onComplete, completeCookie);
}

// False as well for a cloned type that has no entry at the moment, since the manifest is not
// consulted.
bool AssetManager::IsAssetCloned(const std::string& assetName) const {
    const AssetInfo* info = InfoOf(assetName);
    return info && info->AssetType == AssetType::ClonedEngineObject;
}

engine::SceneObject* AssetManager::CloneSceneObject(engine::SceneObject* source) {
    return source->Clone();
}

// The pointer leads into the asset itself, so it is valid only while the asset is held.
const std::string* AssetManager::GetBinaryContents(engine::EngineObject* asset) {
    const auto* text = Cast<engine::TextAsset>(asset);
    return text ? &text->Bytes : nullptr;
}

}  // namespace kelvos
