/*
 * Loads a batch of assets ahead of use and keeps them in queues by asset name, so an asset listed
 * twice yields two copies. Each answer, good or bad, lowers one counter, and the last one runs the
 * success callback. GetPreloadedAsset then takes copies out one at a time, and Unload disposes of
 * the remainder and abandons a batch in progress.
 */
#include "game/startup/world/WorldPreloader.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

WorldPreloader::WorldPreloader() {
    Service::WorldPreloader = this;
}

void WorldPreloader::Load(const std::vector<IAssetVO*>& assets, PreloadSuccessDelegate onSuccess) {
    if (numAssetsRemainingToLoad != 0) {
        Service::Logger->Error("WorldPreloader.Load() is called when it's still loading!");
        return;
    }
    if (assets.empty()) {
        onSuccess();
        return;
    }
    onPreloadSuccess = std::move(onSuccess);
    // The whole batch is counted before the first request, so an early answer cannot bring the
    // counter to zero while assets are still to be requested.
    numAssetsRemainingToLoad = CountOf(assets);
    for (const IAssetVO* asset : assets) {
        // The entry travels as the cookie of its own request, which is how OnAssetAnswered knows
        // where to store the object.
        auto* entry = New<WorldPreloadAsset>(asset->AssetName());
        Service::AssetManager->Load(entry->Handle, entry->AssetName, Bind(this, &WorldPreloader::OnAssetAnswered),
                                    Bind(this, [this](const Cookie& cookie) { OnAssetAnswered(nullptr, cookie); }),
                                    entry);
        preloadedAssets[entry->AssetName].emplace_back(entry);
    }
}

// A failed load arrives with a null asset: its entry keeps an empty GameObj but still counts as
// answered.
void WorldPreloader::OnAssetAnswered(engine::EngineObject* asset, const Cookie& cookie) {
    if (auto* object = Cast<engine::SceneObject>(asset)) {
        auto* entry = cookie.As<WorldPreloadAsset>();
        entry->GameObj = object;
        // A shared prototype is not in the scene, and its clones would inherit being switched off.
        if (Service::AssetManager->IsAssetCloned(entry->AssetName)) {
            object->SetActive(false);
        }
    }
    if (--numAssetsRemainingToLoad == 0) {
        // The member is emptied before the callback runs, so the callback may call Load again
        // without its new delegate being wiped afterwards.
        std::exchange(onPreloadSuccess, nullptr)();
    }
}

WorldPreloadAsset* WorldPreloader::GetPreloadedAsset(const std::string& assetName) {
    std::deque<Ref<WorldPreloadAsset>>* copies = Find(preloadedAssets, assetName);
    if (!copies) {
        return nullptr;
    }
    WorldPreloadAsset* entry = copies->front();
    copies->pop_front();
    // No empty queue may stay in the map, because the lookup above takes front() without testing
    // for one.
    if (copies->empty()) {
        preloadedAssets.erase(assetName);
    }
    if (entry->GameObj) {
        entry->GameObj->SetActive(true);
    }
    return entry;
}

void WorldPreloader::Unload() {
    // The map is emptied before anything is destroyed, and the loop walks the old contents.
    for (const auto& [name, copies] : std::exchange(preloadedAssets, {})) {
        for (WorldPreloadAsset* entry : copies) {
            // Only a clone belongs to its entry and is destroyed; for a shared prototype just the
            // handle is released.
            if (Service::AssetManager->IsAssetCloned(name)) {
                engine::Destroy(entry->GameObj);
            }
            Service::AssetManager->Release(entry->Handle);
        }
    }
    // Loads that were still under way will not answer now.
    numAssetsRemainingToLoad = 0;
    onPreloadSuccess = nullptr;
}

}  // namespace kelvos
