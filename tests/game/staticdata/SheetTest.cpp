/*
 * Follows sheet data from raw bytes to records: RuzFile reads one file, Catalog merges files in
 * the order they are parsed, Row converts cells on request and StaticDataController turns rows
 * into value objects. Files are written by hand as hex where the exact bytes matter, and made from
 * CSV text by SheetFileOf elsewhere. Damaged input must end in an invalid file or a logged line,
 * and a test has to take the lines it causes.
 */
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/StaticDataFixture.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/missions/RaidRecords.h"
#include "game/staticdata/records/store/CostVO.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/Row.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/sheets/Sheet.h"
#include "game/staticdata/sheets/SheetFormat.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// One sheet "S" with the columns "uid" and "hp", and one row: a, 5.
constexpr const char* EXAMPLE_HEAD = "4A4F45 00 04000000 0153 03756964 026870 0161 00000000 00000000 00000000 ";
constexpr const char* EXAMPLE_SHEETS = "01 00 02 0001 0202 02 04 06 00";

std::string BytesOf(const std::string& hex) {
    return Text::FromHex(Text::Replace(hex, " ", "")).value();
}

class Sheets : public StaticDataFixture {
protected:
    // The rows of the sheet "S" after all these files.
    const std::vector<Row>& Merge(const std::vector<std::string>& files) {
        // One catalog takes the files in turn, so a later file patches the rows of the earlier
        // ones instead of replacing the sheet.
        Catalog* catalog = New<Catalog>();
        for (const std::string& csv : files) {
            catalog->ParseCatalog(New<RuzFile>(SheetFileOf({{"S", csv}})));
        }
        return *catalog->GetSheet("S")->GetAllRows();
    }
};

TEST_F(Sheets, ReadsAHandWrittenFile) {
    const RuzFile* file = New<RuzFile>(BytesOf(Concat(EXAMPLE_HEAD, EXAMPLE_SHEETS)));
    ASSERT_EQ(file->GetAllSheets().size(), 1u);
    EXPECT_EQ(file->GetSheet(0)->SheetName(), "S");
    const Row& row = file->GetSheet(0)->GetAllRows()->at(0);
    EXPECT_EQ(row.Uid(), "a");
    EXPECT_EQ(row.TryGetInt("hp"), 5);
    // The writer must give the very bytes written by hand above. This ties the tests that start
    // from CSV text to the same format.
    EXPECT_EQ(SheetFileOf({{"S", "uid,hp:int\na,5"}}), BytesOf(Concat(EXAMPLE_HEAD, EXAMPLE_SHEETS)));

    // The largest value, biased by one, no longer fits a signed number.
    const RuzFile* largest = New<RuzFile>(BytesOf(Concat(EXAMPLE_HEAD, "01 00 02 0001 0202 02 04 8880808000 00")));
    EXPECT_EQ(largest->GetSheet(0)->GetAllRows()->at(0).TryGetInt("hp"), 2147483647);
}

TEST_F(Sheets, ADamagedFileSaysWhyAndHasNoSheets) {
    const std::string head = EXAMPLE_HEAD;
    // An index error names the index and the size of the table: 4:4 is the first index past a
    // table of four, so the check has to refuse an index equal to the size.
    const std::pair<std::string, const char*> CASES[] = {
        {"4A4F46", "invalid third signature byte"},
        {"4A4F45 01", "unsupported version 1 > 0"},
        {"4A4F45 00 FFFFFF7F", "invalid string table size"},
        {"4A4F45 00 00000000 FFFFFF7F", "invalid integer table size"},
        {"4A4F45 00 00000000 00000000 00000000 01000000 87FFFFFF7F", "invalid array length"},
        {head + "87FFFFFF7F", "invalid sheet count"},
        {head + "01 04", "invalid sheet string index: 4:4"},
        {head + "01 00 87FFFFFF7F", "invalid column count"},
        {head + "01 00 01 0001 87FFFFFF7F", "invalid cell count"},
        {head + "01 00 00 00 00", "cell count 0 is not a multiple of column count 0"},
        {head + "01 00 01 0001 01 05 00", "invalid cell string index: 5:4"},
        {head + "01 00 01 0901 01 01 00", "unsupported column type"},
        {head + "00 01", "invalid final byte"},
    };
    for (const auto& [hex, message] : CASES) {
        const RuzFile* file = New<RuzFile>(BytesOf(hex));
        EXPECT_FALSE(file->IsValid()) << message;
        EXPECT_TRUE(file->GetAllSheets().empty());
        EXPECT_EQ(log.Take(message), 1) << message;
        // Takes whatever else the reader logged about the file. The number is not checked, but
        // lines left here would fail the test in TearDown.
        log.Take("RuzFile: ");
    }
}

TEST_F(Sheets, NoCutOrChangedByteCrashesTheReader) {
    const std::string good = SheetFileOf({{"S", "uid,n:int,f:float,b:flag,l:list\na,-3,1.5,yes,x y\nb,300"}});
    for (size_t i = 0; i < good.size(); ++i) {
        EXPECT_FALSE(New<RuzFile>(good.substr(0, i))->IsValid());
        for (const char byte : {'\x00', '\x03', '\x7F', '\xFF'}) {
            // One byte is changed at a time, always starting from the good file. The result may
            // still be valid, so nothing is expected of it except that every cell of the sheets it
            // yields can be read as text and as a list.
            std::string changed = good;
            changed[i] = byte;
            for (const Sheet* sheet : New<RuzFile>(changed)->GetAllSheets()) {
                for (const Row& row : *sheet->GetAllRows()) {
                    for (const Column& column : sheet->Columns()) {
                        row.TryGetString(column.ColName);
                        row.TryGetStringArray(column.ColName);
                    }
                }
            }
        }
    }
    // How many lines the damaged files log is of no interest, so all of them are taken at once.
    log.Take("");
}

TEST_F(Sheets, TrailingBytesAndARepeatedUidOnlyWarn) {
    const RuzFile* file = New<RuzFile>(BytesOf(Concat(EXAMPLE_HEAD, "01 00 02 0001 0202 04 0406 0409 00 AB")));
    ASSERT_EQ(file->GetSheet(0)->GetAllRows()->size(), 1u);
    EXPECT_EQ(file->GetSheet(0)->GetAllRows()->front().TryGetInt("hp"), 5);
    // The first row with a uid wins: the second "a" is dropped and hp stays 5. The byte behind the
    // end does not make the file invalid either.
    EXPECT_EQ(log.Take("Ignoring duplicate row 2 uid a in sheet S"), 1);
    EXPECT_EQ(log.Take("trailing bytes found"), 1);
}

TEST_F(Sheets, CellsConvertBetweenTypes) {
    const Row& row =
        Merge({"uid,word,max:int,minus:int,wide:int,real:float,off:flag,list:list,numbers,point,color\n"
               "a,false,2147483647,-5,300,-2.75,no,x y,\"3,,x\",\"1,2\",ff"})[0];
    // The column holds text and not a flag, and the text "false" gives true. As a number the same
    // cell gives the default.
    EXPECT_TRUE(row.TryGetBool("word"));
    EXPECT_EQ(row.TryGetInt("word", 9), 9);
    EXPECT_EQ(row.TryGetInt("max"), 2147483647);
    EXPECT_EQ(row.TryGetString("minus"), "-5");
    EXPECT_EQ(row.TryGetUint("wide"), 300u);
    // The fraction is cut off towards zero, so -2.75 gives -2. Read as unsigned it gives 0 and not
    // the default 9.
    EXPECT_EQ(row.TryGetInt("real"), -2);
    EXPECT_EQ(row.TryGetUint("real", 9), 0u);
    EXPECT_EQ(row.TryGetString("off"), "False");
    EXPECT_EQ(row.TryGetStringArray("list"), (StringList{"x", "y"}));
    EXPECT_EQ(row.TryGetString("list", "none"), "none");
    EXPECT_TRUE(row.TryGetStringArray("word").empty());
    // An empty or unreadable item becomes 0 instead of being dropped, so the items behind it keep
    // their index.
    EXPECT_EQ(row.TryGetIntArray("numbers"), (IntList{3, 0, 0}));
    EXPECT_EQ(row.TryGetVector3("point", Vec3::One()), Vec3::One());
    EXPECT_EQ(row.TryGetHexValueString("color"), "0000ff");
    EXPECT_EQ(row.TryGetInt("missing", 4), 4);
}

TEST_F(Sheets, APatchChangesAndAddsButNeverEmpties) {
    const std::vector<Row>& rows =
        Merge({"uid,hp:int,name\na,1,first\nb,2,second", "uid,speed:int,hp:int,name\nc,7,3\na,8,10,", "uid,hp\na,12x"});
    // The second file has its columns in another order, so cells are matched by column name. Its
    // empty name for "a" leaves "first" in place, "b" keeps its row without a speed, and the new
    // "c" goes to the end.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].TryGetInt("hp"), 10) << "a cell that is no number falls through to the older patch";
    EXPECT_EQ(rows[0].TryGetString("name"), "first");
    EXPECT_EQ(rows[0].TryGetInt("speed"), 8);
    EXPECT_EQ(rows[1].TryGetInt("speed"), 0);
    EXPECT_EQ(rows[2].Uid(), "c");
    EXPECT_EQ(rows[2].TryGetInt("hp"), 3);
}

TEST_F(Sheets, TheStoreConsumesASheetAndFindsItsRecords) {
    StaticDataController* store = New<StaticDataController>();
    Catalog* catalog = New<Catalog>();
    catalog->ParseCatalog(New<RuzFile>(SheetFileOf({{"Cost", "uid,credits:int\nz,1\na,2"}})));
    store->Load<CostVO>(catalog, "Cost");
    // The catalog has no sheet "Raid". That is not reported: the type simply has no records, and
    // only Get throws.
    store->Load<RaidVO>(catalog, "Raid");

    EXPECT_EQ(store->Get<CostVO>("a")->Credits(), 2);
    // Records come in the order of the sheet and not sorted by uid.
    EXPECT_EQ(store->GetAll<CostVO>().front()->Uid(), "z");
    EXPECT_EQ(store->GetOptional<CostVO>("b"), nullptr);
    EXPECT_THROW(store->Get<RaidVO>("a"), KeyNotFoundError);

    // The first Load used up the sheet, so a second one finds it invalid. The records loaded
    // before are gone afterwards, not kept.
    store->Load<CostVO>(catalog, "Cost");
    EXPECT_EQ(log.Take("Sheet Cost is invalid"), 1);
    EXPECT_TRUE(store->GetAll<CostVO>().empty());
}

}  // namespace
}  // namespace kelvos
