#pragma once

#include "game/economy/rules/TimedEventUtils.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class Material;
class ParticleSystem;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class PlanetVO;
class SocialFriendData;
class TimedEventCountdownHelper;
class TournamentVO;

// Which of a planet's conflict effects are on.
enum class PlanetFXState { Unknown, AllFXOff, RingsOff, AllFXOn };

// One planet for the length of a visit to the galaxy: its record, its scene objects, its conflict
// and the people on it.
class Planet final : public Object {
public:
    // Where everybody starts, and where the campaign is played.
    static constexpr const char* DEFAULT_UID = "planet1";

    explicit Planet(PlanetVO* vo);

    // The figure that labels show. It wanders a little around the real one so that it looks live.
    int ThrashingPopulation() const;
    void SetThrashingPopulation(int population);
    void UpdateThrashingPopulation(float dt);
    // Answers whether the conflict or its phase has changed.
    bool UpdatePlanetTournamentState();
    bool IsCurrentAndNeedsAnim() const;
    void DestroyParticles();
    void Destroy();

    Ref<PlanetVO> VO;
    AssetHandle Handle{};
    AssetHandle EventEffectsHandle{};
    AssetHandle ParticleFXHandle{};
    AssetHandle PlanetGlowHandle{};
    Ref<engine::SceneObject> PlanetSceneObject;
    Ref<engine::Material> PlanetMaterial;
    // Half the size of the model.
    Vec3 ObjectExtents{};
    Ref<engine::SceneObject> PlanetGlowEffect;
    Ref<engine::SceneObject> EventEffect;
    Ref<engine::SceneObject> ParticleFX;
    Ref<engine::SceneObject> PlanetExplosions;
    Ref<engine::ParticleSystem> ParticleRings;
    float OriginalRingSize = 0;
    // The load of the particles has answered, well or not.
    bool ParticlesReturned = false;
    PlanetFXState CurrentPlanetFXState = PlanetFXState::Unknown;

    Ref<TournamentVO> Tournament;
    TimedEventState TournamentState = TimedEventState::Invalid;
    Ref<TimedEventCountdownHelper> TournamentCountdown;

    // The planet that the visit began on, which need not be the one the base is on.
    bool IsCurrentPlanet = false;
    bool CurrentBackUIShown = false;
    bool IsForegrounded = false;
    std::vector<Ref<SocialFriendData>> FriendsOnPlanet;
    int NumSquadmatesOnPlanet = 0;

private:
    static constexpr int THRASH_CAP = 20;

    int actualPopulation = 0;
    int thrashValue = 0;
    float thrashTimer = 0;
};

}  // namespace kelvos
