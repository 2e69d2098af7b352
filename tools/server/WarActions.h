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

// Signs the squad up for a war with the party named, as its officer's sign-up does at `time`: the squad meets its rival
// at the first batch once matchmaking's wait is over.
void SignUp(World& world, SquadRecord squad, const std::string& officerId, const std::vector<std::string>& party,
            bool sameFaction, int64_t time);

// The war that the squad fights, or fought last, as the server keeps it: its sides, its times and its war bases. None
// for a squad that has fought none.
std::optional<Document> CurrentWarOf(World& world, const SquadRecord& squad);

}  // namespace kelvos::server::war_actions
