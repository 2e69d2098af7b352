/*
 * Loads static-data files through the asset manager and merges their sheets in request order.
 * PatchData queues a request, the asset callbacks pass the outcome to ProcessRuz, and
 * ProcessPendingPatches merges arrived files from the front of the queue. A file that arrives
 * early waits in its queue entry until the earlier ones have arrived or failed.
 */
#include "game/staticdata/sheets/Catalog.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/sheets/Sheet.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {

namespace {

constexpr std::string_view PATCH_SUFFIX = ".json";
constexpr std::string_view SHEET_FILE_SUFFIX = ".json.ruz";

}  // namespace

void Catalog::PatchData(const std::string& catalogFile, CatalogDelegate completeCallback) {
    // "patches/base.json" becomes "patches/base.json.ruz", which is then split into the asset name
    // "base.json.ruz" and the folder "patches". Without a slash the folder is empty.
    const std::string path = Text::Replace(catalogFile, PATCH_SUFFIX, SHEET_FILE_SUFFIX);
    const size_t slash = path.rfind('/');
    const bool hasFolder = slash != std::string::npos;
    const std::string assetName = hasFolder ? path.substr(slash + 1) : path;
    const std::string folder = hasFolder ? path.substr(0, slash) : std::string();

    Service::AssetManager->AddRuzFileToManifest(assetName, folder);
    Service::AssetManager->RegisterPreloadableAsset(assetName);
    // Queued before Load so that the callbacks can find the entry. The reference stays valid when
    // more requests are appended, since a deque does not move its elements at either end.
    PendingPatch& patch = pendingPatches.emplace_back(PendingPatch{catalogFile, std::move(completeCallback)});
    // The original file name travels as the cookie, and ProcessRuz matches on it.
    Service::AssetManager->Load(patch.assetHandle, assetName, Bind(this, &Catalog::AssetSuccess),
                                Bind(this, &Catalog::AssetFailure), catalogFile);
}

void Catalog::AssetSuccess(engine::EngineObject* asset, const Cookie& file) {
    const std::string* bytes = AssetManager::GetBinaryContents(asset);
    // An asset without binary contents is handled as a failed load.
    ProcessRuz(file.As<std::string>(), bytes != nullptr ? New<RuzFile>(*bytes) : nullptr);
}

void Catalog::AssetFailure(const Cookie& file) {
    ProcessRuz(file.As<std::string>(), nullptr);
}

void Catalog::ProcessRuz(const std::string& file, RuzFile* ruz) {
    // Entries that already hold a file are skipped, so two requests for the same name are served
    // one after the other, oldest first.
    const auto patch = std::ranges::find_if(
        pendingPatches, [&file](const PendingPatch& pending) { return pending.file == file && !pending.ruz; });
    if (patch == pendingPatches.end()) {
        return;
    }
    Service::AssetManager->Release(patch->assetHandle);
    if (ruz != nullptr) {
        patch->ruz = ruz;
    } else {
        // Copied first because erase destroys the entry. The entry also leaves the queue before
        // the callback runs, so the callback may change the queue by requesting another file.
        const CatalogDelegate completeCallback = patch->completeCallback;
        pendingPatches.erase(patch);
        completeCallback(false, file);
    }
    // Needed after a failure too: removing the front entry can free later files that had already
    // arrived.
    ProcessPendingPatches();
}

void Catalog::ProcessPendingPatches() {
    // Stops at the first entry still loading. If A and B are requested and B arrives first, B
    // waits; when A arrives, A is merged and then B.
    while (!pendingPatches.empty() && pendingPatches.front().ruz) {
        const PendingPatch patch = std::move(pendingPatches.front());
        // Removed before the callback, which may add requests to the same queue.
        pendingPatches.pop_front();
        ParseCatalog(patch.ruz);
        patch.completeCallback(patch.ruz->IsValid(), patch.file);
    }
}

void Catalog::ParseCatalog(const RuzFile* ruz) {
    for (Sheet* sheet : ruz->GetAllSheets()) {
        // The first sheet of a name becomes the master. Later ones patch its rows, so the order of
        // calls decides which value wins.
        const auto [master, isNew] = sheets.try_emplace(sheet->SheetName(), sheet);
        if (!isNew) {
            master->second->PatchRows(sheet);
        }
    }
}

Sheet* Catalog::GetSheet(std::string_view sheetName) const {
    const auto found = sheets.find(sheetName);
    return found != sheets.end() ? found->second.Get() : nullptr;
}

}  // namespace kelvos
