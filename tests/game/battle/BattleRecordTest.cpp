/*
 * Checks how a battle record is read from JSON, by changing members of a sample record and reading
 * the result. Seeds, view time and disabled buildings of a wrong type make the read throw, while a
 * bad device or battle type falls back to a default.
 */
#include <nlohmann/json.hpp>

#include "game/battle/record/BattleAttributes.h"
#include "game/battle/record/BattleRecord.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/JsonParser.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// A replay comes from the attacker's client, so any player can send any record: one that cannot be played as
// it was fails its read, and what is only told is read leniently.
class BattleRecordReading : public CoreFixture {
protected:
    BattleRecordReading() { LoadSampleData(); }

    // The sample record with one member of its top level, or of its attributes, replaced.
    static nlohmann::json Changed(const std::string& key, const nlohmann::json& value, bool inAttributes = false) {
        // The file is parsed anew on each call, so no change carries over to the next case.
        nlohmann::json record =
            nlohmann::json::parse(Files::Read(SourceFolder() + "/tests/fuzz/battle_record.json").value());
        (inAttributes ? record["battleAttributes"] : record)[key] = value;
        return record;
    }

    // The record goes through text, so the game's own parser takes part in each test.
    static BattleRecord* Read(const nlohmann::json& record) {
        auto* read = New<BattleRecord>();
        read->FromObject(JsonParser(record.dump()).Parse());
        return read;
    }
};

TEST_F(BattleRecordReading, AMemberThatCannotBePlayedFailsTheRead) {
    // One bad entry is enough to fail a list: the array of "bld_1" and 7 is refused although its
    // first key is sound.
    const std::pair<const char*, nlohmann::json> refused[] = {
        {"simSeedA", nullptr},
        {"simSeedB", true},
        {"viewTimePreBattle", nullptr},
        {"viewTimePreBattle", false},
        {"simSeedA", "many"},
        {"disabledBuildings", {"bld_1", 7}},
        {"disabledBuildings", {{{"key", "bld_1"}}}},
        {"disabledBuildings", {true}},
    };
    for (const auto& [key, value] : refused) {
        SCOPED_TRACE(Concat(key, " ", value.dump()));
        EXPECT_THROW(Read(Changed(key, value)), JsonReadError);
    }
}

// The seed 4000000000 is above the signed 32-bit limit of 2147483647, so its text has to be read
// as unsigned. A null key stays in the list as an empty string, where a number or a boolean would
// fail the read.
TEST_F(BattleRecordReading, NumbersMayComeAsTextAndKeysAsNull) {
    nlohmann::json record = Changed("simSeedA", "4000000000");
    record["viewTimePreBattle"] = "2.5";
    record["disabledBuildings"] = {"bld_2", nullptr};
    const BattleRecord* read = Read(record);
    EXPECT_EQ(read->SimSeed.SimSeedA, 4'000'000'000u);
    EXPECT_EQ(read->ViewTimePassedPreBattle, 2.5f);
    EXPECT_EQ(read->DisabledBuildings, (std::vector<std::string>{"bld_2", ""}));
}

TEST_F(BattleRecordReading, ADeviceThatIsNotTextReadsAsNone) {
    for (const nlohmann::json& device : {nlohmann::json(7), nlohmann::json::object(), nlohmann::json::array()}) {
        SCOPED_TRACE(device.dump());
        // The last argument puts the device into battleAttributes rather than the top level.
        EXPECT_EQ(Read(Changed("deviceInfo", device, true))->BattleAttributes->DeviceInfo, "");
    }
    EXPECT_EQ(Read(Changed("deviceInfo", "Device: tablet", true))->BattleAttributes->DeviceInfo, "Device: tablet");
}

TEST_F(BattleRecordReading, ABattleTypeIsReadByItsNameAlone) {
    EXPECT_EQ(Read(Changed("battleType", "PveDefend"))->BattleType, BattleType::PveDefend);
    // Neither the number 99 nor the text "4" is taken as an enum value; like an unknown name, each
    // gives Pvp and one complaint in the log.
    for (const nlohmann::json& type : {nlohmann::json(99), nlohmann::json("4"), nlohmann::json("Siege")}) {
        SCOPED_TRACE(type.dump());
        EXPECT_EQ(Read(Changed("battleType", type))->BattleType, BattleType::Pvp);
        EXPECT_EQ(log.Take("not found in BattleType"), 1);
    }
}

}  // namespace
}  // namespace kelvos
