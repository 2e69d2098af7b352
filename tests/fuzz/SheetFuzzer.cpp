/*
 * Reads each input as a sheet file, feeds it twice to one catalog and then asks the cells for
 * their values. The seeds are files built from a small table, the second with another sheet beside
 * it.
 */
#include "fuzz/Fuzzing.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/Row.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/sheets/Sheet.h"
#include "support/SampleData.h"

namespace kelvos::fuzzing {
namespace {

// Each getter runs on each column whatever type the header declares, so a mismatch has to be
// answered without an exception.
void ReadEveryCell(const Sheet& sheet, const Row& row) {
    for (int32_t index = 0; index < CountOf(sheet.Columns()); index++) {
        const std::string column = sheet.GetColumnName(index);
        row.TryGetString(column);
        row.TryGetInt(column);
        row.TryGetUint(column);
        row.TryGetFloat(column);
        row.TryGetBool(column);
        row.TryGetStringArray(column);
        row.TryGetIntArray(column);
        row.TryGetFloatArray(column);
        row.TryGetVector3(column);
        row.TryGetVector3Array(column);
        row.TryGetHexValueString(column);
    }
}

}  // namespace

std::vector<std::string> Prepare() {
    StartSilentLogger();
    // Row b has an empty name and speed, the largest signed 32-bit number as health, and ends one
    // cell before the last column.
    const std::string table =
        "uid,name,health:int,speed:float,flying:flag,needs:list,point:commas\n"
        "a,first,-7,1.5,yes,x y z,1 2 3\n"
        "b,,2147483647,,no,x\n";
    return {SheetFileOf({{"One", table}}), SheetFileOf({{"One", table}, {"Two", "uid,text\nc,third"}})};
}

// The file is also merged onto itself, as a patch would be, and every cell is read as every type.
void Read(std::string_view input) {
    Catalog* catalog = New<Catalog>();
    const RuzFile* file = New<RuzFile>(input);
    catalog->ParseCatalog(file);
    catalog->ParseCatalog(New<RuzFile>(input));
    for (const Sheet* sheet : file->GetAllSheets()) {
        // A sheet may give null for its rows and is then skipped.
        if (const std::vector<Row>* rows = sheet->GetAllRows()) {
            for (const Row& row : *rows) {
                ReadEveryCell(*sheet, row);
            }
        }
    }
}

}  // namespace kelvos::fuzzing
