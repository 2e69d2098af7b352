#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class BattleEntry;
class CurrentPlayer;
class Tournament;
class TournamentRank;
class TournamentRankResponse;
class TournamentResponse;
class ConflictRanks;
class TournamentTierVO;
class TournamentVO;

KELVOS_ENUM(TournamentFilter, Live, LiveOrClosing, Active, All);

// Tells which planetary conflicts run and in which phase, enters the player in the one of his planet when he
// looks for a fight, folds each battle's result into his standing, and redeems the conflicts that have ended.
class TournamentController final : public Object, public virtual IEventObserver, public virtual IViewFrameTimeObserver {
public:
    // The vertical bar that ends each uid of the viewed list.
    static constexpr char TOURNAMENT_PREFS_DELIMITER = '|';
    static constexpr const char* PARAM_TOURNAMENT_ID = "tournamentId";
    static constexpr const char* PARAM_CALLBACK = "callback";
    static constexpr const char* VIEWED_PREF = "tv";
    static constexpr const char* POINTS_POPUP_PREF = "ConfPtsPopup";
    static constexpr const char* TIER_CHANGE_VIEWED_PREF = "ttctv";

    TournamentController();

    // The old rank may be null; the new one never is.
    using PlayerRankUpdatedCallback =
        Delegate<void(TournamentRank* oldRank, TournamentRank* rank, const std::string& tournamentUid)>;

    static std::vector<TournamentVO*> GetTournamentVOs(TournamentFilter filter);
    static std::vector<TournamentVO*> GetAllActiveTournaments() { return GetTournamentVOs(TournamentFilter::Active); }
    static std::vector<TournamentVO*> GetAllLiveAndClosingTournaments() {
        return GetTournamentVOs(TournamentFilter::LiveOrClosing);
    }
    // A live or closing conflict wins over an upcoming one; of the upcoming ones the last in the content's order.
    static TournamentVO* GetActiveTournamentOnPlanet(const std::string& planetId);
    static bool IsPlanetaryConflict(const TournamentVO* tournament);
    static TournamentVO* GetLiveTournamentForBonus(int32_t timeToCheck);
    // The tiers, the best first. Built again, never added to, each time a controller is made.
    static const std::vector<Ref<TournamentTierVO>>& Tiers() { return tiers; }
    static TournamentTierVO* GetIdForTopTier();
    static TournamentTierVO* GetVOForNextTier(TournamentTierVO* tier);

    TournamentVO* GetActiveTournamentOnCurrentPlanet() const;
    bool IsThisTournamentLive(TournamentVO* tournament) const;
    bool ShouldShowTournamentLeaderboard(TournamentVO* tournament) const;
    bool IsPlayerInTournament(TournamentVO* tournament) const;
    bool IsTournamentRedeemed(TournamentVO* tournament) const;
    bool IsBattleInCurrentTournament(BattleEntry* battle) const;
    int32_t GetTournamentRating(TournamentVO* tournament) const;
    std::string GetTierIconName(TournamentTierVO* tier) const;

    void EnterPlanetConflict();
    void EnterTournament(TournamentVO* tournament);
    void OnPvpBattleComplete(Tournament* tournamentDataFromServer, int32_t ratingDelta);
    void UpdatePlayerRank(PlayerRankUpdatedCallback callback, TournamentVO* tournament);
    void UpdatePlayerRanks();
    void UpdateTournamentsData(bool canShowDialog);
    void RedeemTournaments(bool canShowDialog);

    int32_t NumberOfTournamentsNotViewed() const;
    void OnTournamentViewed(const std::string& tournamentId);
    void OnGalaxyViewed();
    void SetConflictPopupIsShown();
    void ShowTournamentEnded();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;

    Ref<TournamentVO> CurrentPlanetActiveTournament;
    Ref<TournamentVO> NextExpiringConflict;
    Ref<TournamentVO> NotifyEndForTournamentVO;

private:
    static void LoadTierData();
    static bool CompareTiers(const TournamentTierVO* a, const TournamentTierVO* b);

    void LoadTournamentViewedData();
    void SaveTournamentViewedData() const;
    bool IsInBadgePeriod(TournamentVO* tournament) const;
    void UpdateBestTierChange(int32_t oldBestTier, int32_t newBestTier);
    void FindNextExpiringConflict();
    void ObserveReturnHome();
    void OnGetTournamentRank(TournamentRankResponse* response, const Cookie& context);
    void OnGetRanks(ConflictRanks* response, const Cookie& context);
    void OnTournamentRedeemed(TournamentResponse* response, const Cookie& context);
    void OnTournamentRedeemedNoDialog(TournamentResponse* response, const Cookie& context);
    Tournament* ParseLastTournament(TournamentResponse* response);
    void CheckForTierChangeAfterBattle(TournamentRank* oldRank, TournamentRank* rank, const std::string& uid);
    void ShowTierChanged();

    static std::vector<Ref<TournamentTierVO>> tiers;

    OrderedMap<std::string, bool> viewedTournaments;
    Ref<CurrentPlayer> player;
    bool conflictPointPopupShown = false;
    bool showConflictPopup = false;
    bool watchingExpiry = false;
};

}  // namespace kelvos
