/*
 * Plays the push-notification question through the running game: a test sends an event, lets a
 * second pass, looks for the two-button screen and answers it. The controller keeps its count and
 * times in the shared preferences, where they help decide whether a later event asks again, so the
 * tests read them back from there. The limit and the cooldowns are GameConstants, set by the
 * fixture and changed by tests that need other values. The cooldown arithmetic is also checked
 * directly, without a screen.
 */
#include "game/core/PlayerSettings.h"
#include "game/platform/notifications/SocialPushNotificationController.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/screens/firsttime/TwoButtonFueScreen.h"
#include "play/story_play/StoryPlayFixture.h"

namespace kelvos {
namespace {

class PushReprompt : public StoryPlay {
protected:
    PushReprompt() {
        StartRich();
        GameConstants::PUSH_NOTIFICATION_MAX_REACHED = 2;
        // Cooldowns are given in hours, so the 1.0f of the troop requests is outlasted by the 61
        // minutes that a test below lets pass.
        GameConstants::PUSH_NOTIFICATION_SQUAD_JOIN_COOLDOWN = 24.0f;
        GameConstants::PUSH_NOTIFICATIONS_TROOP_REQUEST_COOLDOWN = 1.0f;
    }

    // Tests here raise the level, and a raised level stops the question, so it goes back to 0
    // afterwards.
    ~PushReprompt() override { PlayerSettings::SetNotificationsLevel(0); }

    // Raises the event; true when it asked, and then the question is answered no.
    bool Asks(EventId id) {
        // Read before the event goes out, so that it equals the time the controller stores; after
        // the Advance it would be a second late.
        sentAt = Service::ServerAPI->ServerTime();
        Service::EventManager->SendEvent(id);
        game.Advance(1s);
        if (!Opened<TwoButtonFueScreen>()) {
            return false;
        }
        // The texts are taken before the tap closes the screen. When nothing was asked, those of
        // the last question stay.
        question = game.VisibleTexts();
        game.Tap("BtnSecondary");
        game.Advance(1s);
        return true;
    }

    static uint32_t Pref(const char* name) { return Service::SharedPlayerPrefs->GetPref<uint32_t>(name); }

    bool Asked(const std::string& stringId) const {
        const std::string text = Service::Lang->Get(stringId);
        return std::ranges::any_of(question, [&text](const std::string& shown) { return Text::Contains(shown, text); });
    }

    uint32_t sentAt = 0;
    std::vector<std::string> question;
};

TEST_F(PushReprompt, ARefusingPlayerIsAskedAgainWithinTheLimitAndTheCooldowns) {
    EXPECT_TRUE(Asks(EventId::SquadTroopsRequestedByCurrentPlayer));
    EXPECT_TRUE(Asked("notif_reprompt_troop_request"));
    EXPECT_EQ(Pref(SocialPushNotificationController::PUSH_AUTH_PROMPTED_COUNT), 1u);
    EXPECT_EQ(Pref(SocialPushNotificationController::LAST_PUSH_AUTH_PROMPT_TROOP_REQUEST_TIME), sentAt);
    // The war's troop requests share the troop requests' cooldown.
    EXPECT_FALSE(Asks(EventId::SquadWarTroopsRequestedByCurrentPlayer));
    // Joining a squad has a cooldown of its own, so it may ask right after a troop request did.
    // This second asking uses up the limit of 2.
    EXPECT_TRUE(Asks(EventId::SquadJoinedByCurrentPlayer));
    EXPECT_TRUE(Asked("notif_reprompt_squad_join"));
    EXPECT_EQ(Pref(SocialPushNotificationController::LAST_PUSH_AUTH_PROMPT_SQUAD_JOINED_TIME), sentAt);
    EXPECT_EQ(Pref(SocialPushNotificationController::PUSH_AUTH_PROMPTED_COUNT), 2u);

    // Two hours outlast the one-hour troop cooldown, so it is the count of 2 that refuses the
    // troop request.
    game.Advance(2h);
    // The limit is reached, for squads and troops alike.
    EXPECT_FALSE(Asks(EventId::SquadWarTroopsRequestedByCurrentPlayer));
    EXPECT_FALSE(Asks(EventId::SquadJoinInviteAcceptedByCurrentPlayer));
}

TEST_F(PushReprompt, AskingAboutARaidAsksEveryTimeAndRestartsTheTroopRequestCooldown) {
    // Even a limit of 0 does not stop the raid question, nor does having just asked it, yet both
    // askings are counted.
    GameConstants::PUSH_NOTIFICATION_MAX_REACHED = 0;
    EXPECT_TRUE(Asks(EventId::RaidNotifyRequest));
    EXPECT_TRUE(Asked("notif_reprompt_raids"));
    EXPECT_TRUE(Asks(EventId::RaidNotifyRequest));
    EXPECT_EQ(Pref(SocialPushNotificationController::PUSH_AUTH_PROMPTED_COUNT), 2u);

    // With 2 askings counted against a limit of 5, the cooldown alone can refuse the troop
    // request, which shows that the raid question stored its time too.
    GameConstants::PUSH_NOTIFICATION_MAX_REACHED = 5;
    EXPECT_FALSE(Asks(EventId::SquadTroopsRequestedByCurrentPlayer));
    game.Advance(61min);
    EXPECT_TRUE(Asks(EventId::SquadTroopsRequestedByCurrentPlayer));
}

TEST_F(PushReprompt, APlayerWhoAgreedIsNeverAskedAgain) {
    PlayerSettings::SetNotificationsLevel(PlayerSettings::DEFAULT_NOTIFICATIONS_LEVEL);
    for (const EventId id : {EventId::RaidNotifyRequest, EventId::SquadJoinedByCurrentPlayer,
                             EventId::SquadTroopsRequestedByCurrentPlayer}) {
        EXPECT_FALSE(Asks(id)) << ToString(id);
    }
    EXPECT_EQ(Pref(SocialPushNotificationController::PUSH_AUTH_PROMPTED_COUNT), 0u);
}

// The game forgets its settings with a fresh install, and learns at login whether the player agreed: he still has,
// until he refuses.
TEST_F(PushReprompt, AnAnswerOutlastsAFreshInstall) {
    for (const bool agrees : {true, false}) {
        SCOPED_TRACE(agrees ? "agrees" : "refuses");
        GameConstants::PUSH_NOTIFICATION_MAX_REACHED = 0;
        PlayerSettings::SetNotificationsLevel(0);
        Service::EventManager->SendEvent(EventId::RaidNotifyRequest);
        game.Advance(1s);
        ASSERT_TRUE(Opened<TwoButtonFueScreen>());
        game.Tap(agrees ? "BtnPrimary_2option" : "BtnSecondary");
        game.Advance(1s);
        // The answer has to reach the server before the local level is wiped. After the restart, a
        // level of DEFAULT_NOTIFICATIONS_LEVEL can then have come from the login alone.
        game.SyncWithServer();
        PlayerSettings::SetNotificationsLevel(0);
        game.Restart();
        EXPECT_EQ(PlayerSettings::GetNotificationsLevel(), agrees ? PlayerSettings::DEFAULT_NOTIFICATIONS_LEVEL : 0);
    }
}

// The wait must be longer than the cooldown, not equal to it: 1.5 hours are 5400 seconds, so 5400
// is too short and 5401 is enough. For a last time of 5000 and a now of 4000, the unsigned
// difference is 4294966296, far above 3600.
TEST_F(PushReprompt, TheCooldownIsCountedInUnsignedSeconds) {
    SocialPushNotificationController* controller = Service::SocialPushNotificationController;
    struct Case {
        uint32_t last;
        uint32_t now;
        float hours;
        bool elapsed;
    };
    const std::vector<Case> cases = {
        {0, 3601, 1.0f, true},          {0, 3600, 1.0f, false},        {1000, 1001, 0.0f, true},
        {1000, 1000, 0.0f, false},      {5000, 4000, 1.0f, true},  // a stored time ahead wraps to a long wait
        {100, 100 + 5400, 1.5f, false}, {100, 100 + 5401, 1.5f, true},
    };
    for (const Case& c : cases) {
        Service::SharedPlayerPrefs->SetPref("lpapsjt", std::to_string(c.last));
        EXPECT_EQ(controller->HasEnoughTimeElapsed(c.now, "lpapsjt", c.hours), c.elapsed) << c.last << " " << c.now;
    }
}

}  // namespace
}  // namespace kelvos
