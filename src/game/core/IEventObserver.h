#pragma once

#include "game/core/EventId.h"

namespace kelvos {

// `Eaten` keeps the event from the observers that follow.
enum class EatResponse { NotEaten, Eaten };

// Higher priorities are called first, equal ones in the order of registration.
enum class EventPriority {
    MustAlwaysBeLast,
    ServerAfterOthers,
    MeshCombineAfterOthers,
    AfterDefault,
    Default,
    BeforeDefault,
    Notification,
};

// Whoever listens on the event bus.
class IEventObserver {
public:
    virtual ~IEventObserver() = default;
    virtual EatResponse OnEvent(EventId id, const Cookie& cookie) = 0;
};

}  // namespace kelvos
