#pragma once

#include "game/core/entities/Entity.h"
#include "game/economy/contracts/Contract.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class BoardItem;
class DamageableComponent;
class SmartEntity;
class TroopTypeVO;

// The entity's presence on the board.
class BoardItemComponent final : public ComponentBase {
public:
    explicit BoardItemComponent(kelvos::BoardItem* boardItem);

    Ref<kelvos::BoardItem> BoardItem;
};

// A troop of the defending team, and the place it keeps to.
class DefenderComponent final : public ComponentBase {
public:
    DefenderComponent(int32_t spawnX, int32_t spawnZ, DamageableComponent* spawnBuilding, bool leashed,
                      int32_t spawnIndex);

    int32_t SpawnX;
    int32_t SpawnZ;
    Ref<DamageableComponent> SpawnBuilding;
    bool Leashed;
    int32_t PatrolLoc;
    bool Patrolling = false;
};

// A worker unit.
class KobitComponent final : public ComponentBase {
public:
    Ref<SmartEntity> Target;
    // Seconds of work left before it walks on.
    float Delay = 0.0f;
    bool AnimateTravel = true;
    float AnimationTimeSec = 0.0f;
    KobitType Type = KobitType::Construction;
};

// A champion, on its platform or in battle.
class ChampionComponent final : public ComponentBase {
public:
    explicit ChampionComponent(TroopTypeVO* championType);

    Ref<TroopTypeVO> ChampionType;
};

// How a troop came onto the board.
class SpawnComponent final : public ComponentBase {
public:
    explicit SpawnComponent(kelvos::VisitorType visitorType) : VisitorType(visitorType) {}

    bool IsSummoned() const { return VisitorType != kelvos::VisitorType::Invalid; }

    kelvos::VisitorType VisitorType;
};

// Leads from a dropped creature back to the trap that called it in.
class EntityReferenceComponent final : public ComponentBase {
public:
    explicit EntityReferenceComponent(SmartEntity* sourceEntity);

    Ref<SmartEntity> SourceEntity;
};

// An entity that follows this one.
class FollowerComponent final : public ComponentBase {
public:
    explicit FollowerComponent(SmartEntity* child);

    Ref<SmartEntity> Child;
};

}  // namespace kelvos
