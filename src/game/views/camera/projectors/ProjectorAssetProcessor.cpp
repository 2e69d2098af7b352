/*
 * Loads a projector's main model and its attachments, joins them into one object and reports when
 * all are there. Answers may come in any order: OnAssetSuccess assembles and hides each model
 * until the last one, then shows them together. The main model and its readiness are kept in the
 * parent's Config, which therefore must still be set during UnloadAllAssets.
 */
#include "game/views/camera/projectors/ProjectorAssetProcessor.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorDecorators.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "game/views/world/AssetMeshData.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

ProjectorAssetProcessor::ProjectorAssetProcessor(GeometryProjector* parent) : parent(parent) {}

void ProjectorAssetProcessor::LoadAllAssets(Callback onSuccess, Callback onFailure) {
    onLoadedCompleteCallback = std::move(onSuccess);
    onLoadedFailureCallback = std::move(onFailure);
    Request(parent->Config->AssetName);
    for (const std::string& attachment : parent->Config->AttachmentAssets) {
        Request(attachment);
    }
}

void ProjectorAssetProcessor::Request(const std::string& assetName) {
    AssetManager& assets = *Service::AssetManager;
    assets.Add3DModelToManifest(assetName);
    // Counted before Load, so that an answer given inside the call would already be included.
    outstandingAssets++;
    assets.Load(handles.emplace_back(), assetName, Bind(this, &ProjectorAssetProcessor::OnAssetSuccess),
                Bind(this, &ProjectorAssetProcessor::OnAssetFailure), assetName);
}

void ProjectorAssetProcessor::OnAssetSuccess(engine::EngineObject* asset, const Cookie& assetName) {
    ProjectorConfig& config = *parent->Config;
    engine::SceneObject* model = InstanceOfAsset(asset, assetName.As<std::string>());
    if (!model) {
        // A failure does not lower outstandingAssets, so the success callback no longer fires
        // after one: with 3 requests and 1 failure the count stops at 1.
        OnAssetFailure(assetName);
        return;
    }
    // An attachment may be the same asset as the main model.
    Assemble(model, !config.MainAsset && assetName.As<std::string>() == config.AssetName);
    // Only active models are hidden and noted, so one that arrives inactive is not switched on at
    // the end.
    if (model->ActiveSelf()) {
        model->SetActive(false);
        loadedAssets.emplace_back(model);
    }
    if (--outstandingAssets > 0 || !config.MainAsset) {
        return;
    }

    for (engine::SceneObject* hidden : std::exchange(loadedAssets, {})) {
        hidden->SetActive(true);
    }
    ProjectorOutlineDecorator::SetOutline(*model, 0.0f, 0.0f, true);
    // Set before the callback, because rendering does nothing until the assets are ready.
    config.AssetReady = true;
    onLoadedCompleteCallback(parent);
}

void ProjectorAssetProcessor::Assemble(engine::SceneObject* model, bool isMain) {
    ProjectorConfig& config = *parent->Config;
    if (isMain) {
        config.MainAsset = model;
        const auto* meshData = model->GetComponent<AssetMeshData>();
        if (meshData && meshData->ShadowObject) {
            meshData->ShadowObject->SetActive(false);
        }
    } else {
        // Attachments wait here for the main model. If A arrives before it and B after, A is
        // adopted when the main model comes, and B passes through the list within its own call.
        orphans.emplace_back(model);
    }
    if (config.MainAsset) {
        for (engine::SceneObject* orphan : std::exchange(orphans, {})) {
            orphan->SetParent(config.MainAsset);
        }
    }
}

void ProjectorAssetProcessor::OnAssetFailure(const Cookie& assetName) {
    Service::Logger->ErrorFormat("Unable to load asset {0} for projector", assetName.As<std::string>());
    onLoadedFailureCallback(parent);
}

void ProjectorAssetProcessor::UnloadAllAssets(Callback onUnloaded) {
    onLoadedCompleteCallback = nullptr;
    onLoadedFailureCallback = nullptr;
    ProjectorConfig& config = *parent->Config;
    config.AssetReady = false;
    // Adopted attachments hang under the main model; only those still waiting need destroying by
    // themselves. The instances go before the handles of their assets are unloaded.
    engine::Destroy(std::exchange(config.MainAsset, nullptr));
    std::ranges::for_each(std::exchange(orphans, {}), engine::Destroy);
    loadedAssets.clear();
    for (const AssetHandle handle : std::exchange(handles, {})) {
        Service::AssetManager->Unload(handle);
    }
    onUnloaded(parent);
}

}  // namespace kelvos
