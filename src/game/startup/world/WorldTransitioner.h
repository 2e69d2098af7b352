#pragma once

#include "game/startup/world/IMapDataLoader.h"

namespace kelvos {

class AbstractTransition;
class IState;
class PlanetVO;

// Runs one world transition at a time, and answers questions about the world that the last one led to.
// Before the first transition a question logs an error and gets a neutral answer.
class WorldTransitioner final : public Object {
public:
    static constexpr const char* DEFAULT_PLANET = "planet1";
    static constexpr const char* START_TRANSITION_ERROR = "Transition in progress, unable to set another transition.";
    static constexpr const char* TRANSITION_IN_PROGRESS_WIPE_ERROR =
        "Transition in progress, unable to start another wipe.";
    static constexpr const char* TRANSITION_NOT_SET_ERROR = "WorldTransitioner.currentTransition is not set.";

    WorldTransitioner();

    // Both are refused while another transition runs.
    void StartTransition(AbstractTransition* transition);
    void StartWipe(AbstractTransition* transition, PlanetVO* planet = nullptr);
    void ContinueWipe(IState* state, IMapDataLoader* loader, TransitionCompleteDelegate onComplete);
    void FinishWipe();

    bool IsSoftWiping() const;
    bool IsTransitioning() const;
    // Whether a change of world keeps input off; false before the first.
    bool HoldsInput() const;
    bool IsEverythingLoaded() const;
    bool IsCurrentWorldHome() const;
    bool IsCurrentWorldPrestige() const;
    bool IsCurrentWorldUserWarBase() const;
    std::string GetCurrentWorldName() const;
    std::string GetCurrentWorldFactionAssetName() const;
    IMapDataLoader* GetMapDataLoader() const;
    AbstractTransition* GetCurrentTransition() const { return currentTransition; }

    void SetTransitionInStartCallback(TransitionInStartDelegate callback);
    void SetAlertMessage(const std::string& message);
    void SetSkipTransitions(bool skip);

private:
    bool HasTransition() const;

    Ref<AbstractTransition> currentTransition;
};

}  // namespace kelvos
