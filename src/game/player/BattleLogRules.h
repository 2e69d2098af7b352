#pragma once

#include <cstddef>

namespace kelvos {

// What the game and the server keep of a player's battle log, written once for both. The log is what the server sends
// at login, so the game drops what the server drops, and a restart gives back the log that the player was reading.
struct BattleLogRules {
    // The newest battles kept, the oldest going first.
    static constexpr size_t LENGTH = 50;
};

}  // namespace kelvos
