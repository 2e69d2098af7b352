/*
 * Keeps one planet's displayed population and tournament state up to date and tears down its scene
 * objects. The displayed population is the real figure plus an offset, which moves only once
 * enough time has been fed in. The tournament is polled, and each poll reports whether it differs
 * from the one before.
 */
#include "game/galaxy/Planet.h"

#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/events/TournamentController.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

Planet::Planet(PlanetVO* vo) : VO(vo) {}

int Planet::ThrashingPopulation() const {
    return actualPopulation + thrashValue;
}

void Planet::SetThrashingPopulation(int population) {
    actualPopulation = population;
}

void Planet::UpdateThrashingPopulation(float dt) {
    thrashTimer += dt;
    if (thrashTimer <= GameConstants::GALAXY_PLANET_POPULATION_UPDATE_TIME) {
        return;
    }
    thrashTimer = 0;
    // Truncated, so a population whose share comes to less than one gives a step of 0.
    const int step =
        TruncateToInt(GameConstants::GALAXY_PLANET_POPULATION_COUNT_PERCENTAGE * static_cast<float>(actualPopulation));
    // Keeps the offset from taking the figure below zero: 5 people allow -5 to 20, 300 people
    // allow -20 to 20.
    const int lowest = std::max(-THRASH_CAP, -actualPopulation);
    thrashValue = Clamp(thrashValue + Service::Rand->ViewRangeInt(-step, step), lowest, THRASH_CAP);
}

bool Planet::UpdatePlanetTournamentState() {
    TournamentVO* tournament = TournamentController::GetActiveTournamentOnPlanet(VO->Uid());
    const TimedEventState state = tournament ? TimedEventUtils::GetState(tournament) : TimedEventState::Invalid;
    // Compared before the fields are overwritten. Having no tournament counts as Invalid, so
    // losing one is a change too.
    const bool changed = tournament != Tournament || state != TournamentState;
    Tournament = tournament;
    TournamentState = state;
    return changed;
}

bool Planet::IsCurrentAndNeedsAnim() const {
    return IsCurrentPlanet && !CurrentBackUIShown;
}

void Planet::DestroyParticles() {
    engine::Destroy(ParticleFX);
    // The explosions and rings below are only let go of, not destroyed one by one.
    ParticleFX = nullptr;
    PlanetExplosions = nullptr;
    ParticleRings = nullptr;
    ParticlesReturned = false;
}

void Planet::Destroy() {
    engine::Destroy(std::exchange(PlanetMaterial, nullptr));
    engine::Destroy(std::exchange(PlanetSceneObject, nullptr));
    engine::Destroy(std::exchange(EventEffect, nullptr));
    engine::Destroy(std::exchange(PlanetGlowEffect, nullptr));
    DestroyParticles();
    // The record stays: a screen that is still closing may read it.
    Handle = {};
    ObjectExtents = {};
}

}  // namespace kelvos
