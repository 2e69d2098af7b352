#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

// What a player needs to go into an attack. The game asks this before it searches for an opponent, starts a
// campaign's attack or scouts a war's target as one of the war's party, and says so where the answer is no; the
// local server refuses those commands where it is no.
namespace kelvos::Rules {

// Whether he has units to attack with: any of his army's troops, champions or starships, or a creature that a trap
// of his holds ready; for a battle against another player his heroes and the troops that squad mates gave him count
// as well, which a campaign's battle leaves out, and a campaign's battle that brings its own units needs none.
Verdict HasUnitsToAttack(const Holdings& holdings, bool isCampaignBattle, bool battleBringsUnits);

// Whether the night's raids come to his base, whose defence the game offers while a raid's window is open: with the
// headquarters at the content's level for raids, and a scout tower on the base.
Verdict HasRaids(const Content& content, const Holdings& holdings);

}  // namespace kelvos::Rules
