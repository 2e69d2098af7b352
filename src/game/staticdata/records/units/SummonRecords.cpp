/*
 * Parses a creature's add-on cell with the same parser that skins use.
 */
#include "game/staticdata/records/units/SummonRecords.h"

#include "game/economy/rules/TrapUtils.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void CreatureTypeVO::ReadRow(const Row& row) {
    SetAddOns(TrapUtils::ParseAddons(row.TryGetString("addOns")));
}

}  // namespace kelvos
