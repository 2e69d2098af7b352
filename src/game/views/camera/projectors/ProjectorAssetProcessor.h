#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class GeometryProjector;

// Loads a projector's model and attachments, and keeps them hidden until all have come.
class ProjectorAssetProcessor final : public Object {
public:
    using Callback = Delegate<void(GeometryProjector* projector)>;

    explicit ProjectorAssetProcessor(GeometryProjector* parent);

    void LoadAllAssets(Callback onSuccess, Callback onFailure);
    void UnloadAllAssets(Callback onUnloaded = {});

private:
    void Request(const std::string& assetName);
    void OnAssetSuccess(engine::EngineObject* asset, const Cookie& assetName);
    void OnAssetFailure(const Cookie& assetName);
    void Assemble(engine::SceneObject* model, bool isMain);

    Weak<GeometryProjector> parent;
    Callback onLoadedCompleteCallback;
    Callback onLoadedFailureCallback;
    std::vector<AssetHandle> handles;
    // Attachments that came before the main model.
    std::vector<Ref<engine::SceneObject>> orphans;
    std::vector<Ref<engine::SceneObject>> loadedAssets;
    int32_t outstandingAssets = 0;
};

}  // namespace kelvos
