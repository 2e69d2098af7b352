/*
 * Drives the notification controller with a desktop notification kit on one side and a scripted
 * server on the other, so that both ends of its work can be read back. The fixture puts the kit
 * into its global slot before it makes the controllers, and the tests then reach the controller
 * through Service. What was scheduled is read from the kit's pending list, what was shown from the
 * callback's record, and what was registered from the batches that reached the server.
 */
#include "game/core/ServerController.h"
#include "game/platform/NotificationController.h"
#include "game/platform/notifications/AndroidNotificationManager.h"
#include "game/platform/notifications/NotificationObject.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ScriptedServer.h"
#include "runtime/kits/DesktopNotifications.h"
#include "runtime/kits/Kits.h"

namespace kelvos {
namespace {

class Notifications : public ScriptedServer {
protected:
    // The kit comes first, since the controllers made at the end find it through the global slot.
    // The first-time experience is switched off because a batch would otherwise only cancel; the
    // tests that need it switch it on themselves.
    Notifications() {
        kit = New<kits::DesktopNotifications>("", [this](const kits::LocalNotification& item) {
            shown.push_back(item.uid);
            return true;
        });
        kits::LocalNotifications = kit.Get();
        Service::CurrentPlayer->CampaignProgress->FueInProgress = false;
        New<ServerController>();
        New<NotificationController>();
    }

    // The body runs before the members are destroyed, so the global no longer refers to the kit
    // when the fixture lets go of it.
    ~Notifications() override { kits::LocalNotifications = nullptr; }

    // Derives the other fields from the uid, so that a test can tell which one ended up where:
    // "notif1" gets the key "bld_notif1" and the object id "product_notif1".
    static Ref<NotificationObject> Reminder(const std::string& uid, NotificationTime time) {
        return New<NotificationObject>(uid, uid + " in progress", uid + " done", std::nullopt, time, "bld_" + uid,
                                       "product_" + uid);
    }

    // Keeps the kit's own order, which the tests compare as well.
    std::vector<std::string> PendingUids() const {
        std::vector<std::string> uids;
        for (const kits::LocalNotification& item : kit->Pending()) {
            uids.push_back(item.uid);
        }
        return uids;
    }

    // The commands of that action that reached the server.
    std::vector<Json> SentCommands(std::string_view action) const {
        std::vector<Json> found;
        for (const Json& batch : batches) {
            for (const Json& command : batch["commands"].Items()) {
                if (command["action"].AsString() == action) {
                    found.push_back(command);
                }
            }
        }
        return found;
    }

    Ref<kits::DesktopNotifications> kit;
    std::vector<std::string> shown;
};

TEST_F(Notifications, TheHostGetsTheFireTimeAsUniversalMillisecondsWhicheverClockTheTimeWasReadOn) {
    // Local time is an hour ahead of universal time here. Noon read on the local clock is
    // therefore 11:00 universal, while noon read on the universal clock is 3,600,000 ms later.
    clock->ZoneOffsetSeconds = 3600;
    const auto* manager =
        dynamic_cast<AndroidNotificationManager*>(Service::NotificationController->NotificationManager());
    // The cast gives null for any other kind of manager, and the lines below dereference it, so
    // the test has to stop here.
    ASSERT_TRUE(manager);
    const DateTime noon(2026, 3, 14, 12, 0, 0);
    const int64_t elevenUtc = DateTime(2026, 3, 14, 11, 0, 0).UnixMilliseconds();
    EXPECT_EQ(manager->FireTimeText(NotificationTime::Local(noon)), std::to_string(elevenUtc));
    EXPECT_EQ(manager->FireTimeText(NotificationTime::Universal(noon)), std::to_string(elevenUtc + 3'600'000));
    // Parts of a millisecond are cut off.
    EXPECT_EQ(manager->FireTimeText(NotificationTime::Universal(noon + TimeSpan(9'999))),
              std::to_string(elevenUtc + 3'600'000));

    // Of the two texts, the second becomes the kit's message; the expected value below has no
    // place for the first.
    Service::NotificationController->ScheduleLocalNotification("notif1", "busy", "Done", "ding",
                                                               NotificationTime::Local(noon), "bld_1", "barracks2");
    ASSERT_EQ(kit->Pending().size(), 1u);
    const kits::LocalNotification& handed = kit->Pending()[0];
    EXPECT_EQ(handed, (kits::LocalNotification{.uid = "notif1",
                                               .message = "Done",
                                               .soundName = "ding",
                                               .fireTimeMs = elevenUtc,
                                               .key = "bld_1",
                                               .objectId = "barracks2"}));
}

TEST_F(Notifications, ABatchReplacesEveryPendingReminderButOnlyCancelsDuringTheFirstTimeExperience) {
    NotificationController* notifications = Service::NotificationController;
    const NotificationTime inAnHour = NotificationTime::Universal(engine::Time::UtcNow().AddHours(1));
    // Scheduled singly before the batch. Its absence from the list below shows that the batch
    // cancels what waits before it adds its own.
    notifications->ScheduleLocalNotification("Old", std::nullopt, inAnHour);
    notifications->BatchScheduleLocalNotifications({Reminder("notif1", inAnHour), Reminder("notif4", inAnHour)});
    EXPECT_EQ(PendingUids(), (std::vector<std::string>{"notif1", "notif4"}));
    EXPECT_EQ(kit->Pending()[0].key, "bld_notif1");
    EXPECT_EQ(kit->Pending()[0].objectId, "product_notif1");

    // A reminder is cleared by its key and object id, not by its uid.
    notifications->ClearPendingLocalNotification("bld_notif1", "product_notif1");
    EXPECT_EQ(PendingUids(), (std::vector<std::string>{"notif4"}));

    // "notif4" still waits at this point, so the empty list below shows both halves: the old
    // reminder is cancelled and "notif5" is not scheduled.
    Service::CurrentPlayer->CampaignProgress->FueInProgress = true;
    notifications->BatchScheduleLocalNotifications({Reminder("notif5", inAnHour)});
    EXPECT_TRUE(kit->Pending().empty());
}

TEST_F(Notifications, AReminderThatFallsDueWhileTheGameRunsReachesTheKitAndEarlierOnesAreClearedAtStart) {
    // Goes straight into the kit, past the controller, so Init has to clear a reminder that this
    // controller never scheduled.
    kit->ScheduleLocalNotification({.uid = "left_from_last_run", .fireTimeMs = 0});
    Service::NotificationController->Init();
    EXPECT_TRUE(kit->Pending().empty());

    const DateTime now = engine::Time::UtcNow();
    Service::NotificationController->BatchScheduleLocalNotifications(
        {Reminder("notif1", NotificationTime::Universal(now.AddSeconds(3))),
         Reminder("notif6", NotificationTime::Universal(now.AddMinutes(10)))});
    // "notif1" is due after 3 seconds. Two seconds fall short of that, and three more make five,
    // which is past it but far from the ten minutes of "notif6".
    Wait(2);
    EXPECT_TRUE(shown.empty());
    Wait(3);
    EXPECT_EQ(shown, (std::vector<std::string>{"notif1"}));
    // A reminder that was shown leaves the pending list, so it cannot be shown again.
    EXPECT_EQ(PendingUids(), (std::vector<std::string>{"notif6"}));
}

TEST_F(Notifications, AgreeingRegistersTheDeviceAndRefusingRegistersNothing) {
    NotificationController* notifications = Service::NotificationController;
    EXPECT_FALSE(notifications->HasAgreedToNotifications());
    // Without agreement this call still talks to the server: it leaves the controller disabled and
    // sends a deregistration.
    notifications->TryEnableNotifications();
    Wait(1);
    EXPECT_FALSE(notifications->Enabled());
    // Without a push token too: the server keeps a device that agreed until it hears otherwise.
    EXPECT_EQ(SentCommands("player.device.deregister").size(), 1u);
    EXPECT_TRUE(SentCommands("player.device.register").empty());

    // The agreement follows from this level alone; the registration is sent by the next
    // TryEnableNotifications.
    PlayerSettings::SetNotificationsLevel(PlayerSettings::DEFAULT_NOTIFICATIONS_LEVEL);
    EXPECT_TRUE(notifications->HasAgreedToNotifications());
    notifications->TryEnableNotifications();
    Wait(1);
    EXPECT_TRUE(notifications->Enabled());
    const std::vector<Json> registered = SentCommands("player.device.register");
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0]["args"]["playerId"].AsString(), "player");
    // The level is set through a static call and is not held by the fixture, hence the reset by
    // hand.
    PlayerSettings::SetNotificationsLevel(0);
}

TEST_F(Notifications, ARegistrationDuringTheFirstTimeExperienceGetsThroughAndLeavesTheQueueOffAgain) {
    Service::CurrentPlayer->CampaignProgress->FueInProgress = true;
    // A queue that is switched off keeps its commands back, yet the registration must get out. The
    // flag is checked again at the end, because the way around it must not leave the queue
    // switched on.
    Service::ServerAPI->Enabled = false;
    Service::NotificationController->SetEnabled(true);
    Wait(1);
    EXPECT_EQ(SentCommands("player.device.register").size(), 1u);
    EXPECT_FALSE(Service::ServerAPI->Enabled);
}

TEST_F(Notifications, WithoutAPlayerNothingIsRegisteredOrDeregistered) {
    // Holds on to the player while the slot is empty, so that the same one can be put back below.
    Ref<CurrentPlayer> player = Service::CurrentPlayer.Get();
    Service::CurrentPlayer.Clear();
    Service::NotificationController->SetEnabled(true);
    EXPECT_EQ(log.Take("Trying to register for remote notification before CurrentPlayer is available"), 1);
    // The player is back before the wait, so a registration that had merely been postponed would
    // go out now and be noticed.
    Service::CurrentPlayer = player.Get();
    Wait(1);
    EXPECT_TRUE(SentCommands("player.device.register").empty());
}

}  // namespace
}  // namespace kelvos
