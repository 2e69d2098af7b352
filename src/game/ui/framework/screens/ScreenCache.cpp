/*
 * Preloads the screen layouts and lends out one clone of each layout chosen for caching. A request
 * is only queued when it is made; the frame observer later hands over the instance, or reports
 * failure if another factory still holds it. Unloading hides the instance and clears its holder,
 * which makes it ready for the next request. The cache observes frames only while requests wait.
 */
#include "game/ui/framework/screens/ScreenCache.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/startup/assets/AssetConstants.h"
#include "game/startup/assets/AssetManager.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

void ScreenCache::PreloadAndCacheScreens(AssetsCompleteDelegate onComplete, const Cookie& cookie) {
    std::vector<std::string> names(std::begin(AssetConstants::GUI_PRELOADED_SCREENS),
                                   std::end(AssetConstants::GUI_PRELOADED_SCREENS));
    // Names absent from the manifest are dropped, and if none remain the completion is called at
    // once.
    std::erase_if(names, [](const std::string& name) { return !Service::AssetManager->IsInManifest(name); });
    if (names.empty()) {
        onComplete(cookie);
        return;
    }
    // The handles are never released: these layouts stay loaded for the whole run.
    std::vector<AssetHandle> handles(names.size(), AssetHandle::Invalid);
    // Each asset carries its own name as its cookie, which is how PreloadSuccess knows which
    // layout has arrived.
    Service::AssetManager->MultiLoad(handles, names, Bind(this, &ScreenCache::PreloadSuccess), nullptr,
                                     std::vector<Cookie>(names.begin(), names.end()), std::move(onComplete), cookie);
}

void ScreenCache::PreloadSuccess(engine::EngineObject* asset, const Cookie& cookie) {
    const auto name = cookie.As<std::string>();
    auto* layout = Cast<engine::SceneObject>(asset);
    if (layout && Contains(AssetConstants::GUI_CACHED_SCREENS, name)) {
        engine::SceneObject* object = AssetManager::CloneSceneObject(layout);
        object->SetActive(false);
        cache[name] = {object, nullptr};
    }
}

bool ScreenCache::LoadCachedScreen(UXFactory* requester, AssetHandle& assetHandle, const std::string& assetName,
                                   AssetSuccessDelegate onSuccess, AssetFailureDelegate onFailure,
                                   const Cookie& cookie) {
    if (!cache.contains(assetName)) {
        return false;
    }
    // ScreenBase gives back only a handle other than Invalid, so a cached layout needs one too.
    assetHandle = AssetHandle::FirstUser;
    loadQueue.push_back({requester, assetName, std::move(onSuccess), std::move(onFailure), cookie});
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    // True says only that the request was accepted; the instance or the failure follows from
    // OnViewFrameTime.
    return true;
}

bool ScreenCache::UnloadCachedScreen(UXFactory* requester, const std::string& assetName) {
    Instance* instance = Find(cache, assetName);
    if (!instance) {
        return false;
    }
    std::erase_if(loadQueue, [requester](const Request& request) { return request.requester == requester; });
    StopObservingIfIdle();
    // A requester that was never served must not take the instance away from the factory that
    // holds it.
    if (instance->holder == requester) {
        instance->object->SetName(assetName);
        instance->object->SetActive(false);
        instance->holder = nullptr;
    }
    return true;
}

void ScreenCache::OnViewFrameTime(float) {
    if (loadQueue.empty()) {
        return;
    }
    // The lookup cannot fail, since only names found in the cache are queued and entries are never
    // erased.
    Instance& instance = cache.at(loadQueue.back().assetName);
    // A screen that is on its way out gives the instance back in a moment.
    if (const auto* holder = Cast<ScreenBase>(instance.holder); holder && holder->IsClosing()) {
        // The request stays at the back, so older requests for other layouts wait as well. With A
        // queued before B, B is tried first, and A is not reached while B's instance is held by a
        // closing screen.
        return;
    }
    // Taken off the queue before any callback runs, because a callback may queue or drop requests
    // and would otherwise disturb the one being served.
    const Request request = std::move(loadQueue.back());
    loadQueue.pop_back();
    StopObservingIfIdle();
    // A screen closed before its turn came, as one asked for while another of its layout stands, wants it no more.
    if (const auto* requester = Cast<ScreenBase>(request.requester); requester && requester->IsClosing()) {
        return;
    }

    if (instance.holder) {
        Service::Logger->Error(Concat("Cannot use a cached screen multiple times: ", instance.object->Name()));
        Service::EventManager->SendEvent(EventId::AssetHasFailedToLoad, request.assetName);
        request.onFailure(request.cookie);
        return;
    }
    // The holder is set before onSuccess, so that a requester which unloads during the callback is
    // recognised and the instance is taken back.
    instance.holder = request.requester;
    instance.object->SetActive(true);
    request.onSuccess(instance.object, request.cookie);
}

void ScreenCache::StopObservingIfIdle() {
    if (loadQueue.empty() && Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

}  // namespace kelvos
