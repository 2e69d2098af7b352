#pragma once

namespace kelvos::engine {
class Texture;
}  // namespace kelvos::engine

namespace kelvos {

class PlayerLBEntity;

// A friend on the social network.
class SocialFriendData final : public Object {
public:
    std::string Id;
    std::string Name;
    std::string PictureURL;
    bool Installed = false;
    // Null for a friend who does not play.
    Ref<PlayerLBEntity> PlayerData;
};

// The player's friends on the social network.
class ISocialDataController {
public:
    using OnPicture = Delegate<void(engine::Texture* picture, const Cookie& cookie)>;

    virtual ~ISocialDataController() = default;
    virtual bool IsLoggedIn() const = 0;
    virtual std::vector<SocialFriendData*> Friends() const = 0;
    virtual void Login(Delegate<void()> onAllDataFetched) = 0;
    virtual void InviteFriends(Delegate<void()> onRequest) = 0;
    // The receiver hands each picture back to DestroyFriendPicture.
    virtual void GetFriendPicture(SocialFriendData* person, OnPicture onPicture, const Cookie& cookie) = 0;
    virtual void DestroyFriendPicture(engine::Texture* picture) = 0;
    virtual void CheckFacebookLoginOnStartup() = 0;
    virtual void PopulateFacebookData() = 0;
    virtual void StaticReset() = 0;
    // Called once, at the next update of the friends; cleared before it is called.
    virtual void SetFriendsDetailsCB(Delegate<void()> callback) = 0;
    // Matches the friends who play to their players.
    virtual void UpdateFriends() = 0;
};

// Nobody is logged in, and there are no friends.
class SocialDataController final : public Object, public virtual ISocialDataController {
public:
    SocialDataController();

    bool IsLoggedIn() const override;
    std::vector<SocialFriendData*> Friends() const override;
    void Login(Delegate<void()> onAllDataFetched) override;
    void InviteFriends(Delegate<void()> onRequest) override;
    void GetFriendPicture(SocialFriendData* person, OnPicture onPicture, const Cookie& cookie) override;
    void DestroyFriendPicture(engine::Texture* picture) override;
    void CheckFacebookLoginOnStartup() override;
    void PopulateFacebookData() override;
    void StaticReset() override;
    void SetFriendsDetailsCB(Delegate<void()> callback) override;
    void UpdateFriends() override;

private:
    Delegate<void()> friendsDetailsCB;
};

}  // namespace kelvos
