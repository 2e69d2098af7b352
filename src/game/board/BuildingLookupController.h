#pragma once

#include "game/board/Nodes.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/HealthComponent.h"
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
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class BuildingTypeVO;
class EquipmentVO;
class IUpgradeableVO;
class SmartEntity;
class SpecialAttackTypeVO;
class TroopTypeVO;

// Answers which buildings the shown base has, how many, how high, and what they unlock. Every
// answer comes from the entities on the board, so it serves home, a visit and a battle alike.
//
// "Available" means neither under construction nor upgrading.
class BuildingLookupController final : public Object {
public:
    BuildingLookupController();

    std::vector<SmartEntity*> GetBuildingListByType(BuildingType type) const;
    void FillBuildingListByType(std::vector<SmartEntity*>& list, BuildingType type) const;
    int32_t GetBuildingPurchasedQuantity(BuildingTypeVO* buildingType) const;
    int32_t GetNumberOfClearables() const;

    SmartEntity* GetCurrentHQ() const;
    SmartEntity* GetCurrentSquadBuilding() const;
    SmartEntity* GetCurrentNavigationCenter() const;
    SmartEntity* GetCurrentArmory() const;

    // 0 without a finished headquarters; the other levels are at least 1.
    int32_t GetHighestLevelHQ() const;
    int32_t GetHighestLevelForBarracks() const;
    int32_t GetHighestLevelForFactories() const;
    int32_t GetHighestLevelForCantinas() const;
    int32_t GetHighestLevelForHeroCommands() const;
    int32_t GetHighestLevelForStarshipCommands() const;
    int32_t GetHighestLevelForCreatureTraps() const;

    bool HasHeroCommand() const;
    bool HasStarshipCommand() const;
    bool HasCantina() const;
    bool HasNavigationCenter() const;
    bool IsTurretSwappingUnlocked() const;
    bool IsContrabandUnlocked() const;

    SmartEntity* GetHighestAvailableBarracks() const;
    SmartEntity* GetHighestAvailableFactory() const;
    SmartEntity* GetAvailableScoutTower() const;
    SmartEntity* GetAvailableTroopResearchLab() const;
    BuildingTypeVO* GetHighestAvailableBuildingVOForTroop(TroopTypeVO* troop) const;

    // Whether the base has a finished building of that kind, at that level or above.
    bool HasConstructedBuilding(BuildingTypeVO* reqBuilding) const;
    BuildingTypeVO* GetRequiredBuilding(const std::string& uid) const;
    BuildingTypeVO* GetBuildingConstructionRequirement(BuildingTypeVO* buildingType) const;
    // `haveReqBuildingLvl` is a level of the required building to treat as reached; 0 for none.
    int32_t GetBuildingMaxPurchaseQuantity(BuildingTypeVO* buildingType, int32_t haveReqBuildingLvl) const;
    // How many more of each kind, by its lowest level, the given building permits.
    std::vector<std::pair<BuildingTypeVO*, int32_t>> GetBuildingsUnlockedBy(BuildingTypeVO* reqBuilding) const;
    BuildingTypeVO* GetTroopUnlockRequirement(TroopTypeVO* troop) const;
    BuildingTypeVO* GetStarshipUnlockRequirement(SpecialAttackTypeVO* starship) const;
    BuildingTypeVO* GetEquipmentUnlockRequirement(EquipmentVO* equipment) const;
    BuildingTypeVO* GetMinBuildingRequirement(IUpgradeableVO* item) const;
    // True for an item that requires no building.
    bool DoesMeetMinBuildingRequirement(IUpgradeableVO* item) const;
    std::vector<TroopTypeVO*> GetTroopsUnlockedByBuilding(const std::string& buildingUid) const;
    std::vector<SpecialAttackTypeVO*> GetStarshipsUnlockedByBuilding(const std::string& buildingUid) const;
    BuildingTypeVO* GetHeroSlotUnlockRequirement(BuildingTypeVO* heroBuilding, int32_t slotNumber) const;

    Ref<NodeList<HQNode>> HQNodeList;
    Ref<NodeList<BarracksNode>> BarracksNodeList;
    Ref<NodeList<ArmoryNode>> ArmoryNodeList;
    Ref<NodeList<FactoryNode>> FactoryNodeList;
    Ref<NodeList<CantinaNode>> CantinaNodeList;
    Ref<NodeList<FleetCommandNode>> FleetCommandNodeList;
    Ref<NodeList<TacticalCommandNode>> TacticalCommandNodeList;
    Ref<NodeList<ChampionPlatformNode>> ChampionPlatformNodeList;
    Ref<NodeList<StarportNode>> StarportNodeList;
    Ref<NodeList<KobitHutNode>> KobitHutNodeList;
    Ref<NodeList<SquadBuildingNode>> SquadBuildingNodeList;
    Ref<NodeList<NavigationCenterNode>> NavigationCenterNodeList;
    Ref<NodeList<ScoutTowerNode>> ScoutTowerNodeList;
    Ref<NodeList<WallNode>> WallNodeList;
    Ref<NodeList<TurretBuildingNode>> TurretBuildingNodeList;
    Ref<NodeList<OffenseLabNode>> OffenseLabNodeList;
    Ref<NodeList<DefenseLabNode>> DefenseLabNodeList;
    Ref<NodeList<GeneratorNode>> GeneratorNodeList;
    Ref<NodeList<StorageNode>> StorageNodeList;
    Ref<NodeList<GeneratorViewNode>> GeneratorViewNodeList;
    Ref<NodeList<ShieldGeneratorNode>> ShieldGeneratorNodeList;
    Ref<NodeList<ClearableNode>> ClearableNodeList;
    Ref<NodeList<TrapNode>> TrapNodeList;
    Ref<NodeList<TrapBuildingNode>> TrapBuildingNodeList;
    Ref<NodeList<HousingNode>> HousingNodeList;

private:
    // Nothing for a type that has no list.
    std::optional<std::vector<SmartEntity*>> FindBuildings(BuildingType type) const;
};

}  // namespace kelvos
