/*
 * Resolves the references in skin and skin override rows and parses their compound cells.
 */
#include "game/staticdata/records/units/SkinTypeVO.h"

#include "game/economy/rules/TrapUtils.h"
#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void SkinOverrideTypeVO::ReadRow(const Row& row) {
    SetProjectileType(CellReaders::ReadOptional<ProjectileTypeVO>(row, "projectileType"));
    // Without a gun sequence both lists stay empty, which SkinnedShooterFacade takes as a sign to
    // use the unit's own.
    if (!row.TryGetString("gunSequence").empty()) {
        CellReaders::ReadGunSequence(row, *this);
    }
    // The fallback is -1 rather than 0, since the facade treats 0 as a real override.
    SetPreference(CellReaders::ReadArmorTable(row, -1, -1, CellReaders::Spelling::Vechicle));
}

void SkinTypeVO::ReadRow(const Row& row) {
    SetOverride(CellReaders::ReadOptional<SkinOverrideTypeVO>(row, "override"));
    SetMobilizationHologram(CellReaders::ReadOptional<MobilizationHologramVO>(row, "hologramUid"));
    SetCardTexture(CellReaders::ReadOptional<TextureVO>(row, "textureUid"));
    SetAddOns(TrapUtils::ParseAddons(row.TryGetString("addOns")));
}

}  // namespace kelvos
