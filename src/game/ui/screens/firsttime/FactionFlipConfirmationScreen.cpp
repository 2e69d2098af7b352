/*
 * Asks the player to confirm a switch to the opposite faction, using an alert with two buttons and
 * a checkbox that skips the question in future. Both buttons end in Close, which reports the
 * closing and, for a refusal, also closes the flip screen. A confirmation is reported by a further
 * event after that.
 */
#include "game/ui/screens/firsttime/FactionFlipConfirmationScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/firsttime/FactionFlipScreen.h"

namespace kelvos {

namespace {

// The text id is the faction's name in lower case, so "Rovuz" becomes "rovuz".
std::string FactionName(Lang* lang, FactionType faction) {
    return lang->Get(Text::ToLower(ToString(faction)));
}

}  // namespace

// The description takes the opposite faction first and the current one second. The texts come from
// Service::Lang because the inherited lang member does not exist yet while the base class's
// arguments are evaluated.
FactionFlipConfirmationScreen::FactionFlipConfirmationScreen(FactionType currentFaction, FactionType oppositeFaction,
                                                             OnScreenModalResult onModalResult)
    : AlertScreen(
          false, Service::Lang->Get("FACTION_FLIP_CONFIRMATION_TITLE"),
          Service::Lang->Get("FACTION_FLIP_CONFIRMATION_DESCRIPTION", FactionName(Service::Lang, oppositeFaction),
                             FactionName(Service::Lang, currentFaction)),
          "", false),
      currentFaction(currentFaction),
      oppositeFaction(oppositeFaction) {
    OnModalResult = std::move(onModalResult);
}

void FactionFlipConfirmationScreen::SetupControls() {
    AlertScreen::SetupControls();
    // The alert's single button makes way for its pair of option buttons.
    primaryButton->SetVisible(false);
    buttonOption2->SetVisible(true);
    ShowButton(primary2OptionButton, Bind(this, &FactionFlipConfirmationScreen::OnConfirmClicked));
    ShowButton(secondary2OptionButton, Bind(this, &FactionFlipConfirmationScreen::OnCancelClicked));
    primary2Option->SetText(lang->Get("FACTION_FLIP_CONFIRM"));
    secondary2Option->SetText(lang->Get("FACTION_FLIP_CANCEL"));
    GetElement<UXLabel>("LabelConfirmation")->SetText(lang->Get("FACTION_FLIP_SKIP_FUTURE_CONFIRMATION"));
    checkbox = GetElement<UXCheckbox>("buttonConfirmation");
    checkbox->SetVisible(true);
    checkbox->SetSelected(false);
}

void FactionFlipConfirmationScreen::OnConfirmClicked(UXButton*) {
    // The preference is stored only on confirmation; ticking the box and then cancelling leaves it
    // as it was.
    if (checkbox && checkbox->Selected()) {
        Service::SharedPlayerPrefs->SetPref("ffsc", "1");
    }
    Close(true);
    // Close has already sent the same event with "close", so a confirmation produces "close" first
    // and "faction" second.
    Service::EventManager->SendEvent(EventId::UIFactionFlipConfirmAction, "faction");
}

void FactionFlipConfirmationScreen::OnCancelClicked(UXButton*) {
    Close(false);
}

void FactionFlipConfirmationScreen::Close(const Cookie& modalResult) {
    if (IsClosing()) {
        return;
    }
    AlertScreen::Close(modalResult);
    Service::EventManager->SendEvent(EventId::UIFactionFlipConfirmAction, "close");
    // A refusal takes the flip screen down as well, while a confirmation leaves it to whoever
    // handles the result.
    if (!modalResult) {
        if (auto* flip = Service::ScreenController->GetHighestLevelScreen<FactionFlipScreen>()) {
            flip->Close(false);
        }
    }
}

}  // namespace kelvos
