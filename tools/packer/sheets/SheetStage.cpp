/*
 * Reads the sheets, checks their references, has the assets they name put into bundles and writes
 * the sheets out. Pack sets the order: the files must all be read before the rest, since a row can
 * refer to a sheet from any file and RowsOf hands out references into the list of sheets, which
 * must not grow any more by then. Problems are reported to the job's diagnostics together with the
 * place they come from.
 */
#include "packer/sheets/SheetStage.h"

#include "packer/ContentFolder.h"
#include "packer/Diagnostics.h"
#include "packer/Packer.h"
#include "packer/sheets/BaseMapCheck.h"
#include "packer/sheets/SheetTable.h"
#include "packer/sheets/SheetWriter.h"

namespace kelvos::packer {

namespace {

// A column that names an asset, and the column that names the bundle where the client looks for it.
// This follows AssetManager::SetupManifest. An empty sheet name stands for every sheet.
struct AssetColumn {
    // Compared with the name of the sheet, which is the file name up to its first dot.
    std::string_view sheet;
    const char* asset;
    const char* bundle;
};

// PlaceAssets tries each entry on each row, so the entries for every sheet also apply to sheets
// that have entries of their own. Where both columns are the same, one cell names the asset and
// the bundle.
constexpr AssetColumn ASSET_COLUMNS[] = {
    {"", "assetName", "bundleName"},
    {"", "iconAssetName", "iconBundleName"},
    {"BuildingData", "fillStateAssetName", "fillStateBundleName"},
    {"BuildingConnectorData", "assetConnectorsNE", "bundleConnectorsNE"},
    {"BuildingConnectorData", "assetConnectorsNW", "bundleConnectorsNW"},
    {"BuildingConnectorData", "assetConnectorsBoth", "bundleConnectorsBoth"},
    {"SpecialAttackData", "attachmentAsset", "attachmentAssetBundle"},
    {"MobilizationHologram", "assetName", "assetBundle"},
    {"CurrencyType", "assetName", "assetName"},
    {"Raid", "buildingHoloAsset", "buildingHoloBundle"},
    {"PlanetData", "loaderAssetName", "loaderBundleName"},
    {"PlanetData", "galaxyAssetName", "galaxyBundleName"},
    {"PlanetData", "timeOfDayAssetBundle", "timeOfDayAssetBundle"},
    {"PlanetData", "footerTexture", "footerTexture"},
    {"PlanetData", "footerConflictTexture", "footerConflictTexture"},
    {"PlanetData", "leaderboardTileTexture", "leaderboardAssetBundle"},
    {"PlanetData", "leaderboardButtonTexture", "leaderboardAssetBundle"},
};

// The file that NetworkConnectionTester fetches.
constexpr const char* CONNECTION_TEST_FILE = "1541022029/connection_test.txt";

class SheetPacker {
public:
    explicit SheetPacker(const PackJob& job) : job(job) {}

    void Pack() {
        ReadSheets();
        for (const SheetTable& sheet : sheets) {
            for (const auto& [uid, row] : sheet.Rows()) {
                CheckReferences(sheet, row);
                PlaceAssets(sheet, row);
            }
        }
        PlaceObstacles();
        PackBattles();
        job.package.AddSheetFile("patches/base.json.ruz", WriteSheetFile(sheets));
        job.package.AddServerFile("sheets.json", WriteSheetsAsJson(sheets));
        job.package.AddHostedFile(CONNECTION_TEST_FILE, "ok\n");
    }

private:
    // "BuildingData.csv" and "BuildingData.defenses.csv" are both parts of the sheet "BuildingData".
    void ReadSheets() {
        for (const std::string& path : job.content.List("sheets", ".csv")) {
            const std::string fileName = path.substr(path.rfind('/') + 1);
            const std::string name = fileName.substr(0, fileName.find('.'));
            const auto known = std::ranges::find(sheets, name, &SheetTable::Name);
            // emplace_back can move the sheets already in the list, so this reference may be used
            // for this round only.
            SheetTable& sheet = known != sheets.end() ? *known : sheets.emplace_back(name);
            // An error in a header leaves ReadCsv and ends this part of the sheet, while each row
            // has an Attempt of its own in there.
            job.diagnostics.Attempt(
                [&] { sheet.ReadCsv(job.content.Read(path), job.content.FullPath(path), job.diagnostics); });
        }
    }

    const OrderedMap<std::string, TableRow>& RowsOf(const std::string& sheetName) const {
        // Static because the caller gets a reference. A sheet that does not exist thus looks like
        // one without rows: loops over it do nothing, and a uid looked up in it is reported as
        // unknown.
        static const OrderedMap<std::string, TableRow> NO_ROWS;
        const auto sheet = std::ranges::find(sheets, sheetName, &SheetTable::Name);
        return sheet != sheets.end() ? sheet->Rows() : NO_ROWS;
    }

    void CheckUid(const std::string& uid, const std::string& sheetName, const Where& where) const {
        if (!RowsOf(sheetName).contains(uid)) {
            job.diagnostics.Error(where, fmt::format("there is no '{}' in {}", uid, sheetName));
        }
    }

    void CheckReferences(const SheetTable& sheet, const TableRow& row) const {
        for (const TableColumn& column : sheet.Columns()) {
            const TableCell* cell = Find(row.cells, column.name);
            // Empty cells are never stored, so a missing one means that the row refers to nothing
            // here, which is allowed.
            if (cell == nullptr || column.refersTo.empty()) {
                continue;
            }
            for (const std::string& uid : SheetTable::ItemsOf(column, cell->text)) {
                // The place is that of the cell and not of the row, because the cells of one row
                // may come from different lines or files.
                CheckUid(uid, column.refersTo, cell->where);
            }
        }
    }

    void PlaceAssets(const SheetTable& sheet, const TableRow& row) const {
        for (const AssetColumn& columns : ASSET_COLUMNS) {
            const TableCell* asset = Find(row.cells, columns.asset);
            // Also empty when the row has no such cell. An asset without a bundle is passed over
            // and not reported.
            const std::string& bundle = row.Get(columns.bundle);
            if (asset != nullptr && !bundle.empty() && (columns.sheet.empty() || columns.sheet == sheet.Name())) {
                job.package.PlaceAsset(asset->text, bundle, asset->where);
            }
        }
    }

    // Away from the home planet an obstacle's model ends in that planet's abbreviation.
    void PlaceObstacles() const {
        for (const auto& [planetUid, planet] : RowsOf("PlanetData")) {
            for (const auto& [uid, building] : RowsOf("BuildingData")) {
                if (planetUid != "planet1" && building.Get("type") == "clearable") {
                    const std::string& model = building.Get("assetName");
                    const std::string& abbreviation = planet.Get("abbreviation");
                    // What follows the last "-" is replaced: "rock-aaa" with the abbreviation
                    // "bbb" becomes "rock-bbb" in the bundle "models_bbb".
                    job.package.PlaceAsset(model.substr(0, model.rfind('-') + 1) + abbreviation,
                                           "models_" + abbreviation, building.where);
                }
            }
        }
    }

    void PackBattles() const {
        const std::vector<std::string> maps = job.content.List("battles", ".json");
        for (const std::string& path : maps) {
            job.diagnostics.Attempt([&] {
                const std::string text = job.content.Read(path);
                // If this throws, as it does when the list of buildings is missing, the file is
                // not added to the package.
                CheckBaseMap(text, job.content.FullPath(path), RowsOf("BuildingData"), job.diagnostics);
                job.package.AddHostedFile(path, text);
            });
        }
        for (const auto& [uid, battle] : RowsOf("BattleData")) {
            // The path must equal a listed one exactly. A battle without its map is an error, but
            // a map that no battle names is packed without complaint.
            if (const std::string path = "battles/" + battle.Get("assetName") + ".json"; !Contains(maps, path)) {
                job.diagnostics.Error(battle.where, "there is no map " + path);
            }
        }
    }

    // Borrowed, so the job must outlive this object; PackSheets keeps the object for a single
    // call.
    const PackJob& job;
    std::vector<SheetTable> sheets;
};

}  // namespace

void PackSheets(const PackJob& job) {
    SheetPacker(job).Pack();
}

}  // namespace kelvos::packer
