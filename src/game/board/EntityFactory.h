#pragma once

#include "game/board/TeamType.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/math/IntPosition.h"
#include "game/economy/contracts/Contract.h"

namespace kelvos {

class Building;
class BuildingTypeVO;
class CivilianTypeVO;
class SmartEntity;
class TransportTypeVO;
class TroopTypeVO;
class TurretTypeVO;

// Assembles each kind of entity from its components, and takes entities apart again.
//
// Putting a new entity on the board and into the entity controller is up to the caller; only a
// shield generator's border is added here. Ids are never reused, so they differ between a battle
// and its replay: the simulation may compare them but must not order by them.
class EntityFactory final : public Object, public virtual IEventObserver {
public:
    static constexpr float BUILDING_ROTATION = 1.5707964f;

    EntityFactory();

    SmartEntity* NewEntity();
    SmartEntity* CreateWalkerBaseEntity(IntPosition position, int32_t sizeX, int32_t sizeY);
    SmartEntity* CreateTroopEntity(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition,
                                   SmartEntity* spawnBuilding, TroopSpawnMode spawnMode, bool isShooter,
                                   bool specifyRotation, float rotationOverride, bool requestAsset);
    SmartEntity* CreateChampionEntity(TroopTypeVO* championType, IntPosition position);
    SmartEntity* CreateKobitEntity(CivilianTypeVO* civilianType, KobitType kobitType, IntPosition position);
    SmartEntity* CreateTransportEntity(TransportTypeVO* transportType);

    SmartEntity* CreateBuildingEntity(Building* building, bool createCollider, bool requestAsset, bool addSupport);
    SmartEntity* CreateBuildingEntity(BuildingTypeVO* buildingType, bool createCollider, bool requestAsset,
                                      bool addSupport);
    SmartEntity* CreateBuildingEntity(BuildingTypeVO* buildingType, Building* building, bool createCollider,
                                      bool requestAsset, bool addSupport);
    void AddTurretComponentsToEntity(SmartEntity* building, TurretTypeVO* turretType);
    void AddTrapComponentsToEntity(SmartEntity* building, BuildingTypeVO* buildingType);
    void AddShieldComponentsToEntity(SmartEntity* building, BuildingTypeVO* buildingType);

    SmartEntity* GetEntityByID(uint32_t id) const;

    // Takes the entity off the board but leaves it in the game.
    void RemoveEntity(SmartEntity* entity, bool removeSpawnProtection);
    void DestroyEntity(SmartEntity* entity, bool destroyView, bool removeSpawnProtection);
    void DestroyTransportEntity(SmartEntity* entity);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // The id that the next entity will get.
    uint32_t EntityCount = 0;

private:
    std::unordered_map<uint32_t, Ref<SmartEntity>> entities;
};

}  // namespace kelvos
