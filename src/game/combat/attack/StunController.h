#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

// Stuns a shooter each time a stun buff fires on it.
class StunController final : public Object, public virtual IEventObserver {
public:
    StunController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

}  // namespace kelvos
