/*
 * Reads an ability's weapon references and tables, and links unique ability descriptions to their
 * troops.
 */
#include "game/staticdata/records/units/TroopAbilityVO.h"

#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void TroopAbilityVO::ReadRow(const Row& row) {
    SetProjectileType(CellReaders::ReadOptional<ProjectileTypeVO>(row, "projectileType"));
    SetPreference(CellReaders::ReadArmorTable(row, 0, 0));
    // Read without a check for an empty cell, unlike in a skin override, because an ability's
    // weapon has no unit's sequence to fall back on here.
    CellReaders::ReadGunSequence(row, *this);
}

void TroopUniqueAbilityDescVO::ReadRow(const Row&) {
    // A blank id would otherwise match any troop whose own id is blank.
    if (TroopID().empty()) {
        return;
    }
    for (TroopTypeVO* troop : Service::StaticDataController->GetAll<TroopTypeVO>()) {
        // No break after a match, since every level of the unit shares this id. If two rows name
        // one unit, the one read later replaces the link.
        if (troop->TroopID() == TroopID()) {
            troop->SetUniqueAbilityDescVO(this);
        }
    }
}

}  // namespace kelvos
