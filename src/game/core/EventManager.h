#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/containers/ObserverList.h"

namespace kelvos {

// The event bus. There is no queue: SendEvent calls the observers at once, and allocates nothing.
// Observers are held strongly, so whoever registers also unregisters.
class EventManager final : public Object {
public:
    EventManager();

    // A second registration for one id keeps the first one's priority and place.
    void RegisterObserver(IEventObserver* observer, EventId id, EventPriority priority = EventPriority::Default);
    void RegisterObserver(IEventObserver* observer, std::initializer_list<EventId> ids,
                          EventPriority priority = EventPriority::Default);
    void UnregisterObserver(IEventObserver* observer, EventId id);
    void UnregisterObserver(IEventObserver* observer, std::initializer_list<EventId> ids);
    bool IsEventListenerRegistered(IEventObserver* observer, EventId id) const;

    // An observer that is registered while an event is under way does not get that event. In the sanitize
    // build a cookie that is not of the event's declared type throws.
    void SendEvent(EventId id, const Cookie& cookie = {});

    // The type that EventId.h declares beside the event.
    static std::string_view DeclaredCookieType(EventId id);
    // Whether the cookie is of that type. Nothing fits every type, "Several" takes anything, and "Undeclared"
    // takes nothing else.
    static bool CookieFits(EventId id, const Cookie& cookie);

private:
    std::vector<ObserverList<IEventObserver>> eventIdToObservers;
};

}  // namespace kelvos
