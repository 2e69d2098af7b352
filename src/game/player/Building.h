#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class BuildingTypeVO;
class Json;
class Serializer;
class TransformComponent;

KELVOS_ENUM(UpgradeFlagType, None, Normal, Prestige);

// The saved state of one building, shared by the base's map and the building's entity.
class Building final : public Object, public virtual ISerializable {
public:
    static constexpr const char* BUILDING_ID_PREFIX = "bld_";

    std::string Key;
    int32_t X = 0;
    int32_t Z = 0;
    std::string Uid;
    uint32_t LastCollectTime = 0;
    // A generator's uncollected rest, a clearable's crystals, or 1 while a trap is armed.
    int32_t CurrentStorage = 0;
    int32_t AccruedCurrency = 0;
    UpgradeFlagType UpgradeReady = UpgradeFlagType::None;

    // Takes the next key of the current player's map.
    static Building* FromBuildingTypeVO(BuildingTypeVO* buildingType);
    static int32_t GetInitialTrapState(BuildingTypeVO* buildingType);

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    Building* Clone() const;
    void SyncWithTransform(TransformComponent* transform);

    // Appends this building's line of the state checksum. An empty uid or a time of 0 overrides nothing.
    void AddString(std::string& text, const std::string& uidOverride, uint32_t timeOverride) const;
    void AddString(std::string& text, const std::string& uidOverride, uint32_t timeOverride, int32_t manualX,
                   int32_t manualZ) const;
};

}  // namespace kelvos
