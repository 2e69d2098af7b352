#pragma once

#include "game/core/IEventObserver.h"
#include "game/server/commands/AccountCommands.h"

namespace kelvos {

class ICommand;

// Links the player's account to outside identities, so that the account can be found again elsewhere.
class IAccountSyncController {
public:
    virtual ~IAccountSyncController() = default;

    virtual void UpdateExternalAccountInfo(Delegate<void()> onUpdated) = 0;
    // Logs in as that player from the next start on, which follows at once.
    virtual void LoadAccount(const std::string& playerId, const std::string& playerSecret) = 0;
    // Empty before the first fetch has been answered; the provider's id, or nothing without a link, after.
    virtual std::optional<std::string> GetDerivedAccountProviderId(AccountProvider provider) const = 0;
    virtual void OnFacebookSignIn() = 0;
    // `onAnswered` hears true of a registration that the server accepted, and false of one whose refusal this
    // service has shown; a failure that reloads the game goes unheard.
    virtual void RegisterExternalAccount(RegisterExternalAccountRequest* request, Delegate<void(bool)> onAnswered) = 0;
    virtual void UnregisterFacebookAccount() = 0;
    virtual void UnregisterGameServicesAccount() = 0;
    virtual void RecoverAccount(Delegate<void()> onRecovered) = 0;
};

class AccountSyncController final : public Object,
                                    public virtual IAccountSyncController,
                                    public virtual IEventObserver {
public:
    AccountSyncController();

    void UpdateExternalAccountInfo(Delegate<void()> onUpdated) override;
    void LoadAccount(const std::string& playerId, const std::string& playerSecret) override;
    std::optional<std::string> GetDerivedAccountProviderId(AccountProvider provider) const override;
    void OnFacebookSignIn() override;
    void RegisterExternalAccount(RegisterExternalAccountRequest* request, Delegate<void(bool)> onAnswered) override;
    void UnregisterFacebookAccount() override;
    void UnregisterGameServicesAccount() override;
    void RecoverAccount(Delegate<void()> onRecovered) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void SendServerCommand(ICommand* command, bool immediate);
    void OnGetExternalAccountInfo(GetExternalAccountsResponse* response, const Cookie& context);
    void RegisterRecoveryAccount();
    void RegisterFacebookAccount();
    void RegisterGameServicesAccount();
    bool HasRecoveryId() const;
    bool HasGamesServiceLink() const;
    void OnAccountRegisterSuccess(RegisterExternalAccountResponse* response, const Cookie& context);
    void OnAccountRegisterFailure(uint32_t status, const Cookie& context);
    const char* PermanentlyLinkedMessage(AccountProvider provider, const std::string& derived) const;
    void SendUnregister(AccountProvider provider);
    void OnAccountUnregisterSuccess(DefaultResponse* response, const Cookie& context);
    void OnRecoverAccount(DefaultResponse* response, const Cookie& context);
    std::optional<std::string>& DerivedId(AccountProvider provider);

    // The linked identity of each provider; null until the first fetch has been answered.
    struct LinkedAccounts {
        std::optional<std::string> facebook;
        std::optional<std::string> gameCenter;
        std::optional<std::string> googlePlay;
        std::optional<std::string> recovery;
    };
    std::optional<LinkedAccounts> externalAccountInfo;
    bool recoveryRegisterPending = false;
    bool facebookRegisterPending = false;
    bool gameServicesRegisterPending = false;
    Delegate<void()> updateCallback;
    Delegate<void()> recoverAccountCallback;
};

}  // namespace kelvos
