#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

using TimerDelegate = Delegate<void(uint32_t id, const Cookie& cookie)>;

namespace TimerId {
inline constexpr uint32_t INVALID = 0;
}  // namespace TimerId

// The timers of one clock. They fire in order of due time, equal ones in order of creation, and never
// in the pass that made them. Ids are not reused, and killing one that is not live does nothing.
class TimerManager : public Object {
public:
    static constexpr uint32_t MAX_DELAY_MILLIS = 432'000'000;
    static constexpr int32_t MAX_DELAY_SECONDS = 432'000;

    // The delay is in milliseconds; above the maximum the call throws.
    uint32_t CreateTimer(uint32_t delay, bool repeat, TimerDelegate callback, const Cookie& cookie = {});
    void KillTimer(uint32_t id);
    // Fires the timer at once, then kills it.
    void TriggerKillTimer(uint32_t id);
    // Kills the timer and sets the variable to TimerId::INVALID.
    void EnsureTimerKilled(uint32_t& id);
    // Makes a live timer due the delay from now, as if it had been made anew, keeping its id and
    // callback. False, and nothing changes, for one that is not live or is firing.
    bool PutOffTimer(uint32_t id, uint32_t delay);

    void OnDeltaTime(uint32_t dt);

protected:
    // False once the clock has let this manager go, as a reload does within the frame of its call: what is due
    // after that belongs to a game that is being thrown away.
    virtual bool IsDriven() const { return true; }

private:
    // A plain record, kept by the manager and used again for a later timer once this one is killed.
    struct Timer {
        uint32_t Id = TimerId::INVALID;
        uint32_t Delay = 0;
        bool Repeat = false;
        bool isKilled = false;
        bool isFiring = false;
        uint64_t TimeFire = 0;
        TimerDelegate Callback;
        kelvos::Cookie Cookie;
    };

    Timer* FindTimer(uint32_t id) const;
    Timer* TakeRecord();
    void Insert(Timer* timer);
    void Kill(Timer* timer);
    void Unlist(Timer* timer);
    void Release(Timer* timer);
    void Fire(Timer* timer);
    void Reschedule(Timer* timer);
    // Ends one callback, and once none is under way makes the records that they killed spare.
    void EndCallback();

    using TimerList = std::multimap<uint64_t, Timer*>;
    using TimerIds = std::unordered_map<uint32_t, Timer*>;

    // By due time, the next first, and those due together in the order they were listed; a view may
    // hold hundreds, so listing one moves no others.
    TimerList timers;
    // The nodes of timers that left the list, empty, for the next ones listed: a repeating timer is listed
    // again at every period, and a pass of the clocks is to allocate nothing.
    std::vector<TimerList::node_type> spareNodes;
    // The same timers by id, as views kill and replace theirs all the time; and the spare nodes of that
    // index, as every shot and every health bar makes a timer.
    TimerIds byId;
    std::vector<TimerIds::node_type> spareIdNodes;
    // Every record, live or spare; a deque keeps each in its place as more are added.
    std::deque<Timer> records;
    // Killed timers' records, free for new timers. A record killed during a callback waits in `killedRecords`
    // until no callback is under way, for the firing loop still reads it when the callback returns.
    std::vector<Timer*> spareRecords;
    std::vector<Timer*> killedRecords;
    uint32_t callbacksUnderWay = 0;
    uint32_t idLast = TimerId::INVALID;
    uint64_t timeNow = 0;
};

// Timers on simulation time, as deterministic as the simulation itself.
class SimTimerManager final : public TimerManager, public virtual ISimTimeObserver {
public:
    SimTimerManager();

    uint32_t CreateSimTimer(uint32_t delay, bool repeat, TimerDelegate callback, const Cookie& cookie = {});
    void KillSimTimer(uint32_t id) { KillTimer(id); }
    void TriggerKillSimTimer(uint32_t id) { TriggerKillTimer(id); }

    void OnSimTime(uint32_t dt) override { OnDeltaTime(dt); }

protected:
    bool IsDriven() const override;
};

// Timers on view time, with delays in seconds. A negative delay throws.
class ViewTimerManager final : public TimerManager, public virtual IViewFrameTimeObserver {
public:
    ViewTimerManager();

    uint32_t CreateViewTimer(float delay, bool repeat, TimerDelegate callback, const Cookie& cookie = {});
    bool PutOffViewTimer(uint32_t id, float delay);
    void KillViewTimer(uint32_t id) { KillTimer(id); }
    void TriggerKillViewTimer(uint32_t id) { TriggerKillTimer(id); }

    void OnViewFrameTime(float dt) override;

protected:
    bool IsDriven() const override;

private:
    // The part of a millisecond that the last frames left over, so that counted time keeps up with the clock.
    float carriedMillis = 0.0f;
};

}  // namespace kelvos
