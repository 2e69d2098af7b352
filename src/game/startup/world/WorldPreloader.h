#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class IAssetVO;

// One preloaded copy of an asset; it has no object if the load failed.
class WorldPreloadAsset final : public Object {
public:
    explicit WorldPreloadAsset(std::string assetName) : AssetName(std::move(assetName)) {}

    std::string AssetName;
    AssetHandle Handle = AssetHandle::Invalid;
    Ref<engine::SceneObject> GameObj;
};

using PreloadSuccessDelegate = Delegate<void()>;

// Holds inactive copies of the next world's units and effects until their views ask for them.
class WorldPreloader final : public Object {
public:
    WorldPreloader();

    // Failed loads count as done. Refused while another list is loading.
    void Load(const std::vector<IAssetVO*>& assets, PreloadSuccessDelegate onSuccess);
    // Releases what nobody has taken.
    void Unload();
    // The oldest copy, activated; its handle and object are now the caller's. Null when there is none.
    WorldPreloadAsset* GetPreloadedAsset(const std::string& assetName);

private:
    void OnAssetAnswered(engine::EngineObject* asset, const Cookie& cookie);

    PreloadSuccessDelegate onPreloadSuccess;
    int32_t numAssetsRemainingToLoad = 0;
    std::map<std::string, std::deque<Ref<WorldPreloadAsset>>> preloadedAssets;
};

}  // namespace kelvos
