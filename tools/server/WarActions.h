#pragma once

#include "server/Actions.h"

namespace kelvos::server::war_actions {

std::span<const ActionRow> Rows();

// Matchmakes the squads that wait, plays the residents' attacks that are due and ends the wars whose action is
// over; once per batch, before it runs. A squad whose war cannot be advanced is logged and set aside.
void AdvanceWars(World& world, const RuleBook& rules, int64_t now, const World::Log& log);

// Whether the squad's war has ended its action by the server's clock, which frees its party to leave the squad as
// the game offers from the cooldown on: a battle begun in the action is still fought after it, and settled as its
// fighter's wherever he has gone.
bool ActionIsOver(World& world, const std::string& squadId, int64_t now);

}  // namespace kelvos::server::war_actions
