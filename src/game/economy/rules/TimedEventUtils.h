#pragma once

namespace kelvos {

class ITimedEventVO;

KELVOS_ENUM(TimedEventState, Invalid, Hidden, Upcoming, Live, Closing);

}  // namespace kelvos

// The dates and phases of timed events. "Now" is the server time plus the event's time-zone offset.
namespace kelvos::TimedEventUtils {

// Seconds since the epoch of an "HH:mm,dd-MM-yyyy" text; 0, with an error, for anything else.
int32_t GetTimestamp(const std::string& timedEventUid, const std::string& dateString);
int32_t GetNowTimeWithEventOffset(ITimedEventVO* vo);

TimedEventState GetState(ITimedEventVO* vo, int32_t nowSeconds);
TimedEventState GetState(ITimedEventVO* vo);
bool IsTimedEventLive(ITimedEventVO* vo);
bool IsTimedEventLive(ITimedEventVO* vo, int32_t timeToCheck);
bool IsTimedEventLiveOrClosing(ITimedEventVO* vo);
bool IsTimedEventActive(ITimedEventVO* vo);
bool IsTimedEventClosing(ITimedEventVO* vo, int32_t timeToCheck);

// Until the start while upcoming, then until the end; negative while closing.
int32_t GetSecondsRemaining(ITimedEventVO* vo);
int32_t GetSecondsRemainingUntilClosing(ITimedEventVO* vo);
int32_t GetStoreSecondsRemaining(ITimedEventVO* vo);

}  // namespace kelvos::TimedEventUtils
