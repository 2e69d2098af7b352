#pragma once

#include "game/core/IEventObserver.h"
#include "game/squads/ProfanityController.h"
#include "game/squads/TroopDonationTrackController.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/ui/framework/controls/SocialTabInfo.h"

namespace kelvos {

class GamePlayer;
class Json;
class LeaderboardResponse;
class PlanetVO;
class Squad;
class SquadDonatedTroop;
class VisitNeighborResponse;

// Fetches the ranked lists of squads and players that the social screens show, and keeps one shared record per
// squad and per player that it has seen, until the game reloads.
class LeaderboardController final : public Object, public virtual IEventObserver {
public:
    using OnUpdateData = Delegate<void(bool success)>;
    using OnUpdateSquadData = Delegate<void(Squad* squad, bool success)>;
    using SquadList = LeaderboardList<Squad>;
    using PlayerList = LeaderboardList<PlayerLBEntity>;
    using PlayerListsByPlanet = OrderedMap<std::string, Ref<PlayerList>>;

    // Seconds of server time before a list is worth fetching again.
    static constexpr uint32_t DATA_REFRESH_THROTTLE = 30;
    static constexpr const char* PARAM_CALLBACK = "callback";
    static constexpr const char* PARAM_LIST = "list";
    static constexpr const char* PARAM_NEARBY = "listnearby";

    LeaderboardController();

    // Once the content is in: empty lists for every planet that players live on and every running tournament.
    void InitLeaderBoardListForPlanet();
    Squad* GetOrCreateSquad(const std::string& squadId);
    Squad* GetCachedSquad(const std::string& squadId) const;
    PlayerLBEntity* GetOrCreatePlayer(const std::string& playerId);

    bool ShouldRefreshData(PlayerListType listType, const std::string& planetId) const;
    void UpdateTopSquads(OnUpdateData callback);
    void UpdateFeaturedSquads(OnUpdateData callback);
    void SearchSquadsByName(const std::string& searchStr, OnUpdateData callback);
    void UpdateSquadDetails(const std::string& squadId, OnUpdateSquadData callback);
    // For the friends with these social ids, joined by commas.
    void UpdateFriends(const std::string& friendIds, OnUpdateData callback);
    // All players without a planet, else that planet's.
    void UpdateLeaders(PlanetVO* planetVO, OnUpdateData callback);
    void UpdateTournamentLeaders(PlanetVO* planetVO, OnUpdateData callback);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    Ref<SquadList> TopSquads;
    Ref<SquadList> SquadsNearMe;
    Ref<SquadList> FeaturedSquads;
    Ref<SquadList> SearchedSquads;
    Ref<PlayerList> Friends;
    Ref<PlayerList> GlobalLeaders;
    Ref<PlayerList> GlobalNearMeLeaders;
    PlayerListsByPlanet LeadersByPlanet;
    PlayerListsByPlanet LeadersNearMeByPlanet;
    PlayerListsByPlanet TournamentLeadersByPlanet;
    PlayerListsByPlanet TournamentLeadersNearMeByPlanet;

private:
    // The pair of lists that one player leaderboard request fills, with the caller's callback.
    class PlayerListRequest;

    static bool RuleR(const PlayerList* list, uint32_t now);
    static bool RuleR(const SquadList* list, uint32_t now);
    void AddTournamentLists(const std::string& planetUid);
    std::pair<PlayerList*, PlayerList*> ChoosePlayerLists(PlayerListType listType, const std::string& planetId);
    void SendPlayerListRequest(PlayerListType listType, PlanetVO* planetVO, OnUpdateData callback);
    void OnPlayerListAnswer(LeaderboardResponse* response, const Cookie& cookie);
    void OnPlayerListFailure(uint32_t status, const Cookie& cookie);
    void ParseSquads(const std::optional<std::vector<Json>>& entries, SquadList* target, bool featuredForm,
                     Squad* currentSquad);
    void ParsePlayers(const std::optional<std::vector<Json>>& entries, PlayerList* target);
    static void SortByScore(SquadList* list);
    static void SortByScore(PlayerList* list);

    std::vector<Ref<Squad>> cachedSquads;
    std::vector<Ref<PlayerLBEntity>> cachedPlayers;
};

// Takes the player to somebody else's base for a look, from whichever world the player is in.
class NeighborVisitManager final : public Object {
public:
    NeighborVisitManager();

    // Ignored while another visit is being asked for or travelled to.
    void VisitNeighbor(const std::string& neighborId);

    // The one visited last; the world's owner while the game is in the visit state.
    Ref<GamePlayer> NeighborPlayer;
    // The troops in the neighbour's squad building.
    std::vector<Ref<SquadDonatedTroop>> NeighborSquadTroops;

private:
    void OnVisitNeighborSuccess(VisitNeighborResponse* response, const Cookie& cookie);
    void OnVisitNeighborFailure(uint32_t status, const Cookie& cookie);
    void OnTransitionComplete();

    bool processing = false;
};

}  // namespace kelvos
