#pragma once

#include <string>

namespace kelvos {

class GameHarness;

// The id of the join screen's row that shows a squad's name, among the rows made with this prefix; a failure of the
// test, and an empty id, when none does.
std::string JoinScreenRowOf(const GameHarness& game, const std::string& squadName, const std::string& prefix);

}  // namespace kelvos
