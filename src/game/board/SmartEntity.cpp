/*
 * Keeps an entity's typed slots in step with the components held by its base class. Adding works
 * out which slots the component fills, sets them and then hands on to Entity; removing empties the
 * matching slot before it does the same. Both passes of an add count slots by their position in
 * ForEachSlot, so they depend on the same order.
 */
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

// A slot declared in the class but left out of this list would never be filled or emptied here.
// The position in the list is the index that SlotsFilledBy stores.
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

// One cache serves all entities. The returned reference stays good as the map grows, since an
// unordered_map does not move its elements. A component that fills AssetComp, TroopComp and
// WalkerComp gets the indices 2, 59 and 66.
const std::vector<int32_t>& SmartEntity::SlotsFilledBy(ComponentBase* component) {
    // Which slots take a component depends on its own type alone, and finding them takes a cast for
    // every slot; a battle adds thousands of components of a few dozen types.
    static std::unordered_map<TypeId, std::vector<int32_t>> slotsOfType;
    const TypeId own = TypeId::Of(component);
    if (const auto known = slotsOfType.find(own); known != slotsOfType.end()) {
        return known->second;
    }
    std::vector<int32_t> slots;
    int32_t index = 0;
    ForEachSlot([&]<class T>(Link<T>&) {
        if (Cast<T>(component)) {
            slots.push_back(index);
        }
        ++index;
    });
    return slotsOfType.emplace(own, std::move(slots)).first->second;
}

void SmartEntity::AddComponentAndDispatchAddEvent(ComponentBase* component, TypeId type) {
    // The slots come first, so that the node lists already find the component in them.
    static const std::vector<int32_t> NONE;
    const std::vector<int32_t>& slots = component ? SlotsFilledBy(component) : NONE;
    auto nextSlot = slots.begin();
    int32_t index = 0;
    ForEachSlot([&]<class T>(Link<T>& slot) {
        // One pass is enough because the stored indices ascend in visiting order.
        if (nextSlot != slots.end() && *nextSlot == index) {
            slot = Cast<T>(component);
            ++nextSlot;
        }
        ++index;
    });
    const bool hasSlot = !slots.empty();
    // A component without a slot is logged as an error but still goes on to the base class.
    if (!hasSlot && type) {
        Service::Logger->Error("Invalid component add: " + type.Name());
    }
    Entity::AddComponentAndDispatchAddEvent(component, type);
}

ComponentBase* SmartEntity::Remove(TypeId type) {
    // The matching slot is emptied first, so whatever the base class runs on removal already sees
    // it empty.
    ForEachSlot([&]<class T>(Link<T>& slot) {
        if (type.Is<T>()) {
            slot = nullptr;
        }
    });
    return Entity::Remove(type);
}

}  // namespace kelvos
