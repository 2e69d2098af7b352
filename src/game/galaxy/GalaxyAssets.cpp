/*
 * Turns a loaded asset into a scene object that the caller may keep, cloning it only if the asset
 * service has not already done so.
 */
#include "game/galaxy/GalaxyAssets.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

engine::SceneObject* GalaxyAssets::TakeSceneObject(engine::EngineObject* asset, const std::string& assetName) {
    auto* object = Cast<engine::SceneObject>(asset);
    if (!object || Service::AssetManager->IsAssetCloned(assetName)) {
        return object;
    }
    return AssetManager::CloneSceneObject(object);
}

}  // namespace kelvos
