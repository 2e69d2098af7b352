/*
 * Holds the parts of the record store that need no record type. Load passes a row reader to
 * ConsumeSheet, and NextSlot numbers the tables.
 */
#include "game/staticdata/StaticDataController.h"

#include "game/core/Service.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/Row.h"
#include "game/staticdata/sheets/Sheet.h"

namespace kelvos {

KeyNotFoundError::KeyNotFoundError(std::string_view kind, std::string_view key)
    : std::out_of_range(Format("The given key was not present in the dictionary. ({0} '{1}')", kind, key)) {}

StaticDataController::StaticDataController() {
    Service::StaticDataController = this;
}

void StaticDataController::Exterminate() {
    for (const std::unique_ptr<AnyTable>& table : tables) {
        // Slots are numbered once per process, so a controller that first uses slot 3 has null
        // entries at 0 to 2.
        if (table) {
            table->Flush();
        }
    }
    RulesContent.reset();
}

size_t StaticDataController::NextSlot() {
    static size_t slotCount = 0;
    return slotCount++;
}

const std::string& StaticDataController::UidOf(const Row& row) {
    return row.Uid();
}

void StaticDataController::ConsumeSheet(Catalog* catalog, std::string_view sheetName,
                                        const std::function<void(const Row&)>& readRow) {
    Sheet* sheet = catalog->GetSheet(sheetName);
    const std::vector<Row>* rows = sheet != nullptr ? sheet->GetAllRows() : nullptr;
    if (rows == nullptr) {
        // A missing sheet leaves the type empty, since Load has already unloaded it.
        return;
    }
    for (const Row& row : *rows) {
        readRow(row);
    }
    // Comes last because the readers still need the rows.
    sheet->Invalidate();
}

}  // namespace kelvos
