/*
 * Explains prestige on pages reached by tabs or by previous and next buttons. All of these lead to
 * ShowPage, which keeps the current page, the visible layout and the selected tab in line. The
 * buildings page has a layout of its own that is filled once at load; the other pages share one
 * layout, whose texts and picture are replaced on each change.
 */
#include "game/ui/screens/armory/PrestigeScreen.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXTexture.h"

namespace kelvos {

PrestigeScreen::PrestigeScreen() : ClosableScreen("gui_prestige_info") {
    IsAlwaysOnTop = true;
}

void PrestigeScreen::OnScreenLoaded() {
    // Has to be set before any page is filled, because the picture names are completed with it.
    textureSuffix = Service::CurrentPlayer->Faction() == FactionType::Empire ? "_e" : "_r";
    InitButtons();
    ui.SetText("LabelTitle", lang->Get("prestige_screen_title"));
    for (int page = 0; page < PAGE_COUNT; ++page) {
        ui.SetText(Concat("LabelBtnFilter0", page + 1), lang->Get(Format("prestige_screen_t{0}_title", page + 1)));
        // Pages count from 0 but element and text names from 1, so page 2 belongs to BtnFilter03.
        // The tag keeps the page number for the callback.
        Tab(page)->Tag = page;
        Tab(page)->OnSelected = Bind(this, &PrestigeScreen::TabButtonOnSelect);
    }
    InitBuildingsPage();
    // The current page is still -1 at this point, so the call passes the check in ShowPage and
    // draws the first page.
    ShowPage(0);
}

void PrestigeScreen::InitButtons() {
    ui.OnClick("BtnPrevious", Bind(this, &PrestigeScreen::OnPrevButtonClicked));
    ui.OnClick("BtnNext", Bind(this, &PrestigeScreen::OnNextButtonClicked));
    ClosableScreen::InitButtons();
}

UXCheckbox* PrestigeScreen::Tab(int page) const {
    return ui.Checkbox(Concat("BtnFilter0", page + 1));
}

void PrestigeScreen::InitBuildingsPage() {
    const auto setPicture = [this](int index, const char* captionId, const char* texture) {
        ui.SetText(Concat("LabelForTextureB", index), lang->Get(captionId));
        ui.Texture(Concat("TextureB", index))->LoadTexture(texture + textureSuffix);
    };
    ui.SetText("LabelB", lang->Get("prestige_screen_l3_desc"));
    setPicture(1, "bld_title_empireBarracks", "ico_barracks_upgradable");
    setPicture(2, "bld_title_empireTacticalCommand", "ico_hero_command_upgradable");
    setPicture(3, "bld_title_empireFleetCommand", "ico_starship_command_upgradable");
}

void PrestigeScreen::ShowPage(int page) {
    if (page == currentPage) {
        return;
    }
    // Stored before the tab is selected below, so that a selection callback for the same page
    // stops at the check above.
    currentPage = page;
    ui.Show("BtnPrevious", page > 0);
    ui.Show("BtnNext", page < PAGE_COUNT - 1);
    ui.Show("LayoutA", page != BUILDINGS_PAGE);
    ui.Show("LayoutB", page == BUILDINGS_PAGE);
    Tab(page)->SetSelected(true);

    const std::string descriptionId = Format("prestige_screen_t{0}_desc", page + 1);
    if (page == RESEARCH_PAGE) {
        ShowSinglePicture(descriptionId, "RESEARCH_TITLE", "ico_research_upgradable" + textureSuffix);
    } else if (page != BUILDINGS_PAGE) {
        ShowSinglePicture(descriptionId, "prestige_screen_t1_caption", "ico_prestige_kobit");
    }
}

void PrestigeScreen::ShowSinglePicture(const std::string& descriptionId, const std::string& captionId,
                                       const std::string& texture) {
    ui.SetText("LabelA", lang->Get(descriptionId));
    ui.SetText("LabelForTextureA", lang->Get(captionId));
    ui.Texture("TextureA")->LoadTexture(texture);
}

void PrestigeScreen::OnPrevButtonClicked() {
    // On the first page this asks for page 0 again, which ShowPage ignores.
    ShowPage(std::max(currentPage - 1, 0));
}

void PrestigeScreen::OnNextButtonClicked() {
    ShowPage(std::min(currentPage + 1, PAGE_COUNT - 1));
}

void PrestigeScreen::TabButtonOnSelect(UXCheckbox* tab, bool selected) {
    // A tab that loses its selection is ignored, or it would bring back the page just left.
    if (selected) {
        ShowPage(tab->Tag.As<int>());
    }
}

}  // namespace kelvos
