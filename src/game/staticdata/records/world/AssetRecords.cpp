/*
 * Makes an AssetTypeVO's uid by putting "asset_" before its asset name.
 */
#include "game/staticdata/records/world/AssetRecords.h"

#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void AssetTypeVO::ReadRow(const Row&) {
    SetUid(UID_PREFIX + AssetName());
}

}  // namespace kelvos
