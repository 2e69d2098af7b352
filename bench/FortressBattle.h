#pragma once

#include "support/GameHarness.h"

namespace kelvos {

// A new player's game in a battle against the computer's fortress, with an army of the given size
// already on the board: a mix of every kind of troop, dropped all round its edges at once, as fast
// taps would drop them. The battle's clock has not run yet.
class FortressBattle {
public:
    // Throws when the battle does not begin or the board refuses a troop.
    explicit FortressBattle(int32_t attackers);
    ~FortressBattle();

    // One frame of the whole game, without drawing.
    void RunFrame();
    // How far the battle has come: the share of the base destroyed and the troops lost.
    int32_t DestroyedPercent() const;
    int32_t AttackersLost() const;

    GameHarness game;
};

}  // namespace kelvos
