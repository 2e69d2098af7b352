/*
 * Keeps a dropdown of unit classes in which each option button carries its tab. The owner calls
 * OnScreenLoaded first, then adds the options, and only then sets the button label, which is
 * looked up among the added ones. OnDestroy empties the view, after which the same object can be
 * loaded again.
 */
#include "game/ui/screens/training/TroopTrainingFilterView.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

TroopTrainingFilterView::TroopTrainingFilterView(ScreenBase* screen)
    : BaseDropdownListView(screen, "FilterDropdown", "BtnFilter", "LabelBtnFilter", "GridFilterDropdown",
                           "FilterDropdownTemplate", "BtnFilterDropdown", "LabelBtnFilterDropdown") {}

void TroopTrainingFilterView::OnScreenLoaded() {
    Init();
    // SetFilterVisibility uses the group without a check, so this must have run before it.
    filterGroup = parentScreen->GetElement<UXElement>("GroupFilter");
}

void TroopTrainingFilterView::Init() {
    BaseDropdownListView::Init();
    SetDropdownVisibility(false);
}

void TroopTrainingFilterView::AddFilterItem(const std::string& textId, int order, TroopTab tab) {
    if (!dropdownGrid) {
        Service::Logger->Warn("TroopTrainingFilterView.AddFilterItem Grid is not loaded.");
        return;
    }
    // The text id serves as the name of the grid item as well as its label. The item must be added
    // before its button can be found by that id and given the tab.
    filterTabNameMap[tab] = textId;
    AddDropdownItem(textId, order);
    dropdownGrid->GetSubElement<UXButton>(textId, optionBtnId)->Tag = tab;
}

void TroopTrainingFilterView::OnOptionClicked(UXButton* button) {
    BaseDropdownListView::OnOptionClicked(button);
    UpdateFilterButtonLabelText(button->Tag.As<TroopTab>());
    SetDropdownVisibility(false);
}

void TroopTrainingFilterView::UpdateFilterButtonLabelText(TroopTab tab) {
    // The lookup throws for a tab that AddFilterItem has not recorded.
    dropdownBtnLabel->SetText(Service::Lang->Get(filterTabNameMap.at(tab)));
}

void TroopTrainingFilterView::SetFilterButtonEnabledState(bool enabled) {
    if (dropdownButton) {
        dropdownButton->SetEnabled(enabled);
    }
}

void TroopTrainingFilterView::SetFilterVisibility(bool visible) {
    filterGroup->SetVisible(visible);
}

void TroopTrainingFilterView::OnDestroy() {
    BaseDropdownListView::OnDestroy();
    // The callback is bound to the owner, so it is dropped together with the options.
    SetOnOptionClickedCallback(nullptr);
    filterTabNameMap.clear();
}

}  // namespace kelvos
