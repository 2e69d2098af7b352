/*
 * Decodes a packed cell into a typed value by its column type, then leaves the conversion to
 * CellReaders. Value handles everything except the texts of a list, which ToStringArray reads from
 * the tables itself.
 */
#include "game/staticdata/sheets/Cell.h"

namespace kelvos {

int32_t Cell::Integer() const {
    if (type == ColumnType::RawInt) {
        // Raw integers sit in a table, so the stored number is an index counted from 1.
        return tables->ints[stored - 1];
    }
    // Unbiased while unsigned, so that the largest number comes back whole.
    return static_cast<int32_t>(stored - 1);
}

CellReaders::CellValue Cell::Value() const {
    // Must come first: 0 means empty, and subtracting 1 from it would wrap round to a huge index.
    if (stored == 0) {
        return {};
    }
    switch (type) {
        case ColumnType::String:
            return std::string_view(tables->strings[stored - 1]);
        case ColumnType::Boolean:
            // A stored 1 is false and a stored 2 is true, which keeps false distinct from an empty
            // cell.
            return Integer() != 0;
        case ColumnType::NonNegativeInt:
        case ColumnType::RawInt:
            return Integer();
        case ColumnType::Float:
            return tables->floats[stored - 1];
        default:
            // Stands for a list without its contents.
            return CellReaders::ListValue{};
    }
}

std::optional<std::string> Cell::ToString() const {
    return CellReaders::TextOf(Value());
}

std::optional<int32_t> Cell::ToInt() const {
    return CellReaders::IntOf(Value());
}

std::optional<uint32_t> Cell::ToUint() const {
    return CellReaders::UintOf(Value());
}

std::optional<float> Cell::ToFloat() const {
    return CellReaders::FloatOf(Value());
}

std::optional<bool> Cell::ToBool() const {
    return CellReaders::FlagOf(Value());
}

std::optional<std::vector<std::string>> Cell::ToStringArray() const {
    if (stored == 0 || type != ColumnType::StringArray) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const uint32_t index : tables->arrays[stored - 1]) {
        // These indexes count from 0, unlike the stored number, so nothing is subtracted.
        texts.push_back(tables->strings[index]);
    }
    return texts;
}

}  // namespace kelvos
