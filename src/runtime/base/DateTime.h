#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvos {

// A length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}

    // Rounded to the millisecond.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000.0); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }
    // An ISO 8601 duration such as "P1DT2H30M"; a year counts 365 days and a month 30.
    static std::optional<TimeSpan> ParseIso8601(std::string_view text);

    constexpr int64_t Ticks() const { return ticks; }
    // The components, each with the sign of the whole.
    int32_t Days() const { return static_cast<int32_t>(ticks / TICKS_PER_DAY); }
    int32_t Hours() const { return static_cast<int32_t>(ticks / TICKS_PER_HOUR % 24); }
    int32_t Minutes() const { return static_cast<int32_t>(ticks / TICKS_PER_MINUTE % 60); }
    int32_t Seconds() const { return static_cast<int32_t>(ticks / TICKS_PER_SECOND % 60); }
    double TotalDays() const { return static_cast<double>(ticks) / TICKS_PER_DAY; }
    double TotalHours() const { return static_cast<double>(ticks) / TICKS_PER_HOUR; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TICKS_PER_MINUTE; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TICKS_PER_MILLISECOND; }

    TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks = 0;
};

// A moment in ticks since the start of year 1, which is also its default. It knows no time zone,
// and "now" comes from the engine's clock, which tests replace.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : ticks(ticks) {}
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(3'652'059 * TimeSpan::TICKS_PER_DAY - 1); }
    static constexpr DateTime UnixEpoch() { return DateTime(719'162 * TimeSpan::TICKS_PER_DAY); }
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);

    // Patterns are made of yyyy, MM, dd, HH, mm, ss, fff and literal characters: "HH:mm,dd-MM-yyyy".
    // A single letter (M, d, H) takes one or two digits. The whole text must match.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    // Writing also knows yy, MMM, MMMM, h, hh and tt, in English.
    std::string ToString(std::string_view pattern = "MM/dd/yyyy HH:mm:ss") const;

    constexpr int64_t Ticks() const { return ticks; }
    int64_t UnixSeconds() const { return (ticks - UnixEpoch().ticks) / TimeSpan::TICKS_PER_SECOND; }
    int64_t UnixMilliseconds() const { return (ticks - UnixEpoch().ticks) / TimeSpan::TICKS_PER_MILLISECOND; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t DayOfWeek() const;  // Sunday is 0
    int32_t Hour() const { return TimeOfDay().Hours(); }
    int32_t Minute() const { return TimeOfDay().Minutes(); }
    int32_t Second() const { return TimeOfDay().Seconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TICKS_PER_DAY); }
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }

    DateTime operator+(TimeSpan span) const { return DateTime(ticks + span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return DateTime(ticks - span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks = 0;
};

}  // namespace kelvos
