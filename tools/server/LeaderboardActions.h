/*
 * Hands out the table that pairs leaderboard and base-visit actions with their handlers.
 */
#pragma once

#include "server/Actions.h"

namespace kelvos::server::leaderboard_actions {

std::span<const ActionRow> Rows();

}  // namespace kelvos::server::leaderboard_actions
