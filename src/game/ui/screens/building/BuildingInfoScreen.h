#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/ui/screens/SelectedBuildingScreen.h"

namespace kelvos {

class BuildingTypeVO;
class GeometryProjector;
class IGeometryVO;
class IUpgradeableVO;
class PlanetVO;
class PrestigeSliderControl;
class SliderControl;
class SmartEntity;
class TroopTooltipHelper;
class TroopUpgradeTag;
class UXButton;
class UXGrid;
class UXLabel;

enum class BuildingInfoLabelType { InfoLabelTop, InfoLabelMiddle, InfoLabelBottom };

// The screen of one building, in two views: what it is, and what its next level brings and costs.
//
// Loading runs InitGroups, InitLabels, InitButtons, InitImages and OnLoaded in that order; one
// subclass per kind of building overrides them to add its own bars and panels.
class BuildingInfoScreen : public SelectedBuildingScreen, public virtual IViewClockTimeObserver {
public:
    explicit BuildingInfoScreen(SmartEntity* selectedBuilding, bool useUpgradeGroup = false);

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewClockTime(float dt) override;
    void Close(const Cookie& modalResult) override;
    bool IsFullScreen() const override { return true; }
    bool ShowCurrencyTray() const override { return useUpgradeGroup; }

protected:
    static constexpr int SLIDER_MAX = 6;
    static constexpr int PRESTIGE_SLIDER_MAX = 3;
    static constexpr int INFO_SLIDER_HITPOINTS = 0;
    static constexpr int INFO_SLIDER_COUNT = 1;
    static constexpr int BOTTOM_BAR_1_INDEX = 3;
    static constexpr int BOTTOM_BAR_2_INDEX = 4;
    static constexpr int BOTTOM_BAR_3_INDEX = 5;
    static constexpr const char* CONTEXT_COST_GROUP = "Cost";

    // One stat at the building's level, at the next one and at the highest one.
    struct StatLevels {
        int current = 0;
        int next = 0;
        int max = 0;
    };

    // What the current bar does when the next level is the prestige level.
    enum class PrestigeFill { BothBars, NextBarOnly };

    void OnScreenLoaded() override;
    void InitButtons() override;
    void SetSelectedBuilding(SmartEntity* building) override;

    virtual void InitGroups();
    virtual void InitLabels();
    virtual IGeometryVO* GetImageGeometryConfig();
    virtual void InitImages();
    virtual void OnLoaded();
    virtual void InitHitpoints(int sliderIndex);
    virtual void UpdateHitpoints();

    virtual void OnUpgradeButtonClicked(UXButton* button);
    virtual void OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie);
    // True when it put up a dialog because no worker is free.
    virtual bool NeedsKobit();
    virtual void OnPayMeForKobitResult(const Cookie& result, const Cookie& cookie);
    virtual void OnPostUpgradeButtonClicked();
    virtual void ConfirmUpgrade();
    virtual void OnInstantUpgradeButtonClicked(UXButton* button);
    virtual void OnPostInstantUpgradeConfirmed() {}
    virtual void HandleInstantUpgradeRequest();

    void StartUpgradeAndClose(const std::string& tag);
    void ConfirmInstantUpgrade(const Cookie& result, const Cookie& cookie);
    void SendInstantUpgrade(const std::string& tag);
    bool HasPendingInstantUpgrade() const;
    bool WarnIfStorageTooSmall();
    static bool InstantSaleApplied(BuildingTypeVO* level);
    static bool HasEnoughResourceCapacityToUpgrade(BuildingTypeVO* level);

    UXLabel* GetInfoLabelBasedOnScreenType();
    bool ShowsNextLevel() const;
    bool IsNextLevelPrestige() const;
    bool IsInRepair() const;
    void ObserveClock();
    void StopObservingClock();
    void ShowPrestigeFlags(bool visible);

    void InitControls(int slidersUsed);
    void InitStorage(int sliderIndex, const std::string& descriptionId);
    // The bars exist, and the building that they describe does too.
    bool IsShowingBars() const { return sliders[0] && !IsClosing(); }
    // At the highest level, the next value is the current one.
    StatLevels Levels(const std::function<int(BuildingTypeVO*)>& valueOf) const;
    void SetStatName(int slot, const std::string& text);
    // Upgrade view: the current value, its gain, and both as shares of the highest level's.
    void ShowComparison(int slot, StatLevels stat, PrestigeFill fill = PrestigeFill::BothBars);
    // Info view: "amount/limit" with its bar.
    void ShowFraction(int slot, int amount, int limit);
    // Leaves the slot's labels empty and its bars at nothing.
    void ClearValues(int slot);
    // Hides the slot's prestige bar; the info view then shows it if the prestige level raises the stat.
    void ResetPrestigeBar(int slot, const std::string& stat);
    // How full the model in the picture looks.
    void SetPictureMeter(int amount, int limit);

    void InitGrid();
    void AddTroopItem(IUpgradeableVO* unit, int count, const std::string& tooltipText = "");
    void RepositionGridItems();
    void ShowUnitInfo(UXButton* card, const std::vector<Ref<TroopUpgradeTag>>& units);

    std::array<Ref<SliderControl>, SLIDER_MAX> sliders;
    std::array<Ref<PrestigeSliderControl>, PRESTIGE_SLIDER_MAX> prestigeSliders;
    Ref<UXButton> buttonInfo;
    Ref<UXButton> buttonPrimaryAction;
    Ref<UXButton> buttonSwap;
    Ref<UXButton> buttonInstantBuy;
    Ref<UXButton> buttonUpgradeAllWalls;
    Ref<UXButton> buttonViewGalaxyMap;
    Ref<UXButton> upgradeButton;
    Ref<UXLabel> labelHQUpgradeDesc;
    Ref<UXLabel> labelInfo;
    Ref<UXLabel> labelStorage;
    Ref<UXLabel> labelUnlockDesc;
    Ref<UXLabel> labelViewGalaxyMap;
    Ref<UXGrid> storageItemGrid;
    Ref<GeometryProjector> projector;

    // Subclasses choose these four in their constructors.
    bool useUpgradeGroup = false;
    bool useStorageGroup = false;
    bool useTurretGroup = false;
    BuildingInfoLabelType infoLabelType = BuildingInfoLabelType::InfoLabelTop;

    Ref<BuildingTypeVO> nextBuildingInfo;
    Ref<BuildingTypeVO> maxBuildingInfo;
    // The building that the next level still waits for, when `reqMet` is false.
    Ref<BuildingTypeVO> reqBuildingInfo;
    bool reqMet = false;
    Ref<PlanetVO> selectedPlanet;
    int hitpointSliderIndex = 0;
    bool observingClockViewTime = false;

private:
    std::string GroupName(const std::string& name) const;
    void InitUpgradeLabels();
    void InitInstantBuyButton();
    void OnTroopItemClicked(UXButton* button);

    // Set between the start of an instant upgrade and the queueing of its command.
    std::string instantUpgradeBuildingKey;
    std::string instantUpgradeBuildingUid;
    Ref<TroopTooltipHelper> troopTooltipHelper;
    std::vector<Ref<TroopUpgradeTag>> troopList;
};

}  // namespace kelvos
