#pragma once

#include "server/Actions.h"

namespace kelvos::server::base_actions {

std::span<const ActionRow> Rows();

// Notes when the research of each unit's group that was just handed over ended, by which an order of the second in
// which it ended is judged as the game may still see it.
void NoteEndedResearch(ActionCall& call);
// Keeps the buildings of a granted reward for the constructions that the client then tells of.
void NoteRewardedBuildings(ActionCall& call, const Document& reward);

}  // namespace kelvos::server::base_actions
