#pragma once

#include "server/Actions.h"

namespace kelvos::server::store_actions {

std::span<const ActionRow> Rows();

// The player's crates, with the daily crate given when it is due.
Document CrateInventory(ActionCall& call);
// A crate put into the player's crate inventory, unopened.
Document AddInventoryCrate(ActionCall& call, const std::string& crateId, const std::string& context);
// A crate given and opened at once, its supplies granted; answers with it as a purchase does.
Document OpenNewCrate(ActionCall& call, const std::string& crateId, const std::string& context);
// What the client keeps of a reward in its prize inventory, kept here too; nothing for a reward that there is not.
void AddRewardPrizes(ActionCall& call, const std::string& rewardUid);

}  // namespace kelvos::server::store_actions
