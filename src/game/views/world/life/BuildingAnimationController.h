#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos::engine {
class ClipPlayer;
class ParticleSystem;
}  // namespace kelvos::engine

namespace kelvos {

class Contract;
class SceneObjectViewComponent;
class ShuttleAnim;
class SmartEntity;

// Plays the clips and particles that show what each building is doing. It works by events only.
class BuildingAnimationController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* IDLE_ANIMATION_TRACK = "Idle";
    static constexpr const char* ACTIVE_ANIM = "Active";
    static constexpr const char* FULL_ANIM = "Full";
    static constexpr const char* INTRO_ANIM = "Intro";

    BuildingAnimationController();

    // Starts at a random time, so that equal buildings do not move in step.
    void PlayAnimation(engine::ClipPlayer* anim, const std::string& name = ACTIVE_ANIM);
    // The number is that of the cue in the clip, and picks one of the view's effect objects.
    void FactorySpark(int message, SceneObjectViewComponent* view);
    void DepotSpark(int message, SceneObjectViewComponent* view);
    void PlayStopParticle(engine::ParticleSystem* particles);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    bool BuildingEligibleForActiveAnimation(SmartEntity* entity) const;
    bool BuildingEligibleForIdleAnimation(SmartEntity* entity) const;
    void StopAnimation(engine::ClipPlayer* anim);
    void UpdateAnimation(SmartEntity* entity, bool updateContraband = true);
    void UpdateAnimations();
    void UpdateArmoryAnimation(SmartEntity* entity);
    void UpdateAllArmoryAnimations();
    void UpdateContraBandShipAnimation(SmartEntity* entity);
    void UpdateContraBandGeneratorAnimation(SmartEntity* entity, ShuttleAnim* shuttle);
    void UpdateAnimationOnGeneratorFull(SmartEntity* entity);
    void StartAnimationOnContractStarted(SmartEntity* entity, Contract* contract);
    void UpdateAnimationOnContractStopped(SmartEntity* entity);
    void PlayDoors(SmartEntity* entity, std::initializer_list<const char*> clips);
    void PrepareFactorySparkWithEvent(int message, SceneObjectViewComponent* view);
    void OnBuildingViewReady(SmartEntity* entity);
    void OnShuttleStateChanged(ShuttleAnim* shuttle);
};

}  // namespace kelvos
