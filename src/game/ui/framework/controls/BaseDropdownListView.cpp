/*
 * Runs a dropdown built from elements of a parent screen: a button that opens and closes a group,
 * and a grid of options cloned from a template. Init looks the elements up by the ids given to the
 * constructor and must run before items are added. Each added option reports its click to
 * OnOptionClicked, which passes it to the one callback set by the owner. OnDestroy empties the
 * grid and drops both it and the callback.
 */
#include "game/ui/framework/controls/BaseDropdownListView.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

// Only stores the ids; no element is looked up until Init.
BaseDropdownListView::BaseDropdownListView(ScreenBase* parentScreen, std::string dropdownGroupId,
                                           std::string dropdownBtnId, std::string dropdownBtnLabelId,
                                           std::string gridId, std::string gridTemplateId, std::string optionBtnId,
                                           std::string optionBtnLabelId)
    : parentScreen(parentScreen),
      dropdownGroupId(std::move(dropdownGroupId)),
      dropdownBtnId(std::move(dropdownBtnId)),
      dropdownBtnLabelId(std::move(dropdownBtnLabelId)),
      gridId(std::move(gridId)),
      gridTemplateId(std::move(gridTemplateId)),
      optionBtnId(std::move(optionBtnId)),
      optionBtnLabelId(std::move(optionBtnLabelId)) {}

void BaseDropdownListView::Init() {
    if (!parentScreen) {
        Service::Logger->Warn("BaseDropdownListView.Init Parent screen is not loaded.");
        return;
    }
    dropdownGroup = parentScreen->GetElement<UXElement>(dropdownGroupId);
    dropdownGrid = parentScreen->GetElement<UXGrid>(gridId);
    dropdownGrid->SetTemplateItem(gridTemplateId);
    dropdownBtnLabel = parentScreen->GetElement<UXLabel>(dropdownBtnLabelId);
    dropdownButton = parentScreen->GetElement<UXButton>(dropdownBtnId);
    dropdownButton->OnClicked = Bind(this, &BaseDropdownListView::OnDropDownClicked);
}

void BaseDropdownListView::SetDropdownVisibility(bool visible) {
    // Recorded even when there is no group, so the next click still toggles from the requested
    // state.
    dropdownVisible = visible;
    if (dropdownGroup) {
        dropdownGroup->SetVisible(visible);
    }
}

void BaseDropdownListView::OnDropDownClicked(UXButton*) {
    SetDropdownVisibility(!dropdownVisible);
}

void BaseDropdownListView::SetOnOptionClickedCallback(UXButtonClickedDelegate callback) {
    onOptionClicked = std::move(callback);
}

void BaseDropdownListView::AddDropdownItem(const std::string& dropdownItemTextId, int order) {
    if (!dropdownGrid) {
        Service::Logger->Warn("BaseDropdownListView.AddDropdownItem Grid is not loaded.");
        return;
    }
    // The text id serves three times: as the uid of the cloned item, as the key for finding its
    // button and label, and as the string id of the text shown. Two options in one dropdown
    // therefore need different ids.
    dropdownGrid->AddItem(dropdownGrid->CloneTemplateItem(dropdownItemTextId), order);
    dropdownGrid->GetSubElement<UXButton>(dropdownItemTextId, optionBtnId)->OnClicked =
        Bind(this, &BaseDropdownListView::OnOptionClicked);
    dropdownGrid->GetSubElement<UXLabel>(dropdownItemTextId, optionBtnLabelId)
        ->SetText(Service::Lang->Get(dropdownItemTextId));
}

void BaseDropdownListView::OnOptionClicked(UXButton* button) {
    // The dropdown stays open and the label on its button is unchanged, so both are left to the
    // callback or to an override.
    onOptionClicked(button);
}

void BaseDropdownListView::RepositionDropdownGrid() {
    if (!dropdownGrid) {
        Service::Logger->Warn("BaseDropdownListView.RepositionDropdownGrid Grid is not loaded.");
        return;
    }
    dropdownGrid->RepositionItems();
}

void BaseDropdownListView::OnDestroy() {
    if (dropdownGrid) {
        dropdownGrid->Clear();
    }
    // With the grid gone, a late AddDropdownItem or RepositionDropdownGrid logs a warning and
    // returns.
    dropdownGrid = nullptr;
    onOptionClicked = nullptr;
}

}  // namespace kelvos
