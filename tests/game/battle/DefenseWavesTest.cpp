/*
 * Checks how a line of encounters and delays becomes waves, and how an encounter's text becomes
 * troop groups. An encounter that is missing or malformed is logged and gives no groups instead of
 * failing the battle's setup.
 */
#include "game/battle/defense/DefenseWave.h"
#include "game/battle/defense/DefensiveBattleController.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// Waves name their encounters, whose groups read "troop,quantity,direction,spread,range,seconds".
class DefenseWaves : public CoreFixture {
protected:
    // The encounter pair has two sound groups, short lacks the sixth field and wordy has a word as
    // its quantity.
    DefenseWaves() {
        LoadSampleData({{"DefenseEncounters", R"(uid,waves
pair,"empireRifleman1,2,90,3,40,5 empireHeavy1,1,350,0,99,0"
short,"empireRifleman1,2,90,3,40"
wordy,"empireRifleman1,two,90,3,40,5"
)"}});
    }
};

TEST_F(DefenseWaves, AWaveThatCannotBeReadHasNoTroops) {
    const std::tuple<const char*, const char*> unusable[] = {
        {"missing", "Defense Encounter missing not found"},
        {"short", "There was an error parsing the data for DefenseEncounter: short"},
        {"wordy", "There was an error parsing the data for DefenseEncounter: wordy"},
    };
    for (const auto& [encounter, complaint] : unusable) {
        SCOPED_TRACE(encounter);
        const Ref wave = New<DefenseWave>(encounter, 0.0f);
        EXPECT_TRUE(wave->ParseGroups(encounter, 0).empty());
        EXPECT_EQ(log.Take(complaint), 1);
        log.Take("");
    }
}

TEST_F(DefenseWaves, AReadableWaveTurnsAndCapsItsGroups) {
    // A number is the delay of the wave after it: missing gets 2.5, and the last pair gets 0
    // because -1 is raised to it. The missing encounter still keeps its place in the list.
    const std::vector<DefenseWave*> waves = DefensiveBattleController::ParseWaves("pair 2.5 missing -1 pair");
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_EQ(waves[1]->Delay, 2.5f);
    EXPECT_FALSE(waves[1]->Encounter);
    EXPECT_EQ(waves[2]->Delay, 0.0f);
    EXPECT_EQ(log.Take("Defense Encounter missing not found"), 1);

    // The 20 is added to each direction and wraps at 360: 90 becomes 110, and 350 becomes 370, so
    // 10.
    const std::vector<DefenseTroopGroup*> groups = waves[0]->ParseGroups("pair", 20);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->TroopUid, "empireRifleman1");
    EXPECT_EQ(groups[0]->Quantity, 2);
    EXPECT_EQ(groups[0]->Direction, 110);
    EXPECT_EQ(groups[0]->Seconds, 5u);
    EXPECT_EQ(groups[1]->Direction, 10);
    EXPECT_LT(groups[1]->Range, 99);
}

}  // namespace
}  // namespace kelvos
