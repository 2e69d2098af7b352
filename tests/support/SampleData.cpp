/*
 * Turns CSV sheets into sheet files for the game and JSON for the local server, and fills the
 * static-data store from them. The text passes through TablesOf, where a mistake throws before
 * anything is written or loaded from it. LoadSampleData lays its patch over the sample as a second
 * file, while LoadSampleDataReplacing first drops the sample sheets of the same names. Both
 * initialize the game constants after loading; LoadStaticData does not.
 */
#include "support/SampleData.h"

#include <nlohmann/json.hpp>

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/ValueObjectController.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "packer/ContentFolder.h"
#include "packer/Diagnostics.h"
#include "packer/sheets/SheetTable.h"
#include "packer/sheets/SheetWriter.h"
#include "support/TestBasics.h"

namespace kelvos {

namespace {

std::vector<packer::SheetTable> TablesOf(const CsvSheets& sheets) {
    packer::Diagnostics diagnostics;
    std::vector<packer::SheetTable> tables;
    for (const auto& [name, text] : sheets) {
        // Pairs that share a sheet name are read into one table.
        const auto known = std::ranges::find(tables, name, &packer::SheetTable::Name);
        (known != tables.end() ? *known : tables.emplace_back(name)).ReadCsv(text, name, diagnostics);
    }
    if (diagnostics.Failed()) {
        throw std::runtime_error(diagnostics.Messages().front());
    }
    return tables;
}

}  // namespace

std::string SheetFileOf(const CsvSheets& sheets) {
    return packer::WriteSheetFile(TablesOf(sheets));
}

std::string PatchServerSheets(const std::string& serverSheets, const CsvSheets& patch) {
    nlohmann::json sheets = nlohmann::json::parse(serverSheets);
    const nlohmann::json patched = nlohmann::json::parse(packer::WriteSheetsAsJson(TablesOf(patch)));
    for (const auto& [name, rows] : patched.items()) {
        // A sheet that the server lacks starts as null, which searches as empty and becomes an
        // array with the first row.
        nlohmann::json& sheet = sheets[name];
        for (const nlohmann::json& row : rows) {
            const auto same = std::ranges::find_if(
                sheet, [&](const nlohmann::json& held) { return held.at("uid") == row.at("uid"); });
            if (same == sheet.end()) {
                sheet.push_back(row);
            } else {
                // Cells that the patch does not name stay: a held row with x 1 and y 2, patched
                // with x 5, ends with x 5 and y 2.
                same->update(row);
            }
        }
    }
    return sheets.dump();
}

CsvSheets SampleSheets() {
    const packer::ContentFolder content(SourceFolder() + "/content");
    CsvSheets sheets;
    for (const std::string& path : content.List("sheets", ".csv")) {
        const std::string fileName = Text::Split(path, '/').back();
        // The path "sheets/units/Troop.csv" gives the sheet name "Troop".
        sheets.emplace_back(fileName.substr(0, fileName.find('.')), content.Read(path));
    }
    return sheets;
}

void LoadStaticData(const std::vector<CsvSheets>& files) {
    if (!Service::Logger) {
        New<Logger>()->Start();
    }
    // The store is kept from one call to the next, while the catalog is new each time.
    if (!Service::StaticDataController) {
        New<ValueObjectController>();
        New<StaticDataController>();
    }
    Catalog* catalog = New<Catalog>();
    for (const CsvSheets& file : files) {
        catalog->ParseCatalog(New<RuzFile>(SheetFileOf(file)));
    }
    Service::StaticDataController->LoadAll(catalog);
}

void LoadSampleData(const CsvSheets& patch) {
    LoadStaticData({SampleSheets(), patch});
    GameConstants::Initialize();
}

void LoadSampleDataReplacing(const CsvSheets& replacements) {
    CsvSheets sample = SampleSheets();
    std::erase_if(sample, [&](const auto& sheet) {
        // The whole sheet goes, as a mere patch would leave the sample rows that the test does not
        // mention.
        return std::ranges::any_of(replacements, [&](const auto& own) { return own.first == sheet.first; });
    });
    LoadStaticData({sample, replacements});
    GameConstants::Initialize();
}

}  // namespace kelvos
