#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/SquadRules.h"

namespace kelvos {

class CampaignProgress;
class CrateData;
class GamePlayer;

// What the game hands the shared rules (`Rules`): the content's tables from its records, and a player's holdings from
// his record and the buildings on the board, so that its screens ask the same functions that the local server asks.
namespace GameRules {

// Built once from the records that are loaded, and again after a reload of the content.
const Rules::Content& Content();
// The player's, with the buildings and jobs of the base on the board.
Rules::Holdings HoldingsOf(const GamePlayer* player);
// The current player's.
Rules::Holdings Holdings();
// The current player's from his record alone, with his base's buildings as it holds them and all at rest, whatever the
// board shows: for what is asked while another base is on the board, such as the stars that a battle counts toward
// his next move to another planet.
Rules::Holdings RecordedHoldings();
// Only the missions and campaigns of a player's record, which the campaign rules read.
Rules::Holdings CampaignsOf(const CampaignProgress& progress);
// The current player's rank in his squad, as the squad's state last heard it; none when he is in no squad.
Rules::SquadRank SquadRank();
// Whether a crate of the player's inventory has run out by the game's clock (`Rules::CrateHasExpired`).
bool CrateHasExpired(const CrateData& crate);

}  // namespace GameRules

}  // namespace kelvos
