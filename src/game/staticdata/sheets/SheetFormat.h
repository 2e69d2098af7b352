#pragma once

namespace kelvos {

// The type byte of a column in a sheet file.
enum class ColumnType : uint8_t { String, Boolean, NonNegativeInt, RawInt, Float, StringArray };

struct Column {
    std::string ColName;
    ColumnType ColType = ColumnType::String;
};

// The values that the cells of one file point into, shared by all of its sheets.
struct SheetTables {
    std::vector<std::string> strings;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<std::vector<uint32_t>> arrays;  // Of indexes into `strings`.
};

// Lets a map with text keys be searched with a string_view, without making a string of it.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

}  // namespace kelvos
