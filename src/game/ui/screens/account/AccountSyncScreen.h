#pragma once

#include "game/server/commands/AccountCommands.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class PlayerIdentityInfo;
class UXButton;
class UXElement;
class UXLabel;

KELVOS_ENUM(AccountSyncAccountType, SingleAccount, MultipleAccountsPrimary, MultipleAccountsSecondary);

// Opens when an outside identity that the player signed in with already belongs to another account. The
// player loads that account here, or connects the identity to the game being played now.
class AccountSyncScreen final : public ClosableScreen {
public:
    static AccountSyncScreen* CreateSyncConflictScreen(RegisterExternalAccountCommand* command);
    static std::string GetAccountProviderString(AccountProvider provider);

    explicit AccountSyncScreen(RegisterExternalAccountCommand* command);

    void OverrideDescription(const std::string& description);
    void InitButtons() override;

private:
    static constexpr float LOAD_ACCOUNT_DELAY = 0.2f;

    void OnScreenLoaded() override;
    void ShowConflictView();
    void ShowLoadConfirmation();
    void OnLoadConfirmed();
    void LoadChosenIdentity();
    void OnLoadTimer();
    void ShowConnectConfirmation();
    void OnConnectConfirmed();
    void OnConnectAnswered(bool connected);
    void ShowConnected();
    void ShowButtons(std::initializer_list<UXButton*> shown);
    void SetLastSynced(int64_t unixSeconds);
    void FillExistingAccountSummaries();
    void FillCurrentGameSummaries();
    void OnOtherIdentity(PlayerIdentityInfo* info);
    AccountSyncAccountType SlotOf(const std::string& playerId, bool twoAccounts) const;
    void ShowGroups(AccountSyncAccountType type);
    void FillSlot(AccountSyncAccountType type, PlayerIdentityInfo* info);
    void ShowLoading(AccountSyncAccountType type);
    std::vector<UXLabel*> SlotLabels(AccountSyncAccountType type) const;
    // The first identity of the answer that is, or is not, the account's active one.
    PlayerIdentityInfo* FirstIdentity(bool active, std::string* key) const;

    const ElementScope ui{this};
    Ref<RegisterExternalAccountCommand> command;
    std::string accountProvider;
    std::optional<std::string> overrideDescriptionText;
    Ref<UXLabel> labelTitle;
    Ref<UXLabel> labelBody;
    Ref<UXLabel> labelAccountTitle;
    Ref<UXLabel> labelLastSynced;
    Ref<UXElement> groupOneAccount;
    Ref<UXElement> groupTwoAccounts;
    Ref<UXButton> buttonOk;
    Ref<UXButton> buttonCancel;
    Ref<UXButton> buttonLoad;
    Ref<UXButton> buttonConnectNew;
    Ref<UXButton> buttonConnectNewConfirm;
    bool showingCurrentGame = false;
    // The identity to load, chosen on confirmation.
    std::string chosenIdentityKey;
};

}  // namespace kelvos
