/*
 * Gives the caller an instance to place and destroy, cloning the delivered object unless the asset
 * manager reports that this asset is already a clone.
 */
#include "game/views/fx/effects/AssetInstance.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

engine::SceneObject* InstanceOfAsset(engine::EngineObject* asset, const std::string& assetName) {
    auto* delivered = Cast<engine::SceneObject>(asset);
    return !delivered || Service::AssetManager->IsAssetCloned(assetName) ? delivered : delivered->Clone();
}

}  // namespace kelvos
