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

void EventManager::SendEvent(EventId id, const Cookie& cookie) {
    eventIdToObservers.at(ToInt(id)).ForEach(
        [&](IEventObserver* observer) { return observer->OnEvent(id, cookie) == EatResponse::NotEaten; });
}

}  // namespace kelvos
