#pragma once

#include "game/startup/states/GameStateMachine.h"

namespace kelvos {

class IState;
class Map;

// Moving the buildings of the home base.
class EditBaseState final : public Object, public virtual IGameState {
public:
    explicit EditBaseState(bool autoLiftSelectedBuilding) : autoLiftSelectedBuilding(autoLiftSelectedBuilding) {}

    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return true; }

private:
    bool autoLiftSelectedBuilding;
};

// Rearranging the home base with a stash. It is entered from EditBaseState, whose editing stays on.
class BaseLayoutToolState final : public Object, public virtual IGameState {
public:
    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return true; }

private:
    void ShowIntroduction();
};

// Arranging the base that the player defends in a squad war.
class WarBaseEditorState final : public Object, public virtual IGameState {
public:
    WarBaseEditorState();

    // Wipes out, fetches the base meanwhile, and enters the state when both are done.
    static void GoToWarBaseEditorState();

    void OnEnter() override {}
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return false; }

private:
    void StartTransitionToWarBase();
    void QueryBaseData();
    void OnWarBaseDataSuccess(Map* baseMap);
    void OnWarBaseDataFailure(uint32_t status, const Cookie& cookie);
    void SetupEditingMode();

    Ref<Map> warBaseMap;
};

}  // namespace kelvos
