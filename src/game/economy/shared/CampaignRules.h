#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

// What a player may do with the campaigns' missions. The game offers, starts and claims only what these allow, and the
// local server takes what they allow and refuses the rest.
namespace kelvos::Rules {

// Whether a mission is open to the player: one that his campaigns' record holds with a status, as it holds every
// mission that has been unlocked.
Verdict IsMissionUnlocked(const Holdings& holdings, std::string_view missionUid);

// Whether the player has begun a campaign, as his record holds every campaign of a mission unlocked.
Verdict IsCampaignBegun(const Holdings& holdings, std::string_view campaignUid);

}  // namespace kelvos::Rules
