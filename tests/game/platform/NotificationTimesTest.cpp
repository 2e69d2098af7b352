#include "game/platform/notifications/NotificationEventManager.h"
#include "game/staticdata/records/world/SettingRecords.h"

namespace kelvos {
namespace {

struct HourCase {
    DateTime time;
    bool valid;
    DateTime moved;
};

TEST(NotificationTimes, ATimeOutsideTheValidHoursIsRefusedOrMovedToTheirStartKeepingItsMinutes) {
    NotificationTypeVO type;
    type.SetEarliestValidTime(10);
    type.SetLatestValidTime(21);
    const Ref<NotificationEventManager> rescheduler = New<NotificationEventManager>();
    const HourCase cases[] = {
        // Past the last hour: the start of the next day's hours.
        {DateTime(2026, 3, 14, 23, 30), false, DateTime(2026, 3, 15, 10, 30)},
        {DateTime(2026, 3, 14, 22, 40), false, DateTime(2026, 3, 15, 10, 40)},
        // Before the first hour: later the same day.
        {DateTime(2026, 3, 14, 8, 15), false, DateTime(2026, 3, 14, 10, 15)},
        // Both ends are valid, to the end of the last hour.
        {DateTime(2026, 3, 14, 10, 0), true, DateTime(2026, 3, 14, 10, 0)},
        {DateTime(2026, 3, 14, 21, 59), true, DateTime(2026, 3, 14, 21, 59)},
    };
    for (const HourCase& c : cases) {
        SCOPED_TRACE(c.time.ToString());
        EXPECT_EQ(rescheduler->CheckValidNotificationTime(&type, c.time), c.valid);
        EXPECT_EQ(rescheduler->EnsureValidNotificationTime(&type, c.time), c.moved);
    }
}

}  // namespace
}  // namespace kelvos
