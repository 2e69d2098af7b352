#pragma once

namespace kelvos {

class PlayerIdentityGetResponse;
class PlayerIdentityInfo;
class PlayerIdentitySwitchResponse;

// Switches between the two identities of one account, one per faction, each a player of its own. An
// identity's index is the number after the last '_' of its player id.
class PlayerIdentityController final : public Object {
public:
    using GetOtherPlayerIdentityCallback = Delegate<void(PlayerIdentityInfo* info)>;

    static constexpr char ID_DELIMITER = '_';
    static constexpr int32_t DEFAULT_IDENTITY_INDEX = 0;
    static constexpr int32_t SECOND_IDENTITY_INDEX = 1;
    static constexpr int32_t MAX_NUM_FORCED_RELOADS = 3;

    PlayerIdentityController();

    static int32_t GetIdentityIndex(const std::string& playerId);
    bool IsFirstIdentity(const std::string& playerId) const;
    void GetOtherPlayerIdentity(GetOtherPlayerIdentityCallback callback);
    void SwitchToNewIdentity();
    void SwitchIdentity(int32_t identityIndex);
    void SwitchIdentity(const std::string& playerId);
    void HandleInactiveIdentityError(const std::string& activePlayerId);

private:
    void OnGetOtherIdentity(PlayerIdentityGetResponse* response, const Cookie& context);
    void OnSwitchIdentity(PlayerIdentitySwitchResponse* response, const Cookie& context);
    void SwitchToPlayer(const std::string& playerId);

    Ref<PlayerIdentityInfo> otherPlayerIdentityInfo;
};

}  // namespace kelvos
