#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/ui/screens/SelectedBuildingScreen.h"

namespace kelvos {

class Contract;
class ContractWatcher;
class GeometryProjector;
class IDeployableVO;
class IUpgradeableVO;
class SmartEntity;
class SpecialAttackTypeVO;
class TroopTypeVO;
class TroopUniqueAbilityDescVO;
class TroopUpgradeTag;
class UXButton;
class UXGrid;

// How much of a unit's research the views show.
enum class DeployableInfoUIType {
    None,      // the unit's own statistics
    AskOnly,   // the research title, without the next level's values
    InfoOnly,  // the plain title, with the next level's values
    All,
};

// One unit or starship at one level: its picture and statistics and, when opened for research,
// what the next level costs and brings.
//
// The screen's building is the research lab, or none. It usually covers a parent screen: the back
// button returns to that, the close button closes both.
class DeployableInfoScreen : public SelectedBuildingScreen {
public:
    DeployableInfoScreen(TroopUpgradeTag* selectedTroop, std::vector<Ref<TroopUpgradeTag>> troopList,
                         bool showUpgradeControls, SmartEntity* selectedBuilding);

    void OnCreated() override;
    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void Close(const Cookie& modalResult) override;
    bool IsFullScreen() const override { return true; }
    bool WantTransitions() const override { return wantsTransition; }
    bool ShowCurrencyTray() const override { return showUpgradeControls; }

    static IDeployableVO* GetNextDeployable(IDeployableVO* unit);
    static IDeployableVO* GetPrevDeployable(IDeployableVO* unit);
    // Whether this is a level that the player can still reach.
    static bool IsNotMaxLevel(IDeployableVO* level);
    // The tag of `current`, with the requirements for researching `next`.
    static TroopUpgradeTag* MakeResearchTag(IDeployableVO* current, IDeployableVO* next);

    // One of the three stat bars. A bar without a label is hidden.
    struct StatBar {
        std::string label = "";
        int current = 0;
        int next = 0;
        int max = 0;
        int previous = -1;
        std::string unitId = "";
    };

protected:
    void OnScreenLoaded() override;
    void SetupPerksButton() override;

    virtual void SetupBar3();
    virtual void ShowUpgradePrice(IUpgradeableVO* level);
    virtual void OnPurchaseClicked(UXButton* button);

    // The two levels decide about the prestige marks; without them there are none.
    void SetupBar(int index, const StatBar& bar, IDeployableVO* currentUnit = nullptr,
                  IDeployableVO* nextUnit = nullptr);

    Ref<TroopUpgradeTag> selectedTroop;
    bool showUpgradeControls;
    bool wantsTransition = false;
    bool shouldCloseParent = true;

private:
    static constexpr int NUM_DETAIL_LEFT_ROWS = 4;
    static constexpr const char* GO_TO_PLANET_ACTION = "planet";
    static constexpr const char* GO_TO_GALAXY_ACTION = "galaxy";

    struct ResearchState;

    void Select(TroopUpgradeTag* tag);
    void Redraw();
    ResearchState GetResearchState() const;
    void RedrawRequirement(const ResearchState& state);
    void RedrawResearchControls(const ResearchState& state);
    static DeployableInfoUIType InfoLevel(const ResearchState& state);
    void UpdateContractTimers();
    void OnContractCompleted(Contract* contract);
    void FollowResearchedLevel(const std::string& researchedUid);
    void ShowResearchCountdown();

    void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    bool CanStartResearch() const;
    void StartUpgrading();
    void OnFinishClicked();
    void FinishContract(const Cookie& result, const Cookie& cookie);
    void CloseFromResearchScreen();
    void RefreshResearchContextButtons();
    void OnPrevOrNextButtonClicked(UXButton* button);
    void OnBackButtonClicked();
    void ToggleParentScreenVisibility(bool visible);

    // The statistics panel.
    void RefreshTroopView(TroopTypeVO* troop, DeployableInfoUIType level);
    void RefreshStarshipView(SpecialAttackTypeVO* starship, DeployableInfoUIType level);
    bool RefreshHeader(IDeployableVO* unit, DeployableInfoUIType level);
    void RefreshTrainingRows(IDeployableVO* unit, int trainingTime, DeployableInfoUIType level);
    std::string GetOwnLabelID() const;
    void SetupTroopBars(TroopTypeVO* troop, bool showsNext);
    void SetupDropshipBars(SpecialAttackTypeVO* starship, bool showsNext);
    void SetupPrestigeOverlay(int index, bool shown, bool full, const std::string& text);
    void SetupTroopTable(TroopTypeVO* troop);
    void SetupLeftTableItem(int index, const std::string& title, const std::string& desc);
    void SetupLeftTableAltAbilityItem(TroopUniqueAbilityDescVO* descVO);
    void SetAttackRange(uint32_t minAttackRange, uint32_t maxAttackRange);
    void SetMovementSpeed(int speed, bool visible);
    void SetTrainingCost(IDeployableVO* unit, bool showUpgradeCostIncrease);
    void SetupTroopImage();
    void SetupShardProgressBar();

    // Where a unit that only events unlock can be won.
    void SetupAndEnableUnlockUnitGalaxyUI(IDeployableVO* unit);
    void FillPlanetsUnlockGrid(const std::vector<std::string>& planetIds);
    void HideUnlockUnitGalaxyUI();
    void OnGoToGalaxyClicked(UXButton* button);
    void GoToGalaxyFromHomeState(const std::string& action, const std::string& planetUid);
    void GoToGalaxyFromGalaxyState(const std::string& action, const std::string& planetUid);

    Ref<IDeployableVO> currentLevel;
    Ref<IDeployableVO> nextLevel;
    std::vector<Ref<TroopUpgradeTag>> troopList;
    Ref<ContractWatcher> research;
    Ref<GeometryProjector> troopImage;
    Ref<UXGrid> planetsUnlockGrid;
    // A completed contract changed what is shown, so the parent must redraw when it comes back.
    bool uiWasRefreshed = false;
};

// The same for a creature, which is captured rather than trained.
class CreatureInfoScreen final : public DeployableInfoScreen {
public:
    using DeployableInfoScreen::DeployableInfoScreen;

private:
    void OnScreenLoaded() override;
};

}  // namespace kelvos
