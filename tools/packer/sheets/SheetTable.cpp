/*
 * Builds one sheet from the CSV files that make it up. ReadCsv goes through the lines: a header
 * declares columns, and other lines are expanded into rows whose values all pass through SetCell,
 * where they are checked and stored. Further calls add to the same columns and rows, so one part
 * can add cells to the rows of another, but each file needs a header of its own. ItemsOf and
 * ClientText read the stored text by the kind of its column.
 */
#include "packer/sheets/SheetTable.h"

#include "packer/sheets/Csv.h"
#include "packer/sheets/RowPattern.h"

namespace kelvos::packer {

namespace {

// Also the mark of a header: a line that begins with this word replaces the header in force, so
// one file can hold several tables.
constexpr const char* UID_COLUMN = "uid";
// Given by ClientText to a name in a weights column that has no number of its own.
constexpr int32_t DEFAULT_WEIGHT = 100;

CellKind ParseCellKind(const std::string& word, const Where& where) {
    static const std::map<std::string, CellKind> KINDS = {
        {"text", CellKind::Text},       {"int", CellKind::Int},   {"float", CellKind::Float},
        {"flag", CellKind::Flag},       {"list", CellKind::List}, {"commas", CellKind::Commas},
        {"weights", CellKind::Weights},
    };
    const CellKind* kind = Find(KINDS, word);
    if (kind == nullptr) {
        throw ContentError(where, fmt::format("there is no column type '{}'", word));
    }
    return *kind;
}

// "name" or "name:weight".
bool IsWeightedName(const std::string& item) {
    const std::vector<std::string> pieces = Text::Split(item, ':');
    // "a" and "a:10" pass, while ":10" lacks a name and "a:b" a number.
    return !pieces[0].empty() && (pieces.size() == 1 || (pieces.size() == 2 && ParseInt(pieces[1])));
}

bool FitsKind(const std::string& text, CellKind kind) {
    switch (kind) {
        case CellKind::Int:
            return ParseInt(text).has_value();
        case CellKind::Float:
            return ParseFloat(text).has_value();
        case CellKind::Flag:
            return text == "yes" || text == "no";
        case CellKind::Weights:
            return std::ranges::all_of(Text::SplitNonEmpty(text, " "), IsWeightedName);
        // Text, lists and commas accept anything.
        default:
            return true;
    }
}

}  // namespace

const std::string& TableRow::Get(const std::string& column) const {
    static const std::string EMPTY;
    // As empty values are never stored, an empty result means that the row has no such cell.
    const TableCell* cell = Find(cells, column);
    return cell != nullptr ? cell->text : EMPTY;
}

void SheetTable::ReadCsv(std::string_view text, const std::string& file, Diagnostics& diagnostics) {
    std::optional<Header> header;
    for (const CsvLine& line : ParseCsv(text, file)) {
        if (line.cells.front() == UID_COLUMN) {
            // Not under an Attempt: the lines below cannot be read without a valid header, so an
            // error in it ends the whole file.
            header = ReadHeader(line);
        } else if (header) {
            diagnostics.Attempt([&] { ReadLine(line, *header); });
        } else {
            throw ContentError(line.where, "a table begins with a header whose first column is 'uid'");
        }
    }
}

SheetTable::Header SheetTable::ReadHeader(const CsvLine& line) {
    Header header;
    // header.columns lists just the columns that take a cell. "uid,type=wall,hp:int" gives it one
    // entry, hp, so the second cell of a row is its hp, while type becomes a constant that no row
    // spells out.
    for (const std::string& cell : std::span(line.cells).subspan(1)) {
        const size_t equals = cell.find('=');
        const size_t column = DeclareColumn(cell.substr(0, equals), line.where);
        if (equals == std::string::npos) {
            header.columns.push_back(column);
        } else {
            header.constants.emplace_back(column, cell.substr(equals + 1));
        }
    }
    return header;
}

// "name", "name:type", "name>Sheet" or "name:type>Sheet". A later header may give the bare name.
size_t SheetTable::DeclareColumn(const std::string& declaration, const Where& where) {
    const std::vector<std::string> withTarget = Text::Split(declaration, '>');
    const std::vector<std::string> withKind = Text::Split(withTarget.front(), ':');
    const TableColumn column{withKind.front(), withKind.size() > 1 ? ParseCellKind(withKind[1], where) : CellKind::Text,
                             withTarget.size() > 1 ? withTarget[1] : std::string()};

    const auto known = std::ranges::find(columns, column.name, &TableColumn::name);
    if (known == columns.end()) {
        columns.push_back(column);
        // An index stays valid when `columns` grows; a pointer into it would not.
        return columns.size() - 1;
    }
    // A bare name takes over the earlier declaration. "cost:int" after a plain "cost" is refused,
    // since that one was declared as text.
    if (declaration != column.name && (known->kind != column.kind || known->refersTo != column.refersTo)) {
        throw ContentError(where, fmt::format("column '{}' was declared differently before", column.name));
    }
    return known - columns.begin();
}

void SheetTable::ReadLine(const CsvLine& line, const Header& header) {
    // The 1 is for the uid. A shorter line is allowed and leaves its last columns unset.
    if (line.cells.size() > header.columns.size() + 1) {
        throw ContentError(line.where, "there are more cells than columns; a text with a comma needs quotes");
    }
    if (line.cells.front().empty()) {
        throw ContentError(line.where, "this row has no uid");
    }
    for (const RowPattern& pattern : RowPattern::Expand(line.cells.front(), line.where)) {
        // A known uid gives back the existing row, so several lines can fill one row between them.
        // Its `where` stays that of the first line.
        TableRow& row = rows.try_emplace(pattern.Uid(), TableRow{pattern.Uid(), line.where, {}}).first.value();
        for (size_t i = 1; i < line.cells.size(); ++i) {
            if (!pattern.HasLevelsFor(line.cells[i])) {
                throw ContentError(line.where,
                                   fmt::format("'{}' has more values than the row has levels", line.cells[i]));
            }
            // An error here ends the line with all its remaining rows, but cells already set are
            // kept.
            SetCell(row, columns[header.columns[i - 1]], pattern.Resolve(line.cells[i], line.where), line.where);
        }
        // Resolved anew for each row, so a constant such as "assetName={uid}" differs from row to
        // row.
        for (const auto& [column, value] : header.constants) {
            SetCell(row, columns[column], pattern.Resolve(value, line.where), line.where);
        }
    }
}

void SheetTable::SetCell(TableRow& row, const TableColumn& column, std::string text, const Where& where) {
    // An empty value sets nothing, which leaves another line free to give one.
    if (text.empty()) {
        return;
    }
    if (!FitsKind(text, column.kind)) {
        throw ContentError(where, fmt::format("'{}' does not fit the type of column '{}'", text, column.name));
    }
    // The text is moved from even if the cell exists, so it must not be used below. A second value
    // is an error even when it equals the first, and the first is kept.
    const auto [cell, isNew] = row.cells.try_emplace(column.name, TableCell{std::move(text), where});
    if (!isNew) {
        throw ContentError(where, fmt::format("'{}' already has its '{}' from {}", row.uid, column.name,
                                              cell->second.where.ToString()));
    }
}

std::vector<std::string> SheetTable::ItemsOf(const TableColumn& column, const std::string& text) {
    if (column.kind == CellKind::Text) {
        // A text is one item, blanks included.
        return {text};
    }
    std::vector<std::string> items = Text::SplitNonEmpty(text, " ");
    if (column.kind == CellKind::Weights) {
        for (std::string& item : items) {
            // "a:10 b" gives the items "a" and "b"; a name without a colon is kept whole.
            item = item.substr(0, item.find(':'));
        }
    }
    return items;
}

std::string SheetTable::ClientText(const TableColumn& column, const std::string& text) {
    if (column.kind == CellKind::Text) {
        return text;
    }
    std::vector<std::string> items = Text::SplitNonEmpty(text, " ");
    if (column.kind == CellKind::Weights) {
        for (std::string& item : items) {
            const std::vector<std::string> pieces = Text::Split(item, ':');
            // "a:10 b" turns into "a":10,"b":100 once joined. Concat makes the default weight a
            // string, because both branches need the same type.
            item = Concat('"', pieces[0], "\":", pieces.size() > 1 ? pieces[1] : Concat(DEFAULT_WEIGHT));
        }
    }
    return Text::Join(items, ",");
}

}  // namespace kelvos::packer
