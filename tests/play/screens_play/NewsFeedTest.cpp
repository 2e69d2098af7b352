/*
 * Plays the news feed against the test server: what each tab counts as new, which messages wait,
 * how overlapping preparations end, how a reward is claimed and which conditions admit a player.
 * The feed tests start a rich player and let a second pass, so that the first preparation is done
 * before they read the shared controller. Prepare then runs another whole cycle, which lets a test
 * compare the feed before and after. The last test passes condition texts straight to the checker
 * instead.
 */
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/events/AudienceConditionUtils.h"
#include "game/events/TelvaneController.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/values/ValueHolders.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/text/Lang.h"
#include "play/screens_play/ScreensFixture.h"

namespace kelvos {
namespace {

class NewsFeed : public ScreensTest {
protected:
    static TelvaneController& Feed() { return *Service::TelvaneController; }

    // Prepares the feed again and waits for all three sources.
    void Prepare(TelvanePreparedDelegate handler = {}) {
        // The order matters: the request goes out first, the sync brings the answers, and the
        // second lets the game act on them. With the default empty handler nobody is told of the
        // end.
        Feed().PrepareContent(std::move(handler));
        game.SyncWithServer();
        game.Advance(1s);
    }

    static std::vector<std::string> Uids(const std::vector<Ref<TransmissionVO>>& transmissions) {
        std::vector<std::string> uids;
        for (const Ref<TransmissionVO>& transmission : transmissions) {
            uids.push_back(transmission->Uid());
        }
        return uids;
    }
};

TEST_F(NewsFeed, EachTabCountsWhatIsNewSinceItWasLastOpened) {
    StartRich();
    game.Advance(1s);
    const TelvaneController& feed = Feed();
    // Nothing was opened yet: everything in its dates is new, but no more than three notes count.
    EXPECT_EQ(feed.CommandCenterController->FeaturedItems.size(), 3u);
    EXPECT_EQ(feed.TabCount(TelvaneControllerType::CommandCenter), 3);
    EXPECT_EQ(feed.DevNotesController->DevNotes.size(), 2u);
    EXPECT_EQ(feed.DevNotesController->DevNotes[0]->Uid(), "devnote_squads");
    EXPECT_EQ(feed.TabCount(TelvaneControllerType::DevNotes), 2);
    const int32_t badge = feed.CalculateBadgeCount();
    // The 5 is made of the 3 featured entries and the 2 notes; the transmissions are added as the
    // feed counts them.
    EXPECT_EQ(badge, 5 + feed.TabCount(TelvaneControllerType::Transmissions));

    // Made without a screen, only to tell SetLastViewed which tab was opened.
    const Ref<CommandCenterTelvaneTab> tab = New<CommandCenterTelvaneTab>(nullptr);
    Feed().SetLastViewed(tab);
    // The number taken is not checked, so the test holds with or without such entries in the log.
    game.Log().Take("NotBuilt");
    // The badge drops by 3 at once, before the feed is prepared again.
    EXPECT_EQ(feed.CalculateBadgeCount(), badge - 3);
    EXPECT_GT(Service::SharedPlayerPrefs->GetPref<int32_t>(TelvaneController::COMMAND_CENTER_VIEWED_PREF), 0);
    game.Advance(10s);
    Prepare();
    // Viewing changes only the count: the three entries stay in the list, though none is new any
    // more.
    EXPECT_EQ(feed.TabCount(TelvaneControllerType::CommandCenter), 0);
    EXPECT_EQ(feed.CommandCenterController->FeaturedItems.size(), 3u);
}

// The lesson waits, through every preparation, until the popup has shown it (NewsFeedScreen).
TEST_F(NewsFeed, TheDailyCrateLessonWaitsBeforeAnyDailyCrateReward) {
    StartRich();
    game.Advance(1s);
    TransmissionsTelvaneController& transmissions = *Feed().TransmissionsController;
    const auto isDailyCrate = [](const Ref<TransmissionVO>& vo) {
        return vo->Type() == TransmissionType::DailyCrateReward;
    };
    // The first round checks what the start-up prepared, the second what Prepare made of it.
    for (int preparation = 0; preparation < 2; ++preparation) {
        const std::vector<std::string> incoming = Uids(transmissions.IncomingTransmissions());
        EXPECT_TRUE(Contains(incoming, "transm_tut_daily_crate_e"));
        EXPECT_FALSE(Contains(incoming, "transm_tut_daily_crate_r"));
        EXPECT_TRUE(Contains(Uids(transmissions.Transmissions()), "transm_tut_daily_crate_e"));
        // Preparing the feed must not mark the lesson as viewed, or the second round would no
        // longer find it.
        EXPECT_EQ(Service::SharedPlayerPrefs->GetPref<int32_t>("DailyCrateTransTutorialViewed"), 0);
        // A daily crate's message would be in the log, but not play before the lesson.
        EXPECT_FALSE(std::ranges::any_of(transmissions.IncomingTransmissions(), isDailyCrate));
        Prepare();
    }
}

TEST_F(NewsFeed, AStartUpThatWaitsIsNotForgottenByAPreparationThatNobodyWaitsFor) {
    StartRich();
    game.Advance(1s);
    int called = 0;
    Feed().PrepareContent(Callback([&] { ++called; }));
    // Begins while the first cycle is still unanswered; its empty handler must not replace the one
    // that waits.
    Feed().PrepareContent({});
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_EQ(called, 1);
    // Both cycles asked for the featured entries, and each answer keeps its own: the count stands.
    EXPECT_EQ(Feed().CommandCenterController->FeaturedItems.size(), 3u);
    EXPECT_EQ(Feed().TabCount(TelvaneControllerType::CommandCenter), 3);
    // A handler serves once: a later preparation does not call it again.
    Prepare();
    EXPECT_EQ(called, 1);
}

TEST_F(NewsFeed, ARewardIsClaimedOnceWhicheverButtonIsPressedAgain) {
    StartRich();
    game.Advance(1s);
    // The reward waits in the prize inventory.
    const int crystals = Player().Prizes->GetResourceAmount("crystals");
    Feed().ClaimReward("ltr_welcome", "");
    // Repeats the claim before the first has been answered, and the third call comes after a
    // second has passed. All three name the same reward, so only one may count.
    Feed().ClaimReward("ltr_welcome", "cc_welcome_reward");
    game.Advance(1s);
    Feed().ClaimReward("ltr_welcome", "cc_welcome_reward");
    game.SyncWithServer();
    EXPECT_EQ(Player().Prizes->GetResourceAmount("crystals"), crystals + 50);
    // One request for three calls: the repeats are stopped in the game and never reach the server.
    EXPECT_EQ(Sent("player.telvane.claimReward"), 1);
    Feed().ClaimReward("ltr_nothing", "cc_welcome_reward");
    EXPECT_EQ(game.Log().Take("No LimitedTimeReward data found for uid: ltr_nothing"), 1);
    // After a restart the claim is still listed, so it does not live in the running session alone.
    game.Restart();
    EXPECT_TRUE(Contains(Player().TelvaneRewards, "ltr_welcome"));
}

TEST_F(NewsFeed, AnAudienceIsChosenByItsConditions) {
    StartRich();
    const auto holds = [](std::initializer_list<const char*> texts) {
        std::vector<AudienceCondition> conditions;
        for (const char* text : texts) {
            conditions.emplace_back(text);
        }
        return AudienceConditionUtils::IsValidForClient(conditions);
    };
    EXPECT_TRUE(holds({}));
    // The bar separates alternatives, and one match is enough: since "i" alone fails below, it is
    // "a" that matches here.
    EXPECT_TRUE(holds({"platform:a|i"}));
    EXPECT_FALSE(holds({"platform:i"}));
    // The two numbers are the lowest and highest count, both included. This player counts 0
    // members, which fits 0 to 0 but not 1 to 50.
    EXPECT_TRUE(holds({"squadMembers:0|0"}));
    EXPECT_FALSE(holds({"squadMembers:1|50"}));
    EXPECT_FALSE(holds({"playerInSquadWar:false"}));
    EXPECT_FALSE(holds({"thirdParty:yes"}));
    // An unknown key excludes nobody.
    EXPECT_TRUE(holds({"somethingNew:1"}));
    const std::string language = Service::Lang->Locale();
    // The joined text is a temporary that lives until the whole call has returned, so its c_str
    // stays valid while holds reads it.
    EXPECT_TRUE(holds({("hasLanguage:xx|" + language).c_str(), "lacksLanguage:xx"}));
    EXPECT_FALSE(holds({("lacksLanguage:" + language).c_str()}));
    EXPECT_FALSE(holds({"squadWarParticipation:soon"}));
    EXPECT_TRUE(holds({"squadWarParticipation:24"}));
    // One number where a range is needed fails and is logged; the single entry taken below covers
    // all the calls so far.
    EXPECT_FALSE(holds({"squadActiveMembers:3"}));
    EXPECT_EQ(game.Log().Take("Data error for SQUAD_MEMBER_CONDITION"), 1);
    std::vector<AudienceCondition> onlyPlatform;
    onlyPlatform.emplace_back("thirdParty:x");
    // The platform check passes over other keys, while thirdParty fails the full check above.
    EXPECT_TRUE(AudienceConditionUtils::IsPlatformValid(onlyPlatform));
}

}  // namespace
}  // namespace kelvos
