#pragma once

namespace kelvos {

class PlayerIdentityInfo;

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
    // Answers at once once the summary is known; null when the server could not give it.
    void GetOtherPlayerIdentity(Delegate<void(PlayerIdentityInfo* info)> callback);
    // Both reload the game as the other identity once the server agrees.
    void SwitchToNewIdentity();
    void SwitchIdentity(const std::string& playerId);

private:
    static int32_t IndexOf(const std::string& playerId);
    void OnSwitched(const std::string& playerId);

    Ref<PlayerIdentityInfo> otherIdentity;
};

}  // namespace kelvos
