#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

// What a player may do with his equipment. The game's armory and research screens offer what these allow, and the
// local server takes what they allow and refuses the rest.
namespace kelvos::Rules {

// Whether the player may research a level of a piece of equipment: of his side, the level after the one that he has
// of a piece that he has, with its shards in hand, once the base meets what the level requires (an armory of its
// level). Says which is missing.
Verdict CanResearchEquipment(const Content& content, const Holdings& holdings, const EquipmentLevel& level);

// Whether the player may switch a piece of equipment on, at the level that he has: a piece that he has, on a planet
// that takes it, in the room that the armory has left. One that is on already, at any level, is let be.
Verdict CanActivateEquipment(const Content& content, const Holdings& holdings, std::string_view group);

// The level that the player has of a piece of equipment; null for a piece that he does not have, or whose level the
// content lacks.
const EquipmentLevel* HeldEquipment(const Content& content, const Holdings& holdings, std::string_view group);

}  // namespace kelvos::Rules
