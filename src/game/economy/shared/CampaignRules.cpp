/*
 * Looks a uid up in one of the holdings' sets, so a uid that no content knows gets the same
 * refusal as one not yet unlocked.
 */
#include "game/economy/shared/CampaignRules.h"

namespace kelvos::Rules {

Verdict IsMissionUnlocked(const Holdings& holdings, std::string_view missionUid) {
    return holdings.unlockedMissions.contains(missionUid) ? Yes() : No(Why::NotUnlocked, std::string(missionUid));
}

Verdict IsCampaignBegun(const Holdings& holdings, std::string_view campaignUid) {
    return holdings.begunCampaigns.contains(campaignUid) ? Yes() : No(Why::NotUnlocked, std::string(campaignUid));
}

}  // namespace kelvos::Rules
