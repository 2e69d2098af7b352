#pragma once

#include "packer/Diagnostics.h"

namespace kelvos::packer {

struct CsvLine;

// How a column is written in its CSV file. Commas and Weights become the texts that the client parses.
enum class CellKind { Text, Int, Float, Flag, List, Commas, Weights };

struct TableColumn {
    std::string name;
    CellKind kind = CellKind::Text;
    // The sheet whose uids the cells name, if any.
    std::string refersTo;
};

struct TableCell {
    std::string text;
    Where where;
};

struct TableRow {
    // Empty for an empty cell.
    const std::string& Get(const std::string& column) const;

    std::string uid;
    Where where;
    std::map<std::string, TableCell> cells;
};

// One sheet as its authors wrote it, with its rows spelt out and every cell checked.
class SheetTable {
public:
    explicit SheetTable(std::string name) : name(std::move(name)) {}

    // A file holds one or more tables, each under its own header. Rows of one uid are joined.
    void ReadCsv(std::string_view text, const std::string& file, Diagnostics& diagnostics);

    // Takes over the rows whose uids are new, from a table with the same columns.
    void AddNewRows(const SheetTable& other) { rows.insert(other.rows.begin(), other.rows.end()); }

    const std::string& Name() const { return name; }
    // Without the uid, in the order of their first mention.
    const std::vector<TableColumn>& Columns() const { return columns; }
    const OrderedMap<std::string, TableRow>& Rows() const { return rows; }

    // The uids or names in a cell.
    static std::vector<std::string> ItemsOf(const TableColumn& column, const std::string& text);
    // The text that the client gets for a cell that is no number, flag or list.
    static std::string ClientText(const TableColumn& column, const std::string& text);

private:
    struct Header {
        std::vector<size_t> columns;
        // Columns with one value for the whole table, which its lines leave out.
        std::vector<std::pair<size_t, std::string>> constants;
    };

    Header ReadHeader(const CsvLine& line);
    size_t DeclareColumn(const std::string& declaration, const Where& where);
    void ReadLine(const CsvLine& line, const Header& header);
    static void SetCell(TableRow& row, const TableColumn& column, std::string text, const Where& where);

    std::string name;
    std::vector<TableColumn> columns;
    OrderedMap<std::string, TableRow> rows;
};

}  // namespace kelvos::packer
