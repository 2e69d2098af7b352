#pragma once

#include "game/economy/shared/BuildingRules.h"
#include "game/economy/shared/CrateRules.h"
#include "game/economy/shared/OfferRules.h"
#include "game/economy/shared/SquadRules.h"
#include "game/economy/shared/Verdict.h"
#include "server/Wire.h"

namespace kelvos::server {

class SavedBase;
class WorkSchedule;
struct ActionCall;
enum class SquadRank;

// What the server hands the rules that it shares with the game (`Rules`): a player's holdings from his saved base and
// the work that runs on it. The content's tables are the rule book's (`RuleBook::content`).
Rules::Holdings HoldingsOf(SavedBase& base, const WorkSchedule& schedule);
// The buildings of a map alone, such as a war base's, all at rest.
Rules::Holdings HoldingsOfMap(const Rules::Content& content, const Document& map);
// The sender's, as his command finds them.
Rules::Holdings HoldingsOf(ActionCall& call);
// As the player's game holds them as he leaves home with this command: it hands over what is due as it goes, where
// the server hands that over only once he is home again. On a copy that is not kept.
Rules::Holdings HoldingsAsHeLeavesHome(ActionCall& call);

// The targeted offer that the sender has open, with when its time is up by the server's stamp of its trigger; none
// without one, or for an offer that the content no longer has.
std::optional<Rules::OpenOffer> OpenOfferOf(ActionCall& call);

// Whether a crate of the sender's inventory has run out by the time at which he acted (`Rules::CrateHasExpired`).
bool CrateHasExpired(const ActionCall& call, const Document& crate);

// A member's rank in his squad as the rules count it.
Rules::SquadRank RankOf(SquadRank rank);

// Where a command places a building, from its position's "x" and "z"; refused unless they are numbers.
Rules::Placement PlacementOf(const std::string& key, const Document& position);

// Refuses the command, saying what it is and why not, unless the verdict allows it.
void Require(const Rules::Verdict& verdict, const std::string& what);

}  // namespace kelvos::server
