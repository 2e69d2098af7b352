#pragma once

#include "server/Residents.h"

// The residents' doings in their squads, as lines of the residents' table.
namespace kelvos::server::squad_residents {

// A line of chat from the content, sealed under the squad's key like a player's.
void Talk(ResidentTurn& turn);
// A request for troops, at most one an hour.
void AskForTroops(ResidentTurn& turn);
// A troop to the newest request of a player who still has room for it.
void GiveTroops(ResidentTurn& turn);
// An owner's answer to those who applied: in, when the squad's own rules admit them.
void LetApplicantsIn(ResidentTurn& turn);

}  // namespace kelvos::server::squad_residents
