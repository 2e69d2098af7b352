/*
 * Builds the five pages of the war help from delimited game constants and moves between them. Each
 * page fills its picture and texts once, in its constructor, and is afterwards only shown or
 * hidden. Every page change goes through a tab button: the screen selects the button, the button's
 * callback shows or hides the page's group, and the page reports back so that the screen can
 * update its index and arrows. The arrows and the list of tabs must therefore exist before the
 * first page is selected.
 */
#include "game/squadwar/screens/SquadWarInfoScreen.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/EditStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {
namespace {

// The element names and the text id that belong to one page: its tab button, the label on that
// button and the group that holds the contents.
struct PageNames {
    const char* tab;
    const char* tabLabel;
    const char* tabText;
    const char* group;
};

// The order must match the PAGE_ constants, which index this table when the tabs are built.
constexpr PageNames PAGES[] = {
    {"BtnFilterOverview", "LabelBtnFilterOverview", "WAR_INFO_TAB_OVERVIEW", "Overview"},
    {"BtnFilterWarBoard", "LabelBtnFilterWarBoard", "WAR_INFO_TAB_WARBOARD", "WarBoard"},
    {"BtnFilterPreparation", "LabelBtnFilterPreparation", "WAR_INFO_TAB_PREPARATION", "Preparation"},
    {"BtnFilterWar", "LabelBtnFilterWar", "WAR_INFO_TAB_WAR", "War"},
    {"BtnFilterReward", "LabelBtnFilterReward", "WAR_INFO_TAB_REWARD", "Reward"},
};

// Gives false when there is no state machine, and also when there is no current state, since the
// dynamic_cast of null is null.
bool IsWarBaseEditor() {
    return Service::GameStateMachine &&
           dynamic_cast<WarBaseEditorState*>(Service::GameStateMachine->CurrentState()) != nullptr;
}

}  // namespace

AbstractSquadWarInfoScreenTab::AbstractSquadWarInfoScreenTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton,
                                                             UXElement* topGroup)
    : TabButton(tabButton), parent(parent), topGroup(topGroup) {
    // From here on a change of the button's selection reaches this page, which passes it on to the
    // screen.
    TabButton->OnSelected = Bind(this, &AbstractSquadWarInfoScreenTab::TabButtonOnSelect);
}

void AbstractSquadWarInfoScreenTab::ShowContents(bool show) {
    topGroup->SetVisible(show);
}

void AbstractSquadWarInfoScreenTab::TabButtonOnSelect(UXCheckbox*, bool selected) {
    ShowContents(selected);
    // The screen owns its tabs, so a tab holds it only weakly and has to check that it is still
    // there.
    if (SquadWarInfoScreen* screen = parent.Get()) {
        screen->OnTabShown(this);
    }
}

std::string AbstractSquadWarInfoScreenTab::HelpFor(const std::string& rovuzText, const std::string& empireText) {
    // Any faction other than Rovuz gets the Empire text.
    return Service::CurrentPlayer->Faction() == FactionType::Rovuz ? rovuzText : empireText;
}

void AbstractSquadWarInfoScreenTab::WarnFormat(const std::string& malformedWarning, const std::string& helpText) const {
    // The faction fills {0} in the warning and the help text fills {1}, so each message passed in
    // needs both places in that order.
    Service::Logger->WarnFormat(malformedWarning, ToString(Service::CurrentPlayer->Faction()), helpText);
}

void AbstractSquadWarInfoScreenTab::FillSimple(const std::string& helpText, const std::string& malformedWarning,
                                               const std::string& textureName, const std::string& labelName) {
    const std::vector<std::string> fields = Text::Split(helpText, DELIMTER1);
    // Exactly one '|' is expected: "pic|TEXT" gives a texture uid and a text id, while "pic|A|B"
    // gives three fields and only a warning. The return comes before any element is touched, so a
    // malformed constant leaves the page as the layout made it.
    if (fields.size() != 2) {
        WarnFormat(malformedWarning, helpText);
        return;
    }
    PopulateBgTexture(fields[TEXTURE_ARG], textureName);
    ElementScope(parent.Get()).SetText(labelName, Service::Lang->Get(fields[LABEL_ARG]));
}

void AbstractSquadWarInfoScreenTab::FillList(const std::string& helpText, const std::string& malformedWarning,
                                             const std::string& textureName, const std::string& gridName,
                                             const std::string& itemName, const std::string& itemTextureName,
                                             const std::string& itemTitleName, const std::string& itemBodyName) {
    const std::vector<std::string> fields = Text::Split(helpText, DELIMTER1);
    // At least one item must follow the picture. "bg|p1,T1,B1|p2,T2,B2" splits into three fields:
    // the background and two items.
    if (fields.size() <= 1) {
        WarnFormat(malformedWarning, helpText);
        return;
    }
    PopulateBgTexture(fields[TEXTURE_ARG], textureName);
    PopulateGrid(fields, gridName, itemName, itemTextureName, itemTitleName, itemBodyName);
}

void AbstractSquadWarInfoScreenTab::PopulateBgTexture(const std::string& textureUid, const std::string& textureName) {
    // The constant holds the uid of a texture record, not the asset's name; an unknown uid costs
    // the page its picture but not its texts.
    if (const auto* texture = Service::StaticDataController->GetOptional<TextureVO>(textureUid)) {
        ElementScope(parent.Get()).Texture(textureName)->LoadTexture(texture->AssetName());
    } else {
        Service::Logger->WarnFormat("Cannot find texture with uid {0}", textureUid);
    }
}

// An item with fewer than three parts shows nothing for those that it lacks.
void AbstractSquadWarInfoScreenTab::PopulateGrid(const std::vector<std::string>& fields, const std::string& gridName,
                                                 const std::string& itemName, const std::string& itemTextureName,
                                                 const std::string& itemTitleName, const std::string& itemBodyName) {
    UXGrid* grid = ElementScope(parent.Get()).Grid(gridName, itemName);
    // Field 0 is the background, so the items start at 1. The field's index becomes the item's uid
    // and the index less one its place in the grid: field 2 makes the item "2" at place 1.
    for (int32_t i = 1; i < CountOf(fields); ++i) {
        const std::string uid = Concat(i);
        UXElement* item = grid->CloneTemplateItem(uid);
        grid->AddItem(item, i - 1);
        std::vector<std::string> parts = Text::Split(fields[i], DELIMTER2);
        // Pads with empty strings so that the title and body can be indexed below: "p1,T1" becomes
        // "p1", "T1" and "". Parts beyond the third are kept but not read.
        parts.resize(std::max<size_t>(parts.size(), 3));
        const ElementScope card = ElementScope(parent.Get()).Item(uid);
        if (const auto* texture = Service::StaticDataController->GetOptional<TextureVO>(parts[TEXTURE_ARG])) {
            card.Texture(itemTextureName)->LoadTexture(texture->AssetName());
        } else {
            Service::Logger->WarnFormat("Cannot find texture with uid {0}", parts[TEXTURE_ARG]);
        }
        // The text table is asked only for an id that is there; a missing one clears the label
        // instead.
        card.SetText(itemTitleName, parts[TITLE_ARG].empty() ? "" : Service::Lang->Get(parts[TITLE_ARG]));
        card.SetText(itemBodyName, parts[BODY_ARG].empty() ? "" : Service::Lang->Get(parts[BODY_ARG]));
    }
    // The layout is done once, after all the items have been added.
    grid->RepositionItems();
}

SquadWarInfoScreenOverviewTab::SquadWarInfoScreenOverviewTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton,
                                                             UXElement* topGroup)
    : AbstractSquadWarInfoScreenTab(parent, tabButton, topGroup) {
    FillSimple(HelpFor(GameConstants::WAR_HELP_OVERVIEW_ROVUZ, GameConstants::WAR_HELP_OVERVIEW_EMPIRE),
               "GameConstant [War Help Overview {0}] is not formatted correctly: {1}", "TextureOverview",
               "LabelOverview");
}

SquadWarInfoScreenWarBoardTab::SquadWarInfoScreenWarBoardTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton,
                                                             UXElement* topGroup)
    : AbstractSquadWarInfoScreenTab(parent, tabButton, topGroup) {
    // This page is filled from the BASEEDIT constants, which is why the war base editor opens the
    // help here.
    FillList(HelpFor(GameConstants::WAR_HELP_BASEEDIT_ROVUZ, GameConstants::WAR_HELP_BASEEDIT_EMPIRE),
             "GameConstant [War Help BaseEdit {0}] is not formatted correctly: {1}", "TextureWarBoard", "GridWarBoard",
             "ItemWarBoard", "TextureItemWarBoard", "LabelTitleWarBoard", "LabelBodyWarBoard");
}

SquadWarInfoScreenPreparationTab::SquadWarInfoScreenPreparationTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton,
                                                                   UXElement* topGroup)
    : AbstractSquadWarInfoScreenTab(parent, tabButton, topGroup) {
    FillList(HelpFor(GameConstants::WAR_HELP_PREPARATION_ROVUZ, GameConstants::WAR_HELP_PREPARATION_EMPIRE),
             "GameConstant [War Help Preparation {0}] is not formatted correctly: {1}", "TexturePreparation",
             "GridPreparation", "ItemPreparation", "TextureItemPreparation", "LabelTitlePreparation",
             "LabelBodyPreparation");
}

SquadWarInfoScreenWarTab::SquadWarInfoScreenWarTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton,
                                                   UXElement* topGroup)
    : AbstractSquadWarInfoScreenTab(parent, tabButton, topGroup) {
    FillList(HelpFor(GameConstants::WAR_HELP_WAR_ROVUZ, GameConstants::WAR_HELP_WAR_EMPIRE),
             "GameConstant [War Help War {0}] is not formatted correctly: {1}", "TextureWar", "GridWar", "ItemWar",
             "TextureItemWar", "LabelTitleWar", "LabelBodyWar");
}

SquadWarInfoScreenRewardTab::SquadWarInfoScreenRewardTab(SquadWarInfoScreen* parent, UXCheckbox* tabButton,
                                                         UXElement* topGroup)
    : AbstractSquadWarInfoScreenTab(parent, tabButton, topGroup) {
    FillSimple(HelpFor(GameConstants::WAR_HELP_REWARD_ROVUZ, GameConstants::WAR_HELP_REWARD_EMPIRE),
               "GameConstant [War Help Reward {0}] is not formatted correctly: {1}", "TextureReward", "LabelReward");
}

SquadWarInfoScreen::SquadWarInfoScreen(int32_t pageIndex) : ClosableScreen(ASSET_NAME), startingIndex(pageIndex) {
    IsAlwaysOnTop = true;
}

void SquadWarInfoScreen::OnScreenLoaded() {
    // Comes first because UpdateIndex uses both arrow buttons, and selecting a page leads there.
    InitButtons();
    const ElementScope ui(this);
    ui.SetText("LabelTitle", lang->Get("WAR_INFO_TITLE"));
    for (const PageNames& page : PAGES) {
        ui.SetText(page.tabLabel, lang->Get(page.tabText));
    }
    const auto tab = [&](int32_t i) { return ui.Checkbox(PAGES[i].tab); };
    const auto group = [&](int32_t i) { return ui.Element(PAGES[i].group); };
    // The tabs are added in the order of the PAGE_ constants, since ShowPage and OnTabShown take a
    // place in this list as the page's number.
    tabs.emplace_back(New<SquadWarInfoScreenOverviewTab>(this, tab(PAGE_OVERVIEW), group(PAGE_OVERVIEW)));
    tabs.emplace_back(New<SquadWarInfoScreenWarBoardTab>(this, tab(PAGE_WARBOARD), group(PAGE_WARBOARD)));
    tabs.emplace_back(New<SquadWarInfoScreenPreparationTab>(this, tab(PAGE_PREPARATION), group(PAGE_PREPARATION)));
    tabs.emplace_back(New<SquadWarInfoScreenWarTab>(this, tab(PAGE_WAR), group(PAGE_WAR)));
    tabs.emplace_back(New<SquadWarInfoScreenRewardTab>(this, tab(PAGE_REWARD), group(PAGE_REWARD)));
    // Hides every page before one is selected, so that no other group is left visible from the
    // layout.
    for (AbstractSquadWarInfoScreenTab* page : tabs) {
        page->ShowContents(false);
    }
    ShowPage(startingIndex);
}

void SquadWarInfoScreen::InitButtons() {
    const ElementScope ui(this);
    prevButton = ui.OnClick("BtnPrevious", Bind(this, &SquadWarInfoScreen::OnPrevButtonClicked));
    nextButton = ui.OnClick("BtnNext", Bind(this, &SquadWarInfoScreen::OnNextButtonClicked));
    // The arrows are added to the base class's own buttons, which still need this call.
    ClosableScreen::InitButtons();
}

// PAGE_DEFAULT is resolved first; after that, an index outside the list, such as 5 with five tabs,
// is ignored and the current page stays.
void SquadWarInfoScreen::ShowPage(int32_t index) {
    if (index == PAGE_DEFAULT) {
        index = DetermineDefaultPage();
    }
    if (index >= 0 && index < CountOf(tabs)) {
        ShowTab(tabs[index]);
    }
}

void SquadWarInfoScreen::ShowTab(AbstractSquadWarInfoScreenTab* tab) {
    // Selects the button rather than showing the group directly, so that a page asked for in code
    // takes the same path as a tap on its tab.
    tab->TabButton->DelayedSelect(true);
}

// Finds the page's number by identity. A tab that is not in the list is logged and leaves the
// index and arrows unchanged.
void SquadWarInfoScreen::OnTabShown(AbstractSquadWarInfoScreenTab* tab) {
    for (int32_t i = 0; i < CountOf(tabs); ++i) {
        if (tabs[i] == tab) {
            UpdateIndex(i);
            return;
        }
    }
    Service::Logger->Error("Cannot find tab in tabs list.");
}

void SquadWarInfoScreen::UpdateIndex(int32_t index) {
    // The arrows disappear at the ends: with five tabs, index 0 hides the previous button and
    // index 4 hides the next one.
    prevButton->SetVisible(index > 0);
    nextButton->SetVisible(index < CountOf(tabs) - 1);
    currentIndex = index;
}

int32_t SquadWarInfoScreen::DetermineDefaultPage() {
    // The editor is checked before the war's phase, so it wins whatever the phase is.
    if (IsWarBaseEditor()) {
        return PAGE_WARBOARD;
    }
    const SquadWarManager* war = Service::SquadController ? Service::SquadController->WarManager.Get() : nullptr;
    // Without a squad controller or a war manager the phase counts as open, which falls to the
    // overview through the default case.
    switch (war ? war->GetCurrentStatus() : SquadWarStatusType::PhaseOpen) {
        case SquadWarStatusType::PhasePrep:
        case SquadWarStatusType::PhasePrepGrace:
            return PAGE_PREPARATION;
        case SquadWarStatusType::PhaseAction:
        case SquadWarStatusType::PhaseActionGrace:
            return PAGE_WAR;
        case SquadWarStatusType::PhaseCooldown:
            return PAGE_REWARD;
        default:
            return PAGE_OVERVIEW;
    }
}

void SquadWarInfoScreen::OnPrevButtonClicked(UXButton*) {
    // The lower bound matters: from page 0 the plain result would be -1, which is PAGE_DEFAULT and
    // would jump to the page for the current phase.
    ShowPage(std::max(0, currentIndex - 1));
}

void SquadWarInfoScreen::OnNextButtonClicked(UXButton*) {
    // Stops at the last page: from 4 the sum is 5, which is cut back to 4.
    ShowPage(std::min(CountOf(tabs) - 1, currentIndex + 1));
}

void SquadWarInfoScreen::HandleClose(UXButton* button) {
    // The ticker status is put back only when the help was closed over the war base editor, and
    // before the base class handles the close.
    if (IsWarBaseEditor()) {
        Service::UXController->MiscElementsManager->AddSquadWarTickerStatus();
    }
    ClosableScreen::HandleClose(button);
}

}  // namespace kelvos
