/*
 * Loads every shader the static data names in one batch and keeps each under its name; the names
 * double as cookies, so that LoadSuccess knows which shader has arrived.
 */
#include "game/startup/assets/GameShaders.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {

GameShaders::GameShaders(AssetsCompleteDelegate onComplete, const Cookie& completeCookie) {
    std::vector<std::string> names;
    for (const ShaderTypeVO* record : Service::StaticDataController->GetAll<ShaderTypeVO>()) {
        names.push_back(record->AssetName());
    }
    // The names are copied by now. ManifestBuilder reads the same records, so the manifest has to
    // be set up earlier.
    Service::StaticDataController->Unload<ShaderTypeVO>();
    if (names.empty()) {
        onComplete(completeCookie);
        return;
    }
    std::vector<AssetHandle> handles(names.size(), AssetHandle::Invalid);
    Service::AssetManager->MultiLoad(handles, names, Bind(this, &GameShaders::LoadSuccess), nullptr,
                                     std::vector<Cookie>(names.begin(), names.end()), onComplete, completeCookie);
}

void GameShaders::LoadSuccess(engine::EngineObject* asset, const Cookie& cookie) {
    // The first shader filed under a name stays.
    shaders.try_emplace(cookie.As<std::string>(), Cast<engine::Shader>(asset));
}

}  // namespace kelvos
