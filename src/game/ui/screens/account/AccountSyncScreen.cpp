/*
 * Lets the player settle a conflict between the current game and an account already registered
 * with an external provider. ShowConflictView is the starting point; one path from it confirms and
 * loads the existing account, the other confirms and registers the current game instead. Cancel, a
 * refused registration and a missing active identity lead back to it. The command supplies the
 * request and the server's answer throughout, so both must stay valid while the screen works.
 * Account details go through FillSlot, which shows either a single slot or a primary and secondary
 * pair.
 */
#include "game/ui/screens/account/AccountSyncScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/platform/AccountSyncController.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/EngageEventLoggingController.h"
#include "game/platform/PlayerIdentityController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/PlayerIdentityInfo.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

// The slot's five labels, by the name that each slot puts around them.
constexpr std::array SLOT_FIELDS = {"CallSign", "HQLevel", "Medals", "Faction", "Squad"};

// Builds a label's name in the layout: HQLevel becomes OneLabelHQLevel,
// TwoAccountsLabelHQLevelPrimary or TwoAccountsLabelHQLevelSecondary. The secondary case leaves
// the switch so that the function ends in a return for any value.
std::string SlotLabelName(AccountSyncAccountType type, const char* field) {
    switch (type) {
        case AccountSyncAccountType::SingleAccount:
            return Concat("OneLabel", field);
        case AccountSyncAccountType::MultipleAccountsPrimary:
            return Concat("TwoAccountsLabel", field, "Primary");
        case AccountSyncAccountType::MultipleAccountsSecondary:
            break;
    }
    return Concat("TwoAccountsLabel", field, "Secondary");
}

std::string DateText(const Lang& lang, const DateTime& date) {
    return lang.Get("ACCOUNT_SYNC_LAST_DATE", date.Month(), date.Day(), date.Year());
}

}  // namespace

AccountSyncScreen* AccountSyncScreen::CreateSyncConflictScreen(RegisterExternalAccountCommand* command) {
    return New<AccountSyncScreen>(command);
}

// A provider outside the four cases has no text and gives an empty string.
std::string AccountSyncScreen::GetAccountProviderString(AccountProvider provider) {
    switch (provider) {
        case AccountProvider::FACEBOOK:
        case AccountProvider::GAMECENTER:
        case AccountProvider::GOOGLEPLAY:
        case AccountProvider::RECOVERY:
            return Service::Lang->Get(Concat("ACCOUNT_PROVIDER_", ToString(provider)));
    }
    return {};
}

AccountSyncScreen::AccountSyncScreen(RegisterExternalAccountCommand* command)
    : ClosableScreen("gui_account_sync"),
      command(command),
      accountProvider(GetAccountProviderString(command->RequestArgs()->Provider)) {}

void AccountSyncScreen::OverrideDescription(const std::string& description) {
    // The text is kept even when it can be set at once, because ShowConflictView writes the body
    // again whenever the player returns to it. Before the layout has loaded there is no label yet,
    // and the stored text is picked up later.
    overrideDescriptionText = description;
    if (labelBody) {
        labelBody->SetText(description);
    }
}

void AccountSyncScreen::OnScreenLoaded() {
    labelTitle = ui.Label("LabelTitle");
    labelBody = ui.Label("LabelBody");
    labelAccountTitle = ui.Label("AccountTitle");
    labelLastSynced = ui.Label("LabelLastSynced");
    groupOneAccount = ui.Element("OneAccount");
    groupTwoAccounts = ui.Element("TwoAccounts");
    ui.SetText("TwoAccountsLabelTitlePrimary", lang->Get("ACCOUNT_SYNC_PRIMARY_ACCOUNT"));
    ui.SetText("TwoAccountsLabelTitleSecondary", lang->Get("ACCOUNT_SYNC_SECONDARY_ACCOUNT"));
    // The buttons have to be fetched first, since ShowConflictView sets the load button's handler
    // and changes their visibility.
    InitButtons();
    ShowConflictView();
    CloseButton->SetVisible(false);
    allowClose = true;
}

void AccountSyncScreen::InitButtons() {
    ClosableScreen::InitButtons();
    buttonOk = ui.Button("BtnOk");
    buttonCancel = ui.Button("BtnCancel");
    buttonLoad = ui.Button("BtnLoad");
    buttonConnectNew = ui.Button("BtnConnectNew");
    buttonConnectNewConfirm = ui.Button("BtnConnectNewConfirm");
    // They must stay usable while input is kept to chosen elements, as during the first-time experience.
    for (UXButton* button : {buttonOk.Get(), buttonCancel.Get(), buttonLoad.Get(), buttonConnectNew.Get(),
                             buttonConnectNewConfirm.Get()}) {
        Service::UserInputInhibitor->AlwaysAllowElement(button);
    }
    buttonOk->OnClicked = Bind(this, [this](UXButton*) { Close({}); });
    // Cancel drops the pending choice and returns to the conflict; it does not close the screen.
    buttonCancel->OnClicked = Bind(this, [this](UXButton*) { ShowConflictView(); });
    buttonConnectNew->OnClicked = Bind(this, [this](UXButton*) { ShowConnectConfirmation(); });
    buttonConnectNewConfirm->OnClicked = Bind(this, [this](UXButton*) { OnConnectConfirmed(); });
    ui.SetText("LabelBtnOk", lang->Get("s_Ok"));
    ui.SetText("LabelBtnLoad", lang->Get("ACCOUNT_SYNC_LOAD"));
    ui.SetText("LabelBtnCancel", lang->Get("s_Cancel"));
    ui.SetText("LabelConnectNew", lang->Get("ACCOUNT_SYNC_CONNECT_NEW_GAME"));
    ui.SetText("LabelConnectNewConfirm", lang->Get("ACCOUNT_SYNC_CONNECT_NEW_GAME"));
}

// Sets all five buttons on each call, so a view names just those it wants and nothing is left over
// from the view before. An empty list hides them all, which keeps the player from clicking again
// while a load or registration runs.
void AccountSyncScreen::ShowButtons(std::initializer_list<UXButton*> shown) {
    for (UXButton* button : {buttonOk.Get(), buttonCancel.Get(), buttonLoad.Get(), buttonConnectNew.Get(),
                             buttonConnectNewConfirm.Get()}) {
        button->SetVisible(std::find(shown.begin(), shown.end(), button) != shown.end());
    }
}

void AccountSyncScreen::ShowConflictView() {
    // With this cleared, OnOtherIdentity drops an answer that the connect view had asked for.
    showingCurrentGame = false;
    labelTitle->SetText(lang->Get("ACCOUNT_SYNC"));
    labelBody->SetText(
        overrideDescriptionText.value_or(lang->Get("ACCOUNT_SYNC_CONFLICT", accountProvider, accountProvider)));
    labelAccountTitle->SetText(lang->Get("ACCOUNT_SYNC_EXISTING_SYNCED", accountProvider));
    SetLastSynced(command->ResponseResult()->LastSyncedTimeStamp);
    // The load button serves two steps: here it asks for confirmation, and ShowLoadConfirmation
    // points it at the load itself. It has to be set back on each return, or the next click would
    // load without a question.
    buttonLoad->OnClicked = Bind(this, [this](UXButton*) { ShowLoadConfirmation(); });
    ShowButtons({buttonLoad, buttonConnectNew});
    FillExistingAccountSummaries();
}

void AccountSyncScreen::SetLastSynced(int64_t unixSeconds) {
    // A timestamp of 0 or less counts as no sync time, and the label is hidden instead of showing
    // a date around 1970.
    if (unixSeconds < 1) {
        labelLastSynced->SetVisible(false);
        return;
    }
    labelLastSynced->SetText(DateText(*lang, DateTime::FromUnixSeconds(unixSeconds)));
    labelLastSynced->SetVisible(true);
}

// The account's first identity goes into the primary slot, whichever of the two the answer names first. An answer
// with only one of them, even the second, shows that one in the single slot.
void AccountSyncScreen::FillExistingAccountSummaries() {
    PlayerIdentityInfo* primary = nullptr;
    PlayerIdentityInfo* secondary = nullptr;
    // Any index other than 0 counts as secondary.
    for (const auto& [key, identity] : command->ResponseResult()->PlayerIdentities) {
        (PlayerIdentityController::GetIdentityIndex(identity->PlayerId) == 0 ? primary : secondary) = identity;
    }
    if (primary && secondary) {
        FillSlot(AccountSyncAccountType::MultipleAccountsPrimary, primary);
        FillSlot(AccountSyncAccountType::MultipleAccountsSecondary, secondary);
        return;
    }
    // With neither identity, FillSlot receives null and hides the slot's labels.
    FillSlot(AccountSyncAccountType::SingleAccount, primary ? primary : secondary);
}

void AccountSyncScreen::ShowLoadConfirmation() {
    labelTitle->SetText(lang->Get("ACCOUNT_SYNC_CONFIRM_LOAD"));
    labelBody->SetText(lang->Get("ACCOUNT_SYNC_LOAD_INFO"));
    buttonLoad->OnClicked = Bind(this, [this](UXButton*) { OnLoadConfirmed(); });
    ShowButtons({buttonLoad, buttonCancel});
}

void AccountSyncScreen::OnLoadConfirmed() {
    labelTitle->SetText(lang->Get("ACCOUNT_SYNC"));
    labelBody->SetText(lang->Get("ACCOUNT_SYNC_LOAD_SUCCESS", accountProvider));
    ShowButtons({});
    // A recovery has a step of its own before an identity is loaded, so loading continues from its
    // callback; other providers go straight on.
    if (command->RequestArgs()->Provider == AccountProvider::RECOVERY) {
        Service::IAccountSyncController->RecoverAccount(Bind(this, &AccountSyncScreen::LoadChosenIdentity));
        return;
    }
    LoadChosenIdentity();
}

// Finds the first identity whose active flag matches and writes its key to the caller. The key is
// cleared when there is none, so that one from an earlier attempt can't be mistaken for a match.
// Loading asks for the active identity, connecting for the inactive one that is discarded.
PlayerIdentityInfo* AccountSyncScreen::FirstIdentity(bool active, std::string* key) const {
    for (const auto& [identityKey, identity] : command->ResponseResult()->PlayerIdentities) {
        if (identity->ActiveIdentity == active) {
            *key = identityKey;
            return identity;
        }
    }
    key->clear();
    return nullptr;
}

void AccountSyncScreen::LoadChosenIdentity() {
    const PlayerIdentityInfo* chosen = FirstIdentity(true, &chosenIdentityKey);
    // Without an identity in use there is nothing to load, and the player chooses again.
    if (!chosen) {
        ShowConflictView();
        return;
    }
    const std::string provider = ToString(command->RequestArgs()->Provider);
    Service::BILoggingController->TrackAccountRestore(provider, Service::CurrentPlayer->PlayerId, chosenIdentityKey);
    Service::EngageEventLoggingController->TrackAccountRestore(chosenIdentityKey, provider);
    // The timer outlives the screen on purpose: the account loads even when the screen has been closed.
    Service::ViewTimerManager->CreateViewTimer(LOAD_ACCOUNT_DELAY, false, Bind(this, &AccountSyncScreen::OnLoadTimer));
}

void AccountSyncScreen::OnLoadTimer() {
    Service::IAccountSyncController->LoadAccount(chosenIdentityKey, command->ResponseResult()->Secret);
}

void AccountSyncScreen::ShowConnectConfirmation() {
    // Set before the summaries are filled, because they may request the other identity, and
    // OnOtherIdentity ignores answers while this is false.
    showingCurrentGame = true;
    labelTitle->SetText(lang->Get("ACCOUNT_SYNC_CONFIRM_CONNECT_NEW_GAME"));
    labelBody->SetText(lang->Get("ACCOUNT_SYNC_CONNECT_NEW_GAME_INFO", accountProvider, accountProvider));
    labelAccountTitle->SetText(lang->Get("ACCOUNT_SYNC_NEW_SYNC", accountProvider));
    ShowButtons({buttonConnectNewConfirm, buttonCancel});
    FillCurrentGameSummaries();
}

void AccountSyncScreen::FillCurrentGameSummaries() {
    CurrentPlayer* player = Service::CurrentPlayer;
    // The current game is described from local state, so its slot is filled without waiting for an
    // answer. Without a squad the name stays empty, and FillSlot writes the text for none.
    auto* current = New<PlayerIdentityInfo>();
    current->PlayerId = player->PlayerId;
    current->PlayerName = player->PlayerName();
    current->HQLevel = Service::BuildingLookupController->GetHighestLevelHQ();
    current->Medals = player->PlayerMedals();
    current->Faction = player->Faction();
    if (const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad()) {
        current->SquadName = squad->SquadName;
    }
    const bool twoAccounts = player->NumIdentities >= 2;
    FillSlot(SlotOf(current->PlayerId, twoAccounts), current);
    if (!twoAccounts) {
        return;
    }
    // The other identity takes the slot that is left: if the current one is the first, it stands
    // in primary and the loading text goes to secondary. FillSlot has already switched to the pair
    // of slots, which ShowLoading does not do itself.
    const bool currentIsFirst = Service::PlayerIdentityController->IsFirstIdentity(current->PlayerId);
    ShowLoading(currentIsFirst ? AccountSyncAccountType::MultipleAccountsSecondary
                               : AccountSyncAccountType::MultipleAccountsPrimary);
    // Asked last, so that the answer replaces the loading text even if it arrives at once.
    Service::PlayerIdentityController->GetOtherPlayerIdentity(Bind(this, &AccountSyncScreen::OnOtherIdentity));
}

void AccountSyncScreen::OnOtherIdentity(PlayerIdentityInfo* info) {
    // The answer may come after the player went back to the conflict view, or after the screen closed.
    if (!showingCurrentGame || IsClosing() || !info) {
        return;
    }
    FillSlot(SlotOf(info->PlayerId, true), info);
}

AccountSyncAccountType AccountSyncScreen::SlotOf(const std::string& playerId, bool twoAccounts) const {
    if (!twoAccounts) {
        return AccountSyncAccountType::SingleAccount;
    }
    return Service::PlayerIdentityController->IsFirstIdentity(playerId)
               ? AccountSyncAccountType::MultipleAccountsPrimary
               : AccountSyncAccountType::MultipleAccountsSecondary;
}

void AccountSyncScreen::OnConnectConfirmed() {
    labelTitle->SetText(lang->Get("ACCOUNT_SYNC"));
    labelBody->SetText(lang->Get("s_Loading"));
    ShowButtons({});

    RegisterExternalAccountRequest* request = command->RequestArgs();
    // The flag is set on the request that the command holds, so it stays set if the player is
    // refused and tries again.
    request->OverrideExistingAccountRegistration = true;
    std::string discardedKey;
    // Just the key is needed here, for the two tracking calls; it is empty when no identity is
    // inactive.
    FirstIdentity(false, &discardedKey);
    const std::string provider = ToString(request->Provider);
    Service::BILoggingController->TrackAccountDiscard(provider, Service::CurrentPlayer->PlayerId, discardedKey);
    Service::EngageEventLoggingController->TrackAccountContinue(discardedKey, provider);
    // Success is told only once the server has taken the identity over; a refusal is the service's to report.
    Service::IAccountSyncController->RegisterExternalAccount(request,
                                                             Bind(this, &AccountSyncScreen::OnConnectAnswered));
}

void AccountSyncScreen::OnConnectAnswered(bool connected) {
    if (IsClosing()) {
        return;
    }
    // After the refusal's alert the player is back where he chose, free to load the account or to try again.
    if (!connected) {
        ShowConflictView();
        return;
    }
    ShowConnected();
}

void AccountSyncScreen::ShowConnected() {
    labelTitle->SetText(lang->Get("ACCOUNT_SYNC"));
    labelBody->SetText(lang->Get("ACCOUNT_SYNC_SUCCESS"));
    labelAccountTitle->SetText(lang->Get("ACCOUNT_SYNC_NEW_SYNCED", accountProvider));
    // The answer says only yes or no, so the date comes from the local clock. The label is made
    // visible because SetLastSynced may have hidden it.
    labelLastSynced->SetText(DateText(*lang, engine::Time::LocalNow()));
    labelLastSynced->SetVisible(true);
    ShowButtons({buttonOk});
}

void AccountSyncScreen::ShowGroups(AccountSyncAccountType type) {
    const bool single = type == AccountSyncAccountType::SingleAccount;
    groupOneAccount->SetVisible(single);
    groupTwoAccounts->SetVisible(!single);
}

// The labels come in the order of SLOT_FIELDS, and FillSlot and ShowLoading address them by
// position: 0 is the call sign, 4 the squad. A change to that order must be carried into both.
std::vector<UXLabel*> AccountSyncScreen::SlotLabels(AccountSyncAccountType type) const {
    std::vector<UXLabel*> labels;
    for (const char* field : SLOT_FIELDS) {
        labels.push_back(ui.Label(SlotLabelName(type, field)));
    }
    return labels;
}

void AccountSyncScreen::FillSlot(AccountSyncAccountType type, PlayerIdentityInfo* info) {
    ShowGroups(type);
    const std::vector<UXLabel*> labels = SlotLabels(type);
    // Visibility is set for all five labels either way: null info blanks the slot, and real info
    // brings back what ShowLoading or an earlier null had hidden.
    for (UXLabel* label : labels) {
        label->SetVisible(info != nullptr);
    }
    if (!info) {
        return;
    }
    const std::string squad = info->SquadName.empty() ? lang->Get("general_none") : info->SquadName;
    labels[0]->SetText(lang->Get("ACCOUNT_CONFLICT_CALL_SIGN", info->PlayerName));
    labels[1]->SetText(lang->Get("ACCOUNT_CONFLICT_HQ_LEVEL", info->HQLevel));
    labels[2]->SetText(lang->Get("ACCOUNT_CONFLICT_PLAYER_RATING", info->Medals));
    labels[3]->SetText(lang->Get("ACCOUNT_CONFLICT_FACTION", ToString(info->Faction)));
    labels[4]->SetText(lang->Get("ACCOUNT_CONFLICT_GUILD_NAME", squad));
}

void AccountSyncScreen::ShowLoading(AccountSyncAccountType type) {
    const std::vector<UXLabel*> labels = SlotLabels(type);
    labels[0]->SetText(lang->Get("s_Loading"));
    // The call sign label carries the loading text, and the other four stay hidden until FillSlot
    // has values for them.
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i]->SetVisible(i == 0);
    }
}

}  // namespace kelvos
