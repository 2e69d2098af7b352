#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class BuildingTypeVO;
class EffectsTypeVO;
class IAssetVO;
class SmartEntity;

// The bursts of currency over buildings: at home when it is collected, in battle when it is looted.
class CurrencyEffects final : public Object {
public:
    static constexpr const char* SETUP_TYPE_COLLECTION = "setupTypeCollection";
    static constexpr const char* SETUP_TYPE_LOOTING = "setupTypeLooting";

    CurrencyEffects();

    // Loads the set-up's effects and then places them. Throws for any other text than the two above.
    void InitializeEffects(const std::string& setupType);
    void PlaceEffects();
    void CreateEffect(SmartEntity* building, CurrencyType currency, Vec3 position);
    // Shows nothing when the gain would fill the player's storage.
    void PlayEffect(SmartEntity* building, CurrencyType currency, int32_t amountGained);
    void TransferEffects(SmartEntity* oldBuilding, SmartEntity* newBuilding);
    void Cleanup();

    static std::vector<IAssetVO*> GetEffectAssetTypes(const std::string& setupType);
    static EffectsTypeVO* GetAssetType(const std::string& uid);

private:
    struct CurrencyEffectData {
        Ref<SmartEntity> building;
        CurrencyType currency;
        Ref<engine::SceneObject> instance;
    };

    bool ShowsEffects(const BuildingTypeVO* buildingType) const;

    std::map<CurrencyType, Ref<engine::SceneObject>> loadedAssets;
    std::vector<AssetHandle> assetHandles;
    std::vector<CurrencyEffectData> effects;
    std::string currentSetupType;
};

}  // namespace kelvos
