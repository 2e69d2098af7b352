#pragma once

#include "game/startup/states/GameStateMachine.h"

namespace kelvos {

class IState;
class LoadingScreen;
class StartupTaskController;

// The first state: makes the few services that everything needs, shows the loading screen and runs the start-up tasks.
class ApplicationLoadState final : public Object, public virtual IGameState {
public:
    // For a fatal failure: no further task starts.
    void KillStartup();

    void OnEnter() override;
    void OnExit(IState* nextState) override;
    bool CanUpdateHomeContracts() const override { return false; }

private:
    void InitStartupTasks();
    void OnStartupTaskProgress(float percentage, const std::string& description);
    void OnStartupTaskComplete();

    Ref<LoadingScreen> loadingScreen;
    Ref<StartupTaskController> startup;
};

}  // namespace kelvos
