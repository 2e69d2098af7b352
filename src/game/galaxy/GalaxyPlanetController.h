#pragma once

namespace kelvos::engine {
class Camera;
class EngineObject;
class Material;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class Planet;
class PlanetVO;

// Fills the galaxy with planets for each visit: lays them out, loads their models and effects, counts
// who lives on them and remembers which one stands in front.
class GalaxyPlanetController final : public Object {
public:
    // The galaxy lies this far above the base, in the same scene.
    static constexpr float GALAXY_HEIGHT = 10000.0f;

    GalaxyPlanetController();

    // Without a uid the visit starts on the player's own planet.
    void InitPlanets();
    void InitPlanets(const std::string& startPlanetUid);
    void UpdatePlanets();
    void UpdatePlanetConstants();
    void DestroyAllPlanets();

    Planet* GetPlanet(const std::string& planetUID) const;
    // In display order: by descending Order.
    const std::vector<Ref<Planet>>& Planets() const;
    std::vector<Planet*> BuildPlanetList(const std::function<bool(Planet*)>& addToList) const;
    // Empty until all planets are loaded.
    std::vector<Planet*> GetListOfUnlockedPlanets() const;
    bool AreAllPlanetsLoaded() const;
    bool AreAllEffectsAndParticlesLoaded() const;
    static Vec3 GetPlanetVect3Position(float angle, float radius, float heightOffset);

    Planet* ForegroundedPlanet() const;
    void SetForegroundedPlanet(Planet* planet);
    void SetForegroundedPlanet(const std::string& planetUID);
    void ClearForegroundedPlanet();
    void ClearForegroundPlanetStatus();
    void UpdatePlanetIndex();
    // Steps through the list, wrapping, and answers the planet there. "Next" steps towards the front.
    Planet* TransitionToPlanet(bool next);
    Vec3 GetCurrentPlanetPosition() const;

    void UpdatePlanetPopulation(const std::string& planetUID, int population);
    void UpdatePlanetsFriendData();
    void UpdatePlanetsSquadData();

    const std::vector<Ref<Planet>>& PlanetsWithActiveEvents() const;
    bool DoesPlanetHaveEvent(Planet* planet) const;
    void ClearPlanetsWithEvents();
    void RebuildPlanetEvent(Planet* planet);
    void UpdateEventEffectStatus(Planet* planet);
    void UpdateAllPlanetEffects();
    void ActivatePlanetRings(Planet* planet);
    void DeactivatePlanetRings(Planet* planet);
    void ActivateAllPlanetRings();
    void ActivatePlanetParticleFX(Planet* planet);
    void DeactivatePlanetParticleFX(Planet* planet);
    void ActivateAllPlanetParticleFX();

    // Lights a planet from the same side as seen from the camera, however the galaxy is turned.
    void SetPlanetLighting(engine::SceneObject* planet, engine::Material* material, engine::Camera* camera);

    Vec3 InitialPlanetPosition{};

private:
    void AddPlanet(PlanetVO* vo, bool isStartPlanet);
    Planet* FindPlanetOrDefault(const std::string& planetUID) const;
    void FileByTournamentState(Planet* planet);
    void OnPlanetLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnPlanetLoadFailed(const Cookie& cookie);
    void SetUpPlanet(Planet* planet, engine::SceneObject* model);
    void LoadEventDecoration(Planet* planet);
    void LoadEventParticles(Planet* planet);
    void OnPlanetGlowEffectLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnEventEffectsLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnEventParticleFXLoaded(engine::EngineObject* asset, const Cookie& cookie);
    void OnEffectLoadFailed();
    void OnParticleFXLoadFailed(const Cookie& cookie);
    void CountPlanetLoaded();
    void ShowEffectsWhenAllLoaded();

    std::vector<Ref<Planet>> planets;
    // The latest planet made for each uid; it outlasts the visit.
    OrderedMap<std::string, Ref<Planet>> planetLookupDict;
    // Upcoming or live, and live only.
    std::vector<Ref<Planet>> planetsWithEvent;
    std::vector<Ref<Planet>> planetsWithActiveEvents;
    Ref<Planet> currentlyForegroundedPlanet;
    int planetIndex = 0;
    size_t loadedPlanetsCount = 0;
    size_t planetEffectsCount = 0;
    // Only the first visit asks the server.
    bool updatePlanetPopulations = true;
};

}  // namespace kelvos
