#pragma once

#include "game/board/views/SupportViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class UXButton;

class BuildingTypeVO;
class Contract;
class IUpgradeableVO;
class SmartEntity;
class TooltipHelper;

// Decides which tooltip floats over each building, and keeps the coarse grid of screen slots with
// which world tooltips avoid covering each other.
class BuildingTooltipController final : public Object, public virtual IEventObserver {
public:
    static constexpr const char* BUILDINGTOOLTIP_NAME = "BuildingTooltip";
    static constexpr const char* ARMORY_TOOLTIP_FULL = "ARMORY_TOOLTIP_FULL";
    static constexpr const char* ARMORY_TOOLTIP_EMPTY = "ARMORY_TOOLTIP_EMPTY";
    static constexpr int TOOLTIP_SLOT_DIMENSION = 50;  // slots across the screen
    static constexpr int TOOLTIP_SLOT_FACTOR = 3;      // screens across the grid
    static constexpr int TOOLTIP_SLOT_EDGE = TOOLTIP_SLOT_DIMENSION * TOOLTIP_SLOT_FACTOR;

    BuildingTooltipController();

    void EnsureBuildingTooltip(SmartEntity* building);
    void HideBuildingTooltip(SmartEntity* building);
    void UpdateAllSupportBuildingTooltips();
    void UpdateAllStarportTooltips();

    // Empty when the building shows no bubble.
    std::string GetBubbleText(SmartEntity* building, bool homeState, bool editState, bool isSelected) const;
    SupportViewComponentState GetBubbleViewComponentStateBasedOnBuilding(SmartEntity* building) const;
    bool ShouldShowProgress(Contract* contract, bool homeState, bool editState, bool baseLayoutState,
                            SmartEntity* building) const;
    std::string GetBuildingTitle(BuildingTypeVO* buildingType) const;
    bool ShouldBadgeArmoryBuilding() const;
    bool ShouldBadgeResearchBuilding() const;

    void ResetTooltipSlots();
    // True when there is no room at this screen point. A null tooltip only asks.
    bool UpdateTooltipScreenSlot(TooltipHelper* tooltip, float x, float y);
    void ClearTooltipScreenSlot(TooltipHelper* tooltip);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // What one tooltip shows. Times are in seconds, and -1 where none is shown.
    struct Content {
        SupportViewComponentState state = SupportViewComponentState::Dormant;
        std::string text{};
        IUpgradeableVO* icon = nullptr;
        int timeLeft = -1;
        int timeTotal = -1;
    };

    Content ChooseContent(SmartEntity* building, bool selected) const;
    // The string id of the bubble's text; a call to action is the id of a context button with its prefix.
    std::string GetBubbleTextId(SmartEntity* building, bool homeState, bool isSelected) const;
    // A bubble reads like a button: a tap on it selects its building, and a call to action such as "Train" then
    // does what the building's context button of that name does.
    void OnBubbleClicked(UXButton* bubble);

    std::array<bool, TOOLTIP_SLOT_EDGE * TOOLTIP_SLOT_EDGE> tooltipSlots{};
};

}  // namespace kelvos
