/*
 * Plays one signed-up player through the command centre's entries, the daily crate's message and
 * the claim of a letter's reward, with the clock `now` moved by hand.
 */
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using NewsActions = ServerFixture;

TEST_F(NewsActions, TheFeedHearsOfTheDailyCrateAndPaysAFeaturedRewardOnce) {
    SignUp();
    EXPECT_EQ(Do("player.telvane.getCommandCenterEntry"),
              JsonDocument({"cc_crystal_sale", "cc_join_squad", "cc_welcome_reward"}));
    // Five seconds past the time that the first check names, so that the second check finds a
    // crate due and its message bears exactly this time.
    now = Do("player.crate.checkDaily")["crates"]["nextDailyCrateTime"].get<int64_t>() + 5;
    Do("player.crate.checkDaily");
    const JsonDocument messages = Do("player.telvane.getEventMessage");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["eventType"], "DailyCrateReward");
    EXPECT_EQ(messages[0]["postingDate"], now);

    const JsonDocument claim = {{"uid", "ltr_welcome"}, {"rewardContext", "cc_welcome_reward"}};
    EXPECT_NE(StatusOf("player.telvane.claimReward", {{"uid", "ltr_welcome"}, {"rewardContext", ""}}), 0);
    EXPECT_NE(StatusOf("player.telvane.claimReward", {{"uid", "ltr_nothing"}, {"rewardContext", "x"}}), 0);
    Do("player.telvane.claimReward", claim);
    EXPECT_NE(StatusOf("player.telvane.claimReward", claim), 0);
    // The first login's answer is dropped: the claimed reward must still be listed at a later one.
    LogIn();
    EXPECT_EQ(LogIn()["telvaneRewards"], JsonDocument({"ltr_welcome"}));
}

}  // namespace
}  // namespace kelvos::server
