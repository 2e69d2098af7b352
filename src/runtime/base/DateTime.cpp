/*
 * Converts between tick counts, calendar fields and text. The calendar work is left to
 * std::chrono, which counts days from the Unix epoch, while ticks start at year 1, so EPOCH_DAY
 * shifts between the two. ToString and ParseExact both cut their pattern into runs of one repeated
 * character, each run being a field or literal text.
 */
#include "runtime/base/DateTime.h"

#include <fmt/core.h>

#include <chrono>

#include "runtime/base/Numbers.h"
#include "runtime/base/Text.h"

namespace kelvos {
namespace {

constexpr int64_t EPOCH_DAY = DateTime::UnixEpoch().Ticks() / TimeSpan::TICKS_PER_DAY;

std::chrono::year_month_day CivilDate(int32_t year, int32_t month, int32_t day) {
    return std::chrono::year(year) / month / day;
}

std::chrono::year_month_day CivilDateOf(DateTime date) {
    // The division drops the time of day before the shift to the Unix epoch.
    return std::chrono::sys_days(std::chrono::days(date.Ticks() / TimeSpan::TICKS_PER_DAY - EPOCH_DAY));
}

// Takes a run of one character off the pattern.
std::string_view TakePatternRun(std::string_view& pattern) {
    // Reads pattern[0], so the pattern must not be empty; both callers loop only while it has
    // characters. "yyyy-MM" gives "yyyy" and leaves "-MM".
    const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern[0]));
    pattern.remove_prefix(run.size());
    return run;
}

std::string WriteDateField(DateTime date, std::string_view run) {
    static constexpr std::string_view MONTHS[] = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
    // The run's length is the minimum width: day 5 is "5" for "d" and "05" for "dd".
    const auto padded = [&](int64_t value) { return fmt::format("{:0{}}", value, run.size()); };
    switch (run[0]) {
        case 'y':
            return padded(run.size() <= 2 ? date.Year() % 100 : date.Year());
        case 'M':
            // Up to two letters write the number, three the first three letters of the name, and
            // more the full name: 3, 03, Mar, March.
            return run.size() <= 2
                       ? padded(date.Month())
                       : std::string(MONTHS[date.Month() - 1].substr(0, run.size() == 3 ? 3 : std::string::npos));
        case 'd':
            return padded(date.Day());
        case 'H':
            return padded(date.Hour());
        case 'h':
            // Maps 0 to 12 and 13 to 1, while 12 stays 12: (12 + 11) % 12 + 1 = 12.
            return padded((date.Hour() + 11) % 12 + 1);
        case 'm':
            return padded(date.Minute());
        case 's':
            return padded(date.Second());
        case 'f':
            // Cuts the digits without rounding: a remainder of 1234567 with "fff" writes 123.
            return fmt::format("{:07}", date.Ticks() % TimeSpan::TICKS_PER_SECOND).substr(0, run.size());
        case 't':
            return date.Hour() < 12 ? "AM" : "PM";
        default:
            // Separators and unknown letters are copied as they stand.
            return std::string(run);
    }
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // Rounds to whole milliseconds before scaling, so 1.6 becomes two milliseconds.
    return TimeSpan(TruncateToInt<int64_t>(std::round(milliseconds)) * TICKS_PER_MILLISECOND);
}

std::optional<TimeSpan> TimeSpan::ParseIso8601(std::string_view text) {
    static constexpr double DAY = 86400.0;
    static constexpr std::pair<char, double> DATE_UNITS[] = {
        {'Y', 365 * DAY}, {'M', 30 * DAY}, {'W', 7 * DAY}, {'D', DAY}};
    static constexpr std::pair<char, double> TIME_UNITS[] = {{'H', 3600.0}, {'M', 60.0}, {'S', 1.0}};

    const auto take = [&](char character) {
        const bool found = text.starts_with(character);
        text.remove_prefix(found ? 1 : 0);
        return found;
    };
    double seconds = 0;
    // Tries each unit once in the order of the table, so larger units must come first. In "P1M2Y"
    // the months are taken and "2Y" stays behind, which makes the whole text fail.
    const auto takeUnits = [&](std::span<const std::pair<char, double>> units) {
        bool any = false;
        for (const auto& [letter, length] : units) {
            const size_t end = text.find_first_not_of("0123456789.");
            const auto count =
                end != std::string_view::npos && text[end] == letter ? ParseDouble(text.substr(0, end)) : std::nullopt;
            if (count) {
                seconds += *count * length;
                text.remove_prefix(end + 1);
                any = true;
            }
        }
        return any;
    };

    const bool negative = take('-');
    if (!take('P')) {
        return std::nullopt;
    }
    const bool hasDate = takeUnits(DATE_UNITS);
    // The letter M means months before the T and minutes after it, hence two tables. A T must be
    // followed by a time unit, and without one a date unit is required, so "P" and "PT" give
    // nothing. "P1DT2H" adds 86400 and 7200 to 93600 seconds.
    const bool complete = take('T') ? takeUnits(TIME_UNITS) : hasDate;
    if (!complete || !text.empty()) {
        return std::nullopt;
    }
    return FromSeconds(negative ? -seconds : seconds);
}

// Does not check its fields; ParseExact does so before calling it. A day past the end of a month
// runs on into the next, so 31 April becomes 1 May.
DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
    : ticks((std::chrono::sys_days(CivilDate(year, month, day)).time_since_epoch().count() + EPOCH_DAY) *
                TimeSpan::TICKS_PER_DAY +
            hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE +
            second * TimeSpan::TICKS_PER_SECOND) {}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return UnixEpoch() + TimeSpan(seconds * TimeSpan::TICKS_PER_SECOND);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return UnixEpoch() + TimeSpan(milliseconds * TimeSpan::TICKS_PER_MILLISECOND);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    constexpr std::string_view FIELDS = "yMdHmsf";
    // In the order of FIELDS. Fields the pattern lacks keep these values, so "yyyy-MM" gives
    // midnight on the first of the month.
    int32_t values[] = {1, 1, 1, 0, 0, 0, 0};
    while (!pattern.empty()) {
        const std::string_view run = TakePatternRun(pattern);
        const size_t field = FIELDS.find(run[0]);
        // Anything outside FIELDS must match the text exactly, and that includes "h" and "t",
        // which only ToString treats as fields.
        if (field == std::string_view::npos) {
            if (!text.starts_with(run)) {
                return std::nullopt;
            }
            text.remove_prefix(run.size());
            continue;
        }
        // A single letter accepts one or two digits, so "d" reads both "7" and "17". Longer runs
        // take at most their own length and need all of it, so "dd" refuses "7".
        const std::string_view candidate = text.substr(0, std::max<size_t>(run.size(), 2));
        const std::string_view digits = candidate.substr(0, candidate.find_first_not_of("0123456789"));
        if (digits.size() < run.size()) {
            return std::nullopt;
        }
        values[field] = ParseInt(digits).value_or(0);
        text.remove_prefix(digits.size());
    }
    const auto [year, month, day, hour, minute, second, millisecond] = values;
    // Text left over after the pattern fails, as does a date the calendar lacks, such as 30
    // February. The year needs its own test because std::chrono accepts year 0 and below.
    if (!text.empty() || year < 1 || !CivilDate(year, month, day).ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return DateTime(year, month, day, hour, minute, second).AddMilliseconds(millisecond);
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        text += WriteDateField(*this, TakePatternRun(pattern));
    }
    return text;
}

int32_t DateTime::Year() const {
    return static_cast<int>(CivilDateOf(*this).year());
}

int32_t DateTime::Month() const {
    // A chrono month converts explicitly only to unsigned, hence the two casts.
    return static_cast<int32_t>(static_cast<unsigned>(CivilDateOf(*this).month()));
}

int32_t DateTime::Day() const {
    return static_cast<int32_t>(static_cast<unsigned>(CivilDateOf(*this).day()));
}

// Counts from 0 for Sunday to 6 for Saturday: day 0 gives 1, a Monday, and day 6 gives 7 % 7 = 0.
int32_t DateTime::DayOfWeek() const {
    // The first day of year 1 was a Monday.
    return static_cast<int32_t>((ticks / TimeSpan::TICKS_PER_DAY + 1) % 7);
}

}  // namespace kelvos
