#pragma once

namespace kelvos {

class BattleEntry;
class Tournament;
class TournamentRank;
class TournamentTierVO;
class TournamentVO;

KELVOS_ENUM(TournamentFilter, Live, LiveOrClosing, Active, All);

// Enters the player in the planetary conflicts, and follows their rank.
class TournamentController final : public Object {
public:
    TournamentController();

    using PlayerRankUpdatedCallback =
        Delegate<void(TournamentRank* oldRank, TournamentRank* rank, const std::string& tournamentUid)>;

    static std::vector<TournamentVO*> GetTournamentVOs(TournamentFilter filter);
    static std::vector<TournamentVO*> GetAllActiveTournaments() { return GetTournamentVOs(TournamentFilter::Active); }
    static std::vector<TournamentVO*> GetAllLiveAndClosingTournaments() {
        return GetTournamentVOs(TournamentFilter::LiveOrClosing);
    }
    static TournamentVO* GetActiveTournamentOnPlanet(const std::string& planetId);
    static TournamentTierVO* GetIdForTopTier();
    static TournamentTierVO* GetVOForNextTier(TournamentTierVO* tier);

    bool IsThisTournamentLive(TournamentVO* tournament) const;
    bool IsPlayerInTournament(TournamentVO* tournament) const;
    bool IsBattleInCurrentTournament(BattleEntry* battle) const;
    int32_t GetTournamentRating(TournamentVO* tournament) const;
    std::string GetTierIconName(TournamentTierVO* tier) const;

    void EnterPlanetConflict();
    void OnPvpBattleComplete(Tournament* tournamentDataFromServer, int32_t ratingDelta);
    void UpdatePlayerRank(PlayerRankUpdatedCallback callback, TournamentVO* tournament);

    int32_t NumberOfTournamentsNotViewed() const;
    void OnTournamentViewed(const std::string& tournamentId);
    void OnGalaxyViewed();

    Ref<TournamentVO> CurrentPlanetActiveTournament;
};

}  // namespace kelvos
