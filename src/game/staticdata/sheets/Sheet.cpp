/*
 * Keeps a sheet's cells in one flat array and lays rows over it, each known by the offset of its
 * first cell and found by uid through an index. Setup runs in a fixed order: columns, cells, then
 * SetupComplete, which marks the sheet valid. From then on patches can be merged in, until
 * Invalidate gives the memory back and leaves the sheet refusing further use.
 */
#include "game/staticdata/sheets/Sheet.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {

Sheet::Sheet(std::string sheetName, std::shared_ptr<const SheetTables> tables)
    : sheetName(std::move(sheetName)), tables(std::move(tables)) {}

void Sheet::SetupColumns(std::vector<Column> newColumns) {
    columns = std::move(newColumns);
    for (int32_t i = 0; i < CountOf(columns); ++i) {
        // If two columns share a name, the first keeps it.
        columnIndexes.try_emplace(columns[i].ColName, i);
    }
}

void Sheet::SetupCells(std::vector<uint32_t> newCells) {
    cells = std::move(newCells);
}

void Sheet::SetupComplete() {
    valid = true;
    const size_t rowCount = columns.empty() ? 0 : cells.size() / columns.size();
    rows.reserve(rowCount);
    rowIndexes.reserve(rowCount);
    for (size_t row = 0; row < rowCount; ++row) {
        // With 4 columns, row 2 starts at cell 8.
        const size_t start = row * columns.size();
        std::optional<std::string> uid =
            Cell{tables.get(), columns[COLUMN_UID].ColType, cells[start + COLUMN_UID]}.ToString();
        if (!uid) {
            Service::Logger->WarnFormat("Unable to get uid for row {0} in sheet {1}", start, sheetName);
        } else if (uid->empty()) {
            Service::Logger->WarnFormat("Ignoring empty row {0} uid in sheet {1}", start, sheetName);
        } else if (!rowIndexes.try_emplace(*uid, rows.size()).second) {
            Service::Logger->WarnFormat("Ignoring duplicate row {0} uid {1} in sheet {2}", start, *uid, sheetName);
        } else {
            // The index entry was made with rows.size() just before, which is the place this row
            // now takes. Skipped rows therefore leave no gaps.
            rows.emplace_back(std::move(*uid), this, start);
        }
    }
}

void Sheet::PatchRows(Sheet* patch) {
    if (!CheckValid() || !patch->CheckValid()) {
        return;
    }
    // Keeps the patch alive, since rows taken from it still refer to that sheet.
    patches.emplace_back(patch);
    for (const Row& patchRow : patch->rows) {
        // An unknown uid is appended, and a known one has the patch row linked to the existing
        // row.
        const auto [entry, isNew] = rowIndexes.try_emplace(patchRow.Uid(), rows.size());
        if (isNew) {
            rows.push_back(patchRow);
        } else {
            rows[entry->second].PatchColumns(patchRow);
        }
    }
}

// The name is kept, so that CheckValid can still log it.
void Sheet::Invalidate() {
    valid = false;
    // Assigned and not cleared, to give the memory back.
    rows = std::vector<Row>();
    rowIndexes = TextMap<size_t>();
    cells = std::vector<uint32_t>();
    columns.clear();
    columnIndexes.clear();
    patches.clear();
    tables.reset();
}

const std::vector<Row>* Sheet::GetAllRows() const {
    return CheckValid() ? &rows : nullptr;
}

std::string Sheet::GetColumnName(int32_t index) const {
    return index >= 0 && index < CountOf(columns) ? columns[index].ColName : std::string();
}

int32_t Sheet::GetColumnIndex(std::string_view name) const {
    const auto found = columnIndexes.find(name);
    return found != columnIndexes.end() ? found->second : -1;
}

Cell Sheet::GetCell(size_t rowStartIndex, std::string_view column) const {
    const int32_t index = GetColumnIndex(column);
    // Also covers an invalidated sheet: its column index is empty, so the released cells aren't
    // touched.
    if (index < 0) {
        return {};
    }
    return {tables.get(), columns[index].ColType, cells[rowStartIndex + index]};
}

bool Sheet::CheckValid() const {
    if (!valid) {
        Service::Logger->ErrorFormat("Sheet {0} is invalid", sheetName);
    }
    return valid;
}

}  // namespace kelvos
