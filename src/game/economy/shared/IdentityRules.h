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

}  // namespace kelvos::Rules
