/*
 * Declares the node types through which systems and services walk entities by the components they
 * carry. A node names its parts as Link fields and hands them to ComponentLinks in LinkComponents;
 * that set decides which entities its list holds, and the fields then lead straight to the parts.
 * Two nodes that differ by one component, such as HealthComponent, can therefore tell standing
 * buildings from destroyed ones. EntityNode gives them all Owner, MarkedBuildingNode and
 * TroopRoleNode cover the repeated shapes, and KobitNode adds a condition of its own.
 */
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
    // The cast is unchecked, so the entity must really be a SmartEntity. Code that calls this
    // needs the full definition of SmartEntity, since a forward declaration is not enough for a
    // cast down from a base.
    SmartEntity* Owner() const { return static_cast<SmartEntity*>(this->Entity.Get()); }
};

// The entities of a node list, as a copy that may be walked while they change.
template <class TNode>
std::vector<SmartEntity*> EntitiesOf(const NodeList<TNode>* list) {
    // The list must not be null. The copy holds plain pointers in list order and is fixed once
    // made: an entity that joins the list during the walk is not in it, and one that leaves the
    // list still is.
    std::vector<SmartEntity*> entities;
    for (const TNode* node : *list) {
        entities.push_back(node->Owner());
    }
    return entities;
}

// The buildings that carry one marker component.
template <class TNode, class TMarker>
struct MarkedBuildingNode : EntityNode<TNode> {
    // The field has the same name in each of these nodes, but its type follows TMarker, so
    // node->Marker gives the particular component without a lookup.
    Link<TMarker> Marker;
    // No HealthComponent is asked for, so membership here does not tell whether the building still
    // stands; BuildingNode does ask for it.
    Link<BuildingComponent> BuildingComp;
    // A new Link field has to be passed here too. One that is only declared still compiles, but is
    // neither required of the entity nor handed over to be filled.
    void LinkComponents(ComponentLinks& links) override { links(Marker, BuildingComp); }
};

// Each struct below passes itself as TNode, which makes it a type of its own to ask the entity
// controller for. A building that carries several of the markers is in several of the lists.
struct ArmoryNode final : MarkedBuildingNode<ArmoryNode, ArmoryComponent> {};
struct BarracksNode final : MarkedBuildingNode<BarracksNode, BarracksComponent> {};
struct CantinaNode final : MarkedBuildingNode<CantinaNode, CantinaComponent> {};
struct ChampionPlatformNode final : MarkedBuildingNode<ChampionPlatformNode, ChampionPlatformComponent> {};
struct ClearableNode final : MarkedBuildingNode<ClearableNode, ClearableComponent> {};
struct DefenseLabNode final : MarkedBuildingNode<DefenseLabNode, DefenseLabComponent> {};
struct FactoryNode final : MarkedBuildingNode<FactoryNode, FactoryComponent> {};
struct FleetCommandNode final : MarkedBuildingNode<FleetCommandNode, FleetCommandComponent> {};
// This list does not depend on the model. GeneratorViewNode further down covers the same buildings
// but also needs two view components, so it may hold fewer of them.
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
// SupportViewNode is the counterpart for drawing; code that must not depend on views belongs with
// this one.
struct SupportNode final : MarkedBuildingNode<SupportNode, SupportComponent> {};
struct TacticalCommandNode final : MarkedBuildingNode<TacticalCommandNode, TacticalCommandComponent> {};
// Only the marker and the building are needed, so a turret that cannot shoot at the moment may be
// listed here while it is absent from TurretNode.
struct TurretBuildingNode final : MarkedBuildingNode<TurretBuildingNode, TurretBuildingComponent> {};
struct WallNode final : MarkedBuildingNode<WallNode, WallComponent> {};

// The shooting troops of one side and one role.
template <class TNode, class TSide, class TRole>
struct TroopRoleNode : EntityNode<TNode> {
    // Side and Role are markers that select the list: a troop with AttackerComponent and
    // HealerComponent is an OffensiveHealerNode, and is an OffensiveTroopNode only if it has a
    // KillerComponent as well.
    Link<TSide> Side;
    Link<TRole> Role;
    Link<ShooterComponent> ShooterComp;
    Link<TransformComponent> Transform;
    Link<SizeComponent> Size;
    Link<StateComponent> StateComp;
    Link<SecondaryTargetsComponent> SecondaryTargets;
    // Unlike TroopNode, this set has no HealthComponent, so losing that component alone does not
    // take a troop out of the four role lists.
    Link<TroopComponent> TroopComp;
    Link<TeamComponent> TeamComp;
    void LinkComponents(ComponentLinks& links) override {
        links(Side, Role, ShooterComp, Transform, Size, StateComp, SecondaryTargets, TroopComp, TeamComp);
    }
};

// The four nodes are the two sides times the two roles. Changing a troop's side or role marker
// moves it from one list to another.
struct OffensiveTroopNode final : TroopRoleNode<OffensiveTroopNode, AttackerComponent, KillerComponent> {};
struct OffensiveHealerNode final : TroopRoleNode<OffensiveHealerNode, AttackerComponent, HealerComponent> {};
struct DefensiveTroopNode final : TroopRoleNode<DefensiveTroopNode, DefenderComponent, KillerComponent> {};
struct DefensiveHealerNode final : TroopRoleNode<DefensiveHealerNode, DefenderComponent, HealerComponent> {};

// Every building that still stands.
struct BuildingNode final : EntityNode<BuildingNode> {
    Link<TransformComponent> Transform;
    // This is the component that limits the list to standing buildings; the marker lists above do
    // without it.
    Link<HealthComponent> HealthComp;
    Link<BuildingComponent> BuildingComp;
    Link<TeamComponent> TeamComp;
    void LinkComponents(ComponentLinks& links) override { links(Transform, HealthComp, BuildingComp, TeamComp); }
};

// Every living troop that shoots, on either side.
struct TroopNode final : EntityNode<TroopNode> {
    Link<ShooterComponent> ShooterComp;
    Link<TransformComponent> Transform;
    Link<SizeComponent> Size;
    Link<StateComponent> StateComp;
    Link<SecondaryTargetsComponent> SecondaryTargets;
    Link<TroopComponent> TroopComp;
    Link<TeamComponent> TeamComp;
    // Requiring health keeps the dead out. Neither side nor role is asked for, so code that needs
    // one side only has to look at TeamComp.
    Link<HealthComponent> HealthComp;
    void LinkComponents(ComponentLinks& links) override {
        links(ShooterComp, Transform, Size, StateComp, SecondaryTargets, TroopComp, TeamComp, HealthComp);
    }
};

// Turrets, and traps that have become one.
struct TurretNode final : EntityNode<TurretNode> {
    Link<ShooterComponent> ShooterComp;
    Link<TransformComponent> Transform;
    Link<StateComponent> StateComp;
    Link<HealthComponent> HealthComp;
    // Troops have a ShooterComponent too, so this is the link that keeps them out.
    // BuildingComponent is not among the links, so a walker that needs the building type must get
    // it from the entity.
    Link<TurretShooterComponent> TurretShooterComp;
    void LinkComponents(ComponentLinks& links) override {
        links(ShooterComp, Transform, StateComp, HealthComp, TurretShooterComp);
    }
};

// Buildings with a head that turns towards something. The type of building is not part of the
// condition: EntityIdleController reads it through BuildingComp and picks out the turrets itself.
struct TrackingNode final : EntityNode<TrackingNode> {
    Link<TransformComponent> Transform;
    Link<TrackingComponent> TrackingComp;
    Link<ShooterComponent> ShooterComp;
    Link<BuildingComponent> BuildingComp;
    void LinkComponents(ComponentLinks& links) override { links(Transform, TrackingComp, ShooterComp, BuildingComp); }
};

// Traps that have not been destroyed.
struct TrapNode final : EntityNode<TrapNode> {
    Link<TrapComponent> TrapComp;
    Link<BuildingComponent> BuildingComp;
    Link<TransformComponent> TransformComp;
    // The one condition beyond those of TrapBuildingNode besides the transform; without it,
    // destroyed traps would be listed as well.
    Link<HealthComponent> HealthComp;
    void LinkComponents(ComponentLinks& links) override { links(TrapComp, BuildingComp, TransformComp, HealthComp); }
};

// All traps.
struct TrapBuildingNode final : EntityNode<TrapBuildingNode> {
    Link<TrapComponent> TrapComp;
    Link<BuildingComponent> BuildingComp;
    void LinkComponents(ComponentLinks& links) override { links(TrapComp, BuildingComp); }
};

// Buildings that react to an area around them. Neither health nor team is linked, so a walker
// cannot take either for granted.
struct AreaTriggerBuildingNode final : EntityNode<AreaTriggerBuildingNode> {
    Link<TransformComponent> TransformComp;
    Link<BuildingComponent> BuildingComp;
    Link<AreaTriggerComponent> AreaTriggerComp;
    void LinkComponents(ComponentLinks& links) override { links(TransformComp, BuildingComp, AreaTriggerComp); }
};

// The board item is required along with the generator, so a walker can use BoardItem without a
// test of its own.
struct ShieldGeneratorNode final : EntityNode<ShieldGeneratorNode> {
    Link<BuildingComponent> BuildingComp;
    Link<ShieldGeneratorComponent> ShieldGenComp;
    Link<BoardItemComponent> BoardItem;
    void LinkComponents(ComponentLinks& links) override { links(BuildingComp, ShieldGenComp, BoardItem); }
};

// Health is required besides the loot, so a building without a HealthComponent is not listed even
// if its LootComponent is still there.
struct LootNode final : EntityNode<LootNode> {
    Link<LootComponent> LootComp;
    Link<HealthComponent> HealthComp;
    Link<BuildingComponent> BuildingComp;
    void LinkComponents(ComponentLinks& links) override { links(LootComp, HealthComp, BuildingComp); }
};

// Asks for nothing but the buffs, so troops and buildings alike can be listed; a walker must test
// for whatever else it uses.
struct BuffNode final : EntityNode<BuffNode> {
    Link<BuffComponent> BuffComp;
    void LinkComponents(ComponentLinks& links) override { links(BuffComp); }
};

// Neither health nor team is linked, so a champion is listed whatever the state of those
// components.
struct ChampionNode final : EntityNode<ChampionNode> {
    Link<ChampionComponent> ChampionComp;
    void LinkComponents(ComponentLinks& links) override { links(ChampionComp); }
};

struct CorruptedEntityNode final : EntityNode<CorruptedEntityNode> {
    Link<CorruptionComponent> CorruptionComp;
    Link<TeamComponent> TeamComp;
    void LinkComponents(ComponentLinks& links) override { links(CorruptionComp, TeamComp); }
};

// Entities that are under way. PathingComponent is the deciding link: one that stands on the board
// without a path is not in the list.
struct MovementNode final : EntityNode<MovementNode> {
    Link<BoardItemComponent> BoardItemComp;
    Link<PathingComponent> Path;
    Link<TransformComponent> Transform;
    Link<StateComponent> State;
    void LinkComponents(ComponentLinks& links) override { links(BoardItemComp, Path, Transform, State); }
};

// A worker; valid only while it has somewhere to go.
struct KobitNode final : EntityNode<KobitNode> {
    Link<SizeComponent> Size;
    Link<StateComponent> State;
    Link<KobitComponent> Kobit;
    Link<TransformComponent> Transform;
    void LinkComponents(ComponentLinks& links) override { links(Size, State, Kobit, Transform); }
    // The target is a field of KobitComponent and not a component, so LinkComponents cannot ask
    // for it and this check has to.
    bool IsValid() const override;
};

// Has no transform, board item or team among its links, so a walker can count only on state and
// transport data.
struct TransportNode final : EntityNode<TransportNode> {
    Link<StateComponent> State;
    Link<TransportComponent> Transport;
    void LinkComponents(ComponentLinks& links) override { links(State, Transport); }
};

// This node and those after it each need at least one view component. An entity can therefore be
// in the game and not in these lists, which is why they suit drawing only.
struct BuildingRenderNode final : EntityNode<BuildingRenderNode> {
    Link<StateComponent> State;
    Link<SceneObjectViewComponent> View;
    Link<BuildingComponent> BuildingComp;
    Link<BuildingAnimationComponent> AnimComp;
    void LinkComponents(ComponentLinks& links) override { links(State, View, BuildingComp, AnimComp); }
};

struct EntityRenderNode final : EntityNode<EntityRenderNode> {
    Link<TransformComponent> Transform;
    Link<SizeComponent> Size;
    // Limits the list to entities with a path, as in MovementNode, so buildings that never move
    // are not walked here.
    Link<PathingComponent> Path;
    Link<SceneObjectViewComponent> View;
    Link<StateComponent> State;
    void LinkComponents(ComponentLinks& links) override { links(Transform, Size, Path, View, State); }
};

struct TrackingRenderNode final : EntityNode<TrackingRenderNode> {
    Link<SceneObjectViewComponent> View;
    // Both views are needed, the model and its turning part, so a turret with a TrackingComponent
    // is skipped until the two are there.
    Link<TrackingSceneObjectViewComponent> TrackingView;
    Link<TrackingComponent> TrackingComp;
    void LinkComponents(ComponentLinks& links) override { links(View, TrackingView, TrackingComp); }
};

struct GeneratorViewNode final : EntityNode<GeneratorViewNode> {
    Link<GeneratorComponent> GeneratorComp;
    Link<GeneratorViewComponent> GeneratorView;
    Link<BuildingComponent> BuildingComp;
    Link<SceneObjectViewComponent> View;
    void LinkComponents(ComponentLinks& links) override { links(GeneratorComp, GeneratorView, BuildingComp, View); }
};

struct SupportViewNode final : EntityNode<SupportViewNode> {
    Link<BuildingComponent> BuildingComp;
    Link<SupportComponent> SupportComp;
    Link<SupportViewComponent> SupportView;
    Link<SceneObjectViewComponent> View;
    void LinkComponents(ComponentLinks& links) override { links(BuildingComp, SupportComp, SupportView, View); }
};

// Needs no HealthComponent, so a health view can still be walked once the entity's health
// component is gone.
struct HealthViewNode final : EntityNode<HealthViewNode> {
    Link<HealthViewComponent> HealthView;
    void LinkComponents(ComponentLinks& links) override { links(HealthView); }
};

struct UpgradeFlagViewNode final : EntityNode<UpgradeFlagViewNode> {
    Link<UpgradeFlagViewComponent> UpgradeFlagView;
    void LinkComponents(ComponentLinks& links) override { links(UpgradeFlagView); }
};

}  // namespace kelvos
