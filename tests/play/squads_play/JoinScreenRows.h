#pragma once

#include <string>

namespace kelvos {

class GameHarness;

// The id of the join screen's row that shows a squad's name, among the rows made with this prefix; a failure of the
// test, and an empty id, when none does.
std::string JoinScreenRowOf(const GameHarness& game, const std::string& squadName, const std::string& prefix);

// Founds a squad of this name by touch from the join screen that stands: its tab of founding, the name typed, paid.
void FoundSquadOnTheJoinScreen(GameHarness& game, const std::string& squadName);

}  // namespace kelvos
