/*
 * Places a moment on an event's timeline and derives its phase and countdowns from that. Four
 * boundaries matter: the start less the upcoming duration, the start, the end, and the end plus
 * the closing duration. Functions given just the event read the clock through
 * GetNowTimeWithEventOffset, while those given a time use it unchanged, so their caller must
 * already have added the offset. No phase is stored; it is worked out anew on each call.
 */
#include "game/economy/rules/TimedEventUtils.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/cells/CellValues.h"
#include "game/staticdata/records/RecordInterfaces.h"

namespace kelvos::TimedEventUtils {

// The uid serves the log line alone. A text that fails to parse therefore reads as the epoch
// itself to the caller.
int32_t GetTimestamp(const std::string& timedEventUid, const std::string& dateString) {
    constexpr const char* DATE_FORMAT = "HH:mm,dd-MM-yyyy";
    const std::optional<int32_t> seconds = CellReaders::DateSecondsOf(dateString);
    if (!seconds) {
        Service::Logger->ErrorFormat("Failed to parse date string {0} for uid {1}. Must be valid and in format {2}",
                                     dateString, timedEventUid, DATE_FORMAT);
        return 0;
    }
    return *seconds;
}

int32_t GetNowTimeWithEventOffset(ITimedEventVO* vo) {
    return static_cast<int32_t>(ServerTime::Time()) + Service::CurrentPlayer->CampaignProgress->GetOffsetSeconds(vo);
}

// Each boundary belongs to the phase it opens. With start 1000, end 2000, upcoming 100 and closing
// 50, the event is Hidden at 899, Upcoming from 900, Live from 1000, Closing from 2000 and Hidden
// again from 2050.
TimedEventState GetState(ITimedEventVO* vo, int32_t nowSeconds) {
    // Wide, since an event without an end has the largest timestamp there is.
    const int64_t start = vo->StartTimestamp();
    const int64_t end = vo->EndTimestamp();
    if (nowSeconds < start - vo->GetUpcomingDurationSeconds() || nowSeconds >= end + vo->GetClosingDurationSeconds()) {
        return TimedEventState::Hidden;
    }
    if (nowSeconds < start) {
        return TimedEventState::Upcoming;
    }
    return nowSeconds < end ? TimedEventState::Live : TimedEventState::Closing;
}

TimedEventState GetState(ITimedEventVO* vo) {
    return GetState(vo, GetNowTimeWithEventOffset(vo));
}

bool IsTimedEventLive(ITimedEventVO* vo) {
    return GetState(vo) == TimedEventState::Live;
}

bool IsTimedEventLive(ITimedEventVO* vo, int32_t timeToCheck) {
    return GetState(vo, timeToCheck) == TimedEventState::Live;
}

bool IsTimedEventLiveOrClosing(ITimedEventVO* vo) {
    const TimedEventState state = GetState(vo);
    return state == TimedEventState::Live || state == TimedEventState::Closing;
}

bool IsTimedEventActive(ITimedEventVO* vo) {
    return GetState(vo) != TimedEventState::Hidden;
}

bool IsTimedEventClosing(ITimedEventVO* vo, int32_t timeToCheck) {
    return GetState(vo, timeToCheck) == TimedEventState::Closing;
}

int32_t GetSecondsRemaining(ITimedEventVO* vo) {
    if (GetState(vo) == TimedEventState::Upcoming) {
        return vo->StartTimestamp() - GetNowTimeWithEventOffset(vo);
    }
    // A hidden event gives 0, whether it is long past or still far off.
    return IsTimedEventLiveOrClosing(vo) ? GetSecondsRemainingUntilClosing(vo) : 0;
}

int32_t GetSecondsRemainingUntilClosing(ITimedEventVO* vo) {
    return vo->EndTimestamp() - GetNowTimeWithEventOffset(vo);
}

// Adding the closing time keeps the countdown above zero after the end. With end 2000 and closing
// 50, it gives 150 at 1900 and, from -20 + 50, 30 at 2020.
int32_t GetStoreSecondsRemaining(ITimedEventVO* vo) {
    return GetSecondsRemaining(vo) + vo->GetClosingDurationSeconds();
}

}  // namespace kelvos::TimedEventUtils
