/*
 * Builds a row of filter tabs and decides which equipment belongs under a tab. CreateTabs comes
 * first: it stores the callback, shows the panel and makes one checkbox per entry, with the tab's
 * number in its Tag. A click reaches OnTabSelected, which updates CurrentTab and the label colours
 * and then calls the owner back. IsEquipmentValidForTab is separate from the widgets and works
 * from the static data of the equipment's effects.
 */
#include "game/ui/framework/controls/TabHelpers.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"

namespace kelvos {

namespace {

constexpr const char* FILTER_PANEL = "FilterPanel";

// Reads the type from the unit's lowest level and needs an id that the catalog knows. Types other
// than Hero and Vehicle fall under Troops.
EquipmentTab TabOfUnit(const std::string& troopId) {
    const TroopTypeVO* troop = Service::TroopUpgradeCatalog->GetMinLevel(troopId);
    if (troop->Type() == TroopType::Hero) {
        return EquipmentTab::Heroes;
    }
    return troop->Type() == TroopType::Vehicle ? EquipmentTab::Vehicles : EquipmentTab::Troops;
}

// An effect can belong to several tabs: one that affects a hero and a building matches both Heroes
// and Structures. The All tab has to be handled by the caller, since TabOfUnit does not return it.
bool EffectBelongsToTab(const EquipmentEffectVO& effect, EquipmentTab tab) {
    if (tab == EquipmentTab::Structures) {
        return !effect.AffectedBuildingIds().empty();
    }
    if (tab == EquipmentTab::SpecialAttacks) {
        return !effect.AffectedSpecialAttackIds().empty();
    }
    return std::ranges::any_of(effect.AffectedTroopIds(),
                               [tab](const std::string& id) { return TabOfUnit(id) == tab; });
}

}  // namespace

void AbstractTabHelper::CreateTabs(UXFactory* screen, Delegate<void()> onTabChanged,
                                   const OrderedMap<int, std::string>& tabInfo, int currentTab) {
    // Set before the tabs are made, because CreateTab compares each tab with it to choose the
    // colour.
    CurrentTab = currentTab;
    tabChangedCallback = std::move(onTabChanged);
    tabLabels.clear();
    checkboxes.clear();
    ShowTabs(screen);
    tabGrid = screen->GetElement<UXGrid>("FilterGrid");
    tabGrid->SetTemplateItem("FilterTemplate");

    int sortOrder = 0;
    for (const auto& [tab, title] : tabInfo) {
        // Counts from 1, so three entries become tab_1, tab_2 and tab_3.
        CreateTab(title, tab, ++sortOrder);
    }
    // Made in this frame, the checkbox does not report this.
    if (!checkboxes.empty()) {
        checkboxes.front()->Selected(true);
    }
    tabGrid->RepositionItemsFrameDelayed();
}

void AbstractTabHelper::CreateTab(const std::string& tabTitle, int tab, int sortOrder) {
    const std::string uid = Concat("tab_", sortOrder);
    UXElement* item = tabGrid->CloneTemplateItem(uid);
    auto* checkbox = tabGrid->GetSubElement<UXCheckbox>(uid, "BtnFilter");
    // OnTabSelected reads the tab's number back from here as an int, so the type has to stay the
    // same.
    checkbox->Tag = tab;
    checkbox->OnSelected = Bind(this, &AbstractTabHelper::OnTabSelected);
    checkboxes.emplace_back(checkbox);

    tabLabels[tab] = tabGrid->GetSubElement<UXLabel>(uid, "LabelBtnFilter");
    tabLabels[tab]->SetText(tabTitle);
    // The current tab keeps the colour of the template.
    if (tab != CurrentTab) {
        SetTabColor(tab, UXUtils::COLOR_INACTIVE_TROOP_TAB);
    }
    tabGrid->AddItem(item, sortOrder);
}

// The old tab reports its deselection before the new one its selection.
void AbstractTabHelper::OnTabSelected(UXCheckbox* checkbox, bool selected) {
    // Going from tab 1 to tab 3, the first report greys 1 and leaves CurrentTab at 1. The second
    // greys 1 again, sets CurrentTab to 3 and turns its label white, so the owner is called once.
    SetTabColor(CurrentTab, UXUtils::COLOR_INACTIVE_TROOP_TAB);
    CurrentTab = checkbox->Tag.As<int>();
    if (selected) {
        SetTabColor(CurrentTab, Color::White());
        // Runs after CurrentTab has changed, so the callback can filter by the new tab. The event
        // follows once the owner has reacted.
        tabChangedCallback();
        Service::EventManager->SendEvent(EventId::UIFilterSelected);
    }
}

void AbstractTabHelper::SetTabColor(int tab, const Color& color) {
    // A number without a label is ignored, which covers a CurrentTab that is not among the tabs.
    if (UXLabel* label = GetOr(tabLabels, tab)) {
        label->SetTextColor(color);
    }
}

int AbstractTabHelper::GetFilterCount() const {
    return tabGrid ? tabGrid->Count() : 0;
}

void AbstractTabHelper::HideTabs(UXFactory* screen) {
    // Hides the panel around the tabs but keeps the tabs and the selection; ShowTabs brings them
    // back.
    screen->GetElement<UXElement>(FILTER_PANEL)->SetVisible(false);
}

void AbstractTabHelper::ShowTabs(UXFactory* screen) {
    screen->GetElement<UXElement>(FILTER_PANEL)->SetVisible(true);
}

void AbstractTabHelper::SetSelectable(bool selectable) {
    for (UXCheckbox* checkbox : checkboxes) {
        checkbox->SetSelectable(selectable);
    }
}

void AbstractTabHelper::Destroy() {
    // The grid is null if CreateTabs never ran, and the rest is harmless then.
    if (tabGrid) {
        tabGrid->Clear();
    }
    tabLabels.clear();
    checkboxes.clear();
    // Lets go of whatever the owner bound into the callback.
    tabChangedCallback = nullptr;
}

bool EquipmentTabHelper::IsEquipmentValidForTab(EquipmentVO* equipmentVO, EquipmentTab selectedTab) {
    if (selectedTab == EquipmentTab::All) {
        return true;
    }
    // One matching effect is enough, and equipment without effects fits no tab but All.
    for (const std::string& uid : equipmentVO->EffectUids()) {
        const auto* effect = Service::StaticDataController->GetOptional<EquipmentEffectVO>(uid);
        if (!effect) {
            Service::Logger->Error("CMS Error: EffectUids is empty for EquipmentEffectVO " + uid);
            // An unknown effect ends the search, so the order counts: a match before it gives
            // true, a match after it is not reached.
            return false;
        }
        if (EffectBelongsToTab(*effect, selectedTab)) {
            return true;
        }
    }
    return false;
}

}  // namespace kelvos
