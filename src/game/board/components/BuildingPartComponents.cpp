/*
 * Holds the clip player and particle systems of a building; the list arrives by value and is moved
 * in, which spares a second copy.
 */
#include "game/board/components/BuildingPartComponents.h"

#include "game/core/animation/Anim.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"

namespace kelvos {

BuildingAnimationComponent::BuildingAnimationComponent(engine::ClipPlayer* anim,
                                                       std::vector<Ref<engine::ParticleSystem>> particleSystems)
    : Anim(anim), ListOfParticleSystems(std::move(particleSystems)) {}

}  // namespace kelvos
