/*
 * Shows one layout in one of two forms, a faction choice or a general question, and reports the
 * answer through the modal result. The constructor settles the form and, for a faction choice,
 * takes the faction out of the cookie. OnScreenLoaded then picks the matching set of element
 * names, hides the group of the other form and fills in the texts. Every wired button ends in
 * OnButtonClicked.
 */
#include "game/ui/screens/firsttime/TwoButtonFueScreen.h"

#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXTexture.h"

namespace kelvos {

// The names are matched to the fields of Parts by position. All fields have the same type, so a
// swapped pair would compile and address the wrong element.
const TwoButtonFueScreen::Parts TwoButtonFueScreen::FACTION_PARTS = {
    "FactionChoice",       "TextureCharacterFaction",   "LabelTitleFaction",
    "TextFaction",         "BtnPrimary_2optionFaction", "LabelBtnPrimary_2optionFaction",
    "BtnSecondaryFaction", "LabelBtnSecondaryFaction",
};

const TwoButtonFueScreen::Parts TwoButtonFueScreen::GENERIC_PARTS = {
    "Generic",      "TextureCharacter",  "LabelTitle", "TextGeneric", "BtnPrimary_2option", "LabelBtnPrimary_2option",
    "BtnSecondary", "LabelBtnSecondary",
};

TwoButtonFueScreen::TwoButtonFueScreen(bool forFactionChoice, OnScreenModalResult onModalResult,
                                       const Cookie& modalResultCookie, std::string descriptionText, bool showIncent)
    : ClosableScreen("gui_characterpopup"),
      useFaction(forFactionChoice),
      descriptionText(std::move(descriptionText)),
      showIncent(showIncent) {
    OnModalResult = std::move(onModalResult);
    ModalResultCookie = modalResultCookie;
    AllowFUEBackButton = true;
    // If the cookie holds no faction, the member stays Invalid, and SetupFactionForm then leaves
    // the layout's own picture and texts in place.
    if (useFaction && modalResultCookie.Is<FactionType>()) {
        faction = modalResultCookie.As<FactionType>();
    }
}

void TwoButtonFueScreen::OnScreenLoaded() {
    InitButtons();
    const Parts& shown = useFaction ? FACTION_PARTS : GENERIC_PARTS;
    const Parts& other = useFaction ? GENERIC_PARTS : FACTION_PARTS;
    ui.Show(shown.group);
    ui.Hide(other.group);
    // The yes button is kept because OnButtonClicked tells the answers apart by it; the other two
    // buttons need no reference.
    yesButton = ui.OnClick(shown.yes, Bind(this, &TwoButtonFueScreen::OnButtonClicked));
    ui.OnClick(shown.no, Bind(this, &TwoButtonFueScreen::OnButtonClicked));
    ui.OnClick("BtnCloseFaction", Bind(this, &TwoButtonFueScreen::OnButtonClicked));
    SetupIncentive();
    if (useFaction) {
        SetupFactionForm(shown);
    } else {
        SetupGenericForm(shown);
    }
}

void TwoButtonFueScreen::SetupIncentive() {
    if (!showIncent) {
        ui.Hide("CrystalIncentive");
        return;
    }
    ui.SetText("LabelCrystalIncentive",
               lang->Get("crystal_incentive_1", GameConstants::PUSH_NOTIFICATION_CRYSTAL_REWARD_AMOUNT));
    ui.SetText("LabelCrystalIncentive2", lang->Get("crystal_incentive_2"));
}

void TwoButtonFueScreen::SetupFactionForm(const Parts& parts) {
    struct Look {
        FactionType faction;
        const char* picture;
        const char* yesLabel;
        const char* factionText;
    };
    static constexpr Look LOOKS[] = {
        {FactionType::Rovuz, "CharacterPopUp_Sorenne", "FACTION_CONFIRMATION_JOIN_ROVUZ", "FACTION_CONFIRMATION_ROVUZ"},
        {FactionType::Empire, "CharacterPopUp_Malgrave", "FACTION_CONFIRMATION_JOIN_EMPIRE",
         "FACTION_CONFIRMATION_EMPIRE"},
    };
    // Looks up the row by its faction field. For Empire this gives the picture
    // "CharacterPopUp_Malgrave", the yes label "FACTION_CONFIRMATION_JOIN_EMPIRE" and the text
    // "FACTION_CONFIRMATION_EMPIRE", which is itself translated before it is put into the
    // description.
    const auto look = std::ranges::find(LOOKS, faction, &Look::faction);
    if (look == std::end(LOOKS)) {
        return;
    }
    ui.Texture(parts.picture)->LoadTexture(look->picture);
    ui.SetText(parts.title, lang->Get("FACTION_CONFIRMATION_TITLE"));
    ui.SetText(parts.text, lang->Get("FACTION_CONFIRMATION_DESCRIPTION", lang->Get(look->factionText)));
    ui.SetText(parts.yesLabel, lang->Get(look->yesLabel));
    ui.SetText(parts.noLabel, lang->Get("ACCOUNT_CONFLICT_CONFIRM_CANCEL"));
}

void TwoButtonFueScreen::SetupGenericForm(const Parts& parts) {
    ui.Texture(parts.picture)->LoadTexture("CharacterPopUp_Brisko");
    ui.SetText(parts.title, lang->Get("notif_auth_alert_title"));
    // Despite its name, descriptionText holds a text id, which is translated here. The title and
    // both button labels are fixed, so a caller can vary just the description.
    ui.SetText(parts.text, lang->Get(descriptionText));
    ui.SetText(parts.yesLabel, lang->Get("notif_auth_alert_yes"));
    ui.SetText(parts.noLabel, lang->Get("notif_auth_alert_no"));
}

void TwoButtonFueScreen::OnButtonClicked(UXButton* button) {
    if (button == yesButton) {
        Close(true);
    } else {
        Close({});
    }
}

}  // namespace kelvos
