/*
 * Packs the texts of each culture found under the strings folder, then copies the lists of
 * censored words. A culture's CSV files are merged into two tables, one for the news and one for
 * everything else, and each becomes a sheet file. A small JSON file with the built-in texts is cut
 * from the second table, so it can only be written once all files have been merged.
 */
#include "packer/ContentFolder.h"
#include "packer/Diagnostics.h"
#include "packer/Packer.h"
#include "packer/sheets/Csv.h"
#include "packer/sheets/SheetStage.h"
#include "packer/sheets/SheetTable.h"
#include "packer/sheets/SheetWriter.h"

namespace kelvos::packer {

namespace {

constexpr const char* STRINGS_SHEET = "LocalizedStrings";
// The ids of the texts that are needed before anything has been downloaded, one on each line.
constexpr const char* BUILT_IN_IDS_FILE = "strings/built_in.txt";
// The news feed's texts go into a table of their own.
constexpr std::string_view NEWS_FILE_NAME = "/news.csv";

std::string QuoteForJson(const std::string& text) {
    std::string quoted = "\"";
    for (const char character : text) {
        const bool needsEscape = character == '"' || character == '\\' || static_cast<uint8_t>(character) < ' ';
        quoted += needsEscape ? fmt::format("\\u{:04x}", static_cast<int>(character)) : std::string(1, character);
    }
    return quoted + '"';
}

std::string WriteBuiltInStrings(const PackJob& job, const SheetTable& strings) {
    std::vector<std::string> entries;
    for (const CsvLine& line : ParseCsv(job.content.Read(BUILT_IN_IDS_FILE), job.content.FullPath(BUILT_IN_IDS_FILE))) {
        const TableRow* row = Find(strings.Rows(), line.cells.front());
        // A missing id is reported and skipped, so one run names all the missing ids. News texts
        // are not searched.
        if (row == nullptr) {
            job.diagnostics.Error(line.where, fmt::format("there is no text '{}'", line.cells.front()));
            continue;
        }
        entries.push_back(
            Concat("{\"uid\":", QuoteForJson(row->uid), ",\"text\":", QuoteForJson(row->Get("text")), "}"));
    }
    return Concat(R"({"content":{"objects":{")", STRINGS_SHEET, "\":[\n", Text::Join(entries, ",\n"), "]}}}\n");
}

SheetTable EmptyStringTable(Diagnostics& diagnostics) {
    SheetTable table(STRINGS_SHEET);
    // Reading a bare header declares the text column, so a culture without news still gets a table
    // with its columns and no rows.
    table.ReadCsv("uid,text", {}, diagnostics);
    return table;
}

void PackLocale(const PackJob& job, const std::string& culture) {
    SheetTable strings = EmptyStringTable(job.diagnostics);
    SheetTable news = EmptyStringTable(job.diagnostics);
    for (const std::string& path : job.content.List("strings/" + culture, ".csv")) {
        // Each file is read into a table of its own and merged at the end, so a file that fails on
        // the way adds no rows. Where two files share a uid, the row merged first stays.
        job.diagnostics.Attempt([&] {
            SheetTable area(STRINGS_SHEET);
            area.ReadCsv(job.content.Read(path), job.content.FullPath(path), job.diagnostics);
            (path.ends_with(NEWS_FILE_NAME) ? news : strings).AddNewRows(area);
        });
    }
    job.package.AddSheetFile(Format("strings/strings_{0}.json.ruz", culture), WriteSheetFile({&strings, 1}));
    job.package.AddSheetFile(Format("strings/strings-tq_{0}.json.ruz", culture), WriteSheetFile({&news, 1}));
    job.package.AddShippedFile(Format("strings_local_{0}.local.json", culture), WriteBuiltInStrings(job, strings));
}

}  // namespace

void PackStrings(const PackJob& job) {
    std::set<std::string> cultures;
    for (const std::string& path : job.content.List("strings", ".csv")) {
        // The culture is the second part of the path: "strings/en/menu.csv" gives "en". The set
        // keeps one entry for a culture with many files.
        cultures.insert(Text::Split(path, '/').at(1));
    }
    for (const std::string& culture : cultures) {
        job.diagnostics.Attempt([&] { PackLocale(job, culture); });
    }
    // The chat's censored words ship with the client, one file per language, read under their names alone.
    constexpr std::string_view WORD_LIST = ".txt";
    for (const std::string& path : job.content.List("censored-words", WORD_LIST)) {
        job.package.AddShippedFile(path.substr(0, path.size() - WORD_LIST.size()), job.content.Read(path));
    }
}

}  // namespace kelvos::packer
