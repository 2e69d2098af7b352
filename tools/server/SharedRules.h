#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

namespace kelvos::server {

class SavedBase;
class WorkSchedule;
struct ActionCall;

// What the server hands the rules that it shares with the game (`Rules`): a player's holdings from his saved base and
// the work that runs on it. The content's tables are the rule book's (`RuleBook::content`).
Rules::Holdings HoldingsOf(SavedBase& base, const WorkSchedule& schedule);
// The sender's, as his command finds them.
Rules::Holdings HoldingsOf(ActionCall& call);

// Refuses the command, saying what it is and why not, unless the verdict allows it.
void Require(const Rules::Verdict& verdict, const std::string& what);

}  // namespace kelvos::server
