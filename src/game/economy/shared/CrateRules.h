#pragma once

#include <cstdint>

// When a prize crate of the player's inventory has run out. The server stamps a crate's end by its own clock as it
// gives the crate; the end is judged by the time at which the player looks or acts: on the game by its clock, which
// shows the crate until then and lets it be opened, and on the local server by the time that his command carries,
// capped by the server's clock, so that a crate that the game showed is opened and none that it let go comes back.
namespace kelvos::Rules {

// Whether a crate that ends at `expires`, in seconds since 1970, has run out at `at`: from its end's own second on. A
// crate whose end is 0 never runs out.
bool CrateHasExpired(int64_t expires, int64_t at);

}  // namespace kelvos::Rules
