/*
 * Fills the parts of a turret's weapon that need more than a plain column read.
 */
#include "game/staticdata/records/buildings/TurretTypeVO.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void TurretTypeVO::ReadRow(const Row& row) {
    SetPreference(CellReaders::ReadArmorTable(row, 0, 0));
    SetProjectileType(CellReaders::ReadRequired<ProjectileTypeVO>(row, "projectileType"));
    // The check is handed the record itself, so the projectile type is stored before it.
    CellReaders::CheckBeamReach(*this, "Turret", Uid());
    CellReaders::ReadGunSequence(row, *this);
}

}  // namespace kelvos
