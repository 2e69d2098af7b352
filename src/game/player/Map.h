#pragma once

#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Building;
class BuildingTypeVO;
class Json;
class PlanetVO;
class Serializer;

// The layout of one base: its planet and its buildings.
class Map final : public Object, public virtual ISerializable {
public:
    static constexpr const char* PLANET_KEY = "planet";
    static constexpr const char* NEXT_BUILDING_NUMBER_KEY = "next";
    static constexpr const char* HOME_PLANET = "planet1";

    std::vector<Ref<Building>> Buildings;
    Ref<PlanetVO> Planet;  // empty until InitializePlanet
    int32_t NextBuildingNumber = 0;

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    const std::string& PlanetId() const { return planetUid; }
    void InitializePlanet();
    void ReinitializePlanet(const std::string& planet);

    Building* GetBuildingByKey(const std::string& key) const;
    // A base uid is a uid without its level digits. Appends to `found`.
    void GetAllBuildingsWithBaseUid(const std::string& baseUid, std::vector<Building*>& found) const;
    Building* GetHighestLevelBuilding(const std::string& buildingID) const;
    // Both answer -1 for a base without a headquarters.
    int32_t FindFirstHQLevel() const;
    int32_t FindHighestHqLevel() const;
    bool ScoutTowerExists() const;
    int32_t GetSquadStorageCapacity() const;
    FactionType GetFaction() const;

    // Gives back the key of a building that was never bought: the server numbers only bought ones.
    void OnRemoveBuildingFromMap();

private:
    std::vector<BuildingTypeVO*> RecordsOfType(BuildingType type) const;

    std::string planetUid;
};

}  // namespace kelvos
