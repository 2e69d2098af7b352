/*
 * Runs a filter button that opens a panel with one checkbox per faction choice. Init finds the
 * elements, labels the options and binds their handlers, then applies the starting choice
 * silently. Ticking an option goes through SelectFaction, which stores the choice, copies the
 * option's look to the filter button, closes the panel and tells the owner.
 */
#include "game/ui/framework/controls/FactionSelectorDropDown.h"

#include "game/core/Service.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"

namespace kelvos {

namespace {

// An option's elements are "Btn" + name, "LabelBtn" + name and "SpriteBtn" + name + "Symbol".
std::string FactionOptionName(FactionToggle faction) {
    if (faction == FactionToggle::Empire) {
        return "Empire";
    }
    // Whatever is neither Empire nor Rovuz becomes "Both", so the checkbox for All is "BtnBoth".
    return faction == FactionToggle::Rovuz ? "Rovuz" : "Both";
}

}  // namespace

FactionSelectorDropDown::FactionSelectorDropDown(UXFactory* uxFactory) : uxFactory(uxFactory) {}

void FactionSelectorDropDown::Init(FactionToggle factionToggle) {
    filterOptions = uxFactory->GetElement<UXElement>("FilterOptions");
    filterBtnLabel = uxFactory->GetElement<UXLabel>("LabelBtnFilter");
    filterSprite = uxFactory->GetElement<UXSprite>("SpriteBtnFilterSymbol");
    uxFactory->GetElement<UXButton>("BtnFilter")->OnClicked = Bind(this, &FactionSelectorDropDown::FilterButtonClicked);

    for (const FactionToggle faction : {FactionToggle::Empire, FactionToggle::Rovuz, FactionToggle::All}) {
        const std::string name = FactionOptionName(faction);
        uxFactory->GetElement<UXLabel>("LabelBtn" + name)->SetText(Service::Lang->Get("s_" + name));
        auto* option = uxFactory->GetElement<UXCheckbox>("Btn" + name);
        // Cleared before the state is set, so that a handler left by an earlier Init cannot run
        // SelectFaction during setup.
        option->OnSelected = nullptr;
        option->Selected(faction == FactionToggle::All);
        option->OnSelected = Bind(this, [this, faction](UXCheckbox*, bool selected) {
            // Unticking is ignored; only the option that becomes selected changes the filter.
            if (selected) {
                SelectFaction(faction);
            }
        });
    }
    // Needs the option labels set in the loop, because it copies one of them to the button. The
    // false keeps setup from calling the owner back.
    SelectFaction(factionToggle, false);
}

void FactionSelectorDropDown::SelectFaction(FactionToggle faction, bool doCallBack) {
    selectedFaction = faction;
    const std::string name = FactionOptionName(faction);
    const auto* symbol = uxFactory->GetElement<UXSprite>(Concat("SpriteBtn", name, "Symbol"));
    filterBtnLabel->SetText(uxFactory->GetElement<UXLabel>("LabelBtn" + name)->Text());
    filterSprite->SetSpriteName(symbol->SpriteName());
    filterSprite->SetColor(symbol->Color());
    ShowHideFilterOptions(false);
    // By now the new choice is stored and the panel is closed, so the callback can read
    // GetSelectedFaction or show the panel again.
    if (doCallBack) {
        FactionSelectCallBack(faction);
    }
}

FactionToggle FactionSelectorDropDown::GetSelectedFaction() const {
    return selectedFaction;
}

void FactionSelectorDropDown::ShowHideFilterOptions(bool isShow) {
    filterOptions->SetVisible(isShow);
}

void FactionSelectorDropDown::FilterButtonClicked() {
    // Toggles from the element's real state, so it stays right after a selection has closed the
    // panel.
    ShowHideFilterOptions(!filterOptions->Visible());
}

}  // namespace kelvos
