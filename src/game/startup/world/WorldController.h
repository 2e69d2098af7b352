#pragma once

namespace kelvos {

class BoardCell;
class Building;
class BuildingTypeVO;
class FlagStamp;
class SizeComponent;
class SmartEntity;

// Puts buildings on the board with their cell flags, moves them, and clears the whole world.
class WorldController final : public Object {
public:
    WorldController();

    void AddEntityToWorld(SmartEntity* entity);
    // Makes the entity and places it at its saved cell; it is returned even if the board refuses it.
    SmartEntity* ProcessWorldDataBuilding(Building* building, bool requestAsset, bool& validPlacement);
    // These three give the building's cell, or log the refusal and give null.
    BoardCell* AddBuildingHelper(SmartEntity* entity, int32_t boardX, int32_t boardZ, bool isUpgrade);
    BoardCell* AddBuildingToBoard(SmartEntity* entity, int32_t boardX, int32_t boardZ, bool sendEvent);
    BoardCell* MoveBuildingWithinBoard(SmartEntity* entity, int32_t boardX, int32_t boardZ);

    // The strip that units can walk on around a building: 1, or 0 for one that is a single cell thick.
    int32_t CalculateWalkableGap(const SizeComponent* size) const;
    // Entity and record may be null, for the plain stamp of a building.
    FlagStamp* CreateFlagStamp(SmartEntity* entity, BuildingTypeVO* type, SizeComponent* size,
                               int32_t walkableGap) const;
    void AddUnWalkableUnDestructibleFlags(FlagStamp* stamp, SizeComponent* size, int32_t walkableGap,
                                          bool isBlocker) const;

    // Finds room for home buildings that the board refused, and tells the server.
    void FindValidPositionsAndAddBuildings(const std::vector<SmartEntity*>& entities);
    bool FindValidPositionAndUpdate(SmartEntity* entity, Building* building);
    void ResetWorld();

    Ref<SmartEntity> KobitHut;

private:
    static constexpr int32_t DEFAULT_WALKABLE_INSET_SIZE = 1;
    static constexpr int32_t DEFAULT_SPAWN_PROTECTION_SIZE = 1;
};

}  // namespace kelvos
