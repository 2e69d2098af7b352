#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SmartEntity;

// A hologram over a building, in a cone of light.
class BuildingHoloEffect final : public Object {
public:
    explicit BuildingHoloEffect(SmartEntity* building);

    // Without a uid only the cone shows. A unit never replaces one of the same or a higher order.
    void CreateMobilizationHolo(const std::string& unitUid, bool isStarship, bool isNavCenter);
    // Any model, without a cone.
    void CreateGenericHolo(const std::string& assetName, const std::string& locatorOverride = {});

    // To the entity that has replaced the building; UpdateEffect finishes this once it has a view.
    void TransferEffect(SmartEntity* newBuilding);
    void UpdateEffect();
    void OrphanEffects();

    void DestroyHoloCone();
    void DestroyHolo();
    void Cleanup();

    bool WaitingForBuildingView = false;

private:
    static constexpr const char* LOCATOR_NAME = "locator_hologram";

    struct Piece {
        Ref<engine::SceneObject> object;
        AssetHandle handle{};

        void Destroy();
    };

    engine::SceneObject* BuildingModel() const;
    void LoadHolo(const std::string& assetName);
    void OnEffectLoaded(engine::EngineObject* asset, const Cookie& assetName);
    void OnEffectLoadFailed();
    void SizeCone(float locatorScale);

    Ref<SmartEntity> building;
    Piece cone;
    Piece holo;
    int32_t unitOrder = 0;
    bool useHoloRotation = false;
    std::string locatorName = LOCATOR_NAME;
};

}  // namespace kelvos
