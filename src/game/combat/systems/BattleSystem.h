#pragma once

#include "game/core/entities/SystemBase.h"

namespace kelvos {

class Game;

// Runs first in every step of a battle: advances its clock, totals the base's health, and notices
// when either side has nothing left.
class BattleSystem final : public SimSystemBase {
public:
    void AddToGame(Game* game) override;
    void RemoveFromGame(Game* game) override;
    void Update(uint32_t dt) override;

private:
    static constexpr uint32_t SMALL_AUDIO_RESET_DELTA = 33;
    static constexpr uint32_t LARGE_AUDIO_RESET_DELTA = 330;

    void UpdateAudioFlags(uint32_t dt);
    static bool HasAttackerAnythingInPlay();

    uint32_t audioResetDeltaMax = SMALL_AUDIO_RESET_DELTA;
    uint32_t audioResetDeltaAccumulator = 0;
};

}  // namespace kelvos
