#pragma once

#include "game/squads/screens/AbstractLeaderboardRowView.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos::engine {
class Texture;
}  // namespace kelvos::engine

namespace kelvos {

class LeaderboardBattleHistory;
class PlayerLBEntity;
class Squad;
class SquadInvite;
class SquadJoinActionModule;

// A player on a leaderboard: name, squad, planet, medals and battles won, and buttons to visit, to see the
// player's squad or to invite the player into the own squad.
class LeaderboardRowPlayerView final : public AbstractLeaderboardRowView {
public:
    LeaderboardRowPlayerView(AbstractLeaderboardScreen* screen, UXGrid* grid, UXElement* templateItem, SocialTabs tab,
                             FactionToggle faction, int32_t position, PlayerLBEntity* player, std::string planetUid);
    void OnCreated() override;

    void CreateItem() override;
    void Destroy() override;

    static std::string GetPlayerElementPrefix(SocialTabs tab);
    bool CanPlayerBeInvitedToJoinSquad() const;
    PlayerLBEntity* Player() const { return player; }

private:
    void InitView();
    void InitButtons();
    void InitPlanetStats();
    LeaderboardBattleHistory* InitBattleStats();
    void InitIcons(FactionType playerFaction, int32_t rating, int32_t hqLevel);
    void InitFacebookData();
    void OnGetProfilePicture(engine::Texture* texture, const Cookie& cookie);
    void OnInviteToSquadClicked(UXButton* button);
    void OnInviteToSquadComplete(bool success, const Cookie& cookie);
    bool IsCurrentPlayer() const;

    Ref<PlayerLBEntity> player;
    std::string planetUid;
    Ref<engine::Texture> facebookPhotoTexture;
    bool destroyed = false;
    bool prestige = false;
};

// A squad: name, members, level and medals, and buttons to join or apply and to see its details.
class LeaderboardRowSquadView : public AbstractLeaderboardRowView {
public:
    LeaderboardRowSquadView(AbstractLeaderboardScreen* screen, UXGrid* grid, UXElement* templateItem, SocialTabs tab,
                            FactionToggle faction, int32_t position, Squad* squad);
    void OnCreated() override;

    void CreateItem() override;
    void Destroy() override;

    static std::string GetSquadElementPrefix(SocialTabs tab);
    Squad* GetSquad() const { return squad; }

protected:
    void InitBaseView();
    void InitFullView();

    Ref<kelvos::Squad> squad;
    Ref<SquadJoinActionModule> joinModule;

private:
    void OnJoinClicked(UXButton* button);
};

// An invitation into a squad: the squad's row with accept, decline and details.
class LeaderboardRowSquadInviteView final : public LeaderboardRowSquadView {
public:
    LeaderboardRowSquadInviteView(AbstractLeaderboardScreen* screen, UXGrid* grid, UXElement* templateItem,
                                  SocialTabs tab, FactionToggle faction, int32_t position, Squad* squad,
                                  SquadInvite* invite);
    void OnCreated() override;

    SquadInvite* Invite() const { return invite; }

private:
    void InitFullView();
    void OnAcceptClicked(UXButton* button);
    void OnAcceptSquadInviteComplete(bool success, const Cookie& cookie);
    void OnRejectClicked(UXButton* button);
    void OnRejectSquadInviteComplete(bool success, const Cookie& cookie);

    Ref<SquadInvite> invite;
};

// Asks to connect to the social network, or, once connected, to invite friends.
class LeaderboardRowFacebookView final : public AbstractLeaderboardRowView {
public:
    LeaderboardRowFacebookView(AbstractLeaderboardScreen* screen, UXGrid* grid, UXElement* templateItem,
                               SocialTabs tab);
    void OnCreated() override;

    void CreateItem() override;
    void Destroy() override {}
    void Hide();

private:
    void InitView();
    void ConnectToFacebook(UXButton* button);
    void FacebookInviteFriends(UXButton* button);

    Ref<UXSprite> sprite;
    Ref<UXLabel> label;
    Ref<UXButton> button;
    Ref<UXLabel> buttonLabel;
};

// Offers to found a squad instead of joining one.
class LeaderboardRowCreateSquadView final : public AbstractLeaderboardRowView {
public:
    LeaderboardRowCreateSquadView(AbstractLeaderboardScreen* screen, UXGrid* grid, UXElement* templateItem,
                                  int32_t position);
    void OnCreated() override;

    void CreateItem() override;
    void Destroy() override {}

private:
    void InitView();
    void OnCreateSquadClicked(UXButton* button);
};

}  // namespace kelvos
