#include "game/board/SmartEntity.h"

#include "game/board/Nodes.h"
#include "game/board/components/WalkerComponent.h"
#include "game/board/views/MeterShaderComponent.h"
#include "game/board/views/TrapViewComponent.h"
#include "game/board/views/TroopShieldViewComponent.h"
#include "game/combat/targeting/DamageableComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {

template <class Visit>
void SmartEntity::ForEachSlot(Visit visit) {
    const auto visitAll = [&](auto&... slots) { (visit(slots), ...); };
    visitAll(AreaTriggerComp, ArmoryComp, AssetComp, AttackerComp, BarracksComp, BoardItemComp, BuffComp,
             BuildingAnimationComp, BuildingComp, CantinaComp, ChampionComp, ChampionPlatformComp, CivilianComp,
             ClearableComp, CorruptionComp, DamageableComp, DefenderComp, DefenseLabComp, EntityReferenceComp,
             FactoryComp, FleetCommandComp, FollowerComp, GeneratorComp, GeneratorViewComp, HealerComp, HealthComp,
             HealthViewComp, HousingComp, HQComp, KillerComp, KobitComp, KobitHutComp, LootComp, MeterShaderComp,
             NavigationCenterComp, OffenseLabComp, PathingComp, SceneObjectViewComp, ScoutTowerComp,
             SecondaryTargetsComp, ShieldBorderComp, ShieldGeneratorComp, ShooterComp, SizeComp, SpawnComp,
             SquadBuildingComp, StarportComp, StateComp, StorageComp, SupportComp, SupportViewComp, TacticalCommandComp,
             TeamComp, TrackingComp, TrackingSceneObjectViewComp, TransformComp, TransportComp, TrapComp, TrapViewComp,
             TroopComp, TroopShieldComp, TroopShieldHealthComp, TroopShieldViewComp, TurretBuildingComp,
             TurretShooterComp, UpgradeFlagViewComp, WalkerComp, WallComp);
}

void SmartEntity::AddComponentAndDispatchAddEvent(ComponentBase* component, TypeId type) {
    // The slots come first, so that the node lists already find the component in them.
    bool hasSlot = false;
    ForEachSlot([&]<class T>(Ref<T>& slot) {
        if (T* match = Cast<T>(component)) {
            slot = match;
            hasSlot = true;
        }
    });
    if (!hasSlot && type) {
        Service::Logger->Error("Invalid component add: " + type.Name());
    }
    Entity::AddComponentAndDispatchAddEvent(component, type);
}

ComponentBase* SmartEntity::Remove(TypeId type) {
    ForEachSlot([&]<class T>(Ref<T>& slot) {
        if (type.Is<T>()) {
            slot = nullptr;
        }
    });
    return Entity::Remove(type);
}

}  // namespace kelvos
