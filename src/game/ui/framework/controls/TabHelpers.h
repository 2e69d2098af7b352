#pragma once

namespace kelvos {

class EquipmentVO;
class UXCheckbox;
class UXFactory;
class UXGrid;
class UXLabel;

KELVOS_ENUM(TroopTab, All, Infantry, Vehicle, Mercenary, Hero, Starship, Creature, Generic, Breacher, Bruiser,
            Destroyer, Healer, Looter, Striker);
KELVOS_ENUM(EquipmentTab, All, Troops, Vehicles, Heroes, Structures, SpecialAttacks);

// A row of filter tabs, built from "FilterTemplate" in the "FilterGrid" of a
// screen's "FilterPanel".
class AbstractTabHelper : public Object {
public:
    // tabInfo maps tab ids to titles, in the order shown; its first id should be
    // currentTab.
    void CreateTabs(UXFactory* screen, Delegate<void()> onTabChanged, const OrderedMap<int, std::string>& tabInfo,
                    int currentTab);
    int GetFilterCount() const;
    void HideTabs(UXFactory* screen);
    void ShowTabs(UXFactory* screen);
    void SetSelectable(bool selectable);
    void Destroy();

    int CurrentTab = 0;

private:
    void CreateTab(const std::string& tabTitle, int tab, int sortOrder);
    void OnTabSelected(UXCheckbox* checkbox, bool selected);
    void SetTabColor(int tab, const Color& color);

    Ref<UXGrid> tabGrid;
    Delegate<void()> tabChangedCallback;
    std::map<int, Ref<UXLabel>> tabLabels;
    std::vector<Ref<UXCheckbox>> checkboxes;
};

// Tabs over buildings.
class StructuresTabHelper final : public AbstractTabHelper {};

// Tabs whose ids are TroopTab values.
class TroopTabHelper final : public AbstractTabHelper {};

// Tabs whose ids are EquipmentTab values.
class EquipmentTabHelper final : public AbstractTabHelper {
public:
    static bool IsEquipmentValidForTab(EquipmentVO* equipmentVO, EquipmentTab selectedTab);
};

}  // namespace kelvos
