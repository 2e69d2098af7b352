#pragma once

namespace kelvos {

// Links the player's account to outside identities.
class IAccountSyncController {
public:
    virtual ~IAccountSyncController() = default;
    virtual void UpdateExternalAccountInfo(Delegate<void()> onUpdated) = 0;
};

// No account is linked.
class AccountSyncController final : public Object, public virtual IAccountSyncController {
public:
    AccountSyncController();

    void UpdateExternalAccountInfo(Delegate<void()> onUpdated) override;
};

// Switches between the two bases of one account.
class PlayerIdentityController final : public Object {
public:
    PlayerIdentityController();

    bool IsFirstIdentity(const std::string& playerId) const;
    void HandleInactiveIdentityError(const std::string& activePlayerId);
};

}  // namespace kelvos
