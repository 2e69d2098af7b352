/*
 * Converts between the buildings on the board, an encounter object and its JSON text in map files.
 * Saving takes a snapshot of the board, renumbers it and writes it out. Loading reads a file,
 * makes its map the current player's and prepares the world from it, after which base editing is
 * switched on. Verify sends a file through reading and writing without touching the board. File
 * names are resolved below the documents folder.
 */
#include "game/battle/defense/CombatEncounterController.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/values/CombatEncounter.h"
#include "game/startup/FileUtils.h"
#include "game/startup/flow/EditBaseController.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"

namespace kelvos {

namespace {

// Below the documents folder.
constexpr const char* MAPS_FOLDER = "/src/maps";
constexpr const char* BATTLES_FOLDER = "/src/kelvos-game-assets/develop/battles";

// Removes every space, those inside string values included, but trims other white space just at
// the ends. Line breaks within the text still count as differences.
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return std::string(Text::Trim(text));
}

}  // namespace

CombatEncounterController::CombatEncounterController() {
    Service::CombatEncounterController = this;
}

// Builds a new map with new Building objects, so that a caller such as Save can change them
// without altering the base in play.
CombatEncounter* CombatEncounterController::GetCurrentCombatEncounter() const {
    auto* encounter = New<CombatEncounter>();
    encounter->map = New<Map>();
    encounter->map->ReinitializePlanet(Service::CurrentPlayer->Map->PlanetId());
    for (const BoardItem* item : Service::BoardController->Board->Children) {
        // Board items without a building component are left out of the snapshot.
        const BuildingComponent* component = item->Data->BuildingComp;
        if (!component) {
            continue;
        }
        auto* building = New<Building>();
        building->Key = component->BuildingTO->Key;
        building->Uid = component->BuildingType->Uid();
        // The position comes from the board item, converted to grid units, so the snapshot records
        // where the building stands on the board.
        building->X = Units::BoardToGridX(item->BoardX());
        building->Z = Units::BoardToGridZ(item->BoardZ());
        building->CurrentStorage = component->BuildingTO->CurrentStorage;
        encounter->map->Buildings.emplace_back(building);
    }
    return encounter;
}

std::string CombatEncounterController::Serialize(const CombatEncounter* data) {
    return Serializer::Write(*data);
}

// A JsonReadError gives null whether it comes from parsing the text or from filling the encounter;
// other exceptions pass through.
CombatEncounter* CombatEncounterController::Deserialize(const std::string& json) {
    try {
        auto* encounter = New<CombatEncounter>();
        encounter->FromObject(Json::Parse(json));
        return encounter;
    } catch (const JsonReadError&) {
        return nullptr;
    }
}

bool CombatEncounterController::ShowMapFile(const std::string& fileName, const std::string& folder) {
    const CombatEncounter* encounter =
        Deserialize(FileUtils::Read(FileUtils::GetAbsFilePathInMyDocuments(fileName, folder)));
    // Checked before anything is changed, so an unreadable file leaves the player's map and the
    // world as they were.
    if (!encounter) {
        Service::Logger->ErrorFormat("{0} is not a map", fileName);
        return false;
    }
    // This replaces the current player's map, and the world is then prepared from the same one.
    Service::CurrentPlayer->Map = encounter->map;
    Service::WorldTransitioner->SetSkipTransitions(true);
    Service::WorldInitializer->PrepareWorld(encounter->map);
    return true;
}

void CombatEncounterController::Load(const std::string& fileName) {
    if (ShowMapFile(fileName, MAPS_FOLDER)) {
        // Switched off first, so that switching on is a real change even when editing was already
        // active.
        Service::EditBaseController->Enable(false);
        Service::EditBaseController->Enable(true);
    }
}

void CombatEncounterController::LoadMeta(BattleTypeVO* battle) {
    if (ShowMapFile(battle->AssetName() + ".json", BATTLES_FOLDER)) {
        Service::EditBaseController->Enable(true);
    }
}

void CombatEncounterController::Save(const std::string& fileName) {
    const CombatEncounter* encounter = GetCurrentCombatEncounter();
    int32_t number = 0;
    for (Building* building : encounter->map->Buildings) {
        // Keys are numbered afresh from 1 in board order, whatever keys the buildings have in
        // play, which keeps them unique within the file.
        building->Key = Concat(Building::BUILDING_ID_PREFIX, ++number);
        // The type is looked up by uid in the static data. Traps are written with a storage of 1
        // whatever they hold on the board; other buildings keep their snapshot value.
        if (Service::StaticDataController->Get<BuildingTypeVO>(building->Uid)->Type() == BuildingType::Trap) {
            building->CurrentStorage = 1;  // Armed.
        }
    }
    const std::string json = Serialize(encounter);
    FileUtils::Write(FileUtils::GetAbsFilePathInMyDocuments(fileName, MAPS_FOLDER), json);
    Service::Logger->Debug(Concat("Json Saved: ", json));
}

void CombatEncounterController::Verify(const std::string& fileName) {
    Logger* logger = Service::Logger;
    logger->Debug(Concat("Using data path: ", fileName));
    const std::string path = FileUtils::GetAbsFilePathInMyDocuments(fileName, MAPS_FOLDER);
    const std::string original = FileUtils::Read(path);
    logger->Debug(Concat("Read json: ", original));
    const CombatEncounter* encounter = Deserialize(original);
    if (!encounter) {
        logger->Debug("Verification failed");
        return;
    }
    logger->Debug("De-serialized json to model...");
    const std::string rewritten = Serialize(encounter);
    logger->Debug("Serialized model to json...");
    // The file is overwritten before the comparison, so a failed verification leaves the rewritten
    // text on disk and the original in the log. A file that cannot be read as an encounter is not
    // touched.
    FileUtils::Write(path, rewritten);
    logger->Debug(Concat("Saved json: ", rewritten));
    if (WithoutSpaces(original) == WithoutSpaces(rewritten)) {
        logger->Debug("Verification passed");
        return;
    }
    logger->Debug(original);
    logger->Debug(rewritten);
    logger->Debug("Verification failed");
}

}  // namespace kelvos
