/*
 * Cuts CSV text into lines of cells by consuming a view of it from the front. ReadAll decides what
 * each line is, ReadLine takes its cells and leaves the line break to ReadAll, and `where` keeps
 * count of the lines for error messages.
 */
#include "packer/sheets/Csv.h"

namespace kelvos::packer {

namespace {

class CsvScanner {
public:
    CsvScanner(std::string_view text, const std::string& file) : rest(text), where{file, 1} {}

    std::vector<CsvLine> ReadAll() {
        std::vector<CsvLine> lines;
        for (SkipBlanks(); !rest.empty(); SkipBlanks()) {
            if (rest.starts_with('#')) {
                TakeUntil("\n");
            } else if (!rest.starts_with('\n')) {
                lines.push_back(ReadLine());
            }
            if (Take('\n')) {
                ++where.line;
            }
        }
        return lines;
    }

private:
    bool Take(char character) {
        const bool found = rest.starts_with(character);
        rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    std::string_view TakeUntil(std::string_view stops) {
        const std::string_view taken = rest.substr(0, rest.find_first_of(stops));
        rest.remove_prefix(taken.size());
        return taken;
    }

    // With nothing but blanks left the search gives npos, which min turns into the whole rest. A
    // line break is no blank here, as it ends the row.
    void SkipBlanks() { rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r"), rest.size())); }

    // Gives at least one cell, and a comma at the end adds an empty one. `where` is copied first,
    // so a line keeps the number it began on even if a quoted cell spans several.
    CsvLine ReadLine() {
        CsvLine line{where, {}};
        do {
            SkipBlanks();
            line.cells.push_back(Take('"') ? ReadQuoted() : Text::Trim(TakeUntil(",\n")));
        } while (Take(','));
        return line;
    }

    // Lines inside the cell are counted after it is complete, so an unclosed quote is reported
    // where its cell begins.
    std::string ReadQuoted() {
        std::string cell;
        while (true) {
            cell += TakeUntil("\"");
            if (!Take('"')) {
                throw ContentError(where, "this quote is never closed");
            }
            // Two quotes in a row stand for one quote within the cell; a single one closes it.
            if (!Take('"')) {
                break;
            }
            cell += '"';
        }
        if (!Text::Trim(TakeUntil(",\n")).empty()) {
            throw ContentError(where, "there is text after the closing quote");
        }
        where.line += static_cast<int>(std::ranges::count(cell, '\n'));
        return cell;
    }

    std::string_view rest;
    Where where;
};

}  // namespace

std::vector<CsvLine> ParseCsv(std::string_view text, const std::string& file) {
    return CsvScanner(text, file).ReadAll();
}

}  // namespace kelvos::packer
