#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

// What a player may do with his units. The game's research and training screens offer what these allow, and the
// local server takes what they allow and refuses the rest.
namespace kelvos::Rules {

// The level that the player has of a unit's group: the one that he has researched or been given, 1 for one that he
// has not touched.
int32_t HeldUnitLevel(const Holdings& holdings, const UnitLevel& unit);

// Whether the player may research a level of a unit: of his side, the level after the one that he has, of a group
// that he has once only an event or its shards unlock it, with the level's shards in hand for one that shards pay, once
// the base meets what both levels require. Says which is missing.
Verdict CanResearchUnit(const Content& content, const Holdings& holdings, const UnitLevel& level);

// Whether a unit is of the player's side, as every list of units that the game offers him is: the units that he
// trains, researches, captures or gives a squad mate.
Verdict IsOwnSide(const Holdings& holdings, const UnitLevel& unit);

}  // namespace kelvos::Rules
