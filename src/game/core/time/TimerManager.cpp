/*
 * Keeps timers in a list sorted by due time and an index by id, both pointing at the same records.
 * A clock calls OnDeltaTime, which moves timeNow on and fires what is due; Fire then lists a
 * repeating timer again or kills a single one. Killed records and map nodes are reused, but a
 * record killed while a callback runs is held back until the outermost callback has ended. The two
 * derived managers tie this to simulation time and to view time.
 */
#include "game/core/time/TimerManager.h"

#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/ViewTimeEngine.h"

namespace kelvos {

namespace {

void CheckDelay(uint32_t delay) {
    if (delay > TimerManager::MAX_DELAY_MILLIS) {
        throw std::out_of_range(Format("Timer delay {0} exceeds maximum {1}", delay, TimerManager::MAX_DELAY_MILLIS));
    }
}

uint32_t ViewDelayMillis(float delay) {
    const float milliseconds = delay * 1000.0f;
    // The upper bound is 2 to the power of 32, which keeps the conversion within uint32_t;
    // CheckDelay applies the lower timer maximum afterwards.
    if (milliseconds < 0.0f || milliseconds >= 4294967296.0f) {
        throw std::out_of_range(
            Format("Timer delay {0} is out of range.  Check against TimerManager.MAX_DELAY_SECONDS", milliseconds));
    }
    return TruncateToInt<uint32_t>(milliseconds);
}

}  // namespace

uint32_t TimerManager::CreateTimer(uint32_t delay, bool repeat, TimerDelegate callback, const Cookie& cookie) {
    CheckDelay(delay);
    if (!callback) {
        throw std::invalid_argument("Null timer callback not supported nor useful");
    }
    // Ids start at 1, so INVALID is never given out, and creation stops here rather than wrap
    // round to ids already used.
    if (idLast == std::numeric_limits<uint32_t>::max()) {
        throw std::overflow_error("Timer id rollover has occurred");
    }
    Timer* timer = TakeRecord();
    timer->Id = ++idLast;
    // At least 1 ms puts the due time past timeNow, so a timer made in a callback waits for a
    // later pass. A repeating timer with no delay would never leave the loop in Fire.
    timer->Delay = std::max(delay, 1u);
    timer->Repeat = repeat;
    timer->TimeFire = timeNow + timer->Delay;
    timer->Callback = std::move(callback);
    timer->Cookie = cookie;
    Insert(timer);
    if (spareIdNodes.empty()) {
        byId.emplace(timer->Id, timer);
    } else {
        TimerIds::node_type node = std::move(spareIdNodes.back());
        spareIdNodes.pop_back();
        node.key() = timer->Id;
        node.mapped() = timer;
        byId.insert(std::move(node));
    }
    return timer->Id;
}

void TimerManager::KillTimer(uint32_t id) {
    if (Timer* timer = FindTimer(id)) {
        Kill(timer);
    }
}

void TimerManager::TriggerKillTimer(uint32_t id) {
    if (Timer* timer = FindTimer(id)) {
        ++callbacksUnderWay;
        const ScopeGuard ended([this] { EndCallback(); });
        // Guards run in reverse order, so the timer is killed while the callback still counts as
        // under way, and only then does EndCallback release the record. Both also run if the
        // callback throws.
        const ScopeGuard killing([&] { Kill(timer); });
        timer->Callback(timer->Id, timer->Cookie);
    }
}

void TimerManager::EnsureTimerKilled(uint32_t& id) {
    if (id != TimerId::INVALID) {
        KillTimer(std::exchange(id, TimerId::INVALID));
    }
}

bool TimerManager::PutOffTimer(uint32_t id, uint32_t delay) {
    CheckDelay(delay);
    Timer* timer = FindTimer(id);
    // A firing timer is listed again or killed once its callback returns.
    if (!timer || timer->isFiring) {
        return false;
    }
    // Must come before TimeFire changes, because Unlist looks the timer up by its old due time.
    Unlist(timer);
    timer->Delay = std::max(delay, 1u);
    timer->TimeFire = timeNow + timer->Delay;
    Insert(timer);
    return true;
}

void TimerManager::OnDeltaTime(uint32_t dt) {
    timeNow += dt;
    // The front is read afresh each round, as a callback may add, kill or put off timers, or
    // detach this manager from its clock.
    while (!timers.empty() && timers.begin()->first <= timeNow && IsDriven()) {
        Fire(timers.begin()->second);
    }
}

TimerManager::Timer* TimerManager::FindTimer(uint32_t id) const {
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

// A reused record still has isKilled set from its last use, so it is reset before it is handed
// out.
TimerManager::Timer* TimerManager::TakeRecord() {
    if (spareRecords.empty()) {
        return &records.emplace_back();
    }
    Timer* timer = spareRecords.back();
    spareRecords.pop_back();
    *timer = {};
    return timer;
}

void TimerManager::Insert(Timer* timer) {
    if (spareNodes.empty()) {
        timers.emplace(timer->TimeFire, timer);
        return;
    }
    TimerList::node_type node = std::move(spareNodes.back());
    spareNodes.pop_back();
    node.key() = timer->TimeFire;
    node.mapped() = timer;
    // An equal due time goes behind those already listed, which keeps timers due together in
    // listing order.
    timers.insert(std::move(node));
}

void TimerManager::Kill(Timer* timer) {
    // A single timer that kills itself in its callback comes here again from Reschedule; without
    // this test its record would become spare twice.
    if (std::exchange(timer->isKilled, true)) {
        return;
    }
    Unlist(timer);
    TimerIds::node_type node = byId.extract(timer->Id);
    if (!node.empty()) {
        spareIdNodes.push_back(std::move(node));
    }
    if (callbacksUnderWay > 0) {
        killedRecords.push_back(timer);
    } else {
        Release(timer);
    }
}

// What a killed timer held goes now, as it went with the timer before; the record waits for the next one.
void TimerManager::Release(Timer* timer) {
    timer->Callback = nullptr;
    timer->Cookie = {};
    spareRecords.push_back(timer);
}

void TimerManager::EndCallback() {
    if (--callbacksUnderWay > 0) {
        return;
    }
    // The count is zero by now, so if clearing a callback leads to KillTimer, that record is
    // released directly and this list does not grow during the loop.
    for (Timer* timer : killedRecords) {
        Release(timer);
    }
    killedRecords.clear();
}

// A listed timer stands among those that are due at the same time as it.
void TimerManager::Unlist(Timer* timer) {
    const auto [first, last] = timers.equal_range(timer->TimeFire);
    const auto place = std::find_if(first, last, [&](const auto& entry) { return entry.second == timer; });
    if (place != last) {
        TimerList::node_type node = timers.extract(place);
        node.mapped() = nullptr;
        spareNodes.push_back(std::move(node));
    }
}

void TimerManager::Fire(Timer* timer) {
    ++callbacksUnderWay;
    const ScopeGuard ended([this] { EndCallback(); });
    // A repeating timer catches up all its periods before the next timer is looked at.
    do {
        // Also after a callback that threw, which would otherwise block every later timer for good.
        const ScopeGuard rescheduling([&] {
            timer->isFiring = false;
            Reschedule(timer);
        });
        timer->isFiring = true;
        timer->Callback(timer->Id, timer->Cookie);
    } while (!timer->isKilled && timer->TimeFire <= timeNow);
}

void TimerManager::Reschedule(Timer* timer) {
    if (!timer->Repeat) {
        Kill(timer);
    } else if (!timer->isKilled) {
        Unlist(timer);
        // Counts from the last due time, not from timeNow, so late frames cause no drift. With a
        // delay of 10, due at 100 and timeNow at 125, it fires for 100, 110 and 120, and is next
        // due at 130.
        timer->TimeFire += timer->Delay;
        Insert(timer);
    }
}

// The clock must already exist, since the constructor registers with it at once.
SimTimerManager::SimTimerManager() {
    Service::SimTimerManager = this;
    Service::SimTimeEngine->RegisterSimTimeObserver(this);
}

bool SimTimerManager::IsDriven() const {
    return Service::SimTimeEngine && Service::SimTimeEngine->IsSimTimeObserver(this);
}

uint32_t SimTimerManager::CreateSimTimer(uint32_t delay, bool repeat, TimerDelegate callback, const Cookie& cookie) {
    return CreateTimer(delay, repeat, std::move(callback), cookie);
}

ViewTimerManager::ViewTimerManager() {
    Service::ViewTimerManager = this;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

uint32_t ViewTimerManager::CreateViewTimer(float delay, bool repeat, TimerDelegate callback, const Cookie& cookie) {
    return CreateTimer(ViewDelayMillis(delay), repeat, std::move(callback), cookie);
}

bool ViewTimerManager::IsDriven() const {
    return Service::ViewTimeEngine && Service::ViewTimeEngine->IsFrameTimeObserver(this);
}

bool ViewTimerManager::PutOffViewTimer(uint32_t id, float delay) {
    // A delay out of range throws even if the id is not live, as it is converted before the
    // lookup.
    return PutOffTimer(id, ViewDelayMillis(delay));
}

void ViewTimerManager::OnViewFrameTime(float dt) {
    // Timers count whole milliseconds; the fraction is carried into the next frame rather than dropped, which
    // would let a view timer fall a few percent behind the clock.
    const float millis = dt * 1000.0f + carriedMillis;
    const uint32_t whole = TruncateToInt<uint32_t>(millis);
    // Two frames of 16.7 ms count 16 and carry 0.7, then make 17.4, count 17 and carry 0.4. The
    // comparison keeps the carry from going negative.
    carriedMillis = millis > static_cast<float>(whole) ? millis - static_cast<float>(whole) : 0.0f;
    OnDeltaTime(whole);
}

}  // namespace kelvos
