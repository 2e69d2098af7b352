#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class BuildingTypeVO;
class EquipmentTabHelper;
class EquipmentVO;
class SmartEntity;
class SortableEquipment;
class UXButton;
class UXGrid;

// Chooses which of the player's equipment is active.
//
// The screen never changes the armory itself. It asks the armory service and redraws on that
// service's events, so it also follows what the equipment info screen above it does.
class ArmoryScreen final : public ClosableScreen {
public:
    explicit ArmoryScreen(SmartEntity* armoryBuilding);

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void Close(const Cookie& modalResult) override;
    bool IsFullScreen() const override { return true; }

    // The filter tabs, which the research lab shows too.
    static OrderedMap<int, std::string> EquipmentTabTitles();

private:
    static constexpr int ACTIVE_GRID_MAX_CARDS_NO_SCROLL = 5;
    static constexpr const char* EMPTY_CARD_UID = "EMPTY0";

    void OnScreenLoaded() override;
    void InitLabels();
    void InitTabs();
    void UpdateCapacityLabel();
    void OnEquipmentChanged(EquipmentVO* equipment, bool activated);
    UXElement* CreateCommonEquipmentCard(UXGrid* grid, EquipmentVO* equipment);
    static SortableEquipment* TagOf(UXElement* card);
    void RemoveCard(UXGrid* grid, EquipmentVO* equipment);
    void ShowInfoScreen(UXButton* button, std::vector<Ref<EquipmentVO>> browseList);

    void InitActiveGrid();
    void AddActiveCard(EquipmentVO* equipment);
    UXElement* CreateEmptyCard();
    void OfferEmptySlotFor(int size);
    void RewindActiveGrid();
    static int SortActiveGrid(UXElement* a, UXElement* b);
    void OnCancelButtonClicked(UXButton* button);
    void OnActiveCardButtonClicked(UXButton* button);

    void InitInactiveGrid();
    void RecreateInactiveGrid();
    bool IsOnCurrentTab(EquipmentVO* equipment) const;
    std::vector<EquipmentVO*> GenerateInactiveEquipmentList() const;
    void AddInactiveCard(EquipmentVO* equipment);
    void SetupShardProgress(const ElementScope& card, EquipmentVO* equipment);
    void SetDimmerBasedOnRequirements(EquipmentVO* equipment);
    void RefreshInactiveCardStatusesBasedOnOverallCapacity();
    void RepositionInactiveGrid(float scrollPosition);
    static int SortInactiveGrid(UXElement* a, UXElement* b);
    void OnCardButtonClicked(UXButton* button);
    void OnInfoButtonClicked(UXButton* button);

    const ElementScope ui{this};
    Ref<BuildingTypeVO> buildingInfo;
    Ref<UXGrid> activeGrid;
    Ref<UXGrid> inactiveGrid;
    Ref<EquipmentTabHelper> equipmentTabs;
    // Stamps the active cards, which are shown newest first.
    int activeCardID = 0;
    int inactiveCardsMade = 0;
};

}  // namespace kelvos
