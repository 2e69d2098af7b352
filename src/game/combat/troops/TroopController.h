#pragma once

#include "game/board/TeamType.h"
#include "game/combat/troops/AbstractDeployableController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/math/IntPosition.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class BoardCell;
class SmartEntity;
class TroopTypeVO;

// Puts troops, heroes and champions on the board, after deciding whether and where they may stand.
// Every spawn answers null when the troop was refused.
class TroopController final : public AbstractDeployableController {
public:
    TroopController();

    SmartEntity* SpawnTroop(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition,
                            TroopSpawnMode spawnMode, bool sendPlacedEvent, bool forceAllow = false,
                            VisitorType visitorType = VisitorType::Invalid, std::optional<float> rotation = {});
    // A defender is leashed unless told otherwise.
    SmartEntity* SpawnHero(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition);
    SmartEntity* SpawnHero(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition, bool leashed);
    SmartEntity* SpawnChampion(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition);
    // Successive calls with one counter fan out around the position.
    SmartEntity* DeployTroopWithOffset(TroopTypeVO* troopType, int32_t& currentOffsetIndex, IntPosition spawnPosition,
                                       bool forceAllow, TeamType teamType, std::optional<float> rotation = {});

    // Moves the position to where the troop would really appear; answers whether it may.
    bool FinalizeSafeBoardPosition(TroopTypeVO* troopType, SmartEntity*& spawnBuilding, IntPosition& boardPosition,
                                   BoardCell*& targetCell, TeamType teamType, TroopSpawnMode spawnMode,
                                   bool forceAllow);
    bool ValidateTroopPlacement(IntPosition boardPosition, TeamType teamType, int32_t troopWidth,
                                bool sendEventsForInvalidPlacement, bool forceAllow = false);
    bool ValidateAttackerTroopPlacement(IntPosition boardPosition, int32_t troopWidth,
                                        bool sendEventsForInvalidPlacement);
    std::optional<IntPosition> FindValidDropShipTroopPlacementCell(IntPosition boardPosition, int32_t troopWidth);

    // All false for null.
    static bool IsEntityHealer(const SmartEntity* entity);
    static bool IsEntityPhantom(const SmartEntity* entity);
    static bool CanEntityCrushWalls(const SmartEntity* entity);
    static bool CanEntityIgnoreWalls(const SmartEntity* entity);

private:
    static constexpr int32_t DROPSHIP_SEARCH_RADIUS = 2;
};

}  // namespace kelvos
