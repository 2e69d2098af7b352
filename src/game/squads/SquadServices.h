#pragma once

#include "game/squads/ProfanityController.h"
#include "game/squads/TroopDonationTrackController.h"
#include "game/squads/perks/PerkViewController.h"

namespace kelvos {

class GamePlayer;
class PlayerLBEntity;
class Squad;
class SquadDonatedTroop;

// Fetches leaderboards and keeps the squads that it has seen.
class PlayerLBEntity;

class LeaderboardController final : public Object {
public:
    LeaderboardController();

    void InitLeaderBoardListForPlanet();
    Squad* GetOrCreateSquad(const std::string& squadId);
    // The friends leaderboard, for the friends with these social ids (joined by commas).
    void UpdateFriends(const std::string& friendIds, Delegate<void()> onSuccess, Delegate<void()> onFailure);
    std::vector<PlayerLBEntity*> FriendsLeaders() const;
    void ClearFriendsLeaders();

    // The player's friends, as the friends leaderboard last listed them.
    std::vector<Ref<PlayerLBEntity>> FriendsList;

private:
    std::unordered_map<std::string, Ref<Squad>> cachedSquads;
};

// Takes the player to somebody else's base for a look.
class NeighborVisitManager final : public Object {
public:
    NeighborVisitManager();

    Ref<GamePlayer> NeighborPlayer;
    // The troops in the neighbour's squad building.
    std::vector<Ref<SquadDonatedTroop>> NeighborSquadTroops;
};

}  // namespace kelvos
