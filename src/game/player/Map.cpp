/*
 * Loads and saves a base's layout and answers questions about its buildings. FromObject stores
 * only the planet's uid; InitializePlanet must follow to turn it into a record. Some queries split
 * the building uids as text, while others look the uids up in the static data through
 * RecordsOfType and so need that data loaded.
 */
#include "game/player/Map.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/galaxy/Planet.h"
#include "game/player/Building.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"

namespace kelvos {
namespace {

// "barracks12" is the base uid "barracks" at level 12. A uid that has no digit, or begins with one, has no level.
struct SplitBuildingUid {
    // A view into the uid passed in, so that string must outlive this object.
    std::string_view baseUid;
    std::optional<int32_t> level;

    explicit SplitBuildingUid(std::string_view uid) : baseUid(uid) {
        const int32_t firstDigit = StringUtils::GetIndexOfFirstNumericCharacter(uid);
        // For "wall2" the first digit is at index 4, which gives the base "wall" and level 2. An
        // index of 0 is left out because the base would be empty.
        if (firstDigit > 0) {
            baseUid = uid.substr(0, firstDigit);
            level = ParseInt(uid.substr(firstDigit));
        }
    }
};

}  // namespace

void Map::ToJson(Serializer& serializer) const {
    serializer.AddInt(NEXT_BUILDING_NUMBER_KEY, NextBuildingNumber);
    // Before InitializePlanet there is no record, so the uid that was read is written back and not
    // lost.
    serializer.AddString(PLANET_KEY, Planet ? Planet->Uid() : planetUid);
    serializer.AddArrayOfObjects("buildings", Buildings);
}

void Map::FromObject(const Json& obj) {
    // Cleared before the check, so anything but an object gives a map without buildings, though
    // the planet uid and next number stay.
    Buildings.clear();
    if (!obj.IsObject()) {
        return;
    }
    ReadIfString(obj, PLANET_KEY, planetUid);
    if (const Json* buildings = obj.Find("buildings")) {
        for (const Json& building : buildings->AsArray()) {
            Buildings.emplace_back(ReadNew<Building>(building));
        }
    }
    if (!obj.Read(NEXT_BUILDING_NUMBER_KEY, NextBuildingNumber)) {
        Service::Logger->Debug("Map does not contain nextBuildingNumber.");
    }
}

// HOME_PLANET steps in only while Planet is unset after the first lookup. An empty uid skips that
// lookup, so a Planet that is already set stays.
void Map::InitializePlanet() {
    if (!planetUid.empty()) {
        Planet = Service::StaticDataController->Get<PlanetVO>(planetUid);
    }
    if (!Planet) {
        Planet = Service::StaticDataController->Get<PlanetVO>(HOME_PLANET);
    }
}

void Map::ReinitializePlanet(const std::string& planet) {
    planetUid = planet;
    InitializePlanet();
}

Building* Map::GetBuildingByKey(const std::string& key) const {
    for (Building* building : Buildings) {
        if (building->Key == key) {
            return building;
        }
    }
    return nullptr;
}

void Map::GetAllBuildingsWithBaseUid(const std::string& baseUid, std::vector<Building*>& found) const {
    for (Building* building : Buildings) {
        if (SplitBuildingUid(building->Uid).baseUid == baseUid) {
            found.push_back(building);
        }
    }
}

Building* Map::GetHighestLevelBuilding(const std::string& buildingID) const {
    Building* highest = nullptr;
    int32_t highestLevel = -1;
    for (Building* building : Buildings) {
        const SplitBuildingUid uid(building->Uid);
        // An empty level compares below every number, so a uid without one never wins and the
        // dereference below is valid. Among "wall", "wall3" and two "wall7", the first "wall7" is
        // returned.
        if (uid.baseUid == buildingID && uid.level > highestLevel) {
            highest = building;
            highestLevel = *uid.level;
        }
    }
    return highest;
}

std::vector<BuildingTypeVO*> Map::RecordsOfType(BuildingType type) const {
    std::vector<BuildingTypeVO*> records;
    // Without static data the list is empty, and the callers give their answers for a missing
    // building: -1, 0 or false.
    if (!Service::StaticDataController) {
        return records;
    }
    for (const Building* building : Buildings) {
        // Uids without a record are skipped. The result keeps the order of Buildings, which
        // decides what front() means to the callers.
        auto* record = Service::StaticDataController->GetOptional<BuildingTypeVO>(building->Uid);
        if (record && record->Type() == type) {
            records.push_back(record);
        }
    }
    return records;
}

int32_t Map::FindFirstHQLevel() const {
    const std::vector<BuildingTypeVO*> headquarters = RecordsOfType(BuildingType::HQ);
    return headquarters.empty() ? -1 : headquarters.front()->Lvl();
}

int32_t Map::FindHighestHqLevel() const {
    int32_t highest = -1;
    for (const BuildingTypeVO* headquarters : RecordsOfType(BuildingType::HQ)) {
        highest = std::max(highest, headquarters->Lvl());
    }
    return highest;
}

bool Map::ScoutTowerExists() const {
    return !RecordsOfType(BuildingType::ScoutTower).empty();
}

int32_t Map::GetSquadStorageCapacity() const {
    const std::vector<BuildingTypeVO*> squadCenters = RecordsOfType(BuildingType::Squad);
    return squadCenters.empty() ? 0 : squadCenters.front()->Storage();
}

FactionType Map::GetFaction() const {
    for (const Building* building : Buildings) {
        const FactionType faction = Service::StaticDataController->Get<BuildingTypeVO>(building->Uid)->Faction();
        // Buildings of other factions are passed over, so the first one of either side decides.
        if (faction == FactionType::Empire || faction == FactionType::Rovuz) {
            return faction;
        }
    }
    return FactionType::Invalid;
}

void Map::OnRemoveBuildingFromMap() {
    // Only the counter steps back; Buildings is not changed here.
    --NextBuildingNumber;
}

}  // namespace kelvos
