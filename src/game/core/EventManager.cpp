/*
 * Keeps one list of observers per event id and sends an event by walking that id's list until an
 * observer eats it. Registering, unregistering and sending index the same vector, which the
 * constructor sizes once, so an id beyond the enum throws from at(). Under the address sanitizer a
 * send first compares the cookie with its declared type.
 */
#include "game/core/EventManager.h"

#include "game/core/Service.h"

namespace kelvos {

EventManager::EventManager() : eventIdToObservers(ToInt(EventId::Count)) {
    Service::EventManager = this;
}

void EventManager::RegisterObserver(IEventObserver* observer, EventId id, EventPriority priority) {
    eventIdToObservers.at(ToInt(id)).Add(observer, ToInt(priority));
}

void EventManager::RegisterObserver(IEventObserver* observer, std::initializer_list<EventId> ids,
                                    EventPriority priority) {
    for (const EventId id : ids) {
        RegisterObserver(observer, id, priority);
    }
}

void EventManager::UnregisterObserver(IEventObserver* observer, EventId id) {
    eventIdToObservers.at(ToInt(id)).Remove(observer);
}

void EventManager::UnregisterObserver(IEventObserver* observer, std::initializer_list<EventId> ids) {
    for (const EventId id : ids) {
        UnregisterObserver(observer, id);
    }
}

bool EventManager::IsEventListenerRegistered(IEventObserver* observer, EventId id) const {
    return eventIdToObservers.at(ToInt(id)).Contains(observer);
}

namespace {

#define KELVOS_EVENT_COOKIE(NAME, COOKIE) std::string_view(#COOKIE),
constexpr std::string_view DECLARED_COOKIES[] = {KELVOS_EVENTS(KELVOS_EVENT_COOKIE)};
#undef KELVOS_EVENT_COOKIE
// The table is indexed by the event's number, so it needs one entry per id in the enum's order.
// This proves the count, not the order.
static_assert(std::size(DECLARED_COOKIES) == ToInt(EventId::Count));

#if defined(__SANITIZE_ADDRESS__)
constexpr bool CHECKS_COOKIES = true;
#else
constexpr bool CHECKS_COOKIES = false;
#endif

}  // namespace

std::string_view EventManager::DeclaredCookieType(EventId id) {
    return DECLARED_COOKIES[ToInt(id)];
}

bool EventManager::CookieFits(EventId id, const Cookie& cookie) {
    const std::string_view declared = DeclaredCookieType(id);
    if (declared == "Several" || cookie.IsNothing()) {
        return true;
    }
    // Text, Number, Real and Bool are words of the declarations, not C++ type names, so each is
    // paired here with the type that the cookie must hold. Other words are compared with the held
    // type's own name.
    if (declared == "Text") {
        return cookie.Is<std::string>();
    }
    if (declared == "Number") {
        return cookie.Is<int64_t>();
    }
    if (declared == "Real") {
        return cookie.Is<double>();
    }
    if (declared == "Bool") {
        return cookie.Is<bool>();
    }
    // An undeclared event has no sender yet, so a cookie on it is one that nobody has checked.
    return declared != "Nothing" && declared != "Undeclared" && cookie.HeldType().IsNamed(declared);
}

void EventManager::SendEvent(EventId id, const Cookie& cookie) {
    // Checked before the walk, so a cookie of the wrong type reaches no observer.
    if (CHECKS_COOKIES && !CookieFits(id, cookie)) {
        const TypeId held = cookie.HeldType();
        throw std::logic_error(Concat("The event ", id, " takes ", DeclaredCookieType(id), ", not ",
                                      held ? held.Name() : std::string("nothing"),
                                      "; its cookie's type is written beside it in EventId.h"));
    }
    // The callback's answer tells whether to go on. If the second of three observers returns
    // Eaten, the third is not called.
    eventIdToObservers.at(ToInt(id)).ForEach(
        [&](IEventObserver* observer) { return observer->OnEvent(id, cookie) == EatResponse::NotEaten; });
}

}  // namespace kelvos
