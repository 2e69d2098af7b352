#pragma once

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
#include "game/board/views/GeneratorViewComponent.h"
#include "game/board/views/HealthViewComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/board/views/SupportViewComponent.h"
#include "game/board/views/TrackingSceneObjectViewComponent.h"
#include "game/board/views/UpgradeFlagViewComponent.h"
#include "game/combat/buffs/BuffComponent.h"
#include "game/core/entities/NodeList.h"

namespace kelvos {

class BoardItemComponent;
class BuffComponent;
class BuildingComponent;
class ChampionComponent;
class GeneratorViewComponent;
class HealthComponent;
class HealthViewComponent;
class KobitComponent;
class PathingComponent;
class SceneObjectViewComponent;
class SecondaryTargetsComponent;
class ShieldGeneratorComponent;
class ShooterComponent;
class SizeComponent;
class SmartEntity;
class StateComponent;
class SupportViewComponent;
class TeamComponent;
class TrackingComponent;
class TrackingSceneObjectViewComponent;
class TransformComponent;
class TransportComponent;
class TrapComponent;
class TroopComponent;
class TurretShooterComponent;
class UpgradeFlagViewComponent;

// The node types: for each set of components that some system or service walks, one list.
//
// The simulation walks these lists, so no node that it uses may need a view component: its order
// would then be the order in which the models happened to arrive.

// A node whose entity is one of the game's.
template <class TNode>
struct EntityNode : Node<TNode> {
    SmartEntity* Owner() const { return static_cast<SmartEntity*>(this->Entity.Get()); }
};

// The entities of a node list, as a copy that may be walked while they change.
template <class TNode>
std::vector<SmartEntity*> EntitiesOf(const NodeList<TNode>* list) {
    std::vector<SmartEntity*> entities;
    for (const TNode* node : *list) {
        entities.push_back(node->Owner());
    }
    return entities;
}

// The buildings that carry one marker component.
template <class TNode, class TMarker>
struct MarkedBuildingNode : EntityNode<TNode> {
    Ref<TMarker> Marker;
    Ref<BuildingComponent> BuildingComp;
    void LinkComponents(ComponentLinks& links) override { links(Marker, BuildingComp); }
};

struct ArmoryNode final : MarkedBuildingNode<ArmoryNode, ArmoryComponent> {};
struct BarracksNode final : MarkedBuildingNode<BarracksNode, BarracksComponent> {};
struct CantinaNode final : MarkedBuildingNode<CantinaNode, CantinaComponent> {};
struct ChampionPlatformNode final : MarkedBuildingNode<ChampionPlatformNode, ChampionPlatformComponent> {};
struct ClearableNode final : MarkedBuildingNode<ClearableNode, ClearableComponent> {};
struct DefenseLabNode final : MarkedBuildingNode<DefenseLabNode, DefenseLabComponent> {};
struct FactoryNode final : MarkedBuildingNode<FactoryNode, FactoryComponent> {};
struct FleetCommandNode final : MarkedBuildingNode<FleetCommandNode, FleetCommandComponent> {};
struct GeneratorNode final : MarkedBuildingNode<GeneratorNode, GeneratorComponent> {};
struct HousingNode final : MarkedBuildingNode<HousingNode, HousingComponent> {};
struct HQNode final : MarkedBuildingNode<HQNode, HQComponent> {};
struct KobitHutNode final : MarkedBuildingNode<KobitHutNode, KobitHutComponent> {};
struct NavigationCenterNode final : MarkedBuildingNode<NavigationCenterNode, NavigationCenterComponent> {};
struct OffenseLabNode final : MarkedBuildingNode<OffenseLabNode, OffenseLabComponent> {};
struct ScoutTowerNode final : MarkedBuildingNode<ScoutTowerNode, ScoutTowerComponent> {};
struct SquadBuildingNode final : MarkedBuildingNode<SquadBuildingNode, SquadBuildingComponent> {};
struct StarportNode final : MarkedBuildingNode<StarportNode, StarportComponent> {};
struct StorageNode final : MarkedBuildingNode<StorageNode, StorageComponent> {};
struct SupportNode final : MarkedBuildingNode<SupportNode, SupportComponent> {};
struct TacticalCommandNode final : MarkedBuildingNode<TacticalCommandNode, TacticalCommandComponent> {};
struct TurretBuildingNode final : MarkedBuildingNode<TurretBuildingNode, TurretBuildingComponent> {};
struct WallNode final : MarkedBuildingNode<WallNode, WallComponent> {};

// The shooting troops of one side and one role.
template <class TNode, class TSide, class TRole>
struct TroopRoleNode : EntityNode<TNode> {
    Ref<TSide> Side;
    Ref<TRole> Role;
    Ref<ShooterComponent> ShooterComp;
    Ref<TransformComponent> Transform;
    Ref<SizeComponent> Size;
    Ref<StateComponent> StateComp;
    Ref<SecondaryTargetsComponent> SecondaryTargets;
    Ref<TroopComponent> TroopComp;
    Ref<TeamComponent> TeamComp;
    void LinkComponents(ComponentLinks& links) override {
        links(Side, Role, ShooterComp, Transform, Size, StateComp, SecondaryTargets, TroopComp, TeamComp);
    }
};

struct OffensiveTroopNode final : TroopRoleNode<OffensiveTroopNode, AttackerComponent, KillerComponent> {};
struct OffensiveHealerNode final : TroopRoleNode<OffensiveHealerNode, AttackerComponent, HealerComponent> {};
struct DefensiveTroopNode final : TroopRoleNode<DefensiveTroopNode, DefenderComponent, KillerComponent> {};
struct DefensiveHealerNode final : TroopRoleNode<DefensiveHealerNode, DefenderComponent, HealerComponent> {};

// Every building that still stands.
struct BuildingNode final : EntityNode<BuildingNode> {
    Ref<TransformComponent> Transform;
    Ref<HealthComponent> HealthComp;
    Ref<BuildingComponent> BuildingComp;
    Ref<TeamComponent> TeamComp;
    void LinkComponents(ComponentLinks& links) override { links(Transform, HealthComp, BuildingComp, TeamComp); }
};

// Every living troop that shoots, on either side.
struct TroopNode final : EntityNode<TroopNode> {
    Ref<ShooterComponent> ShooterComp;
    Ref<TransformComponent> Transform;
    Ref<SizeComponent> Size;
    Ref<StateComponent> StateComp;
    Ref<SecondaryTargetsComponent> SecondaryTargets;
    Ref<TroopComponent> TroopComp;
    Ref<TeamComponent> TeamComp;
    Ref<HealthComponent> HealthComp;
    void LinkComponents(ComponentLinks& links) override {
        links(ShooterComp, Transform, Size, StateComp, SecondaryTargets, TroopComp, TeamComp, HealthComp);
    }
};

// Turrets, and traps that have become one.
struct TurretNode final : EntityNode<TurretNode> {
    Ref<ShooterComponent> ShooterComp;
    Ref<TransformComponent> Transform;
    Ref<StateComponent> StateComp;
    Ref<HealthComponent> HealthComp;
    Ref<TurretShooterComponent> TurretShooterComp;
    void LinkComponents(ComponentLinks& links) override {
        links(ShooterComp, Transform, StateComp, HealthComp, TurretShooterComp);
    }
};

struct TrackingNode final : EntityNode<TrackingNode> {
    Ref<TransformComponent> Transform;
    Ref<TrackingComponent> TrackingComp;
    Ref<ShooterComponent> ShooterComp;
    Ref<BuildingComponent> BuildingComp;
    void LinkComponents(ComponentLinks& links) override { links(Transform, TrackingComp, ShooterComp, BuildingComp); }
};

// Traps that have not been destroyed.
struct TrapNode final : EntityNode<TrapNode> {
    Ref<TrapComponent> TrapComp;
    Ref<BuildingComponent> BuildingComp;
    Ref<TransformComponent> TransformComp;
    Ref<HealthComponent> HealthComp;
    void LinkComponents(ComponentLinks& links) override { links(TrapComp, BuildingComp, TransformComp, HealthComp); }
};

// All traps.
struct TrapBuildingNode final : EntityNode<TrapBuildingNode> {
    Ref<TrapComponent> TrapComp;
    Ref<BuildingComponent> BuildingComp;
    void LinkComponents(ComponentLinks& links) override { links(TrapComp, BuildingComp); }
};

struct AreaTriggerBuildingNode final : EntityNode<AreaTriggerBuildingNode> {
    Ref<TransformComponent> TransformComp;
    Ref<BuildingComponent> BuildingComp;
    Ref<AreaTriggerComponent> AreaTriggerComp;
    void LinkComponents(ComponentLinks& links) override { links(TransformComp, BuildingComp, AreaTriggerComp); }
};

struct ShieldGeneratorNode final : EntityNode<ShieldGeneratorNode> {
    Ref<BuildingComponent> BuildingComp;
    Ref<ShieldGeneratorComponent> ShieldGenComp;
    Ref<BoardItemComponent> BoardItem;
    void LinkComponents(ComponentLinks& links) override { links(BuildingComp, ShieldGenComp, BoardItem); }
};

struct LootNode final : EntityNode<LootNode> {
    Ref<LootComponent> LootComp;
    Ref<HealthComponent> HealthComp;
    Ref<BuildingComponent> BuildingComp;
    void LinkComponents(ComponentLinks& links) override { links(LootComp, HealthComp, BuildingComp); }
};

struct BuffNode final : EntityNode<BuffNode> {
    Ref<BuffComponent> BuffComp;
    void LinkComponents(ComponentLinks& links) override { links(BuffComp); }
};

struct ChampionNode final : EntityNode<ChampionNode> {
    Ref<ChampionComponent> ChampionComp;
    void LinkComponents(ComponentLinks& links) override { links(ChampionComp); }
};

struct CorruptedEntityNode final : EntityNode<CorruptedEntityNode> {
    Ref<CorruptionComponent> CorruptionComp;
    Ref<TeamComponent> TeamComp;
    void LinkComponents(ComponentLinks& links) override { links(CorruptionComp, TeamComp); }
};

struct MovementNode final : EntityNode<MovementNode> {
    Ref<BoardItemComponent> BoardItemComp;
    Ref<PathingComponent> Path;
    Ref<TransformComponent> Transform;
    Ref<StateComponent> State;
    void LinkComponents(ComponentLinks& links) override { links(BoardItemComp, Path, Transform, State); }
};

// A worker; valid only while it has somewhere to go.
struct KobitNode final : EntityNode<KobitNode> {
    Ref<SizeComponent> Size;
    Ref<StateComponent> State;
    Ref<KobitComponent> Kobit;
    Ref<TransformComponent> Transform;
    void LinkComponents(ComponentLinks& links) override { links(Size, State, Kobit, Transform); }
    bool IsValid() const override;
};

struct TransportNode final : EntityNode<TransportNode> {
    Ref<StateComponent> State;
    Ref<TransportComponent> Transport;
    void LinkComponents(ComponentLinks& links) override { links(State, Transport); }
};

struct BuildingRenderNode final : EntityNode<BuildingRenderNode> {
    Ref<StateComponent> State;
    Ref<SceneObjectViewComponent> View;
    Ref<BuildingComponent> BuildingComp;
    Ref<BuildingAnimationComponent> AnimComp;
    void LinkComponents(ComponentLinks& links) override { links(State, View, BuildingComp, AnimComp); }
};

struct EntityRenderNode final : EntityNode<EntityRenderNode> {
    Ref<TransformComponent> Transform;
    Ref<SizeComponent> Size;
    Ref<PathingComponent> Path;
    Ref<SceneObjectViewComponent> View;
    Ref<StateComponent> State;
    void LinkComponents(ComponentLinks& links) override { links(Transform, Size, Path, View, State); }
};

struct TrackingRenderNode final : EntityNode<TrackingRenderNode> {
    Ref<SceneObjectViewComponent> View;
    Ref<TrackingSceneObjectViewComponent> TrackingView;
    Ref<TrackingComponent> TrackingComp;
    void LinkComponents(ComponentLinks& links) override { links(View, TrackingView, TrackingComp); }
};

struct GeneratorViewNode final : EntityNode<GeneratorViewNode> {
    Ref<GeneratorComponent> GeneratorComp;
    Ref<GeneratorViewComponent> GeneratorView;
    Ref<BuildingComponent> BuildingComp;
    Ref<SceneObjectViewComponent> View;
    void LinkComponents(ComponentLinks& links) override { links(GeneratorComp, GeneratorView, BuildingComp, View); }
};

struct SupportViewNode final : EntityNode<SupportViewNode> {
    Ref<BuildingComponent> BuildingComp;
    Ref<SupportComponent> SupportComp;
    Ref<SupportViewComponent> SupportView;
    Ref<SceneObjectViewComponent> View;
    void LinkComponents(ComponentLinks& links) override { links(BuildingComp, SupportComp, SupportView, View); }
};

struct HealthViewNode final : EntityNode<HealthViewNode> {
    Ref<HealthViewComponent> HealthView;
    void LinkComponents(ComponentLinks& links) override { links(HealthView); }
};

struct UpgradeFlagViewNode final : EntityNode<UpgradeFlagViewNode> {
    Ref<UpgradeFlagViewComponent> UpgradeFlagView;
    void LinkComponents(ComponentLinks& links) override { links(UpgradeFlagView); }
};

}  // namespace kelvos
