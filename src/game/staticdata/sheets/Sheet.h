#pragma once

#include "game/staticdata/sheets/Cell.h"
#include "game/staticdata/sheets/Row.h"
#include "game/staticdata/sheets/SheetFormat.h"

namespace kelvos {

// A table of static data: typed columns, and rows named by the text of their first cell. Patching
// links rows and copies no cell, which keeps the merge at start-up cheap.
class Sheet final : public Object {
public:
    static constexpr size_t COLUMN_UID = 0;

    Sheet(std::string sheetName, std::shared_ptr<const SheetTables> tables);

    void SetupColumns(std::vector<Column> newColumns);
    void SetupCells(std::vector<uint32_t> newCells);
    // Builds the rows. The first row of a uid wins.
    void SetupComplete();

    // Merges a later file's sheet of the same name into this one.
    void PatchRows(Sheet* patch);
    // Releases everything once the records have been made.
    void Invalidate();

    const std::string& SheetName() const { return sheetName; }
    const std::vector<Column>& Columns() const { return columns; }
    // In file order, then in patch order. Null, with an error, once the sheet is invalid.
    const std::vector<Row>* GetAllRows() const;
    // Empty, or -1, when this sheet itself has no such column.
    std::string GetColumnName(int32_t index) const;
    int32_t GetColumnIndex(std::string_view name) const;
    Cell GetCell(size_t rowStartIndex, std::string_view column) const;

private:
    bool CheckValid() const;

    std::string sheetName;
    std::shared_ptr<const SheetTables> tables;
    std::vector<Column> columns;
    TextMap<int32_t> columnIndexes;
    std::vector<uint32_t> cells;
    std::vector<Row> rows;
    TextMap<size_t> rowIndexes;
    std::vector<Ref<Sheet>> patches;
    bool valid = false;
};

}  // namespace kelvos
