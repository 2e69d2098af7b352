/*
 * Turns a server time into a short localized age by measuring it against the present server time
 * and picking the first range it fits. Both public formatters share the same ranges and differ
 * only in their text ids.
 */
#include "game/squads/chat/ChatTimeConversionUtils.h"

#include "game/core/Service.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/text/Lang.h"

namespace kelvos::ChatTimeConversionUtils {

namespace {

constexpr uint32_t MINUTE = 60;
constexpr uint32_t HOUR = 3600;
constexpr uint32_t DAY = 86400;

// Filled by position in the calls below, so the order of the fields matters; all are const char*,
// and a swapped pair would still compile.
struct AgeWords {
    const char* lessThanAMinute;
    const char* aMinute;
    const char* minutes;
    const char* anHour;
    const char* hours;
    const char* aDay;
    const char* days;
};

std::string FormatAge(uint32_t time, Lang* lang, const AgeWords& words) {
    const uint32_t now = GetUnixTimestamp();
    // 0 is no time at all; a time to come has no age yet.
    if (time - 1 >= now) {
        return {};
    }
    // Here time lies between 1 and now, so the unsigned subtraction can't wrap.
    const uint32_t age = now - time;
    if (age < MINUTE) {
        return lang->Get(words.lessThanAMinute);
    }
    // The singular form lasts until two full units have passed: 119 seconds is still a minute, 120
    // is "2 minutes".
    if (age < 2 * MINUTE) {
        return lang->Get(words.aMinute);
    }
    if (age < HOUR) {
        return lang->Get(words.minutes, age / MINUTE);
    }
    if (age < 2 * HOUR) {
        return lang->Get(words.anHour);
    }
    if (age < DAY) {
        return lang->Get(words.hours, age / HOUR);
    }
    if (age < 2 * DAY) {
        return lang->Get(words.aDay);
    }
    // Division drops the remainder: 200000 seconds is 2 days.
    return lang->Get(words.days, age / DAY);
}

}  // namespace

uint32_t GetUnixTimestamp() {
    return Service::ServerAPI->ServerTime();
}

std::string GetFormattedAge(uint32_t timestamp, Lang* lang) {
    return FormatAge(timestamp, lang, {LESS_MIN_AGO, MIN_AGO, S_MINS_AGO, HOUR_AGO, S_HOURS_AGO, DAY_AGO, S_DAYS_AGO});
}

std::string GetFormattedAgeSinceLogin(uint32_t lastLoginTime, Lang* lang) {
    return FormatAge(lastLoginTime, lang,
                     {ACTIVE_LESS_MIN_AGO, ACTIVE_MIN_AGO, S_ACTIVE_MINS_AGO, ACTIVE_HOUR_AGO, S_ACTIVE_HOURS_AGO,
                      ACTIVE_DAY_AGO, S_ACTIVE_DAYS_AGO});
}

}  // namespace kelvos::ChatTimeConversionUtils
