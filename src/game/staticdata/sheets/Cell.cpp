#include "game/staticdata/sheets/Cell.h"

namespace kelvos {

bool Cell::IsInteger() const {
    return type == ColumnType::Boolean || type == ColumnType::NonNegativeInt || type == ColumnType::RawInt;
}

int32_t Cell::Integer() const {
    if (type == ColumnType::RawInt) {
        return tables->ints[stored - 1];
    }
    // Unbiased while unsigned, so that the largest number comes back whole.
    return static_cast<int32_t>(stored - 1);
}

std::optional<std::string> Cell::ToString() const {
    if (stored == 0) {
        return std::nullopt;
    }
    switch (type) {
        case ColumnType::String:
            return tables->strings[stored - 1];
        case ColumnType::Boolean:
            return Integer() != 0 ? "True" : "False";
        case ColumnType::NonNegativeInt:
        case ColumnType::RawInt:
            return std::to_string(Integer());
        case ColumnType::Float:
            return Concat(tables->floats[stored - 1]);
        default:
            return std::nullopt;
    }
}

std::optional<int32_t> Cell::ToInt() const {
    if (stored == 0 || type == ColumnType::StringArray) {
        return std::nullopt;
    }
    if (IsInteger()) {
        return Integer();
    }
    return type == ColumnType::Float ? TruncateToInt(tables->floats[stored - 1])
                                     : ParseInt(tables->strings[stored - 1]);
}

std::optional<uint32_t> Cell::ToUint() const {
    if (stored == 0 || type == ColumnType::StringArray) {
        return std::nullopt;
    }
    if (IsInteger()) {
        return static_cast<uint32_t>(Integer());
    }
    return type == ColumnType::Float ? TruncateToInt<uint32_t>(tables->floats[stored - 1])
                                     : ParseUInt(tables->strings[stored - 1]);
}

std::optional<float> Cell::ToFloat() const {
    if (stored == 0 || type == ColumnType::StringArray) {
        return std::nullopt;
    }
    if (IsInteger()) {
        return static_cast<float>(Integer());
    }
    return type == ColumnType::Float ? tables->floats[stored - 1] : ParseFloat(tables->strings[stored - 1]);
}

std::optional<bool> Cell::ToBool() const {
    if (stored == 0) {
        return std::nullopt;
    }
    if (IsInteger()) {
        return Integer() != 0;
    }
    return type != ColumnType::Float || tables->floats[stored - 1] != 0.0f;
}

std::optional<std::vector<std::string>> Cell::ToStringArray() const {
    if (stored == 0 || type != ColumnType::StringArray) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const uint32_t index : tables->arrays[stored - 1]) {
        texts.push_back(tables->strings[index]);
    }
    return texts;
}

}  // namespace kelvos
