/*
 * Fights battles to their end and checks what the result screen, the replay, the battle log and
 * the revenge button make of them. WinABattle starts a game with a known army and leaves the test
 * on the result screen; GoHome and OpenAttackLog lead on from there. Several tests then change the
 * entry in the client's battle history directly and open the log afterwards, so that its rows show
 * the changed entry.
 */
#include "game/battle/BattleDeploymentData.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "play/screens_play/ScreensFixture.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

// The helpers depend on the screen they start from: GoHome needs the result screen, and
// OpenAttackLog the home base.
class BattleResult : public ScreensTest {
protected:
    // Overruns the first opponent, and waits for the result and its stars. `beforeAttack` may change the game once
    // it has started.
    void WinABattle(const std::function<void()>& beforeAttack = {},
                    const std::function<void(nlohmann::json&)>& startWith = {}) {
        constexpr const char* SIEGE = "empireSiege3";
        constexpr int COUNT = 10;
        // `startWith` edits the player last, so it can override the credits and units set before
        // it. Both hooks are tested before use, because calling an empty std::function throws.
        game.StartWith([&](nlohmann::json& player) {
            PlayerEdits::SetCurrency(player, "credits", 1000);
            PlayerEdits::SetUnits(player, "troop", SIEGE, COUNT);
            PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 1);
            if (startWith) {
                startWith(player);
            }
        });
        if (beforeAttack) {
            beforeAttack();
        }
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        game.WaitForState<BattleStartState>();
        // Each tap on the cell sets down one unit of the chosen type: ten siege units, then one
        // rifleman, all at the same place.
        for (const auto& [uid, count] : {std::pair{SIEGE, COUNT}, {"empireRifleman1", 1}}) {
            game.Tap(On("CheckboxTroop", uid));
            for (int unit = 0; unit < count; ++unit) {
                game.TapCell(-4, -21);
            }
        }
        WaitForResult();
    }

    // Serves a fought battle and a replay alike. The button becoming tappable marks the result,
    // with up to 240 seconds for the battle itself; the further four seconds are for the stars.
    void WaitForResult() {
        game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 240s);
        game.Advance(4s);
    }

    void GoHome() {
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>();
    }

    // The log opens on the defences, so the attacks need a tap on their tab.
    void OpenAttackLog() {
        game.Tap("ButtonLog");
        game.Tap("TabAttack");
        game.Advance(1s);
    }
};

TEST_F(BattleResult, AVictoryShowsStarsAndLootAndCanBeReplayedAtOnceOrAfterARestart) {
    WinABattle();
    Look("battle-result");
    EXPECT_EQ(game.TextOf("LabelBattleDescription"), "100%");
    EXPECT_TRUE(game.IsShown("StarAnim3_EmpireStar"));
    // The loot's amount is left open; it only must not be nothing.
    EXPECT_NE(game.TextOf(On("SeizedLabel", "icoCollectCredit")), "0");
    EXPECT_EQ(game.TextOf(On("LabelTroopsExpended", "empireSiege3")), LangUtils::GetMultiplierText(10));

    game.Tap("ButtonReplayBattle");
    game.WaitForState<BattlePlaybackState>();
    WaitForResult();
    GoHome();

    // After the restart the entry and its replay have to come from the server and not from the
    // memory of the battle just fought.
    game.Restart();
    OpenAttackLog();
    Look("battle-log");
    // Row 0 is the newest battle.
    game.Tap(On("BtnReplay", "BattleLogItem0"));
    game.WaitForState<BattlePlaybackState>();
    WaitForResult();
    Look("battle-result-replayed");
    EXPECT_TRUE(Says("100%"));
    GoHome();
}

// A prestige unit has no level to show, and its card shows no empty plate for one, after the battle nor in the log.
TEST_F(BattleResult, APrestigeUnitsCardHasNoEmptyLevelPlate) {
    // Passed as `beforeAttack` because the unit's record can be fetched and changed only once the
    // game has loaded its static data. The rifleman stays ordinary and shows that other cards keep
    // their plate.
    WinABattle([] { Service::StaticDataController->Get<TroopTypeVO>("empireSiege3")->SetPrestige(true); });
    Look("battle-result-prestige");
    EXPECT_TRUE(game.IsShown(On("WidgetTroopExpendedPrestige", "empireSiege3")));
    EXPECT_FALSE(game.IsShown(On("SpriteTroopLevelPlate", "empireSiege3")));
    EXPECT_TRUE(game.IsShown(On("SpriteTroopLevelPlate", "empireRifleman1")));
    GoHome();
    OpenAttackLog();
    Look("battle-log-prestige");
    // The names nest: first the element within the log's row, then the unit's card within that
    // row.
    const auto inRow = [](const std::string& name, const std::string& uid) {
        return On(On(name, "BattleLogItem0"), uid);
    };
    EXPECT_FALSE(game.IsShown(inRow("SpriteTroopLevelPlate", "empireSiege3")));
    EXPECT_TRUE(game.IsShown(inRow("SpriteTroopLevelPlate", "empireRifleman1")));
}

TEST_F(BattleResult, AnOldBattleIsListedWithoutWhatNoLongerExists) {
    WinABattle();
    GoHome();
    BattleEntry* entry = Player().BattleHistory->GetBattleHistory().back();
    entry->PlanetId = "forgotten";
    (*entry->AttackerDeployedData->TroopData)["forgotten"] = 3;
    OpenAttackLog();
    // The ten siege units are still listed, while the three of the unknown type are left out and
    // neither they nor the unknown planet keep the log from opening.
    EXPECT_TRUE(Says(LangUtils::GetMultiplierText(10)));
    EXPECT_FALSE(Says(LangUtils::GetMultiplierText(3)));
}

TEST_F(BattleResult, TheLogListsTheTenNewestAttacks) {
    WinABattle();
    GoHome();
    // Eleven more, told apart by their damage; the last two ended at the same time.
    BattleEntry* first = Player().BattleHistory->GetBattleHistory().back();
    const uint32_t ended = first->EndBattleServerTime;
    // The one entry is refilled for each battle added, and the rows below expect to find them
    // distinct.
    for (int32_t battle = 1; battle <= 11; ++battle) {
        first->DamagePercent = battle;
        // Battle 3 ends at `ended` + 3, while 10 and 11 both end at `ended` + 10, which makes the
        // tie.
        first->EndBattleServerTime = ended + static_cast<uint32_t>(std::min(battle, 10));
        Player().BattleHistory->AddBattle(first);
    }
    // The real one is the oldest, and falls off the list.
    first->DamagePercent = 100;
    first->EndBattleServerTime = ended;
    OpenAttackLog();
    const auto damageIn = [this](int row) { return game.TextOf(On("LabelDamage", Concat("BattleLogItem", row))); };
    // Newest first, and the tied pair in the order they were added: 10, then 11. From row 2 on the
    // damage is 11 less the row, so row 9 shows 2%; battle 1 and the real one are left out.
    EXPECT_EQ(damageIn(0), "10% destroyed");
    EXPECT_EQ(damageIn(1), "11% destroyed");
    EXPECT_EQ(damageIn(2), "9% destroyed");
    EXPECT_EQ(damageIn(9), "2% destroyed");
    EXPECT_FALSE(game.IsShown(On("LabelDamage", "BattleLogItem10")));
}

// The log that the server sends keeps only its newest battles, and a battle fought at the last room lets the oldest go
// in the game too, so that a restart gives back the log that the player was reading.
TEST_F(BattleResult, AFullLogLetsItsOldestBattleGoAsARestartDoes) {
    // Fifty battles fill the log, old0 with the earliest date and old49 with the latest. The
    // attack just won is the fifty-first.
    WinABattle({}, [](nlohmann::json& player) {
        for (int32_t battle = 0; battle < 50; ++battle) {
            player["battleLogs"].push_back({{"battleId", Concat("old", battle)},
                                            {"stars", 1},
                                            {"baseDamagePercent", battle},
                                            {"manifestVersion", "1"},
                                            {"attackDate", 1'700'000'000 + battle},
                                            {"attacker", nullptr},
                                            {"defender", nullptr}});
        }
    });
    GoHome();
    // The ids in the order the history holds them, oldest first.
    const auto logged = [] {
        std::vector<std::string> ids;
        for (const BattleEntry* entry : Player().BattleHistory->GetBattleHistory()) {
            ids.push_back(entry->RecordID);
        }
        return ids;
    };
    const std::vector<std::string> before = logged();
    EXPECT_EQ(before.size(), 50u);
    // old0 made room for the new battle, so old1 now leads and the size is still 50.
    EXPECT_EQ(before.front(), "old1");
    game.Restart();
    EXPECT_EQ(logged(), before);
}

TEST_F(BattleResult, ARevengeNeedsTroopsAndTheAttackersPlanet) {
    WinABattle();
    GoHome();
    // Seen from the other side, the won attack is a lost defence.
    BattleEntry* entry = Player().BattleHistory->GetBattleHistory().back();
    // With the sides swapped the entry belongs to the defences, the tab on which the log opens.
    std::swap(entry->Attacker, entry->Defender);
    entry->Won = false;
    game.Tap("ButtonLog");
    game.Advance(1s);
    Look("battle-log-defence");
    const std::string revenge = On("BtnRevenge", "BattleLogItem0");
    // Every troop fell in the battle.
    game.Tap(revenge);
    EXPECT_TRUE(Says(Service::Lang->Get("NOT_ENOUGH_TROOPS_FOR_ATTACK")));
    game.Tap("BtnPrimary");
    game.Advance(1s);
    // The refusal also disables the button, and no request for the revenge's target has gone to
    // the server.
    EXPECT_FALSE(game.CanTap(revenge));
    EXPECT_EQ(Sent("player.pvp.getRevengeTarget"), 0);

    // The log is closed and opened again so that its rows are built from the changed planet.
    CloseScreen();
    entry->PlanetId = "planet2";
    game.Tap("ButtonLog");
    game.Advance(1s);
    // The replay button shows that the row itself is there, and that only the revenge is withheld
    // for a battle on another planet.
    EXPECT_TRUE(game.IsShown(On("BtnReplay", "BattleLogItem0")));
    EXPECT_FALSE(game.IsShown(revenge));
}

}  // namespace
}  // namespace kelvos
