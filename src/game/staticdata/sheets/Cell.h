#pragma once

#include "game/staticdata/cells/CellValues.h"
#include "game/staticdata/sheets/SheetFormat.h"

namespace kelvos {

// One cell of a sheet with its conversions. Each gives nothing when the cell is empty or cannot be
// read as that type.
struct Cell {
    const SheetTables* tables = nullptr;
    ColumnType type = ColumnType::String;
    // 0 is empty. Otherwise a table index counted from 1, or a flag or number plus 1.
    uint32_t stored = 0;

    std::optional<std::string> ToString() const;
    std::optional<int32_t> ToInt() const;
    std::optional<uint32_t> ToUint() const;
    std::optional<float> ToFloat() const;
    // Any text counts as true, even the word "false".
    std::optional<bool> ToBool() const;
    std::optional<std::vector<std::string>> ToStringArray() const;

private:
    CellReaders::CellValue Value() const;
    int32_t Integer() const;
};

}  // namespace kelvos
