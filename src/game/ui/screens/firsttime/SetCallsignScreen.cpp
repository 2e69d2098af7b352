/*
 * Takes a name from the player through typing, checking, confirming and storing. Typed characters
 * pass OnValidateCharacter; the input's submit and the next button both lead to Submit, which runs
 * FinalCheck and then either asks for confirmation or goes straight to Finish. FinalCheck writes
 * the cleaned name back into the input and Finish reads it from there, so the text field itself
 * carries the name between the steps. A failed check ends in OnFailure, which shows the error and
 * leaves the screen ready for another try.
 */
#include "game/ui/screens/firsttime/SetCallsignScreen.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/AccountCommands.h"
#include "game/squads/ProfanityController.h"
#include "game/squads/SquadServices.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/YesNoScreen.h"
#include "game/views/fx/audio/AudioManager.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/controls/TextInput.h"

namespace kelvos {

SetCallsignScreen::SetCallsignScreen(bool doBackendAuthentication)
    : ScreenBase("gui_call_sign"), doBackendAuthentication(doBackendAuthentication) {}

void SetCallsignScreen::OnScreenLoaded() {
    errorLabel = ui.Label(ERROR_LABEL);
    errorLabel->SetVisible(false);
    nextButton = ui.OnClick(NEXT_BUTTON, Bind(this, &SetCallsignScreen::OnNextButtonClicked));
    inputBackground = ui.Sprite(INPUT_BACKGROUND);

    const FactionType faction = Service::CurrentPlayer->Faction();
    // A player of neither faction keeps the title that the layout came with.
    if (faction == FactionType::Empire) {
        ui.SetText(TITLE_LABEL, lang->Get("CALL_SIGN_TITLE_EMPIRE"));
    } else if (faction == FactionType::Rovuz) {
        ui.SetText(TITLE_LABEL, lang->Get("CALL_SIGN_TITLE_ROVUZ"));
    }
    ui.SetText(BODY_LABEL, lang->Get("CALL_SIGN_DESCRIPTION"));
    ui.SetText(NEXT_BUTTON_LABEL, lang->Get("s_Confirm"));

    inputTextField = GetElement<UXInput>(INPUT_TEXT_FIELD);
    inputTextField->InitText(lang->Get("CALL_SIGN_TYPE_HERE"));
    // Without an input component nothing is filtered, and Submit turns every attempt down because
    // it needs the component to read what was typed.
    if (widgets::TextInput* input = inputTextField->GetUIInputComponent()) {
        // The limit counts UTF-16 units, as the server does, so the validator keeps it.
        input->CharacterLimit = 0;
        input->Validator = &SetCallsignScreen::OnValidateCharacter;
        input->Submitted += Bind(this, &SetCallsignScreen::OnInputSubmitted);
        input->Changed += Bind(this, &SetCallsignScreen::OnInputChanged);
        if (widgets::Label* label = input->GetLabel()) {
            label->SetMaxLineCount(1);
        }
    }
    inputTextField->SetText("");
}

bool SetCallsignScreen::IsForbiddenCharacter(char32_t character) {
    static constexpr std::u32string_view FORBIDDEN = U"!\"#$%&*/<>?@\\";
    return FORBIDDEN.find(character) != std::u32string_view::npos;
}

// Answers the character to keep it, or 0 to drop it. The length is that of the text so far plus
// the new character in UTF-16 units: with a limit of 10 and 9 units typed, a letter fits (9 + 1),
// but an emoji that takes a surrogate pair does not (9 + 2).
char32_t SetCallsignScreen::OnValidateCharacter(const std::string& text, int32_t, char32_t character) {
    if (IsForbiddenCharacter(character)) {
        return 0;
    }
    const int32_t units = Text::Utf16Length(Text::Encode(character));
    if (Text::Utf16Length(text) + units > GameConstants::USER_NAME_MAX_CHARACTERS) {
        return 0;
    }
    return character;
}

std::string SetCallsignScreen::CleanName(std::string_view name) {
    return Rules::CleanName(name);
}

void SetCallsignScreen::OnInputChanged() {
    hasTypedAnything = true;
    const widgets::TextInput* input = inputTextField->GetUIInputComponent();
    // An error goes away once the player edits again. Changes made while the input has no focus
    // leave it standing.
    if (input && input->HasFocus()) {
        errorLabel->SetVisible(false);
    }
}

void SetCallsignScreen::OnInputSubmitted() {
    Submit();
}

void SetCallsignScreen::OnNextButtonClicked(UXButton*) {
    // Once the name is set, the button can only close the screen; the name is not sent a second
    // time.
    if (successfullySetUserName) {
        Close({});
    } else if (!isAuthenticating) {
        Submit();
    }
}

void SetCallsignScreen::Submit() {
    // What was typed, before the input's filter takes the white space out: a name of spaces only is too short,
    // and the check says so.
    const widgets::TextInput* typed = inputTextField->GetUIInputComponent();
    // FinalCheck stands last because it has effects: it rewrites the input and may show an error.
    // An untouched or empty input therefore returns without a message.
    if (successfullySetUserName || !hasTypedAnything || !typed || typed->Value().empty() || !FinalCheck()) {
        return;
    }
    Service::AudioManager->PlayAudio("sfx_button_next");
    if (!GameConstants::SET_CALLSIGN_CONFIRM_SCREEN_ENABLED) {
        Finish();
        return;
    }
    YesNoScreen::ShowModal(lang->Get("CALL_SIGN_CONFIRMATION_TITLE"),
                           lang->Get("CALL_SIGN_CONFIRMATION_DESCRIPTION", inputTextField->Text()), false, false, true,
                           Bind(this, &SetCallsignScreen::OnConfirmation), {});
}

bool SetCallsignScreen::FinalCheck() {
    const std::string cleaned = CleanName(inputTextField->Text());
    inputTextField->SetText(cleaned);
    // The server takes the name by the same rule.
    const Rules::Verdict verdict =
        Rules::IsCallSignAllowed(Service::ProfanityController->Words(), cleaned,
                                 GameConstants::USER_NAME_MIN_CHARACTERS, GameConstants::USER_NAME_MAX_CHARACTERS);
    // A name that is too long also fails with WrongLength, so the length is measured again. With a
    // minimum of 3, "  ab " is cleaned to "ab", and 2 units give the too-short message; an
    // overlong name falls through to the general one.
    if (verdict.why == Rules::Why::WrongLength &&
        Text::Utf16Length(cleaned) < GameConstants::USER_NAME_MIN_CHARACTERS) {
        OnFailure(ERROR_TOO_SHORT);
        return false;
    }
    if (!verdict) {
        OnFailure(ERROR_RESERVED_WORD);
        return false;
    }
    return true;
}

// A name that is too short stays in the input to be extended, while any other refused name is
// cleared. The label is shown after the clearing, so that a change event raised by it cannot hide
// the new message.
void SetCallsignScreen::OnFailure(int32_t code) {
    isAuthenticating = false;
    std::string message;
    if (code == ERROR_TOO_SHORT) {
        message = lang->Get("CALL_SIGN_ERROR_TOO_SHORT", GameConstants::USER_NAME_MIN_CHARACTERS);
    } else {
        message = lang->Get("CALL_SIGN_ERROR_INVALID");
        inputTextField->SetText("");
    }
    errorLabel->SetText(message);
    errorLabel->SetVisible(true);
    if (widgets::TextInput* input = inputTextField->GetUIInputComponent()) {
        input->SetFocus(false);
    }
    inputTextField->SetEnableInput(true);
    nextButton->SetEnabled(true);
}

void SetCallsignScreen::OnConfirmation(const Cookie& result, const Cookie&) {
    // An empty result means that the player did not confirm; the name stays in the input and can
    // be edited or submitted again.
    if (result) {
        Finish();
    }
}

void SetCallsignScreen::Finish() {
    const std::string name = inputTextField->Text();
    // Without backend authentication no command is sent, and the name is set on the local player
    // alone.
    if (doBackendAuthentication) {
        isAuthenticating = true;
        Service::ServerAPI->Sync(New<SetPlayerNameCommand>(name));
        inputTextField->SetEnableInput(false);
        if (widgets::TextInput* input = inputTextField->GetUIInputComponent()) {
            input->SetFocus(false);
        }
        nextButton->SetEnabled(false);
    }
    // Taken as accepted at once; a refusal from the server is the server layer's to handle.
    successfullySetUserName = true;
    isAuthenticating = false;
    Service::CurrentPlayer->SetPlayerName(name);
    inputBackground->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    nextButton->SetEnabled(true);
    Close({});
}

}  // namespace kelvos
