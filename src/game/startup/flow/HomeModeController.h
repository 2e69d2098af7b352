#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

// Keeps the home-only machinery on while the player is at home or editing it, and off elsewhere.
class HomeModeController final : public Object, public virtual IEventObserver {
public:
    HomeModeController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool Enabled = false;

private:
    void OnGameStateChanged();
    void SwitchOn();
    void SwitchOff();
};

}  // namespace kelvos
