#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/states/GameStateMachine.h"

namespace kelvos {

class IntroCameraAnimation;

// Looking at another player's base.
class NeighborVisitState final : public Object, public virtual IGameState {
public:
    void OnEnter() override;
    void OnExit(IState*) override {}
    bool CanUpdateHomeContracts() const override { return false; }
};

// The board of a squad war.
class WarBoardState final : public Object, public virtual IGameState {
public:
    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return true; }

    // Its HUD, its screen and the board: on entering, and again when a way off the board turns back.
    static void ShowBoard();
};

// The galaxy map and its planets.
class GalaxyState final : public Object, public virtual IGameState {
public:
    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return true; }
};

// The fly-in of a first launch, which leads to the tutorial's battle or home.
class IntroCameraState final : public Object, public virtual IGameState, public virtual IEventObserver {
public:
    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return true; }
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void Done();

    Ref<IntroCameraAnimation> animation;
};

}  // namespace kelvos
