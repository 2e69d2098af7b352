#pragma once

namespace kelvos {

// Sheets in the notation of docs/sheets.md: pairs of a sheet's name and its CSV text.
using CsvSheets = std::vector<std::pair<std::string, std::string>>;

// The sheet file that the packer makes of them. A mistake in the text throws.
std::string SheetFileOf(const CsvSheets& sheets);

// The sheets of the local server's content, as the packer writes them, with these sheets' rows put in: a row that
// the server has already takes the patch's cells, and a new row is added. A mistake in the text throws.
std::string PatchServerSheets(const std::string& serverSheets, const CsvSheets& patch);

// The text of content/sheets.
CsvSheets SampleSheets();

// Fills the static-data store, which is made if need be, together with a logger. Each list is one
// file, and later files patch earlier ones. Nothing else of the game has to run.
void LoadStaticData(const std::vector<CsvSheets>& files);

// The sample game's records and constants, with a patch of the test's own.
void LoadSampleData(const CsvSheets& patch = {});

// The same, with the sheets that a test brings its own of in place of the sample game's, rather than patching them.
void LoadSampleDataReplacing(const CsvSheets& replacements);

}  // namespace kelvos
