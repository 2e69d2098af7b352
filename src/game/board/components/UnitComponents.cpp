/*
 * Stores the constructor arguments of the small components that tie an entity to its board item,
 * spawn place, champion record or another entity, with no checks or lookups.
 */
#include "game/board/components/UnitComponents.h"

#include "game/board/SmartEntity.h"
#include "game/board/grid/BoardItem.h"
#include "game/combat/targeting/DamageableComponent.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

BoardItemComponent::BoardItemComponent(kelvos::BoardItem* boardItem) : BoardItem(boardItem) {}

// The spawn index becomes the starting PatrolLoc, while Patrolling keeps its default of false.
DefenderComponent::DefenderComponent(int32_t spawnX, int32_t spawnZ, DamageableComponent* spawnBuilding, bool leashed,
                                     int32_t spawnIndex)
    : SpawnX(spawnX), SpawnZ(spawnZ), SpawnBuilding(spawnBuilding), Leashed(leashed), PatrolLoc(spawnIndex) {}

ChampionComponent::ChampionComponent(TroopTypeVO* championType) : ChampionType(championType) {}

EntityReferenceComponent::EntityReferenceComponent(SmartEntity* sourceEntity) : SourceEntity(sourceEntity) {}

FollowerComponent::FollowerComponent(SmartEntity* child) : Child(child) {}

}  // namespace kelvos
