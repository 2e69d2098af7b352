/*
 * Turns checked sheet tables into the bytes of a sheet file, or into JSON text with the same rows.
 * TypeOf picks a column's storage type from its kind and, for whole numbers, from the values in
 * its rows, and both outputs follow that choice. In the binary form a cell is one varint, where 0
 * means empty and anything else is a number or pool index plus 1. Texts, raw ints, floats and
 * lists sit in pools that fill while the sheets are encoded, so the pools are written out last
 * although they stand first in the file.
 */
#include "packer/sheets/SheetWriter.h"

#include <bit>
#include <nlohmann/json.hpp>

#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/sheets/SheetFormat.h"

namespace kelvos::packer {

namespace {

// Gives each distinct value one index, counted from 0 in the order of first use.
template <class T>
class ValuePool {
public:
    // The size is read before the value is added, so an index is also the value's position in
    // Values(). Adding "a", "b", "a" returns 0, 1, 0.
    uint32_t IndexOf(const T& value) {
        const auto [entry, isNew] = indexes.try_emplace(value, static_cast<uint32_t>(values.size()));
        if (isNew) {
            values.push_back(value);
        }
        return entry->second;
    }

    const std::vector<T>& Values() const { return values; }

private:
    std::map<T, uint32_t> indexes;
    std::vector<T> values;
};

void AppendDword(std::string& bytes, size_t value) {
    // Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00. Bits above the
    // 32nd are dropped.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(value >> shift);
    }
}

// Seven bits a byte, the most significant group first.
void AppendVarint(std::string& bytes, size_t value) {
    // Finds the highest group that is not zero; 0 itself still takes one byte. For 300 the shift
    // stops at 7 and the bytes are 0x82 0x2C, where the set top bit says that more follow.
    int shift = 0;
    while (value >> (shift + 7) != 0) {
        shift += 7;
    }
    for (; shift >= 0; shift -= 7) {
        bytes += static_cast<char>(((value >> shift) & 0x7F) | (shift > 0 ? 0x80 : 0));
    }
}

ColumnType TypeOf(const SheetTable& sheet, const TableColumn& column) {
    const auto fitsBiased = [&](const auto& entry) {
        // An empty cell counts as 0, so gaps do not change the type. The largest int is ruled out
        // because the 1 that AppendSheet adds would take it past the signed 32-bit range. A single
        // misfit turns the whole column into RawInt.
        const int32_t number = ParseInt(entry.second.Get(column.name)).value_or(0);
        return number >= 0 && number < std::numeric_limits<int32_t>::max();
    };
    switch (column.kind) {
        case CellKind::Int:
            return std::ranges::all_of(sheet.Rows(), fitsBiased) ? ColumnType::NonNegativeInt : ColumnType::RawInt;
        case CellKind::Float:
            return ColumnType::Float;
        case CellKind::Flag:
            return ColumnType::Boolean;
        case CellKind::List:
            return ColumnType::StringArray;
        default:
            return ColumnType::String;
    }
}

// A cell as the sheet file stores it, for readers that take JSON: a flag, a number, a list of texts or the
// text that the game reads.
nlohmann::json CellOf(const TableColumn& column, ColumnType type, const std::string& text) {
    // Takes only cells with text. The parsed numbers are dereferenced without a test, which relies
    // on SheetTable having checked each cell against its column's kind.
    switch (type) {
        case ColumnType::Boolean:
            return text == "yes";
        case ColumnType::NonNegativeInt:
        case ColumnType::RawInt:
            return *ParseInt(text);
        case ColumnType::Float:
            return *ParseFloat(text);
        case ColumnType::StringArray:
            return SheetTable::ItemsOf(column, text);
        default:
            return SheetTable::ClientText(column, text);
    }
}

class SheetFileWriter {
public:
    std::string Write(std::span<const SheetTable> sheets) {
        // The tables come first in the file, but are only complete once the sheets have been written.
        std::string body;
        AppendVarint(body, sheets.size());
        for (const SheetTable& sheet : sheets) {
            // Sheet names enter the pool first and so get the lowest indexes. No 1 is added, as a
            // name has no empty form.
            AppendVarint(body, strings.IndexOf(sheet.Name()));
        }
        for (const SheetTable& sheet : sheets) {
            AppendSheet(body, sheet);
        }
        // Tables() has to run after the last AppendSheet, or the body would hold indexes that have
        // no entry in the pools.
        return std::string(RuzFile::SIGNATURE) + static_cast<char>(RuzFile::MAX_SUPPORTED_VERSION) + Tables() + body +
               '\0';
    }

private:
    void AppendSheet(std::string& body, const SheetTable& sheet) {
        const std::vector<TableColumn>& columns = sheet.Columns();
        std::vector<ColumnType> types;
        // Columns() leaves out the uid, so it is counted and declared here as an extra first
        // column.
        AppendVarint(body, columns.size() + 1);
        body += static_cast<char>(ColumnType::String);
        AppendVarint(body, strings.IndexOf("uid"));
        for (const TableColumn& column : columns) {
            body += static_cast<char>(types.emplace_back(TypeOf(sheet, column)));
            AppendVarint(body, strings.IndexOf(column.name));
        }

        // This counts cells, not rows: 10 rows with 3 columns besides the uid give 40.
        AppendVarint(body, sheet.Rows().size() * (columns.size() + 1));
        for (const auto& [uid, row] : sheet.Rows()) {
            AppendVarint(body, strings.IndexOf(uid) + 1);
            for (size_t i = 0; i < columns.size(); ++i) {
                const std::string& text = row.Get(columns[i].name);
                // An empty cell adds nothing to the pools. With the 1 added, a flag is stored as 2
                // for "yes" and 1 for any other text.
                AppendVarint(body, text.empty() ? 0 : Encode(columns[i], types[i], text) + 1);
            }
        }
    }

    // The cell's number or table index, before the 1 is added that tells it from an empty cell.
    uint32_t Encode(const TableColumn& column, ColumnType type, const std::string& text) {
        switch (type) {
            case ColumnType::Boolean:
                return text == "yes" ? 1 : 0;
            case ColumnType::NonNegativeInt:
                return *ParseUInt(text);
            case ColumnType::RawInt:
                // The pool holds bit patterns, so -1 goes in as 0xFFFFFFFF.
                return ints.IndexOf(static_cast<uint32_t>(*ParseInt(text)));
            case ColumnType::Float:
                // Pooled by bits and not by value, which keeps 0.0 and -0.0 apart.
                return floats.IndexOf(std::bit_cast<uint32_t>(*ParseFloat(text)));
            case ColumnType::StringArray: {
                // Items are plain string indexes without the added 1. Equal lists share one entry
                // in the pool.
                std::vector<uint32_t> items;
                for (const std::string& item : SheetTable::ItemsOf(column, text)) {
                    items.push_back(strings.IndexOf(item));
                }
                return arrays.IndexOf(items);
            }
            default:
                return strings.IndexOf(SheetTable::ClientText(column, text));
        }
    }

    std::string Tables() const {
        std::string bytes;
        // The order is texts, ints, floats, lists. Each pool starts with its size in four bytes,
        // while the lengths and items inside it are varints.
        AppendDword(bytes, strings.Values().size());
        for (const std::string& text : strings.Values()) {
            AppendVarint(bytes, text.size());
            bytes += text;
        }
        for (const ValuePool<uint32_t>* numbers : {&ints, &floats}) {
            AppendDword(bytes, numbers->Values().size());
            for (const uint32_t bits : numbers->Values()) {
                AppendDword(bytes, bits);
            }
        }
        AppendDword(bytes, arrays.Values().size());
        for (const std::vector<uint32_t>& items : arrays.Values()) {
            AppendVarint(bytes, items.size());
            for (const uint32_t item : items) {
                AppendVarint(bytes, item);
            }
        }
        return bytes;
    }

    ValuePool<std::string> strings;
    ValuePool<uint32_t> ints;
    ValuePool<uint32_t> floats;
    ValuePool<std::vector<uint32_t>> arrays;
};

}  // namespace

std::string WriteSheetFile(std::span<const SheetTable> sheets) {
    return SheetFileWriter().Write(sheets);
}

std::string WriteSheetsAsJson(std::span<const SheetTable> sheets) {
    nlohmann::json written = nlohmann::json::object();
    for (const SheetTable& sheet : sheets) {
        std::vector<ColumnType> types;
        for (const TableColumn& column : sheet.Columns()) {
            types.push_back(TypeOf(sheet, column));
        }
        for (const auto& [uid, row] : sheet.Rows()) {
            // The first emplace_back turns the missing entry into an array, so a sheet without
            // rows gets no key.
            nlohmann::json& cells = written[sheet.Name()].emplace_back();
            cells["uid"] = uid;
            for (size_t i = 0; i < sheet.Columns().size(); ++i) {
                const TableColumn& column = sheet.Columns()[i];
                // Leaving out empty cells also keeps CellOf from dereferencing a number that an
                // empty text does not hold.
                if (const std::string& text = row.Get(column.name); !text.empty()) {
                    cells[column.name] = CellOf(column, types[i], text);
                }
            }
        }
    }
    // Bytes that are not valid UTF-8 become the replacement character; the library's default is to
    // throw.
    return written.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kelvos::packer
