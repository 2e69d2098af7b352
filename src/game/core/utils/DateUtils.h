#pragma once

// Conversions between dates, seconds since the epoch and the date text of static data. All is UTC,
// and "now" is the device's clock, not the server's.
namespace kelvos::DateUtils {

inline constexpr int32_t SECONDS_IN_MINUTE = 60;
inline constexpr int32_t SECONDS_IN_HOUR = 3600;
inline constexpr int32_t SECONDS_IN_DAY = 86400;
inline constexpr DateTime UnixStart = DateTime::UnixEpoch();

// The text is "HH:mm,dd-MM-yyyy". An empty one warns and gives the default; a malformed one throws.
int32_t GetSecondsFromString(std::string_view dateString, int32_t defaultValue);
int32_t GetSecondsFromEpoch(DateTime date);
DateTime UtcNow();
uint32_t GetNowSeconds();
double GetNowSecondsPrecise();
int32_t GetSecondsFromNow(DateTime date);
DateTime DateFromSeconds(int64_t seconds);
DateTime DateFromMillis(int64_t millis);
TimeSpan GetTimeSpanSinceStartOfDate(DateTime date);
DateTime GetDefaultDate();
bool IsDefaultDate(DateTime date);
float GetRealTimeSinceStartUpInMilliseconds();

}  // namespace kelvos::DateUtils
