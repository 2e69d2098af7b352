/*
 * Assembles entities from components: walkers such as troops, champions and workers, transports,
 * and buildings with extras that depend on their type. Each starts in NewEntity, which numbers it
 * and keeps it in a map until DestroyEntity takes it out. Apart from shield borders, the factory
 * does not add what it makes to the engine; that is left to the caller. The order of steps
 * matters, since some components are built from earlier ones, and the asset is asked for last.
 * When a building's model arrives, OnEvent adds the component that animates it.
 */
#include "game/board/EntityFactory.h"

#include "game/battle/BattleController.h"
#include "game/board/BuildingController.h"
#include "game/board/EntityController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/BuildingPartComponents.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/MarkerComponents.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TrackingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TransportComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/components/WalkerComponent.h"
#include "game/board/grid/BoardController.h"
#include "game/board/grid/BoardItem.h"
#include "game/board/grid/CollisionFilters.h"
#include "game/board/views/HealthViewComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/board/views/TrackingSceneObjectViewComponent.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/buffs/BuffComponent.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/combat/damage/ShieldController.h"
#include "game/combat/targeting/DamageableComponent.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "game/staticdata/records/units/CivilianRecords.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/EntityViewManager.h"
#include "game/views/world/EntityViewParams.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

FilterComponent CollisionFilterFor(const BuildingTypeVO* type) {
    switch (type->Type()) {
        case BuildingType::Trap:
            // One short side is enough: a 1 by 2 trap gets TRAP, and a trap needs at least 2 by 2
            // to get TRAP_BUILDING.
            return type->SizeX() < 2 || type->SizeY() < 2 ? CollisionFilters::TRAP : CollisionFilters::TRAP_BUILDING;
        case BuildingType::Wall:
            return CollisionFilters::WALL;
        case BuildingType::Clearable:
            return CollisionFilters::CLEARABLE;
        case BuildingType::ChampionPlatform:
            return CollisionFilters::PLATFORM;
        default:
            return CollisionFilters::BUILDING;
    }
}

// Gives each marker type a function of the same signature, so that the table below can hold them
// all and build only the one it needs.
template <class T>
ComponentBase* MakeMarker() {
    return New<T>();
}

// Null for the types that have no component of their own.
ComponentBase* MakeMarkerFor(BuildingType type) {
    // Trap and ShieldGenerator are not listed, because their components need values from the
    // records and are added by functions of their own. A turret appears here and also gets its
    // weapon separately.
    static constexpr std::pair<BuildingType, ComponentBase* (*)()> MARKERS[] = {
        {BuildingType::HQ, MakeMarker<HQComponent>},
        {BuildingType::Barracks, MakeMarker<BarracksComponent>},
        {BuildingType::Factory, MakeMarker<FactoryComponent>},
        {BuildingType::FleetCommand, MakeMarker<FleetCommandComponent>},
        {BuildingType::HeroMobilizer, MakeMarker<TacticalCommandComponent>},
        {BuildingType::ChampionPlatform, MakeMarker<ChampionPlatformComponent>},
        {BuildingType::Housing, MakeMarker<HousingComponent>},
        {BuildingType::Squad, MakeMarker<SquadBuildingComponent>},
        {BuildingType::Starport, MakeMarker<StarportComponent>},
        {BuildingType::KobitHut, MakeMarker<KobitHutComponent>},
        {BuildingType::Wall, MakeMarker<WallComponent>},
        {BuildingType::Turret, MakeMarker<TurretBuildingComponent>},
        {BuildingType::TroopResearch, MakeMarker<OffenseLabComponent>},
        {BuildingType::DefenseResearch, MakeMarker<DefenseLabComponent>},
        {BuildingType::Resource, MakeMarker<GeneratorComponent>},
        {BuildingType::Storage, MakeMarker<StorageComponent>},
        {BuildingType::Clearable, MakeMarker<ClearableComponent>},
        {BuildingType::Cantina, MakeMarker<CantinaComponent>},
        {BuildingType::NavigationCenter, MakeMarker<NavigationCenterComponent>},
        {BuildingType::ScoutTower, MakeMarker<ScoutTowerComponent>},
        {BuildingType::Armory, MakeMarker<ArmoryComponent>},
    };
    for (const auto& [markedType, make] : MARKERS) {
        if (markedType == type) {
            return make();
        }
    }
    return nullptr;
}

// Only a troop leashed to a building has a post, and only if that building can be damaged.
// Otherwise the post is null and the spawn index 0.
DefenderComponent* MakeDefenderComponent(IntPosition position, const SmartEntity* spawnBuilding, TroopSpawnMode mode) {
    DamageableComponent* post = nullptr;
    if (mode == TroopSpawnMode::LeashedToBuilding && spawnBuilding) {
        post = spawnBuilding->DamageableComp;
    }
    // Each mode other than Unleashed sets the flag, so it can be set for a defender that has no
    // post.
    return New<DefenderComponent>(position.x, position.z, post, mode != TroopSpawnMode::Unleashed,
                                  post ? post->GetLastSpawnIndex() : 0);
}

void ArmTroop(SmartEntity* troop, TeamType team) {
    // Read after TroopCreated, whose observers may have given the troop another weapon.
    ShooterComponent* shooter = troop->ShooterComp;
    // Only attackers have their targeting delayed; defenders may look for targets at once.
    shooter->TargetingDelayed = team == TeamType::Attacker;
    const bool heals = TroopController::IsEntityHealer(troop);
    shooter->AttackFSM = New<AttackFSM>(Service::CombatController.Get(), troop, shooter,
                                        heals ? HealthType::Healing : HealthType::Damaging);
    // A troop gets either the healer or the killer component, never both, in agreement with the
    // health type given to its attack state machine above.
    if (heals) {
        troop->Add(New<PathingComponent>());
        troop->Add(New<HealerComponent>());
    } else {
        troop->Add(New<KillerComponent>());
    }
    troop->Add(New<SecondaryTargetsComponent>());
}

}  // namespace

EntityFactory::EntityFactory() {
    Service::EntityFactory = this;
    // The one event observed here, which is why OnEvent does not look at the id.
    Service::EventManager->RegisterObserver(this, EventId::BuildingViewReady);
}

// Each entity of this factory comes through here, so it has an ID and a state component and can be
// found with GetEntityByID, even before the engine knows it.
SmartEntity* EntityFactory::NewEntity() {
    auto* entity = New<SmartEntity>();
    // The entity takes the count as it was before the increase: at 7 it gets 7 and the next one 8.
    // Destroying an entity does not lower the count.
    entity->ID = EntityCount++;
    entity->Add(New<StateComponent>());
    entities[entity->ID] = entity;
    return entity;
}

// The position is the centre. Half the width, rounded down, is taken from both coordinates: at 10
// a width of 3 starts at 9, and a width of 4 at 8.
SmartEntity* EntityFactory::CreateWalkerBaseEntity(IntPosition position, int32_t sizeX, int32_t sizeY) {
    SmartEntity* entity = NewEntity();
    // Paths are found for squares, so the transform is one whatever the record's depth.
    entity->Add(New<TransformComponent>(position.x - sizeX / 2, position.z - sizeX / 2, 0.0f, false, sizeX, sizeX));
    // Unlike the transform, the size component keeps the record's own depth.
    entity->Add(Units::SizeCompFromGrid(sizeX, sizeY));
    // On the board a walker takes up a single cell, however large its record makes it.
    entity->Add(New<BoardItemComponent>(New<BoardItem>(New<SizeComponent>(1, 1), entity, CollisionFilters::TROOP)));
    return entity;
}

// The building and spawn mode matter only to defenders; an attacker ignores them. The rotation
// override counts only when specifyRotation is set.
SmartEntity* EntityFactory::CreateTroopEntity(TroopTypeVO* troopType, TeamType teamType, IntPosition boardPosition,
                                              SmartEntity* spawnBuilding, TroopSpawnMode spawnMode, bool isShooter,
                                              bool specifyRotation, float rotationOverride, bool requestAsset) {
    SmartEntity* troop = CreateWalkerBaseEntity(boardPosition, troopType->SizeX(), troopType->SizeY());
    troop->Add(New<TeamComponent>(teamType));
    if (teamType == TeamType::Defender) {
        troop->Add(MakeDefenderComponent(boardPosition, spawnBuilding, spawnMode));
    } else {
        troop->Add(New<AttackerComponent>());
    }

    troop->Add(New<TroopComponent>(troopType));
    if (specifyRotation) {
        troop->TroopComp->TargetAfterActivation = true;
        troop->TransformComp->Rotation = rotationOverride;
        troop->TransformComp->InitialFacing = rotationOverride;
    }
    troop->Add(New<BuffComponent>());
    troop->Add(New<HealthViewComponent>());

    // Added before the event so that its observers can exchange it, and armed only afterwards, so
    // that the state machine is built on the weapon that was finally chosen.
    if (isShooter) {
        troop->Add(New<ShooterComponent>(troopType));
    }
    // Observers meet a troop that already has its team, buffs and weapon but no health or shield
    // component yet.
    Service::EventManager->SendEvent(EventId::TroopCreated, troop);
    if (isShooter) {
        ArmTroop(troop, teamType);
    }

    troop->Add(New<HealthComponent>(troopType->Health(), troopType->ArmorType()));
    // The component is left out when there is no shield, so its presence alone tells that the
    // troop has one.
    if (troopType->ShieldHealth() > 0) {
        troop->Add(New<TroopShieldHealthComponent>(troopType->ShieldHealth(), ArmorType::Shield));
    }
    // Comes last, when the components that the view may depend on are in place.
    if (requestAsset) {
        Service::EntityViewManager->LoadEntityAsset(troop);
    }
    return troop;
}

// Makes the figure for show: it has no team, health or troop component. ChampionController relies
// on the missing TroopComp to tell it from a champion placed for a battle.
SmartEntity* EntityFactory::CreateChampionEntity(TroopTypeVO* championType, IntPosition position) {
    // A number of degrees in a field of radians; the models have been posed to suit it.
    constexpr float CHAMPION_ROTATION = 90.0f;
    SmartEntity* champion = CreateWalkerBaseEntity(position, championType->SizeX(), championType->SizeY());
    champion->TransformComp->Rotation = CHAMPION_ROTATION;
    champion->Add(New<ChampionComponent>(championType));
    champion->Add(New<WalkerComponent>(championType->AssetName(), championType));
    Service::EntityViewManager->LoadEntityAsset(champion);
    return champion;
}

// A worker has no team and no health, so it takes no part in combat.
SmartEntity* EntityFactory::CreateKobitEntity(CivilianTypeVO* civilianType, KobitType kobitType, IntPosition position) {
    SmartEntity* worker = CreateWalkerBaseEntity(position, civilianType->SizeX(), civilianType->SizeY());
    auto* kobit = New<KobitComponent>();
    kobit->AnimationTimeSec = civilianType->AnimationTimeSec();
    kobit->Type = kobitType;
    worker->Add(kobit);
    worker->Add(New<CivilianComponent>(civilianType));
    Service::EntityViewManager->LoadEntityAsset(worker);
    return worker;
}

// Does not start from the walker base: a transport gets neither transform nor board item, and so
// takes up no cells.
SmartEntity* EntityFactory::CreateTransportEntity(TransportTypeVO* transportType) {
    SmartEntity* transport = NewEntity();
    transport->Add(Units::SizeCompFromGrid(transportType->SizeX(), transportType->SizeY()));
    transport->Add(New<TransportComponent>(transportType));
    Service::EntityViewManager->LoadEntityAsset(transport);
    return transport;
}

// For a building that already has saved data; its Uid leads to the record.
SmartEntity* EntityFactory::CreateBuildingEntity(Building* building, bool createCollider, bool requestAsset,
                                                 bool addSupport) {
    BuildingTypeVO* type = Service::StaticDataController->Get<BuildingTypeVO>(building->Uid);
    return CreateBuildingEntity(type, building, createCollider, requestAsset, addSupport);
}

// For a building that exists only as a type so far; fresh saved data is made from the record.
SmartEntity* EntityFactory::CreateBuildingEntity(BuildingTypeVO* buildingType, bool createCollider, bool requestAsset,
                                                 bool addSupport) {
    Building* building = Building::FromBuildingTypeVO(buildingType);
    return CreateBuildingEntity(buildingType, building, createCollider, requestAsset, addSupport);
}

// Both other overloads end here. The record and the saved building must belong together, since
// size and health come from the one, and position, key and storage from the other.
SmartEntity* EntityFactory::CreateBuildingEntity(BuildingTypeVO* buildingType, Building* building, bool,
                                                 bool requestAsset, bool addSupport) {
    const BuildingType type = buildingType->Type();
    SmartEntity* entity = NewEntity();
    entity->Add(New<TeamComponent>(TeamType::Defender));

    // The last row and column of a building are a lane for units to walk on.
    SizeComponent* size = Units::SizeCompFromGrid(buildingType->SizeX(), buildingType->SizeY());
    // A width and depth of 4 give a transform of 3 by 3. A 1 by 1 wall keeps its full size, as it
    // would otherwise shrink to nothing, and a blocker leaves no lane at any size.
    const int32_t lane = type != BuildingType::Blocker && size->Width >= 2 && size->Depth >= 2 ? 1 : 0;
    entity->Add(New<TransformComponent>(Units::GridToBoardX(building->X), Units::GridToBoardZ(building->Z),
                                        BUILDING_ROTATION, true, size->Width - lane, size->Depth - lane));
    // The size component and the board item below share this one object with the full footprint;
    // only the transform leaves out the lane.
    entity->Add(size);
    // Built on the transform, so it must come after it. Clearables have none and therefore cannot
    // serve as a post for defenders.
    if (type != BuildingType::Clearable) {
        entity->Add(New<DamageableComponent>(entity->TransformComp));
    }
    // Must be in place before the additions by type below, because the trap code reads the saved
    // building from it. The shield code relies on the team component in the same way.
    entity->Add(New<BuildingComponent>(buildingType, building));
    entity->Add(New<BuffComponent>());
    entity->Add(New<HealthViewComponent>());
    entity->Add(New<BoardItemComponent>(New<BoardItem>(size, entity, CollisionFilterFor(buildingType))));

    if (type == BuildingType::Turret) {
        AddTurretComponentsToEntity(entity,
                                    Service::StaticDataController->Get<TurretTypeVO>(buildingType->TurretUid()));
    } else if (type == BuildingType::Trap) {
        AddTrapComponentsToEntity(entity, buildingType);
    } else if (type == BuildingType::ShieldGenerator) {
        AddShieldComponentsToEntity(entity, buildingType);
    } else if (type == BuildingType::Resource && building->LastCollectTime == 0) {
        // A time of 0 means that nothing has been collected yet. Counting starts now; otherwise
        // the time since the last collection would run from the beginning of the clock.
        building->LastCollectTime = ServerTime::Time();
    }

    entity->Add(New<HealthComponent>(buildingType->Health(), buildingType->ArmorType()));
    if (addSupport) {
        entity->Add(New<SupportComponent>());
    }
    if (ComponentBase* marker = MakeMarkerFor(type)) {
        entity->Add(marker);
    }
    if (buildingType->IsLootable()) {
        entity->Add(New<LootComponent>());
    }
    if (requestAsset) {
        Service::EntityViewManager->LoadEntityAsset(entity);
    }
    return entity;
}

// Arms the turret in one go. Unlike a troop, no event is sent between adding and arming the
// weapon, and its state machine is always the damaging kind.
void EntityFactory::AddTurretComponentsToEntity(SmartEntity* building, TurretTypeVO* turretType) {
    // A tracking component that is already there is kept, so only the first call decides whether
    // the projectile arcs. A turret without a projectile counts as not arcing.
    if (!building->TrackingComp) {
        const ProjectileTypeVO* projectile = turretType->ProjectileType();
        building->Add(New<TrackingComponent>(projectile && projectile->Arcs()));
    }
    auto* shooter = New<ShooterComponent>(turretType);
    shooter->AttackFSM = New<AttackFSM>(Service::CombatController.Get(), building, shooter, HealthType::Damaging);
    building->Add(shooter);
    building->Add(New<TurretShooterComponent>());
}

// The number saved as the building's storage doubles as the state of the trap and is cast without
// a check, so the values of TrapState must not be renumbered.
void EntityFactory::AddTrapComponentsToEntity(SmartEntity* building, BuildingTypeVO* buildingType) {
    const Building* saved = building->BuildingComp->BuildingTO;
    building->Add(New<TrapComponent>(Service::StaticDataController->Get<TrapTypeVO>(buildingType->TrapUid()),
                                     static_cast<TrapState>(saved->CurrentStorage), saved->Key));
}

// A shield is two entities: the building, which holds the radius, and a border, which holds the
// shield's health. Each points to the other, so the one can be reached from the other.
void EntityFactory::AddShieldComponentsToEntity(SmartEntity* building, BuildingTypeVO* buildingType) {
    SmartEntity* border = NewEntity();
    // The record gives health in points; the shield controller turns them into the real amount, as
    // it does for the range below.
    const int32_t health = Service::ShieldController->GetHealthForPoints(buildingType->ShieldHealthPoints());
    border->Add(New<HealthComponent>(health, ArmorType::Shield));
    border->Add(New<ShieldBorderComponent>());
    border->ShieldBorderComp->ShieldGeneratorEntity = building;
    // The border takes the side of its building, which must have its team by now.
    border->Add(New<TeamComponent>(building->TeamComp->TeamType));
    // The border is added to the engine here because the caller is handed only the building and
    // would not know to add it.
    Service::EntityController->AddEntity(border);

    auto* generator = New<ShieldGeneratorComponent>();
    // The points are kept beside the radius worked out from them, so the radius can be computed
    // again from the same source.
    generator->PointsRange = buildingType->ShieldRangePoints();
    generator->SetCurrentRadius(Service::ShieldController->GetRangeForPoints(generator->PointsRange));
    generator->ShieldBorderEntity = border;
    building->Add(generator);
}

// Finds an entity from its creation until DestroyEntity, whether or not it has been added to the
// engine.
SmartEntity* EntityFactory::GetEntityByID(uint32_t id) const {
    return GetOr(entities, id);
}

// Takes the entity off the board only. It stays in the engine and in the ID map; DestroyEntity
// does the rest.
void EntityFactory::RemoveEntity(SmartEntity* entity, bool removeSpawnProtection) {
    Service::BoardController->RemoveEntity(entity, removeSpawnProtection);
}

// Takes the entity apart from the outside in: highlight, asset, board, view, engine and last the
// ID map. With destroyView false the view is left to the caller.
void EntityFactory::DestroyEntity(SmartEntity* entity, bool destroyView, bool removeSpawnProtection) {
    if (entity->BuildingComp) {
        Service::BuildingController->ClearBuildingHighlight(entity);
    }
    Service::EntityViewManager->UnloadEntityAsset(entity);
    RemoveEntity(entity, removeSpawnProtection);
    if (destroyView) {
        Service::EntityViewManager->DestroyView(entity);
    }
    Service::EntityController->RemoveEntity(entity);
    entities.erase(entity->ID);
    // Sent when all is done, so observers get the ID alone, and GetEntityByID no longer finds an
    // entity for it.
    Service::EventManager->SendEvent(EventId::EntityDestroyed, entity->ID);
}

// Takes off the transport's own components before the common steps and leaves the view standing.
void EntityFactory::DestroyTransportEntity(SmartEntity* entity) {
    entity->Remove<SizeComponent>();
    entity->Remove<TransportComponent>();
    DestroyEntity(entity, false, false);
}

// A building's model has arrived: give it the component that moves its parts.
EatResponse EntityFactory::OnEvent(EventId, const Cookie& cookie) {
    SmartEntity* entity = cookie.As<EntityViewParams>()->Entity;
    // Nothing to animate unless the entity is a building and has a model to work on.
    if (!entity->BuildingComp || !entity->SceneObjectViewComp) {
        return EatResponse::NotEaten;
    }
    engine::SceneObject* model = entity->SceneObjectViewComp->MainSceneObject();
    const BuildingTypeVO* type = entity->BuildingComp->BuildingType;

    // A turret with a named tracker is turned by its tracking component and returns early, so it
    // gets no clip animation. One without a tracker name goes on to the clip player like any other
    // building.
    if (type->Type() == BuildingType::Turret && entity->TrackingComp) {
        TurretTypeVO* turret = Service::StaticDataController->Get<TurretTypeVO>(type->TurretUid());
        if (!turret->TrackerName().empty()) {
            // Replacing allows the event to come again for the same entity: the component then
            // belongs to the newest model and not to one that is gone.
            entity->AddOrReplace(New<TrackingSceneObjectViewComponent>(model, turret, entity->TrackingComp));
            return EatResponse::NotEaten;
        }
    }
    // A model without a clip player stays still and gets no component. Mesh data is optional, and
    // without it the list of particle systems is empty.
    if (auto* animation = model->GetComponent<engine::ClipPlayer>()) {
        const auto* meshData = model->GetComponent<AssetMeshData>();
        entity->AddOrReplace(New<BuildingAnimationComponent>(
            animation, meshData ? meshData->ListOfParticleSystems : std::vector<Ref<engine::ParticleSystem>>()));
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
