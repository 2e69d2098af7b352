#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXFactory;

// Keeps the layouts of the screens loaded, and one ready instance of the most
// used ones.
//
// An instance belongs to one factory at a time. Requests are served one a
// frame, the latest first.
class ScreenCache final : public Object, public virtual IViewFrameTimeObserver {
public:
    void PreloadAndCacheScreens(AssetsCompleteDelegate onComplete, const Cookie& cookie);
    // False when the layout is not cached and must be loaded as any other asset.
    bool LoadCachedScreen(UXFactory* requester, AssetHandle& assetHandle, const std::string& assetName,
                          AssetSuccessDelegate onSuccess, AssetFailureDelegate onFailure, const Cookie& cookie);
    // Drops the requester's waiting request, and takes the instance back if it
    // holds it.
    bool UnloadCachedScreen(UXFactory* requester, const std::string& assetName);
    // Whether the layout is one of those kept as a single instance.
    bool IsCached(const std::string& assetName) const { return cache.contains(assetName); }

    void OnViewFrameTime(float dt) override;

private:
    struct Instance {
        Ref<engine::SceneObject> object;
        Ref<UXFactory> holder;
    };

    struct Request {
        Ref<UXFactory> requester;
        std::string assetName;
        AssetSuccessDelegate onSuccess;
        AssetFailureDelegate onFailure;
        Cookie cookie;
    };

    void PreloadSuccess(engine::EngineObject* asset, const Cookie& cookie);
    void StopObservingIfIdle();

    std::map<std::string, Instance> cache;
    std::vector<Request> loadQueue;
};

}  // namespace kelvos
