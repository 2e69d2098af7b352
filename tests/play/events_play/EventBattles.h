#pragma once

#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/ui/framework/UXUtils.h"
#include "support/GameHarness.h"

namespace kelvos::EventBattles {

// The troop with which the events' tests win their battles, and how many of them land in one.
inline constexpr const char* SIEGE = "empireSiege3";
inline constexpr int SIEGES = 10;

// From home to the first opponent that a search finds, overrun by SIEGES sieges landed at one place, and home again
// from the result.
inline void WinWithSieges(GameHarness& game) {
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.WaitUntil([&game] { return game.CanTap("BtnBattleAction"); }, "the battle button", 90s);
    game.Tap("BtnBattleAction");
    game.WaitForState<BattleStartState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", SIEGE));
    for (int unit = 0; unit < SIEGES; ++unit) {
        game.TapCell(-4, -21);
    }
    game.WaitUntil([&game] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 240s);
    game.Advance(4s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
}

}  // namespace kelvos::EventBattles
