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
// Each component also sits in a typed slot, so that the simulation reads it with a field access.
// A component fills the slots of its base classes too: a troop's fills TroopComp, WalkerComp and
// AssetComp. A slot is empty while the entity has no such component; a killed entity has lost its
// health and weapon, and a destroyed one everything.
class SmartEntity final : public Entity {
public:
    using Entity::Remove;
    ComponentBase* Remove(TypeId type) override;

    Ref<AreaTriggerComponent> AreaTriggerComp;
    Ref<ArmoryComponent> ArmoryComp;
    Ref<AssetComponent> AssetComp;
    Ref<AttackerComponent> AttackerComp;
    Ref<BarracksComponent> BarracksComp;
    Ref<BoardItemComponent> BoardItemComp;
    Ref<BuffComponent> BuffComp;
    Ref<BuildingAnimationComponent> BuildingAnimationComp;
    Ref<BuildingComponent> BuildingComp;
    Ref<CantinaComponent> CantinaComp;
    Ref<ChampionComponent> ChampionComp;
    Ref<ChampionPlatformComponent> ChampionPlatformComp;
    Ref<CivilianComponent> CivilianComp;
    Ref<ClearableComponent> ClearableComp;
    Ref<CorruptionComponent> CorruptionComp;
    Ref<DamageableComponent> DamageableComp;
    Ref<DefenderComponent> DefenderComp;
    Ref<DefenseLabComponent> DefenseLabComp;
    Ref<EntityReferenceComponent> EntityReferenceComp;
    Ref<FactoryComponent> FactoryComp;
    Ref<FleetCommandComponent> FleetCommandComp;
    Ref<FollowerComponent> FollowerComp;
    Ref<GeneratorComponent> GeneratorComp;
    Ref<GeneratorViewComponent> GeneratorViewComp;
    Ref<HealerComponent> HealerComp;
    Ref<HealthComponent> HealthComp;
    Ref<HealthViewComponent> HealthViewComp;
    Ref<HousingComponent> HousingComp;
    Ref<HQComponent> HQComp;
    Ref<KillerComponent> KillerComp;
    Ref<KobitComponent> KobitComp;
    Ref<KobitHutComponent> KobitHutComp;
    Ref<LootComponent> LootComp;
    Ref<MeterShaderComponent> MeterShaderComp;
    Ref<NavigationCenterComponent> NavigationCenterComp;
    Ref<OffenseLabComponent> OffenseLabComp;
    Ref<PathingComponent> PathingComp;
    Ref<SceneObjectViewComponent> SceneObjectViewComp;
    Ref<ScoutTowerComponent> ScoutTowerComp;
    Ref<SecondaryTargetsComponent> SecondaryTargetsComp;
    Ref<ShieldBorderComponent> ShieldBorderComp;
    Ref<ShieldGeneratorComponent> ShieldGeneratorComp;
    Ref<ShooterComponent> ShooterComp;
    Ref<SizeComponent> SizeComp;
    Ref<SpawnComponent> SpawnComp;
    Ref<SquadBuildingComponent> SquadBuildingComp;
    Ref<StarportComponent> StarportComp;
    Ref<StateComponent> StateComp;
    Ref<StorageComponent> StorageComp;
    Ref<SupportComponent> SupportComp;
    Ref<SupportViewComponent> SupportViewComp;
    Ref<TacticalCommandComponent> TacticalCommandComp;
    Ref<TeamComponent> TeamComp;
    Ref<TrackingComponent> TrackingComp;
    Ref<TrackingSceneObjectViewComponent> TrackingSceneObjectViewComp;
    Ref<TransformComponent> TransformComp;
    Ref<TransportComponent> TransportComp;
    Ref<TrapComponent> TrapComp;
    Ref<TrapViewComponent> TrapViewComp;
    Ref<TroopComponent> TroopComp;
    Ref<TroopShieldComponent> TroopShieldComp;
    Ref<TroopShieldHealthComponent> TroopShieldHealthComp;
    Ref<TroopShieldViewComponent> TroopShieldViewComp;
    Ref<TurretBuildingComponent> TurretBuildingComp;
    Ref<TurretShooterComponent> TurretShooterComp;
    Ref<UpgradeFlagViewComponent> UpgradeFlagViewComp;
    Ref<WalkerComponent> WalkerComp;
    Ref<WallComponent> WallComp;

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
