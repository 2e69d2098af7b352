#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class Material;
class SceneObject;
class TransitionVisuals;
}  // namespace kelvos::engine

namespace kelvos {

class PlanetVO;
class TransitionVisuals;

// Moves the base to another planet: asks the server, plays the hyperspace jump, and reloads the home
// base behind it.
class PlanetRelocationController final : public Object {
public:
    PlanetRelocationController();

    void SendRelocationRequest(PlanetVO* planetVO, bool payHardCurrency);
    bool IsRelocationInProgress() const;
    // The jump's animation calls this as it leaves hyperspace.
    void HyperspaceComplete();

private:
    enum Part { Hyperspace, Destination, Glow, Sound, PART_COUNT };

    void OnRelocateSuccess();
    void OnRelocateFail(uint32_t status, const Cookie& cookie);
    void LoadPart(Part part, const std::string& assetName);
    void OnPartLoaded(Part part, const std::string& assetName, engine::SceneObject* loaded);
    void OnPartReturned(Part part);
    void AssembleHyperSpace();
    void WipeFromGalaxyToHyperspaceComplete();
    void InternalRelocate();
    void RelocationComplete();
    void WipeFromHyperSpaceToPlanetComplete();
    void CleanUp();

    // Set from the request until the end of the jump.
    Ref<PlanetVO> destinationVO;
    bool relocationInProgress = false;
    // The player has been moved for this jump.
    bool relocating = false;
    std::array<AssetHandle, PART_COUNT> handles{};
    std::array<bool, PART_COUNT> returned{};
    Ref<engine::SceneObject> hyperspaceSceneObject;
    Ref<engine::SceneObject> destinationPlanetSceneObject;
    Ref<engine::SceneObject> planetGlowSceneObject;
    Ref<engine::Material> planetMaterial;
    Ref<TransitionVisuals> transitionVisuals;
};

}  // namespace kelvos
