/*
 * Holds the state of the research lab screen and the methods that turn it into cards. The mode
 * decides which grid is shown and which kind of tab helper filters it. Troops and equipment each
 * have their own list, fill method, progress update and click handler, while the contract watcher
 * and filterHelper serve both.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/screens/SelectedBuildingScreen.h"

namespace kelvos {

class AbstractTabHelper;
class Contract;
class ContractWatcher;
class EquipmentVO;
class IDeployableVO;
class IUpgradeableVO;
class SmartEntity;
class TroopUpgradeTag;
class UXButton;
class UXCheckbox;
class UXGrid;

// Selects the grid and the set of filter tabs; the filter within a mode is kept by filterHelper.
enum class TroopUpgradeScreenMode { Troops, Equipment };

// The research lab: a card for every unit or piece of equipment, with what its next level needs.
// A tap opens the matching info screen, which is where research is started.
class TroopUpgradeScreen final : public SelectedBuildingScreen {
public:
    explicit TroopUpgradeScreen(SmartEntity* trainingBuilding);

    void OnCreated() override;
    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    // Also rebuilds the filter tabs, which resets the filter to All. RefreshGrids keeps it.
    void RefreshScreen() override;
    bool IsFullScreen() const override { return true; }

private:
    static constexpr int TROOP_ROWS_COUNT = 2;

    struct DeployableUpgradeData {
        // The level on offer: the player's next one, or the highest when none is above.
        Ref<IDeployableVO> UpgradeType;
        Ref<IDeployableVO> CurrentType;
    };

    void OnScreenLoaded() override;
    // Empty, so a call through the base class has no effect on this screen.
    void SetupPerksButton() override {}

    void InitModeTabs();
    void OnTroopsTabClicked(UXCheckbox* tab, bool selected);
    void OnEquipmentTabClicked(UXCheckbox* tab, bool selected);
    void OnEquipmentTabDimClicked();
    void SetResearchMode(TroopUpgradeScreenMode mode);
    void RefreshFilterTabs();
    void SetFilterToTroops();
    void SetFilterToEquipment();
    void RefreshGrids();
    // May rebuild the grids, so card pointers must not be kept across a call.
    void UpdateContractTimers();
    void ShowProgress(const ElementScope& card, const std::string& suffix, Contract* contract);
    static bool CompareBySortOrder(IUpgradeableVO* a, IUpgradeableVO* b);

    void RefreshDeployableData();
    bool AddIfResearchable(IDeployableVO* current);
    bool IsOnCurrentTab(IDeployableVO* unit) const;
    void PopulateTroopGrid();
    void AddSpacerElement(int sortOrder, UXGrid* grid);
    void AddUpgradeableItemToTroopGrid(IDeployableVO* nextTroop, IDeployableVO* currentTroop, int sortOrder);
    void SetupTroopShardProgressBar(const std::string& itemUid, IDeployableVO* troopType, bool isMaxLevel);
    void UpdateTroopProgress(Contract* contract);
    void OnTroopCardClicked(UXButton* button);

    void FindAllUpgradableEquipment();
    void PopulateEquipmentGrid();
    UXElement* FetchEquipmentCardGridItem(EquipmentVO* equipment);
    void SetupEquipmentProgress(const ElementScope& card, EquipmentVO* equipment);
    void UpdateEquipmentProgress(Contract* contract);
    void OnEquipmentButtonClicked(UXButton* button);

    // Change it through SetResearchMode, which also swaps the active grid and refreshes the
    // screen.
    TroopUpgradeScreenMode researchMode = TroopUpgradeScreenMode::Troops;
    // Both grids stay null until OnScreenLoaded has accepted the building.
    Ref<UXGrid> troopGrid;
    Ref<UXGrid> equipmentGrid;
    // Replaced on each RefreshFilterTabs. Its CurrentTab is a plain number whose enum, TroopTab or
    // EquipmentTab, depends on researchMode.
    Ref<AbstractTabHelper> filterHelper;
    Ref<ContractWatcher> research;

    std::vector<DeployableUpgradeData> eligibleDeployables;
    // Together with hasStarships this decides which troop filter tabs are offered.
    std::set<TroopType> eligibleTroopTypes;
    bool hasStarships = false;
    // Sorted, and covering the whole equipment mode rather than the current tab; the info screen
    // receives it in this form.
    std::vector<Ref<EquipmentVO>> equipmentToDisplay;
};

}  // namespace kelvos
