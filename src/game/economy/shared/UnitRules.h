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

// Whether the player may train a unit at a building that trains its kind, as the training screen's cards offer it: of
// his side, at the level that he has (or, at a building that is no prestige one, the highest ordinary level once he
// has the prestige one), at a building no lower than the one that the group's first level requires, once the level
// is unlocked. A champion is judged by its platform alone, which the server knows.
Verdict CanTrain(const Content& content, const Holdings& holdings, const UnitLevel& unit, const BuildingLevel& trainer);

// Whether a creature trap may capture a creature, as the trap's screen lists them: a creature of the player's side,
// at the level that he has, once unlocked.
Verdict CanCapture(const Content& content, const Holdings& holdings, const UnitLevel& creature,
                   const BuildingLevel& trap);

// Whether a unit is of the player's side, as every list of units that the game offers him is: the units that he
// trains, researches, captures or gives a squad mate.
Verdict IsOwnSide(const Holdings& holdings, const UnitLevel& unit);

// Whether the player may give a troop of his army to a squad mate's request, in a war or not, as the donation screen
// lists them: one of his side that the content lets be given. How many he holds, the request's room and the most
// that one giver may give are the request's, apart.
Verdict CanGive(const Holdings& holdings, const UnitLevel& troop);

}  // namespace kelvos::Rules
