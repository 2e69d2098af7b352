#pragma once

namespace kelvos {
class Lang;
}

// The time of chat lines, and how long ago a server time was, in short localized words.
namespace kelvos::ChatTimeConversionUtils {

inline constexpr const char* LESS_MIN_AGO = "LESS_MIN_AGO";
inline constexpr const char* MIN_AGO = "MIN_AGO";
inline constexpr const char* S_MINS_AGO = "s_MinsAgo";
inline constexpr const char* HOUR_AGO = "HOUR_AGO";
inline constexpr const char* S_HOURS_AGO = "s_HoursAgo";
inline constexpr const char* DAY_AGO = "DAY_AGO";
inline constexpr const char* S_DAYS_AGO = "s_DaysAgo";
inline constexpr const char* ACTIVE_LESS_MIN_AGO = "ACTIVE_LESS_MIN_AGO";
inline constexpr const char* ACTIVE_MIN_AGO = "ACTIVE_MIN_AGO";
inline constexpr const char* S_ACTIVE_MINS_AGO = "s_ActiveMinsAgo";
inline constexpr const char* ACTIVE_HOUR_AGO = "ACTIVE_HOUR_AGO";
inline constexpr const char* S_ACTIVE_HOURS_AGO = "s_ActiveHoursAgo";
inline constexpr const char* ACTIVE_DAY_AGO = "ACTIVE_DAY_AGO";
inline constexpr const char* S_ACTIVE_DAYS_AGO = "s_ActiveDaysAgo";

// The server time in whole seconds.
uint32_t GetUnixTimestamp();
// Empty for 0 and for a time still to come.
std::string GetFormattedAge(uint32_t timestamp, Lang* lang);
std::string GetFormattedAgeSinceLogin(uint32_t lastLoginTime, Lang* lang);

}  // namespace kelvos::ChatTimeConversionUtils
