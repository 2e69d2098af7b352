#include "support/SampleData.h"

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

std::string SheetFileOf(const CsvSheets& sheets) {
    packer::Diagnostics diagnostics;
    std::vector<packer::SheetTable> tables;
    for (const auto& [name, text] : sheets) {
        const auto known = std::ranges::find(tables, name, &packer::SheetTable::Name);
        (known != tables.end() ? *known : tables.emplace_back(name)).ReadCsv(text, name, diagnostics);
    }
    if (diagnostics.Failed()) {
        throw std::runtime_error(diagnostics.Messages().front());
    }
    return packer::WriteSheetFile(tables);
}

CsvSheets SampleSheets() {
    const packer::ContentFolder content(SourceFolder() + "/content");
    CsvSheets sheets;
    for (const std::string& path : content.List("sheets", ".csv")) {
        const std::string fileName = Text::Split(path, '/').back();
        sheets.emplace_back(fileName.substr(0, fileName.find('.')), content.Read(path));
    }
    return sheets;
}

void LoadStaticData(const std::vector<CsvSheets>& files) {
    if (!Service::Logger) {
        New<Logger>()->Start();
    }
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
        return std::ranges::any_of(replacements, [&](const auto& own) { return own.first == sheet.first; });
    });
    LoadStaticData({sample, replacements});
    GameConstants::Initialize();
}

}  // namespace kelvos
