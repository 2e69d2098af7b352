/*
 * Declares the states of a battle and of its replay, each with a screen for the result. The replay
 * can start with its record in hand or with just a loader, in which case the state waits as an
 * event observer for the record to arrive. None of these states lets work on the home base go on.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/states/GameStateMachine.h"

namespace kelvos {

class BattleEntry;
class BattleRecord;
class IMapDataLoader;
class IState;
class ReplayMapDataLoader;

// The simulation runs.
class BattlePlayState final : public Object, public virtual IGameState {
public:
    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return false; }
};

// The result of a battle.
class BattleEndState : public Object, public virtual IGameState {
public:
    explicit BattleEndState(bool isSquadWarBattle) : isSquadWarBattle(isSquadWarBattle) {}

    void ShowBattleEndScreen(bool isReplay);

    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return false; }

private:
    // Fixed when the state is made, and so the same for the screen and for leaving.
    bool isSquadWarBattle;
};

// The result of a replay.
class BattleEndPlaybackState final : public BattleEndState {
public:
    using BattleEndState::BattleEndState;

    // Replaces only the entry; leaving is inherited from BattleEndState, so a change to OnExit
    // there affects replays as well.
    void OnEnter() override;
};

// A recorded battle is played again.
class BattlePlaybackState final : public Object, public virtual IGameState, public virtual IEventObserver {
public:
    static void GoToBattlePlaybackState(BattleRecord* record, BattleEntry* entry, IMapDataLoader* loader);
    // The record follows with the event BattleRecordRetrieved.
    static void GoToBattlePlaybackState(ReplayMapDataLoader* loader);

    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return false; }
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // Takes the same three arguments as the first GoToBattlePlaybackState.
    void Setup(BattleRecord* record, BattleEntry* entry, IMapDataLoader* loader);
    void OnWorldTransitionComplete();

    Ref<BattleRecord> battleRecord;
    Ref<BattleEntry> battleEntry;
};

}  // namespace kelvos
