#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

class AreaTriggerComponent;
class ArmoryComponent;
class AssetComponent;
class AttackerComponent;
class BarracksComponent;
class BoardItemComponent;
class BuffComponent;
class BuildingAnimationComponent;
class BuildingComponent;
class CantinaComponent;
class ChampionComponent;
class ChampionPlatformComponent;
class CivilianComponent;
class ClearableComponent;
class CorruptionComponent;
class DamageableComponent;
class DefenderComponent;
class DefenseLabComponent;
class EntityReferenceComponent;
class FactoryComponent;
class FleetCommandComponent;
class FollowerComponent;
class GeneratorComponent;
class GeneratorViewComponent;
class HQComponent;
class HealerComponent;
class HealthComponent;
class HealthViewComponent;
class HousingComponent;
class KillerComponent;
class KobitComponent;
class KobitHutComponent;
class LootComponent;
class MeterShaderComponent;
class NavigationCenterComponent;
class OffenseLabComponent;
class PathingComponent;
class SceneObjectViewComponent;
class ScoutTowerComponent;
class SecondaryTargetsComponent;
class ShieldBorderComponent;
class ShieldGeneratorComponent;
class ShooterComponent;
class SizeComponent;
class SpawnComponent;
class SquadBuildingComponent;
class StarportComponent;
class StateComponent;
class StorageComponent;
class SupportComponent;
class SupportViewComponent;
class TacticalCommandComponent;
class TeamComponent;
class TrackingComponent;
class TrackingSceneObjectViewComponent;
class TransformComponent;
class TransportComponent;
class TrapComponent;
class TrapViewComponent;
class TroopComponent;
class TroopShieldComponent;
class TroopShieldHealthComponent;
class TroopShieldViewComponent;
class TurretBuildingComponent;
class TurretShooterComponent;
class UpgradeFlagViewComponent;
class WalkerComponent;
class WallComponent;

// Everything that exists on the board: a building, a troop, a worker, a transport, a shield's dome.
//
// Each component also sits in a typed slot, so that the simulation reads it with a field access; a
// slot is a Link, read without asking whether the component still lives, as the entity holds it.
// A component fills the slots of its base classes too: a troop's fills TroopComp, WalkerComp and
// AssetComp. A slot is empty while the entity has no such component; a killed entity has lost its
// health and weapon, and a destroyed one everything.
class SmartEntity final : public Entity {
public:
    using Entity::Remove;
    ComponentBase* Remove(TypeId type) override;

    Link<AreaTriggerComponent> AreaTriggerComp;
    Link<ArmoryComponent> ArmoryComp;
    Link<AssetComponent> AssetComp;
    Link<AttackerComponent> AttackerComp;
    Link<BarracksComponent> BarracksComp;
    Link<BoardItemComponent> BoardItemComp;
    Link<BuffComponent> BuffComp;
    Link<BuildingAnimationComponent> BuildingAnimationComp;
    Link<BuildingComponent> BuildingComp;
    Link<CantinaComponent> CantinaComp;
    Link<ChampionComponent> ChampionComp;
    Link<ChampionPlatformComponent> ChampionPlatformComp;
    Link<CivilianComponent> CivilianComp;
    Link<ClearableComponent> ClearableComp;
    Link<CorruptionComponent> CorruptionComp;
    Link<DamageableComponent> DamageableComp;
    Link<DefenderComponent> DefenderComp;
    Link<DefenseLabComponent> DefenseLabComp;
    Link<EntityReferenceComponent> EntityReferenceComp;
    Link<FactoryComponent> FactoryComp;
    Link<FleetCommandComponent> FleetCommandComp;
    Link<FollowerComponent> FollowerComp;
    Link<GeneratorComponent> GeneratorComp;
    Link<GeneratorViewComponent> GeneratorViewComp;
    Link<HealerComponent> HealerComp;
    Link<HealthComponent> HealthComp;
    Link<HealthViewComponent> HealthViewComp;
    Link<HousingComponent> HousingComp;
    Link<HQComponent> HQComp;
    Link<KillerComponent> KillerComp;
    Link<KobitComponent> KobitComp;
    Link<KobitHutComponent> KobitHutComp;
    Link<LootComponent> LootComp;
    Link<MeterShaderComponent> MeterShaderComp;
    Link<NavigationCenterComponent> NavigationCenterComp;
    Link<OffenseLabComponent> OffenseLabComp;
    Link<PathingComponent> PathingComp;
    Link<SceneObjectViewComponent> SceneObjectViewComp;
    Link<ScoutTowerComponent> ScoutTowerComp;
    Link<SecondaryTargetsComponent> SecondaryTargetsComp;
    Link<ShieldBorderComponent> ShieldBorderComp;
    Link<ShieldGeneratorComponent> ShieldGeneratorComp;
    Link<ShooterComponent> ShooterComp;
    Link<SizeComponent> SizeComp;
    Link<SpawnComponent> SpawnComp;
    Link<SquadBuildingComponent> SquadBuildingComp;
    Link<StarportComponent> StarportComp;
    Link<StateComponent> StateComp;
    Link<StorageComponent> StorageComp;
    Link<SupportComponent> SupportComp;
    Link<SupportViewComponent> SupportViewComp;
    Link<TacticalCommandComponent> TacticalCommandComp;
    Link<TeamComponent> TeamComp;
    Link<TrackingComponent> TrackingComp;
    Link<TrackingSceneObjectViewComponent> TrackingSceneObjectViewComp;
    Link<TransformComponent> TransformComp;
    Link<TransportComponent> TransportComp;
    Link<TrapComponent> TrapComp;
    Link<TrapViewComponent> TrapViewComp;
    Link<TroopComponent> TroopComp;
    Link<TroopShieldComponent> TroopShieldComp;
    Link<TroopShieldHealthComponent> TroopShieldHealthComp;
    Link<TroopShieldViewComponent> TroopShieldViewComp;
    Link<TurretBuildingComponent> TurretBuildingComp;
    Link<TurretShooterComponent> TurretShooterComp;
    Link<UpgradeFlagViewComponent> UpgradeFlagViewComp;
    Link<WalkerComponent> WalkerComp;
    Link<WallComponent> WallComp;

protected:
    void AddComponentAndDispatchAddEvent(ComponentBase* component, TypeId type) override;

private:
    template <class Visit>
    void ForEachSlot(Visit visit);
    // The indices, in the order of ForEachSlot, of the slots that the component fills.
    const std::vector<int32_t>& SlotsFilledBy(ComponentBase* component);
};

// The entity that a component belongs to; null for null and once the component has been removed.
inline SmartEntity* OwnerOf(const ComponentBase* component) {
    return component ? static_cast<SmartEntity*>(component->Entity.Get()) : nullptr;
}

}  // namespace kelvos
