/*
 * Checks that reminders are kept in a text file, read back after a restart and shown once when
 * due. Each test gives the kit a path in a temporary folder, and a second kit on the same path
 * plays the part of the restarted game. Time is passed in as milliseconds, so nothing has to wait.
 */
#include "runtime/kits/DesktopNotifications.h"
#include "support/TestBasics.h"

namespace kelvos::kits {

namespace {

// One uid fills three fields, so a reminder can be named by a single word in the tests.
LocalNotification Reminder(std::string uid, int64_t fireTimeMs, std::string message = "Come back") {
    return {.uid = uid,
            .message = std::move(message),
            .soundName = "",
            .fireTimeMs = fireTimeMs,
            .key = uid,
            .objectId = uid};
}

TEST(DesktopNotifications, PendingRemindersOutlastTheGameInAReadableFile) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/reminders.txt";
    // Tab and line break separate fields and reminders in the file, so the message must be escaped
    // to come back unchanged.
    LocalNotification tricky = Reminder("notif1", 1'767'000'000'123, "Tab\there,\nnew line and back\\slash");
    tricky.key = "bld_7";
    tricky.objectId = "barracks2";
    tricky.soundName = "sfx_done";
    {
        auto* kit = New<DesktopNotifications>(path, [](const LocalNotification&) { return true; });
        kit->ScheduleLocalNotification(tricky);
        kit->ScheduleLocalNotification(Reminder("notif4", 1'767'086'400'000));
        kit->ScheduleLocalNotification(Reminder("notif5", 1'767'259'200'000));
        kit->ClearPendingLocalNotification("notif5", "notif5");
    }
    const std::string text = Files::Read(path).value_or("");
    // The date is there for the reader; only the number in front keeps the 123 milliseconds.
    EXPECT_TRUE(Text::Contains(text, "1767000000123\t2025-12-29 09:20:00\tnotif1\tbld_7\tbarracks2\tsfx_done\t"));
    EXPECT_FALSE(Text::Contains(text, "notif5"));

    auto* restarted = New<DesktopNotifications>(path, [](const LocalNotification&) { return true; });
    ASSERT_EQ(restarted->Pending().size(), 2u);
    EXPECT_EQ(restarted->Pending()[0], tricky);
    EXPECT_EQ(restarted->Pending()[1], Reminder("notif4", 1'767'086'400'000));
    restarted->ClearAllNotifications();
    EXPECT_TRUE(New<DesktopNotifications>(path)->Pending().empty());
    Object::CollectUnheld();
}

TEST(DesktopNotifications, LinesThatDoNotReadAreLeftOut) {
    const std::string good = DesktopNotifications::Write({Reminder("notif2", 5000)});
    // Three ways to fail: no fields at all, seven fields with a time that is no number, and a
    // proper time with only five fields.
    const std::string text =
        good + "not a reminder\n" + "x\t-\tuid\tkey\tobject\tsound\tmessage\n" + "1\t-\ttoo\tfew\tfields\n";
    const std::vector<LocalNotification> read = DesktopNotifications::Read(text);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], Reminder("notif2", 5000));
}

TEST(DesktopNotifications, ADueReminderIsShownOnceInTheOrderOfItsTime) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/reminders.txt";
    std::vector<std::string> shown;
    auto* kit = New<DesktopNotifications>(path, [&shown](const LocalNotification& item) {
        shown.push_back(item.uid);
        return true;
    });
    // Scheduled latest first, so the order shown must come from the times.
    kit->ScheduleLocalNotification(Reminder("later", 3000));
    kit->ScheduleLocalNotification(Reminder("second", 2000));
    kit->ScheduleLocalNotification(Reminder("first", 1000));

    // One millisecond too early shows nothing, while a reminder due at exactly 2000 is shown at
    // 2000.
    kit->ShowDueNotifications(999);
    EXPECT_TRUE(shown.empty());
    kit->ShowDueNotifications(2000);
    kit->ShowDueNotifications(2500);
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(kit->Received().size(), 2u);
    // A shown reminder is gone from the file too, so a restart does not show it again.
    ASSERT_EQ(New<DesktopNotifications>(path)->Pending().size(), 1u);

    // Clearing what was received leaves the pending reminder alone.
    kit->ClearReceivedLocalNotifications();
    EXPECT_TRUE(kit->Received().empty());
    ASSERT_EQ(kit->Pending().size(), 1u);
    EXPECT_EQ(kit->Pending()[0].uid, "later");
    Object::CollectUnheld();
}

}  // namespace

}  // namespace kelvos::kits
