/*
 * Collects the settings for a new squad or for changes to the player's squad, checks them and
 * sends them to the server. The selectors are set up first for both modes, then InitCreateView or
 * InitEditView puts in the mode's own values. Creating runs from OnPayClicked through the currency
 * offer, the input check and, for a player who is in a squad, leaving it, and ends in SendCreate.
 * Editing sends just the fields that differ from openedWith. During a request the spinner is up
 * and closing is barred until the completion callback lifts both.
 */
#include "game/squads/screens/SquadCreateScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/ProfanityController.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServices.h"
#include "game/squads/records/Squad.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/framework/screens/YesNoScreen.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/controls/TextInput.h"

namespace kelvos {

namespace {

constexpr float CONFIRMATION_SHOW_SECONDS = 1.0f;
constexpr float CONFIRMATION_FADE_SECONDS = 5.0f;

const Squad* CreateScreenSquad() {
    return Service::SquadController->StateManager->GetCurrentSquad();
}

void ShowConfirmation(const std::string& text) {
    Service::UXController->MiscElementsManager->ShowPlayerInstructions(text, CONFIRMATION_SHOW_SECONDS,
                                                                       CONFIRMATION_FADE_SECONDS);
}

std::string FactionSymbolSuffix() {
    return std::string(Rules::OwnSquadSymbolSuffix(Service::CurrentPlayer->Faction()));
}

}  // namespace

SquadCreateScreen::SquadCreateScreen(bool showCreateView)
    : ClosableScreen(ASSET_NAME), showCreateView(showCreateView) {}

void SquadCreateScreen::OnScreenLoaded() {
    // Both inputs are fetched before the views are set up, as those fill them at once.
    nameInput = GetElement<UXInput>("LabelInputNameSquad");
    descriptionInput = GetElement<UXInput>("LabelInputSquadDesc");
    InitButtons();
    // The score comes before the enrollment, because SetOpenEnrollment exchanges scoreReq with the
    // prevScoreReq set there.
    InitScoreSelector();
    InitEnrollmentSelector();
    InitSymbolSelector();
    if (showCreateView) {
        InitCreateView();
    } else {
        InitEditView();
    }
}

void SquadCreateScreen::InitButtons() {
    ClosableScreen::InitButtons();
    payButton = ui.OnClick("BtnPay", Bind(this, &SquadCreateScreen::OnPayClicked));
    doneButton = ui.OnClick("BtnDone", Bind(this, &SquadCreateScreen::OnDoneClicked));
}

void SquadCreateScreen::InitScoreSelector() {
    ui.SetText("LabelMinTrophy", lang->Get("MIN_TROPHY_REQ"));
    // The signed step travels as the button's Tag, so one handler serves both directions.
    ui.OnClick("BtnDecrement", Bind(this, &SquadCreateScreen::OnScoreButtonClicked), SCORE_DECREMENT_AMOUNT);
    ui.OnClick("BtnIncrement", Bind(this, &SquadCreateScreen::OnScoreButtonClicked), SCORE_INCREMENT_AMOUNT);
    // A step of 0 changes no value within the range; it brings the label and both buttons in line
    // with scoreReq.
    ApplyScoreStep(0);
    // With both values equal, the first exchange in SetOpenEnrollment leaves the score as it is.
    prevScoreReq = scoreReq;
}

void SquadCreateScreen::InitEnrollmentSelector() {
    ui.SetText("LabelSquadType", lang->Get("SQUAD_TYPE_LABEL"));
    ui.SetText("LabelInvite", lang->Get("SQUAD_INVITE_ONLY"));
    ui.SetText("LabelOpen", lang->Get("SQUAD_OPEN_TO_ALL"));
    ui.OnClick("BtnScrollBack", Bind(this, &SquadCreateScreen::OnInviteOnlyClicked));
    ui.OnClick("BtnScrollForward", Bind(this, &SquadCreateScreen::OnOpenToAllClicked));
    SetOpenEnrollment(true);
}

void SquadCreateScreen::InitSymbolSelector() {
    ui.SetText("LabelSelectSymbolInner", lang->Get("SELECT_SQUAD_SYMBOL"));
    ui.SetText("LabelSelectSymbol", lang->Get("SELECT_SYMBOL"));
    ui.SetText("LabelBtnConfirm", lang->Get("s_Confirm"));
    // The Tag holds the sprite name that becomes symbolName, while the checkbox name only finds
    // the control.
    const auto bindSymbol = [this](const std::string& checkboxName, const std::string& symbol) {
        UXCheckbox* checkbox = ui.Checkbox(checkboxName);
        checkbox->Tag = symbol;
        checkbox->OnSelected = Bind(this, &SquadCreateScreen::OnSymbolSelected);
    };
    // Symbol numbers start at 1, in the checkbox names as in the sprite names.
    for (int32_t n = 1; n <= NUM_SYMBOLS; ++n) {
        bindSymbol(Format(SYMBOL_NAME_CHECKBOX_FORMAT, n), Format(SYMBOL_NAME_SPRITE_FORMAT, n));
    }
    // Besides the numbered symbols, a player may pick the emblem of the own faction; the checkbox
    // of the other one is hidden.
    const std::string ownSuffix = FactionSymbolSuffix();
    const std::string otherSuffix =
        ownSuffix == SYMBOL_NAME_MAKER_EMPIRE ? SYMBOL_NAME_MAKER_ROVUZ : SYMBOL_NAME_MAKER_EMPIRE;
    bindSymbol(Concat(SYMBOL_NAME_CHECKBOX_PREFIX, ownSuffix), Concat(SYMBOL_NAME_PREFIX, ownSuffix));
    ui.Hide(Concat(SYMBOL_NAME_CHECKBOX_PREFIX, otherSuffix));
    ui.OnClick("BtnSelectSymbol", Bind(this, &SquadCreateScreen::OnSelectSymbolClicked));
    ui.OnClick("BtnConfirm", Bind(this, &SquadCreateScreen::OnConfirmSymbolClicked));
}

void SquadCreateScreen::InitCreateView() {
    ui.SetText("LabelTitleSquadCreate", lang->Get("CREATE_SQUAD"));
    ui.SetText("LabelInstructions", lang->Get("SQUAD_CREATE_INSTRUCTIONS"));
    nameInput->SetEnableInput(true);
    if (widgets::TextInput* input = nameInput->GetUIInputComponent()) {
        // The limit counts UTF-16 units, as the server does, so the validator keeps it.
        input->CharacterLimit = 0;
        input->Validator = &SquadCreateScreen::OnValidateNameCharacter;
        input->Changed += Bind(this, &SquadCreateScreen::OnNameChanged);
        if (widgets::Label* label = input->GetLabel()) {
            label->SetMaxLineCount(1);
        }
    }
    // The prompt is put in as text, which is why CheckForValidInput refuses a name equal to it.
    nameInput->InitText(lang->Get("INIT_SQUAD_NAME_INPUT"));
    descriptionInput->InitText(lang->Get("INIT_SQUAD_DESC_INPUT"));
    ui.SetText("CostLabel", lang->ThousandsSeparated(GameConstants::SQUAD_CREATE_COST));
    SetupCost();
    // Stays off until OnNameChanged sees a name that is long enough.
    payButton->SetEnabled(false);
    doneButton->SetVisible(false);
}

// Fills the controls from the player's squad. The name is shown but cannot be edited, so
// OnDoneClicked checks without it.
void SquadCreateScreen::InitEditView() {
    ui.SetText("LabelTitleSquadCreate", lang->Get("EDIT_SQUAD"));
    ui.Hide("LabelInstructions");
    ui.SetText("LabelBtnDone", lang->Get("BUTTON_DONE"));
    payButton->SetVisible(false);
    const Squad* squad = CreateScreenSquad();
    if (!squad) {
        return;
    }
    nameInput->SetText(squad->SquadName);
    nameInput->SetEnableInput(false);
    descriptionInput->SetText(squad->Description);
    ui.Sprite("SpriteBtnSelectSymbol")->SetSpriteName(squad->Symbol);
    symbolName = squad->Symbol;
    // Needs symbolName, which it reads without a check, so it has to follow the assignment.
    SelectEditSymbolLater();
    // Must come before the score is loaded, because the exchange inside would overwrite it.
    SetOpenEnrollment(squad->InviteType == 1);
    scoreReq = squad->RequiredTrophies;
    // Clamps the loaded score and updates the buttons to match.
    ApplyScoreStep(0);
    // Taken last, from the controls themselves, so that what the set-up changed, such as a clamped
    // score, does not count as an edit by the player.
    openedWith = Settings();
}

SquadSettingsChange SquadCreateScreen::Settings() const {
    return {.Desc = descriptionInput->Text(),
            .Icon = symbolName.value_or(""),
            .MinTrophies = scoreReq,
            .Open = openEnrollment};
}

// Starts from the present settings and empties each one that equals its value in openedWith. If
// only the trophies went from 0 to 500, MinTrophies alone stays set.
SquadSettingsChange SquadCreateScreen::ChangedSettings() const {
    SquadSettingsChange change = Settings();
    const auto keepIfChanged = [](auto& now, const auto& before) {
        if (now == before) {
            now.reset();
        }
    };
    keepIfChanged(change.Desc, openedWith.Desc);
    keepIfChanged(change.Icon, openedWith.Icon);
    keepIfChanged(change.MinTrophies, openedWith.MinTrophies);
    keepIfChanged(change.Open, openedWith.Open);
    return change;
}

void SquadCreateScreen::SelectEditSymbolLater() {
    std::string suffix = *symbolName;
    // Turns the sprite name back into a checkbox name: the sprite prefix is cut off and the rest
    // is put behind the checkbox prefix. A name without that prefix is used whole, and if no
    // checkbox is found, none is selected.
    if (suffix.starts_with(SYMBOL_NAME_PREFIX)) {
        suffix = suffix.substr(std::string_view(SYMBOL_NAME_PREFIX).size());
    }
    if (UXCheckbox* checkbox = ui.Checkbox(Concat(SYMBOL_NAME_CHECKBOX_PREFIX, suffix))) {
        checkbox->DelayedSelect(true);
    }
}

void SquadCreateScreen::OnScoreButtonClicked(UXButton* button) {
    ApplyScoreStep(button->Tag.As<int32_t>());
    Service::EventManager->SendEvent(EventId::SquadNext);
}

// Moves the required score between 0, meaning no requirement, and the maximum. The gap from 0 to
// the minimum is crossed in one press: with a minimum of 100, up from 0 gives 100 and down from
// 100 gives 0, whatever the step. Other presses add the step.
void SquadCreateScreen::ApplyScoreStep(int32_t step) {
    const int32_t minimum = GameConstants::SQUAD_CREATE_MIN_TROPHY_REQ;
    const int32_t maximum = GameConstants::SQUAD_CREATE_MAX_TROPHY_REQ;
    if (step > 0 && scoreReq == 0) {
        scoreReq = minimum;
    } else if (step < 0 && scoreReq == minimum) {
        scoreReq -= minimum;
    } else {
        scoreReq += step;
    }
    // The inner max keeps the upper bound from falling below 0, since std::clamp requires ordered
    // bounds.
    scoreReq = std::clamp(scoreReq, 0, std::max(maximum, 0));
    UXButton* increment = ui.Button("BtnIncrement");
    UXButton* decrement = ui.Button("BtnDecrement");
    // Zero is handled apart so that the way up is open and the way down is shut; above it, only
    // the maximum shuts the way up.
    if (scoreReq == 0) {
        increment->SetEnabled(true);
        decrement->SetEnabled(false);
    } else {
        decrement->SetEnabled(true);
        increment->SetEnabled(scoreReq < maximum);
    }
    ui.SetText("LabelTrophyValue", lang->ThousandsSeparated(scoreReq));
}

void SquadCreateScreen::OnInviteOnlyClicked(UXButton*) {
    SetOpenEnrollment(false);
    Service::EventManager->SendEvent(EventId::SquadNext);
}

void SquadCreateScreen::OnOpenToAllClicked(UXButton*) {
    SetOpenEnrollment(true);
    Service::EventManager->SendEvent(EventId::SquadNext);
}

// Call it only when the choice changes, or while both scores are equal, as each call exchanges
// them. With a score of 800, closing leaves scoreReq at 0 and prevScoreReq at 800, and opening
// brings 800 back. The button for the present choice is disabled, so a click cannot repeat it.
void SquadCreateScreen::SetOpenEnrollment(bool open) {
    openEnrollment = open;
    ui.Show("LabelOpen", open);
    ui.Show("LabelInvite", !open);
    ui.Button("BtnScrollBack")->SetEnabled(open);
    ui.Button("BtnScrollForward")->SetEnabled(!open);
    // A squad that takes members by request asks for no medals; the score chosen comes back when it opens again.
    const int32_t shown = scoreReq;
    scoreReq = open ? prevScoreReq : 0;
    prevScoreReq = shown;
    ui.SetText("LabelTrophyValue", lang->ThousandsSeparated(scoreReq));
    ui.Show("BtnIncrement", open);
    ui.Show("BtnDecrement", open);
}

void SquadCreateScreen::OnSymbolSelected(UXCheckbox* checkbox, bool selected) {
    // A checkbox that loses its selection also reports here and is ignored, so symbolName keeps
    // the last one picked.
    if (selected) {
        symbolName = checkbox->Tag.As<std::string>();
    }
}

// While the symbols are up, the player can leave them only by confirming: closing is barred, and
// in edit mode the Done button is hidden as well.
void SquadCreateScreen::OnSelectSymbolClicked(UXButton*) {
    ui.Show("ContainerSquadIcons");
    SetAllowClose(false);
    if (!showCreateView) {
        doneButton->SetVisible(false);
    }
}

void SquadCreateScreen::OnConfirmSymbolClicked(UXButton*) {
    // Null if nothing has been picked yet, and then the button keeps its picture. The choice
    // itself was already stored by OnSymbolSelected.
    if (symbolName) {
        ui.Sprite("SpriteBtnSelectSymbol")->SetSpriteName(*symbolName);
    }
    ui.Hide("ContainerSquadIcons");
    SetAllowClose(true);
    if (!showCreateView) {
        doneButton->SetVisible(true);
    }
}

bool SquadCreateScreen::AcceptsNameCharacter(const std::string& text, char32_t character) {
    // Counted in UTF-16 units, as the server cuts names: a character that would take the name past the
    // longest is refused whole.
    const int32_t units = Text::Utf16Length(Text::Encode(character));
    // With a maximum of 20 and 19 units used, a plain letter still fits, but an emoji of two units
    // would make 21 and is refused.
    if (Text::Utf16Length(text) + units > GameConstants::SQUAD_NAME_LENGTH_MAX) {
        return false;
    }
    return LangUtils::OnValidateWSpaces(text, 0, character) != 0;
}

// Adapter for the input's validator: the character itself lets it through, and 0 drops it.
char32_t SquadCreateScreen::OnValidateNameCharacter(const std::string& text, int32_t, char32_t character) {
    return AcceptsNameCharacter(text, character) ? character : 0;
}

// Judges only the length, to switch the button and the instructions; words and placeholder text
// are checked on paying.
void SquadCreateScreen::OnNameChanged() {
    const bool longEnough = Text::Utf16Length(nameInput->Text()) >= GameConstants::SQUAD_NAME_LENGTH_MIN;
    payButton->SetEnabled(longEnough);
    ui.Show("LabelInstructions", !longEnough);
}

// Finds the first failure and shows one alert for it, so the description is not looked at while
// the name is wrong. Callers must stop when it returns false.
bool SquadCreateScreen::CheckForValidInput(bool withName) {
    std::string failure;
    if (withName) {
        const std::string name = nameInput->Text();
        // The server takes the name by the same rule.
        if (name == lang->Get("INIT_SQUAD_NAME_INPUT") ||
            !Rules::IsSquadNameAllowed(Service::ProfanityController->Words(), name,
                                       GameConstants::SQUAD_NAME_LENGTH_MIN, GameConstants::SQUAD_NAME_LENGTH_MAX)) {
            failure = "INVALID_SQUAD_NAME";
        }
    }
    if (failure.empty() && !Service::ProfanityController->IsValid(descriptionInput->Text(), false)) {
        failure = "INVALID_SQUAD_DESC";
    }
    if (failure.empty()) {
        return true;
    }
    AlertScreen::ShowModal(false, std::nullopt, lang->Get(failure));
    return false;
}

// For an open squad that asks for 500 this gives "create|public|500"; an invite-only one ends in
// 0, as closing sets the score to 0.
std::string SquadCreateScreen::PurchaseContext() const {
    return Concat("create", "|", openEnrollment ? "public" : "private", "|", std::to_string(scoreReq));
}

void SquadCreateScreen::SetupCost() {
    UXUtils::SetupSingleCostElement(this, "Cost", GameConstants::SQUAD_CREATE_COST, 0, 0, 0, 0, false);
}

void SquadCreateScreen::OnPayClicked(UXButton*) {
    // True means that the player was offered the missing currency instead. The creation then goes
    // on from OnPayMeResult and must not go on here too.
    if (PayMeScreen::ShowIfNotEnoughCurrency(GameConstants::SQUAD_CREATE_COST, 0, 0, PurchaseContext(),
                                             Bind(this, &SquadCreateScreen::OnPayMeResult))) {
        return;
    }
    ContinueCreate();
}

void SquadCreateScreen::OnPayMeResult(const Cookie& result, const Cookie& cookie) {
    if (!GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        return;
    }
    // The balance has changed, so the cost display is set up again before going on.
    SetupCost();
    ContinueCreate();
}

// Reached with enough currency, either at once or after the offer. A player can be in one squad at
// a time, so a current one has to be left first; then SendCreate waits for OnLeaveComplete.
void SquadCreateScreen::ContinueCreate() {
    if (!CheckForValidInput(true)) {
        return;
    }
    const Squad* squad = CreateScreenSquad();
    if (!squad) {
        SendCreate();
        return;
    }
    YesNoScreen::ShowModal(lang->Get("ALERT"), lang->Get("CREATE_LEAVE_SQUAD_ALERT", squad->SquadName), false,
                           lang->Get("CREATE_CTA"), lang->Get("ACCOUNT_CONFLICT_CONFIRM_CANCEL"),
                           Bind(this, &SquadCreateScreen::OnLeaveConfirmed), {});
    Service::EventManager->SendEvent(EventId::UISquadLeaveConfirmation, Concat(squad->SquadID, "|create|"));
}

void SquadCreateScreen::OnLeaveConfirmed(const Cookie& result, const Cookie&) {
    // An empty result means that the player declined, and nothing has been sent yet.
    if (!result) {
        return;
    }
    ProcessingScreen::Show();
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateLeaveSquadMessage(Bind(this, &SquadCreateScreen::OnLeaveComplete), {}));
}

void SquadCreateScreen::OnLeaveComplete(bool success, const Cookie&) {
    if (success) {
        // The spinner stays up between the two requests; OnCreateComplete takes it down.
        SendCreate();
        return;
    }
    // Closing every screen leaves the spinner, which is no closeable screen.
    ProcessingScreen::Hide();
    Service::ScreenController->CloseAll();
}

void SquadCreateScreen::SendCreate() {
    Service::EventManager->SendEvent(EventId::SquadCredits);
    // Sent as the squad's name and also as the cookie, from which OnCreateComplete takes it for
    // the confirmation.
    const std::string name = nameInput->Text();
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateNewSquadMessage(name, descriptionInput->Text(), symbolName.value_or(""), scoreReq,
                                             openEnrollment, Bind(this, &SquadCreateScreen::OnCreateComplete), name));
    // Blocks a second payment and leaving the screen while the request is under way.
    // OnCreateComplete undoes this when the creation fails.
    payButton->SetEnabled(false);
    SetAllowClose(false);
    ProcessingScreen::Show();
}

void SquadCreateScreen::OnCreateComplete(bool success, const Cookie& cookie) {
    ProcessingScreen::Hide();
    SetAllowClose(true);
    // On failure the screen stays open with all inputs kept, so the player can change them and try
    // again.
    if (!success) {
        payButton->SetEnabled(true);
        return;
    }
    ShowConfirmation(lang->Get("CREATE_SQUAD_CONFIRMATION", cookie.TryAs<std::string>().value_or("")));
    Service::ScreenController->CloseAll();
}

void SquadCreateScreen::OnDoneClicked(UXButton*) {
    // The name is left out of the check because this mode does not change it.
    if (!CheckForValidInput(false)) {
        return;
    }
    Service::EventManager->SendEvent(EventId::SquadEdited);
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateEditSquadMessage(ChangedSettings(), Bind(this, &SquadCreateScreen::OnEditComplete), {}));
    // Keeps the same edit from being sent twice; OnEditComplete enables the button again only on
    // failure.
    doneButton->SetEnabled(false);
    SetAllowClose(false);
    ProcessingScreen::Show();
}

void SquadCreateScreen::OnEditComplete(bool success, const Cookie&) {
    ProcessingScreen::Hide();
    SetAllowClose(true);
    if (!success) {
        doneButton->SetEnabled(true);
        return;
    }
    const Squad* squad = CreateScreenSquad();
    // The squad may be gone by the time the answer arrives; the message then has an empty name.
    ShowConfirmation(lang->Get("EDIT_SQUAD_CONFIRMATION", squad ? squad->SquadName : ""));
    // On the war board only this screen closes and the others stay open; elsewhere all of them
    // close.
    if (Service::GameStateMachine->IsIn<WarBoardState>()) {
        Close(nullptr);
    } else {
        Service::ScreenController->CloseAll();
    }
}

}  // namespace kelvos
