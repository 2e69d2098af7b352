/*
 * Converts between DateTime, epoch seconds and the date text of static data, and reads the device
 * clock through UtcNow. The functions keep no state of their own.
 */
#include "game/core/utils/DateUtils.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/staticdata/cells/CellValues.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos::DateUtils {

int32_t GetSecondsFromString(std::string_view dateString, int32_t defaultValue) {
    if (dateString.empty()) {
        Service::Logger->Warn("Missing Date Info!");
        return defaultValue;
    }
    const std::optional<DateTime> date = DateTime::ParseExact(dateString, "HH:mm,dd-MM-yyyy");
    if (!date) {
        throw std::invalid_argument(Concat("Not a date: ", dateString));
    }
    return GetSecondsFromEpoch(*date);
}

int32_t GetSecondsFromEpoch(DateTime date) {
    // Shares the conversion of the static data cells, so dates from both sources compare equal in
    // seconds.
    return CellReaders::SecondsFromEpoch(date);
}

DateTime UtcNow() {
    return engine::Time::UtcNow();
}

uint32_t GetNowSeconds() {
    return static_cast<uint32_t>(UtcNow().UnixSeconds());
}

double GetNowSecondsPrecise() {
    return (UtcNow() - UnixStart).TotalSeconds();
}

int32_t GetSecondsFromNow(DateTime date) {
    // Negative for a date in the past. The fraction is dropped, so 1.9 seconds ahead gives 1.
    return TruncateToInt((date - UtcNow()).TotalSeconds());
}

DateTime DateFromSeconds(int64_t seconds) {
    return DateTime::FromUnixSeconds(seconds);
}

DateTime DateFromMillis(int64_t millis) {
    return DateTime::FromUnixMilliseconds(millis);
}

TimeSpan GetTimeSpanSinceStartOfDate(DateTime date) {
    // Floored to whole milliseconds.
    return TimeSpan::FromMilliseconds(std::floor(date.TimeOfDay().TotalMilliseconds()));
}

DateTime GetDefaultDate() {
    return {};
}

bool IsDefaultDate(DateTime date) {
    // The value-initialized DateTime stands for "no date", so that one instant cannot be used as a
    // real date.
    return date == GetDefaultDate();
}

float GetRealTimeSinceStartUpInMilliseconds() {
    // A half goes to the even neighbour: 0.0625 seconds are 62.5 milliseconds and give 62.
    return RoundHalfEven(SceneUtils::GetRealTimeSinceStartUp() * 1000.0f);
}

}  // namespace kelvos::DateUtils
