/*
 * Splits the supply tables of a crate tier by level, looks them up, and parses where preview lines
 * are shown.
 */
#include "game/staticdata/records/store/CrateRecords.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void CrateTierVO::ReadRow(const Row& row) {
    for (int32_t hq = FIRST_HQ; hq <= LAST_HQ; ++hq) {
        // Every level adds an entry, even an empty one, which keeps the index at hq - FIRST_HQ.
        supplyTables.push_back(Text::Split(row.TryGetString(Concat("hq", hq)), ' '));
    }
}

std::string CrateTierVO::SupplyTableId(int32_t hq, FactionType faction, int32_t itemNumber) const {
    if (hq < FIRST_HQ || hq - FIRST_HQ >= CountOf(supplyTables)) {
        return {};
    }
    const StringList& tables = supplyTables[hq - FIRST_HQ];
    // Item 2 gives index 2 for Rovuz and 3 otherwise; item 0 gives a negative index, rejected
    // below.
    const int32_t index = 2 * (itemNumber - 1) + (faction == FactionType::Rovuz ? 0 : 1);
    return index >= 0 && index < CountOf(tables) ? tables[index] : std::string();
}

void CrateFlyoutItemVO::ReadRow(const Row&) {
    SetShowParams(CellReaders::ParseEnums<CrateFlyoutDisplayType>(ShowParametersList()));
}

}  // namespace kelvos
