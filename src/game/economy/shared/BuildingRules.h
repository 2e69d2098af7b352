#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

// What a player may do with his buildings. The game's screens offer what these allow, and the local server takes
// what they allow and refuses the rest.
namespace kelvos::Rules {

// Whether the base holds what a requirement names: a building of its type at its level or above that is not being
// built, of its currency for generators and storages and of its group for turrets. An empty uid is met; a uid that
// the content lacks, or a kind that nothing can require (any building, a shield, a clearable), never is.
bool MeetsRequirement(const Content& content, const Holdings& holdings, std::string_view requiredUid);

// Whether the base meets both requirements of a level; says which is missing.
Verdict MeetsRequirements(const Content& content, const Holdings& holdings, const BuildingLevel& level);

// Whether the player may have a level of a building: one of a group that only events unlock once rewards have given
// it that level or a higher one, any other once the base meets both of its requirements. Says which is missing.
Verdict IsUnlocked(const Content& content, const Holdings& holdings, const BuildingLevel& level);

}  // namespace kelvos::Rules
