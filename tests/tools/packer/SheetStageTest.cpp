/*
 * Tests the sheet notation and the checks on sheets and battles. The notation cases read one CSV
 * text into a table; the stage case writes a small content folder, packs it and looks for the
 * mistakes in the diagnostics.
 */
#include "packer/ContentFolder.h"
#include "packer/Diagnostics.h"
#include "packer/Package.h"
#include "packer/Packer.h"
#include "packer/sheets/SheetStage.h"
#include "packer/sheets/SheetTable.h"
#include "support/TestBasics.h"

namespace kelvos::packer {
namespace {

SheetTable TableOf(const std::string& csv, Diagnostics& diagnostics) {
    SheetTable table("S");
    diagnostics.Attempt([&] { table.ReadCsv(csv, "S.csv", diagnostics); });
    return table;
}

TEST(SheetNotation, OneLineGivesARowForEachFactionAndLevel) {
    Diagnostics diagnostics;
    // Two factions by three numbers make six rows. Values split by ";" go by the number and the
    // last one carries on, so tower 3 gets 20, and the empty value after `army;` leaves its tab
    // empty. The second table adds a note to rows that the first made; the quotes keep its leading
    // space, and {0} stays as it is.
    const SheetTable table = TableOf(
        "# towers\nuid, hp:int, tab, model={fac}_{n}\n{faction}Tower{1..3}, 10;20, army;\n\n"
        "uid, note\n{faction}Tower2, \" {a|b}, \"\"{0}\"\" {uid}\"",
        diagnostics);
    ASSERT_FALSE(diagnostics.Failed()) << diagnostics.Messages().front();
    ASSERT_EQ(table.Rows().size(), 6u);
    EXPECT_EQ(table.Rows().at("empireTower1").Get("tab"), "army");
    EXPECT_EQ(table.Rows().at("rovuzTower3").Get("tab"), "");
    EXPECT_EQ(table.Rows().at("rovuzTower3").Get("hp"), "20");
    EXPECT_EQ(table.Rows().at("rovuzTower3").Get("model"), "rvz_3");
    EXPECT_EQ(table.Rows().at("rovuzTower2").Get("note"), " b, \"{0}\" rovuzTower2");
}

TEST(SheetNotation, AMistakeIsReportedWithItsLine) {
    const std::pair<const char*, const char*> CASES[] = {
        {"a,1", "S.csv:1: error: a table begins with a header"},
        {"uid,hp:integer", "S.csv:1: error: there is no column type 'integer'"},
        {"uid,hp:int\n\na,lots", "S.csv:3: error: 'lots' does not fit"},
        {"uid,on:flag\na,true", "S.csv:2: error: 'true' does not fit"},
        {"uid,text\na,\"two\nlines\"\nb,one, two", "S.csv:4: error: there are more cells than columns"},
        {"uid,text\na,\"open", "S.csv:2: error: this quote is never closed"},
        {"uid,hp\na,1\na,2", "S.csv:3: error: 'a' already has its 'hp' from S.csv:2"},
        {"uid,hp\na{1..2},1;2;3", "S.csv:2: error: '1;2;3' has more values"},
        {"uid,side\na,{faction}", "S.csv:2: error: '{faction}' needs a uid that differs by faction"},
    };
    for (const auto& [csv, message] : CASES) {
        Diagnostics diagnostics;
        TableOf(csv, diagnostics);
        // Exactly one message, since a mistake must not bring others after it.
        ASSERT_EQ(diagnostics.Messages().size(), 1u) << csv;
        EXPECT_TRUE(diagnostics.Messages()[0].starts_with(message)) << diagnostics.Messages()[0];
    }
}

TEST(SheetStage, DanglingUidsAndBadBasesFailTheBuild) {
    const TemporaryFolder folder;
    Files::WriteAtomically(folder.Path() + "/sheets/BuildingData.csv",
                           "uid,sizex:int,sizey:int,requirements:list>BuildingData\nhut1,2,2,hut1 castle1");
    Files::WriteAtomically(folder.Path() + "/battles/camp.json", R"({"map": {"buildings": [
        {"key": "bld_1", "uid": "hut1", "x": 0, "z": 0},
        {"key": "bld_2", "uid": "hut1", "x": 1, "z": 1},
        {"key": "bld_3", "uid": "hut1", "x": 20, "z": 0},
        {"key": "bld_4", "uid": "tent1", "x": 5, "z": 5}]}})");
    Package package;
    Diagnostics diagnostics;
    PackSheets({ContentFolder(folder.Path()), package, diagnostics});

    const std::string messages = Text::Join(diagnostics.Messages(), "\n");
    for (const char* expected : {"BuildingData.csv:2: error: there is no 'castle1' in BuildingData",
                                 "camp.json:3: error: 'bld_2' stands on 'bld_1'",
                                 "camp.json:4: error: 'bld_3' is outside", "camp.json:5: error: there is no 'tent1'"}) {
        EXPECT_TRUE(Text::Contains(messages, expected)) << expected << " is not in\n" << messages;
    }
}

}  // namespace
}  // namespace kelvos::packer
