/*
 * Decodes a whole sheet file in one forward pass: signature, version, the string, integer, float
 * and string-array tables, the sheet names, then columns and cells sheet by sheet, and a closing
 * zero byte. The order matters, because later sections hold indexes that are checked against the
 * tables read before them. One SheetTables object is filled along the way and shared by the
 * sheets, whose cells stay indexes into it. RuzFile runs the pass in its constructor and keeps
 * either the full result or nothing.
 */
#include "game/staticdata/sheets/RuzFile.h"

#include <bit>

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/sheets/Sheet.h"
#include "game/staticdata/sheets/SheetFormat.h"

namespace kelvos {

namespace {

// One forward pass over the bytes of a sheet file. Every step answers whether it succeeded, and
// each level that sees a failure logs its own line, innermost first.
class RuzReader {
public:
    // Holds a view, so the bytes must outlive the reader. The sheets don't need them afterwards,
    // since texts and numbers are copied into the tables.
    explicit RuzReader(std::string_view bytes) : bytes(bytes) {}

    // On failure `sheets` may already hold some entries; the caller has to drop them.
    bool Parse(std::vector<Ref<Sheet>>& sheets) {
        if (!ReadSignature()) {
            return Fail("invalid signature");
        }
        if (!ReadVersion()) {
            // If the file ended before the version byte, this prints the initial -1.
            return Fail(Concat("unsupported version: ", version));
        }
        if (!ReadStrings()) {
            return Fail("unable to parse string table");
        }
        if (!ReadNumbers(tables->ints, "integer")) {
            return Fail("unable to parse integer table");
        }
        if (!ReadNumbers(tables->floats, "float")) {
            return Fail("unable to parse float table");
        }
        if (!ReadArrays()) {
            return Fail("unable to parse string array table");
        }
        if (!ReadSheetNames(sheets)) {
            return Fail("unable to parse sheet names");
        }
        // Sheet bodies carry no name of their own: they follow in the order of the name list.
        // Columns must come before cells, because ReadCells takes the type of each cell from them.
        for (Sheet* sheet : sheets) {
            if (!ReadColumns(*sheet)) {
                return Fail("unable to parse sheet columns: " + sheet->SheetName());
            }
            if (!ReadCells(*sheet)) {
                return Fail("unable to parse sheet cells: " + sheet->SheetName());
            }
            // Needs both columns and cells in place, since it builds the rows from them.
            sheet->SetupComplete();
        }
        return ReadEnd();
    }

private:
    static constexpr size_t DWORD_SIZE = 4;

    size_t Remaining() const { return bytes.size() - pos; }
    // Doesn't check the end itself, so callers test Remaining() first. Reading past it would also
    // make the unsigned Remaining() wrap to a huge number. The cast keeps bytes from 0x80 up from
    // turning negative where char is signed.
    uint8_t NextByte() { return static_cast<uint8_t>(bytes[pos++]); }

    // Returns false in every case, so that a check can be written as `condition || Fail(...)`.
    static bool Fail(const std::string& message) {
        Service::Logger->Error("RuzFile: " + message);
        return false;
    }

    // The index is shown as signed, so 0xFFFFFFFF appears in the log as -1.
    static bool FailRange(const char* kind, uint32_t index, size_t count) {
        return Fail(Format("invalid {0} index: {1}:{2}", kind, static_cast<int32_t>(index), count));
    }

    // Least significant byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. Logs nothing itself, as
    // the callers know what was being read.
    bool ReadDword(uint32_t& value) {
        if (Remaining() < DWORD_SIZE) {
            return false;
        }
        value = 0;
        for (size_t i = 0; i < DWORD_SIZE; ++i) {
            value |= static_cast<uint32_t>(NextByte()) << (8 * i);
        }
        return true;
    }

    // Seven bits a byte, the most significant group first.
    bool ReadVarint(uint32_t& value) {
        // A set high bit means that another byte follows. 81 00 gives 1 after the first byte, then
        // 1 << 7 | 0 = 128.
        value = 0;
        while (pos < bytes.size()) {
            const uint8_t byte = NextByte();
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return Fail("not enough bytes for variable-length");
    }

    // Every entry of anything takes at least one byte, so a larger count is a lie.
    bool ReadTableSize(uint32_t& count, const char* table) {
        const bool present = ReadDword(count) || Fail("not enough bytes for dword");
        // Remaining() is taken after the count itself has been consumed. This bounds the
        // allocation only: with 12 bytes left a count of 10 passes, and for four-byte numbers the
        // fourth ReadDword then fails.
        return (present && count <= Remaining()) || Fail(Format("invalid {0} table size", table));
    }

    bool ReadCount(uint32_t& count, const char* what) {
        if (!ReadVarint(count)) {
            return Fail(Concat("unable to decode ", what));
        }
        return count <= Remaining() || Fail(Concat("invalid ", what));
    }

    // Outside cells, strings count from 0.
    bool ReadStringIndex(uint32_t& index, const char* kind) {
        if (!ReadVarint(index)) {
            return Fail(Format("unable to decode {0} index", kind));
        }
        return index < tables->strings.size() || FailRange(kind, index, tables->strings.size());
    }

    bool ReadSignature() {
        // Needs at least as many entries as SIGNATURE has bytes, because the loop index picks the
        // word.
        constexpr std::array ORDINALS = {"first", "second", "third"};

        if (Remaining() < RuzFile::SIGNATURE.size()) {
            return Fail("not enough bytes for signature");
        }
        for (size_t i = 0; i < RuzFile::SIGNATURE.size(); ++i) {
            if (bytes[pos++] != RuzFile::SIGNATURE[i]) {
                return Fail(Format("invalid {0} signature byte", ORDINALS[i]));
            }
        }
        return true;
    }

    bool ReadVersion() {
        if (Remaining() == 0) {
            return Fail("not enough bytes for version");
        }
        version = NextByte();
        // With a maximum of 0, a version byte of 0 is the one value that passes.
        return version <= RuzFile::MAX_SUPPORTED_VERSION ||
               Fail(Format("unsupported version {0} > {1}", version, RuzFile::MAX_SUPPORTED_VERSION));
    }

    bool ReadStrings() {
        uint32_t count = 0;
        if (!ReadTableSize(count, "string")) {
            return false;
        }
        tables->strings.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t length = 0;
            if (!ReadVarint(length)) {
                return Fail("unable to decode string length");
            }
            if (length > Remaining()) {
                // Chooses the message only; both cases are refused. A length of 0x80000000 or more
                // counts as negative.
                const bool negative = static_cast<int32_t>(length) < 0;
                return Fail(negative ? "invalid string length" : "not enough bytes for string");
            }
            tables->strings.push_back(ToValidUtf8(bytes.substr(pos, length)));
            // Moves by the length in the file, as the converted text may have a different size.
            pos += length;
        }
        return true;
    }

    // ASCII is valid UTF-8 already, so the common case is a plain copy. Other text is decoded and
    // encoded again.
    static std::string ToValidUtf8(std::string_view text) {
        const bool isAscii = std::ranges::all_of(text, [](char c) { return (c & 0x80) == 0; });
        return isAscii ? std::string(text) : Text::Encode(Text::Decode(text));
    }

    // The four bytes are reinterpreted and not converted: 0x3F800000 becomes 1.0 in the float
    // table, but 1065353216 in the integer table. bit_cast won't compile for a Number of another
    // size.
    template <class Number>
    bool ReadNumbers(std::vector<Number>& numbers, const char* kind) {
        uint32_t count = 0;
        if (!ReadTableSize(count, kind)) {
            return false;
        }
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t bits = 0;
            if (!ReadDword(bits)) {
                return Fail(Concat("not enough bytes for ", kind));
            }
            numbers.push_back(std::bit_cast<Number>(bits));
        }
        return true;
    }

    bool ReadArrays() {
        uint32_t count = 0;
        if (!ReadTableSize(count, "array")) {
            return false;
        }
        tables->arrays.resize(count);
        for (std::vector<uint32_t>& array : tables->arrays) {
            uint32_t length = 0;
            if (!ReadCount(length, "array length")) {
                return false;
            }
            array.resize(length);
            // Each index is decoded straight into its slot and stays counted from 0, unlike the
            // indexes in cells.
            for (uint32_t& index : array) {
                if (!ReadStringIndex(index, "array string")) {
                    return false;
                }
            }
        }
        return true;
    }

    bool ReadSheetNames(std::vector<Ref<Sheet>>& sheets) {
        uint32_t count = 0;
        if (!ReadCount(count, "sheet count")) {
            return false;
        }
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t name = 0;
            if (!ReadStringIndex(name, "sheet string")) {
                return false;
            }
            // All tables are complete at this point, and every sheet gets the same pointer to
            // them.
            sheets.emplace_back(New<Sheet>(tables->strings[name], tables));
        }
        return true;
    }

    bool ReadColumns(Sheet& sheet) {
        uint32_t count = 0;
        if (!ReadCount(count, "column count")) {
            return false;
        }
        std::vector<Column> columns;
        for (uint32_t i = 0; i < count; ++i) {
            if (Remaining() == 0) {
                return Fail("not enough bytes for column type");
            }
            // Any byte is accepted as a type here. An unknown one is refused in ReadCell, at the
            // first cell of that column that isn't zero.
            const auto type = static_cast<ColumnType>(NextByte());
            uint32_t name = 0;
            if (!ReadStringIndex(name, "column string")) {
                return false;
            }
            columns.push_back({tables->strings[name], type});
        }
        sheet.SetupColumns(std::move(columns));
        return true;
    }

    bool ReadCells(Sheet& sheet) {
        const std::vector<Column>& columns = sheet.Columns();
        uint32_t count = 0;
        if (!ReadCount(count, "cell count")) {
            return false;
        }
        // The test for no columns comes first, because the remainder would otherwise divide by
        // zero. With 3 columns, 6 cells make two rows and 7 are refused; 0 cells are a valid sheet
        // without rows.
        if (columns.empty() || count % columns.size() != 0) {
            return Fail(Format("cell count {0} is not a multiple of column count {1}", count, columns.size()));
        }
        std::vector<uint32_t> cells(count);
        // Cells lie row after row. The inner loop advances the iterator without looking at the
        // end, which works because the count is a multiple of the column count.
        for (auto cell = cells.begin(); cell != cells.end();) {
            for (const Column& column : columns) {
                if (!ReadCell(column.ColType, *cell++)) {
                    return false;
                }
            }
        }
        sheet.SetupCells(std::move(cells));
        return true;
    }

    bool ReadCell(ColumnType type, uint32_t& cell) {
        if (Remaining() == 0) {
            return Fail("not enough bytes for cell");
        }
        // A zero byte is stored as 0 whatever the type, even an unknown one. A Boolean is one
        // plain byte, so 0x80 ends there instead of announcing a second byte as in a varint.
        if (bytes[pos] == 0 || type == ColumnType::Boolean) {
            cell = NextByte();
            return true;
        }
        switch (type) {
            case ColumnType::NonNegativeInt:
                // The cell holds the number itself here; the cases below store a position in a
                // table.
                return ReadVarint(cell) || Fail("unable to decode non-negative int cell");
            case ColumnType::String:
                return ReadCellIndex(cell, tables->strings.size(), "cell string");
            case ColumnType::RawInt:
                return ReadCellIndex(cell, tables->ints.size(), "raw int");
            case ColumnType::Float:
                return ReadCellIndex(cell, tables->floats.size(), "float");
            case ColumnType::StringArray:
                return ReadCellIndex(cell, tables->arrays.size(), "array");
            default:
                return Fail("unsupported column type");
        }
    }

    // Cells count from 1, because a zero byte is an empty cell.
    bool ReadCellIndex(uint32_t& index, size_t tableSize, const char* kind) {
        if (!ReadVarint(index)) {
            return Fail(Format("unable to decode {0} index", kind));
        }
        // With 3 strings, 1 to 3 pass. The lower bound is needed although a leading zero byte
        // never gets here: 80 00 also decodes to 0. The stored value still counts from 1, so
        // readers must subtract one.
        return (index >= 1 && index <= tableSize) || FailRange(kind, index, tableSize);
    }

    bool ReadEnd() {
        if (!ReadFinalByte()) {
            return Fail(Format("unable to parse final byte {0},{1},{2}", Remaining(), pos, bytes.size()));
        }
        // Extra bytes after the final zero are only worth a warning, and the file stays valid.
        if (Remaining() > 0) {
            Service::Logger->WarnFormat("RuzFile: trailing bytes found {0},{1},{2}", Remaining(), pos, bytes.size());
        }
        return true;
    }

    bool ReadFinalByte() {
        if (Remaining() == 0) {
            return Fail("not enough bytes for final byte");
        }
        return NextByte() == 0 || Fail("invalid final byte");
    }

    std::string_view bytes;
    // Never passes bytes.size(), which Remaining() relies on.
    size_t pos = 0;
    int32_t version = -1;
    // Outlives the reader for as long as a sheet still holds it.
    std::shared_ptr<SheetTables> tables = std::make_shared<SheetTables>();
};

}  // namespace

RuzFile::RuzFile(std::string_view bytes) {
    valid = RuzReader(bytes).Parse(sheets);
    if (!valid) {
        // Parse can fail after sheets were added, for example in the cells of the second one.
        // Clearing keeps an invalid file from offering half-read sheets.
        sheets.clear();
    }
}

Sheet* RuzFile::GetSheet(int32_t index) const {
    return index >= 0 && index < CountOf(sheets) ? sheets[index].Get() : nullptr;
}

}  // namespace kelvos
