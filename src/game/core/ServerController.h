#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

// Flushes the server queue when the application pauses or quits, after everybody else has reacted, and before a
// reload throws the game away; then the squad chat's lines are sent too.
class ServerController final : public Object, public virtual IEventObserver {
public:
    ServerController();

    std::string GetDeviceType() const { return "a"; }
    void OnReload();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

}  // namespace kelvos
