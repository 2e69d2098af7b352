#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/entities/SystemBase.h"

namespace kelvos {

class Game;

// Gives one fighting troop per step its turn at finding a target, attackers and defenders first by turns.
class TargetingSystem final : public SimSystemBase, public virtual IEventObserver {
public:
    void AddToGame(Game* game) override;
    void RemoveFromGame(Game* game) override;
    void Update(uint32_t dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    bool defendersFirst = false;
};

// The same for healers, with a turn of their own.
class HealerTargetingSystem final : public SimSystemBase {
public:
    void Update(uint32_t dt) override;

private:
    bool defendersFirst = false;
};

}  // namespace kelvos
