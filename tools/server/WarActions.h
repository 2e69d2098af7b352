#pragma once

#include "server/Actions.h"

namespace kelvos::server::war_actions {

std::span<const ActionRow> Rows();

// Matchmakes the squads that wait, plays the residents' attacks that are due and ends the wars whose action is
// over; once per batch, before it runs. A squad whose war cannot be advanced is logged and set aside.
void AdvanceWars(World& world, const RuleBook& rules, int64_t now, const World::Log& log);

}  // namespace kelvos::server::war_actions
