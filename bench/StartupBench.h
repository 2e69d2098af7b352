#pragma once

namespace kelvos {

// The benchmark program runs itself with this flag first to start the game in a fresh process.
inline constexpr const char* STARTUP_CHILD_FLAG = "--start-to-home-state";

// Starts a new player's game without a window, on the harness's clock so that no wait is sat out,
// until HomeState can be touched; then prints what the process has used so far, and answers the
// exit code.
int StartToHomeState();

}  // namespace kelvos
