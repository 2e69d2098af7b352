/*
 * Links a strike's row to its projectile, which is read as required, unlike a skin's or an
 * ability's.
 */
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void SpecialAttackTypeVO::ReadRow(const Row& row) {
    SetProjectileType(CellReaders::ReadRequired<ProjectileTypeVO>(row, "projectileType"));
}

}  // namespace kelvos
