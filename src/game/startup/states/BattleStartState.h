#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/world/IMapDataLoader.h"

namespace kelvos {

class BattleInitializationData;
class IState;

// The battle's world loads, and the player looks at the target before deploying.
class BattleStartState : public Object, public virtual IGameState, public virtual IEventObserver {
public:
    static void GoToBattleStartState(BattleInitializationData* data, TransitionCompleteDelegate onComplete);
    // With a state that exists already, as when the player skips to the next opponent.
    static void GoToBattleStartState(BattleStartState* state, BattleInitializationData* data,
                                     TransitionCompleteDelegate onComplete);

    void PreloadBattleData(Delegate<void()> onPreloadComplete);

    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return false; }
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    void Setup(BattleInitializationData* data, TransitionCompleteDelegate completion);

private:
    void SetupTransition();
    void SetupDefense();
    IMapDataLoader* ChooseMapDataLoader() const;
    void AddSquadWarElements(std::vector<std::string>& elements) const;
    void OnWorldLoadComplete();
    void OnWorldTransitionComplete();

    Ref<BattleInitializationData> battleData;
    TransitionCompleteDelegate onComplete;
    float viewTimeOnWorldLoad = 0.0f;
};

// The start of the tutorial's first battle, whose world is loaded during start-up.
class FueBattleStartState final : public BattleStartState {
public:
    explicit FueBattleStartState(const std::string& battleVOId);

    void OnEnter() override {}
};

}  // namespace kelvos
