#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/sheets/SheetFormat.h"

namespace kelvos::engine {
class EngineObject;
}  // namespace kelvos::engine

namespace kelvos {

class RuzFile;
class Sheet;

using CatalogDelegate = Delegate<void(bool success, const std::string& file)>;

// The sheets of all static-data files, merged in the order in which the files were requested,
// whatever the order in which they arrive.
class Catalog final : public Object {
public:
    // Downloads and merges a file such as "patches/base.json". A file that cannot be fetched is
    // reported at once; one that arrives is reported when its turn has come.
    void PatchData(const std::string& catalogFile, CatalogDelegate completeCallback);
    void ParseCatalog(const RuzFile* ruz);

    // Null when no file carried the sheet.
    Sheet* GetSheet(std::string_view sheetName) const;

private:
    struct PendingPatch {
        std::string file;
        CatalogDelegate completeCallback;
        AssetHandle assetHandle = AssetHandle::Invalid;
        Ref<RuzFile> ruz;  // Set while it waits for an earlier request.
    };

    void AssetSuccess(engine::EngineObject* asset, const Cookie& file);
    void AssetFailure(const Cookie& file);
    void ProcessRuz(const std::string& file, RuzFile* ruz);
    void ProcessPendingPatches();

    TextMap<Ref<Sheet>> sheets;
    std::deque<PendingPatch> pendingPatches;
};

}  // namespace kelvos
