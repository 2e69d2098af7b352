#pragma once

#include "server/Actions.h"

namespace kelvos::server::session_actions {

// A new player of a faction starts past the first-time story, with a name and a small working base; one without a
// faction starts in the story.
Document MakeNewPlayer(const RuleBook& rules, const std::string& playerId, const std::string& faction, int64_t time);

std::span<const ActionRow> Rows();
void GetPlayer(ActionCall& call);

}  // namespace kelvos::server::session_actions
