#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class BoardCell;
class SmartEntity;

// Chooses which of its four models each wall shows. A wall owns only its arms toward +x ("NE") and
// +z ("NW"); its other two neighbours show the arms that reach it.
class WallConnector final : public Object, public virtual IEventObserver {
public:
    WallConnector();

    // Empty when the entity is no wall.
    std::string GetConnectorAssetName(SmartEntity* wall, bool ignoreNE = false, bool ignoreNW = false) const;
    void LoadWallAsset(SmartEntity* wall, bool ignoreNE, bool ignoreNW);
    // Shows every arm that is not ignored, whatever stands on the board.
    void LoadWallAssetExplicit(SmartEntity* wall, bool ignoreNE, bool ignoreNW);
    void ConnectAllNeighbors(SmartEntity* wall);
    void DisconnectAllNeighbors(SmartEntity* wall, bool targetDestroyed);
    // Keeps the arms within a lifted group and drops those to walls outside it.
    void ConnectWallsInExclusiveSet(const std::vector<SmartEntity*>& wallList, bool connectWithSetOnly);

    // The walls in a straight line from the root, without it.
    std::vector<SmartEntity*> GetWallChains(SmartEntity* rootWall, int xDir, int zDir) const;
    SmartEntity* GetWallGridNeighbor(BoardCell* cell, int dx, int dz) const;
    SmartEntity* GetNeighborFromTransform(SmartEntity* wall, const std::vector<SmartEntity*>& wallList, int x,
                                          int z) const;
    // The wall's board cell, or null for anything that is not a wall on the board.
    BoardCell* CanConnect(SmartEntity* wall) const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

}  // namespace kelvos
