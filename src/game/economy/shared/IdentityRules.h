#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

// What a player may do with his account's identities. The game's faction screen offers what these allow, and the
// local server takes what they allow and refuses the rest.
namespace kelvos::Rules {

// The highest level of the headquarters that the base holds; 0 for a base without one.
int32_t HeadquartersLevel(const Holdings& holdings);

// Whether the player may make his account's second identity, of the other side: once his headquarters reaches the
// content's level for it. Says which headquarters is missing.
Verdict CanMakeSecondIdentity(const Content& content, const Holdings& holdings);

// Whether the player may take the side: one of the two, while the first-time story runs or before he holds one. Once
// the story is over the side that he holds is his, which his squad and the players who meet him count on.
Verdict CanChooseSide(const Holdings& holdings, FactionType side);

// What a building of the base becomes once the player takes the side. Of another side's building, the side's building
// of the same level, type and subtype, and for a generator or a storage of the same currency, that comes first in
// descending order of uids, case aside: kinds without a subtype of their own, such as traps, all meet that first one.
// A building of no side, such as a rock, and one of the side already stay as they are. Null for one that the side has
// no twin of, which keeps its uid.
const BuildingLevel* TwinOf(const Content& content, const BuildingLevel& building, FactionType side);

}  // namespace kelvos::Rules
