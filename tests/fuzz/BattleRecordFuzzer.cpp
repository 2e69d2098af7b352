#include "fuzz/Fuzzing.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/EventManager.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/JsonParser.h"
#include "support/SampleData.h"
#include "support/TestBasics.h"

namespace kelvos::fuzzing {

std::vector<std::string> Prepare() {
    StartSilentLogger();
    New<EventManager>();
    LoadSampleData();
    return {Files::Read(SourceFolder() + "/tests/fuzz/battle_record.json").value()};
}

// A replay is written by the attacker's client, so any player can send any record.
void Read(std::string_view input) {
    try {
        BattleRecord* record = New<BattleRecord>();
        record->FromObject(JsonParser(input).Parse());
        record->IsPlayable();
    } catch (const JsonReadError&) {
        // The replay is refused.
    }
}

}  // namespace kelvos::fuzzing
