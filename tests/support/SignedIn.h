#pragma once

#include <cstdint>

namespace kelvos {

class CurrentPlayer;

// What the areas that speak to the server for a signed-in player stand on: the sample game's records, the strings,
// the shared preferences, and the current player "me", also in the credentials, whose server session starts at
// `now`. The rest of the player is the test's to set.
CurrentPlayer* SignInOverSampleData(uint32_t now);

}  // namespace kelvos
