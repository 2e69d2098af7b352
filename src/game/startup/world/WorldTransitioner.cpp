/*
 * Holds the current transition, forwards wipe steps and settings to it, and reads facts about the
 * world from its map data loader. A finished transition stays in place until another replaces it,
 * which is why those facts remain available between transitions. Forwarding methods ask
 * HasTransition first, so a call that comes too early is logged and otherwise has no effect.
 * Questions about the world also allow for a null loader.
 */
#include "game/startup/world/WorldTransitioner.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/startup/world/AbstractTransition.h"
#include "game/staticdata/records/world/PlanetVO.h"

namespace kelvos {

WorldTransitioner::WorldTransitioner() {
    Service::WorldTransitioner = this;
}

// Does the logging itself, so callers need only test the result. It logs on each failed call, not
// just the first.
bool WorldTransitioner::HasTransition() const {
    if (!currentTransition) {
        Service::Logger->Error(TRANSITION_NOT_SET_ERROR);
    }
    return currentTransition;
}

void WorldTransitioner::StartTransition(AbstractTransition* transition) {
    // Only a running transition blocks a new one; a finished one is simply replaced.
    if (currentTransition && currentTransition->IsTransitioning()) {
        Service::Logger->Error(START_TRANSITION_ERROR);
        return;
    }
    // Stored before it starts, so code that runs during the start and asks about the world already
    // reaches the new transition.
    currentTransition = transition;
    transition->StartTransition();
}

void WorldTransitioner::StartWipe(AbstractTransition* transition, PlanetVO* planet) {
    if (currentTransition && currentTransition->IsTransitioning()) {
        Service::Logger->Error(TRANSITION_IN_PROGRESS_WIPE_ERROR);
        return;
    }
    currentTransition = transition;
    transition->StartWipe(planet);
}

// Acts on the transition that is already stored. If there is none, onComplete is dropped without
// being called.
void WorldTransitioner::ContinueWipe(IState* state, IMapDataLoader* loader, TransitionCompleteDelegate onComplete) {
    if (HasTransition()) {
        currentTransition->ContinueWipe(state, loader, std::move(onComplete));
    }
}

void WorldTransitioner::FinishWipe() {
    if (HasTransition()) {
        currentTransition->FinishWipe();
    }
}

bool WorldTransitioner::IsSoftWiping() const {
    return HasTransition() && currentTransition->IsSoftWipeing();
}

bool WorldTransitioner::IsTransitioning() const {
    return HasTransition() && currentTransition->IsTransitioning();
}

// Tests the pointer directly instead of through HasTransition, so asking before the first
// transition logs nothing.
bool WorldTransitioner::HoldsInput() const {
    return currentTransition && currentTransition->HoldsInput();
}

bool WorldTransitioner::IsEverythingLoaded() const {
    return HasTransition() && currentTransition->IsEverythingLoaded();
}

// Callers must be ready for null, and the world questions below turn it into false or an empty
// string.
IMapDataLoader* WorldTransitioner::GetMapDataLoader() const {
    return HasTransition() ? currentTransition->GetMapDataLoader() : nullptr;
}

// False can also mean that no world is known yet, so it does not prove that the player is
// somewhere else.
bool WorldTransitioner::IsCurrentWorldHome() const {
    const IMapDataLoader* loader = GetMapDataLoader();
    return loader && loader->GetWorldType() == WorldType::Home;
}

bool WorldTransitioner::IsCurrentWorldPrestige() const {
    const IMapDataLoader* loader = GetMapDataLoader();
    return loader && loader->IsMapOwnerPrestige();
}

bool WorldTransitioner::IsCurrentWorldUserWarBase() const {
    const IMapDataLoader* loader = GetMapDataLoader();
    return loader && loader->GetWorldType() == WorldType::WarBase;
}

std::string WorldTransitioner::GetCurrentWorldName() const {
    const IMapDataLoader* loader = GetMapDataLoader();
    return loader ? loader->GetWorldName() : "";
}

std::string WorldTransitioner::GetCurrentWorldFactionAssetName() const {
    const IMapDataLoader* loader = GetMapDataLoader();
    return loader ? loader->GetFactionAssetName() : "";
}

// The callback is handed to the current transition and not kept here, so it has to be set again
// after another transition takes over. The same goes for the two setters below.
void WorldTransitioner::SetTransitionInStartCallback(TransitionInStartDelegate callback) {
    if (HasTransition()) {
        currentTransition->SetOnTransitionInStart(std::move(callback));
    }
}

void WorldTransitioner::SetAlertMessage(const std::string& message) {
    if (HasTransition()) {
        currentTransition->SetAlertMessage(message);
    }
}

void WorldTransitioner::SetSkipTransitions(bool skip) {
    if (HasTransition()) {
        currentTransition->SetSkipTransitions(skip);
    }
}

}  // namespace kelvos
