/*
 * Keeps the player's conflict records in step with the server and decides when a conflict message
 * or screen appears. Phases are asked for anew at each query, but the conflict of the player's
 * planet is cached, and renewed by UpdateTournamentsData and on relocation. A frame observer waits
 * for the earliest live conflict to close; a redeem request then goes out, and its answer updates
 * the records. Battle results, and redeem answers that arrive away from home, only leave a mark
 * and watch for the return home, where OnEvent picks one thing to show. SharedPlayerPrefs holds
 * what was already seen.
 */
#include "game/events/TournamentController.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/events/conflicts/TournamentEndedScreen.h"
#include "game/events/conflicts/TournamentTierChangedScreen.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/TournamentRank.h"
#include "game/server/commands/TournamentCommands.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {
namespace {

// What travels with a rank request: the conflict's uid and the caller's callback.
class RankRequestContext final : public Object {
public:
    RankRequestContext(std::string tournamentId, TournamentController::PlayerRankUpdatedCallback callback)
        : tournamentId(std::move(tournamentId)), callback(std::move(callback)) {}

    std::string tournamentId;
    TournamentController::PlayerRankUpdatedCallback callback;
};

TimedEventState PhaseOf(TournamentVO* tournament) {
    return TimedEventUtils::GetState(tournament);
}

// The phases in which a conflict is on offer or still winding down; a conflict in another phase is
// left out of the active lists.
bool IsActivePhase(TimedEventState state) {
    return state == TimedEventState::Upcoming || state == TimedEventState::Live || state == TimedEventState::Closing;
}

}  // namespace

std::vector<Ref<TournamentTierVO>> TournamentController::tiers;

// The order matters. The player must be set before the progress, phase and rank steps that read
// it, and the viewed list and the caches are filled before events can arrive. Conflicts that ended
// while the player was away are redeemed here without a dialog, hence the false.
TournamentController::TournamentController() {
    LoadTierData();
    Service::TournamentController = this;
    player = Service::CurrentPlayer.Get();
    player->TournamentProgress->RemoveMissingTournamentData();
    LoadTournamentViewedData();
    UpdateTournamentsData(false);
    Service::EventManager->RegisterObserver(this, EventId::PlanetRelocate);
    conflictPointPopupShown = Service::SharedPlayerPrefs->GetPref<int32_t>(POINTS_POPUP_PREF) > 0;
    UpdatePlayerRanks();
}

// A smaller percentage is a better tier, so an ascending sort puts the top tier first.
// GetIdForTopTier and GetVOForNextTier rely on that order.
bool TournamentController::CompareTiers(const TournamentTierVO* a, const TournamentTierVO* b) {
    return a->Percentage() < b->Percentage();
}

// A reload makes a new controller over new records, so the list is made afresh.
void TournamentController::LoadTierData() {
    tiers.clear();
    for (TournamentTierVO* tier : Service::StaticDataController->GetAll<TournamentTierVO>()) {
        tiers.emplace_back(tier);
    }
    // Stable, so tiers of equal percentage keep the order of the static data.
    std::ranges::stable_sort(tiers, [](const Ref<TournamentTierVO>& a, const Ref<TournamentTierVO>& b) {
        return CompareTiers(a.Get(), b.Get());
    });
}

// The result keeps the order of the static data and is empty when nothing matches. Events without
// a planet are dropped before the filter is looked at, so even All returns planetary conflicts
// only.
std::vector<TournamentVO*> TournamentController::GetTournamentVOs(TournamentFilter filter) {
    std::vector<TournamentVO*> result;
    for (TournamentVO* tournament : Service::StaticDataController->GetAll<TournamentVO>()) {
        if (!IsPlanetaryConflict(tournament)) {
            continue;
        }
        const TimedEventState state = PhaseOf(tournament);
        bool keep = false;
        switch (filter) {
            case TournamentFilter::Live:
                keep = state == TimedEventState::Live;
                break;
            case TournamentFilter::LiveOrClosing:
                keep = state == TimedEventState::Live || state == TimedEventState::Closing;
                break;
            case TournamentFilter::Active:
                keep = IsActivePhase(state);
                break;
            case TournamentFilter::All:
                keep = true;
                break;
        }
        if (keep) {
            result.push_back(tournament);
        }
    }
    return result;
}

TournamentVO* TournamentController::GetActiveTournamentOnPlanet(const std::string& planetId) {
    // An upcoming conflict is only remembered, not returned at once, because a later record may be
    // live or closing on the same planet. With neither kind the result is null.
    TournamentVO* upcoming = nullptr;
    for (TournamentVO* tournament : Service::StaticDataController->GetAll<TournamentVO>()) {
        if (tournament->PlanetId() != planetId) {
            continue;
        }
        const TimedEventState state = PhaseOf(tournament);
        if (state == TimedEventState::Live || state == TimedEventState::Closing) {
            return tournament;
        }
        if (state == TimedEventState::Upcoming) {
            upcoming = tournament;
        }
    }
    return upcoming;
}

// A conflict is told from other tournament records only by having a planet id.
bool TournamentController::IsPlanetaryConflict(const TournamentVO* tournament) {
    return !tournament->PlanetId().empty();
}

// Judges the conflicts at the time passed in, not at the present, so a caller can ask about
// another moment. It is static and so reads the planet from the service, not from the player
// member. Null means that no conflict was live there at that time.
TournamentVO* TournamentController::GetLiveTournamentForBonus(int32_t timeToCheck) {
    const std::string& planetId = Service::CurrentPlayer->PlanetId();
    for (TournamentVO* tournament : Service::StaticDataController->GetAll<TournamentVO>()) {
        if (IsPlanetaryConflict(tournament) && tournament->PlanetId() == planetId &&
            TimedEventUtils::IsTimedEventLive(tournament, timeToCheck)) {
            return tournament;
        }
    }
    return nullptr;
}

TournamentTierVO* TournamentController::GetIdForTopTier() {
    return tiers.empty() ? nullptr : tiers.front().Get();
}

// Walks from the worst tier towards the best and stops at the first one strictly better than the
// given tier. With percentages 1, 5 and 20, the tier of 20 gives 5, and 5 gives 1. The top tier
// finds nothing better and gets itself back, so callers can tell the end by comparing the two.
// Tiers of equal percentage do not count as a step.
TournamentTierVO* TournamentController::GetVOForNextTier(TournamentTierVO* tier) {
    if (!tier) {
        return nullptr;
    }
    for (auto it = tiers.rbegin(); it != tiers.rend(); ++it) {
        if ((*it)->Percentage() < tier->Percentage()) {
            return it->Get();
        }
    }
    return tier;
}

TournamentVO* TournamentController::GetActiveTournamentOnCurrentPlanet() const {
    return GetActiveTournamentOnPlanet(player->PlanetId());
}

bool TournamentController::IsThisTournamentLive(TournamentVO* tournament) const {
    return tournament && PhaseOf(tournament) == TimedEventState::Live;
}

// The leaderboard stays available while the conflict is closing, when IsThisTournamentLive already
// says no.
bool TournamentController::ShouldShowTournamentLeaderboard(TournamentVO* tournament) const {
    return tournament && TimedEventUtils::IsTimedEventLiveOrClosing(tournament);
}

bool TournamentController::IsPlayerInTournament(TournamentVO* tournament) const {
    return tournament && player->TournamentProgress->HasTournament(tournament);
}

// A conflict that the player never entered also gives false, so false alone does not mean that a
// reward is waiting. UpdateTournamentsData asks IsPlayerInTournament first for that reason.
bool TournamentController::IsTournamentRedeemed(TournamentVO* tournament) const {
    const Tournament* record = tournament ? player->TournamentProgress->GetTournament(tournament->Uid()) : nullptr;
    return record && record->Collected;
}

// Both ends count, unlike the live phase: a battle that ended at the very last second still took part.
bool TournamentController::IsBattleInCurrentTournament(BattleEntry* battle) const {
    const TournamentVO* tournament = CurrentPlanetActiveTournament.Get();
    if (!tournament || !battle) {
        return false;
    }
    const int64_t end = battle->EndBattleServerTime;
    return tournament->StartTimestamp() <= end && end <= tournament->EndTimestamp();
}

// Without a record the player counts as standing at the conflict's starting rating, the same value
// that EnterTournament writes into a new record. Only a null conflict gives 0.
int32_t TournamentController::GetTournamentRating(TournamentVO* tournament) const {
    if (!tournament) {
        return 0;
    }
    const Tournament* record = player->TournamentProgress->GetTournament(tournament->Uid());
    return record ? record->Rating : tournament->StartingRating();
}

// The icon depends on the player's own faction. A null tier or a faction other than these two
// gives an empty name, which callers must be ready for.
std::string TournamentController::GetTierIconName(TournamentTierVO* tier) const {
    if (!tier) {
        return {};
    }
    switch (player->Faction()) {
        case FactionType::Rovuz:
            return tier->SpriteNameRovuz();
        case FactionType::Empire:
            return tier->SpriteNameEmpire();
        default:
            return {};
    }
}

// The cached conflict may be upcoming or closing, so the live phase is checked again here. Calling
// this repeatedly does no harm: once a record exists, the player is not entered a second time.
void TournamentController::EnterPlanetConflict() {
    TournamentVO* tournament = CurrentPlanetActiveTournament.Get();
    if (IsThisTournamentLive(tournament) && !IsPlayerInTournament(tournament)) {
        EnterTournament(tournament);
    }
}

// Creates the record on the client alone; no command is sent from here. A conflict on another
// planet is refused silently.
void TournamentController::EnterTournament(TournamentVO* tournament) {
    if (tournament->PlanetId() != player->PlanetId()) {
        return;
    }
    auto* record = New<Tournament>();
    record->Uid = tournament->Uid();
    record->Rating = tournament->StartingRating();
    // The record is added before the event goes out, so observers of TournamentEntered can already
    // find it.
    player->TournamentProgress->AddTournament(tournament->Uid(), record);
    Service::EventManager->SendEvent(EventId::TournamentEntered, tournament);
}

// Takes the server's standing after a battle, then queues whatever should be shown at home. It
// does nothing when the cached conflict is no longer live, and only logs when the player has no
// record in it.
void TournamentController::OnPvpBattleComplete(Tournament* tournamentDataFromServer, int32_t ratingDelta) {
    TournamentVO* tournament = CurrentPlanetActiveTournament.Get();
    if (!IsThisTournamentLive(tournament)) {
        return;
    }
    Tournament* record = player->TournamentProgress->GetTournament(tournament->Uid());
    if (!record) {
        Service::Logger->Warn("Conflict is live but we are missing progress for it (id):" + tournament->Uid());
        return;
    }
    // Read before Sync, since the tier steps are counted from the difference between the best tier
    // before and after.
    const int32_t oldBestTier = record->BestTier;
    record->Sync(tournamentDataFromServer);
    UpdateBestTierChange(oldBestTier, record->BestTier);

    // Only a gain of points leads to the popup, and only until it has been shown once. The flag
    // waits for OnEvent, and it is set ahead of the throttle below, which therefore cannot hold
    // the popup back.
    if (ratingDelta > 0 && !conflictPointPopupShown) {
        showConflictPopup = true;
        ObserveReturnHome();
    }

    // Unsigned on purpose, as the stored time is: a clock that went back reads as a long time ago.
    const auto last = Service::SharedPlayerPrefs->GetPref<uint32_t>(TIER_CHANGE_VIEWED_PREF);
    // Whole hours since the tier screen was last shown, rounded down: 7199 seconds give 1, 7200
    // give 2. With a stored time 100 seconds ahead of the present the subtraction wraps to
    // 4294967196, which gives 1193046 hours. Below the throttle no rank is asked for, so no tier
    // change is noticed after this battle.
    const uint32_t hoursSince = (ServerTime::Time() - last) / 3600u;
    if (hoursSince < GameConstants::TOURNAMENT_TIER_CHANGE_VIEW_THROTTLE) {
        return;
    }
    UpdatePlayerRank(Bind(this, &TournamentController::CheckForTierChangeAfterBattle), tournament);
}

// Tier n is the lowest and 1 the top; each step upwards is one event, counted from the bottom.
void TournamentController::UpdateBestTierChange(int32_t oldBestTier, int32_t newBestTier) {
    // A best tier of 0 means that none has been reached yet, so there is nothing to announce.
    if (newBestTier == 0) {
        return;
    }
    const int32_t tierCount = CountOf(tiers);
    // A first best tier is counted from the lowest one. With 10 tiers, going from 0 to 8 makes old
    // 10 and sends steps 1 and 2; going from 8 to 7 later sends only step 3. An unchanged or worse
    // tier makes the start greater than the end, and the loop sends nothing.
    const int32_t old = oldBestTier == 0 ? tierCount : oldBestTier;
    for (int32_t step = tierCount - old + 1; step <= tierCount - newBestTier; ++step) {
        Service::EventManager->SendEvent(EventId::TournamentTierReached, step);
    }
}

// Asks the server for the rank in one conflict. With a null conflict the callback is never called,
// so a caller must not wait for it in that case.
void TournamentController::UpdatePlayerRank(PlayerRankUpdatedCallback callback, TournamentVO* tournament) {
    if (!tournament) {
        return;
    }
    auto* request = New<TournamentRankRequest>(tournament->PlanetId());
    auto* command = New<GetTournamentRankCommand>(request);
    // The uid travels with the command because the cached conflict may have changed by the time
    // the answer arrives, and the rank must go to the conflict that was asked about.
    command->Context = New<RankRequestContext>(tournament->Uid(), std::move(callback));
    command->AddSuccessCallback(Bind(this, &TournamentController::OnGetTournamentRank));
    Service::ServerAPI->Sync(command);
}

// Stores the new rank in the player's record, if there is one, and hands the old and new ranks to
// the caller. The callback runs even without a record, with a null old rank.
void TournamentController::OnGetTournamentRank(TournamentRankResponse* response, const Cookie& context) {
    Ref<TournamentRank> rank = response->Rank;
    const auto* request = context.TryAs<RankRequestContext>();
    const std::string uid = request ? request->tournamentId : std::string();
    Tournament* record = uid.empty() ? nullptr : player->TournamentProgress->GetTournament(uid);
    Ref<TournamentRank> oldRank;
    if (record) {
        // The old rank is held by its own reference before the record is overwritten, so that it
        // can still be passed to the callback below.
        oldRank = record->CurrentRank;
        record->CurrentRank = rank;
        record->Sync(response->TournamentData);
    }
    // The callback is promised a rank that is not null, so an answer without one gets a blank
    // rank, which the next step fills.
    if (!rank) {
        rank = New<TournamentRank>();
        if (record) {
            record->CurrentRank = rank;
        }
    }
    // A rank without a tier is placed in the tier with the largest percentage, the lowest one.
    // With tiers of 1, 5 and 100 it becomes the tier of 100 with percentile 100. If there are no
    // tiers at all, the uid stays empty and the percentile is the maximum.
    if (rank->TierUid.empty()) {
        const TournamentTierVO* widest = nullptr;
        for (const TournamentTierVO* tier : Service::StaticDataController->GetAll<TournamentTierVO>()) {
            if (!widest || tier->Percentage() > widest->Percentage()) {
                widest = tier;
            }
        }
        rank->TierUid = widest ? widest->Uid() : std::string();
        rank->Percentile = widest ? widest->Percentage() : TournamentRank::MAX_PERCENTILE;
    }
    if (request && request->callback) {
        request->callback(oldRank.Get(), rank.Get(), uid);
    }
}

// One request for the ranks of the player's conflicts, made at startup, in contrast to
// UpdatePlayerRank, which asks about a single conflict and reports back.
void TournamentController::UpdatePlayerRanks() {
    auto* command = New<GetRanksCommand>(New<PlayerIdRequest>(player->PlayerId));
    command->AddSuccessCallback(Bind(this, &TournamentController::OnGetRanks));
    Service::ServerAPI->Enqueue(command);
}

void TournamentController::OnGetRanks(ConflictRanks* response, const Cookie&) {
    if (!response || !response->tournamentRankResponse.IsObject()) {
        return;
    }
    // The answer is keyed by conflict uid. Conflicts without a local record are skipped; no record
    // is created for them.
    for (const auto& [uid, rank] : response->tournamentRankResponse.Members()) {
        if (Tournament* record = player->TournamentProgress->GetTournament(uid)) {
            record->UpdateRatingAndCurrentRank(rank);
        }
    }
}

// Picks the live conflict that ends first and has not been redeemed; on a tie the first in the
// static data stays.
void TournamentController::FindNextExpiringConflict() {
    NextExpiringConflict = nullptr;
    for (TournamentVO* tournament : GetTournamentVOs(TournamentFilter::Live)) {
        if (IsTournamentRedeemed(tournament)) {
            continue;
        }
        if (!NextExpiringConflict || tournament->EndTimestamp() < NextExpiringConflict->EndTimestamp()) {
            NextExpiringConflict = tournament;
        }
    }
    // The flag keeps the frame observer from being registered twice, since this runs on each
    // UpdateTournamentsData. If no conflict is left, an existing registration stays and the frame
    // handler passes over the null.
    if (NextExpiringConflict && !watchingExpiry) {
        watchingExpiry = true;
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
}

void TournamentController::OnViewFrameTime(float) {
    if (NextExpiringConflict && PhaseOf(NextExpiringConflict.Get()) == TimedEventState::Closing) {
        // The watch is ended before the update, because UpdateTournamentsData looks for the next
        // conflict to expire and may register again. Clearing the flag afterwards would lose track
        // of that new registration.
        watchingExpiry = false;
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
        UpdateTournamentsData(true);
    }
}

void TournamentController::UpdateTournamentsData(bool canShowDialog) {
    // Both caches are renewed before the search for rewards, which may leave the method early.
    FindNextExpiringConflict();
    CurrentPlanetActiveTournament = GetActiveTournamentOnCurrentPlanet();
    for (TournamentVO* tournament : GetTournamentVOs(TournamentFilter::All)) {
        const TimedEventState state = PhaseOf(tournament);
        if (state == TimedEventState::Upcoming || state == TimedEventState::Live) {
            continue;
        }
        // The first conflict that is over, entered and not collected is enough. The redeem request
        // names no conflict and its answer can list several, so sending one per conflict would
        // only repeat it.
        if (IsPlayerInTournament(tournament) && !IsTournamentRedeemed(tournament)) {
            RedeemTournaments(canShowDialog);
            return;
        }
    }
}

// The two callbacks differ only in what follows the redeeming: one leads to the ended screen, the
// other just sends the event.
void TournamentController::RedeemTournaments(bool canShowDialog) {
    auto* command = New<RedeemTournamentRewardCommand>(New<PlayerIdChecksumRequest>());
    command->AddSuccessCallback(canShowDialog ? Bind(this, &TournamentController::OnTournamentRedeemed)
                                              : Bind(this, &TournamentController::OnTournamentRedeemedNoDialog));
    Service::ServerAPI->Sync(command);
}

// Copies the redeemed conflicts into the player's records and the crates into his inventory. The
// result is the server's object for the last conflict that has a local record, or null if none
// has.
Tournament* TournamentController::ParseLastTournament(TournamentResponse* response) {
    if (response->TournamentsData.empty()) {
        Service::Logger->WarnFormat(
            "Client is trying to redeem tournament(s), however server does not redeem anything. Player ID: {0}",
            player->PlayerId);
    }
    Tournament* last = nullptr;
    for (Tournament* redeemed : response->TournamentsData) {
        Tournament* record = player->TournamentProgress->GetTournament(redeemed->Uid);
        if (!record) {
            continue;
        }
        record->Sync(redeemed);
        // Overwritten on each round, so when several conflicts are redeemed at once only the last
        // known one gets the ended screen.
        NotifyEndForTournamentVO = Service::StaticDataController->Get<TournamentVO>(redeemed->Uid);
        last = redeemed;
    }
    InventoryCrates* crates = player->Prizes->Crates;
    // The crates are taken from the answer in both cases; the rewards only decide which way the
    // inventory is updated.
    if (response->Rewards.empty()) {
        crates->FromObject(response->CratesJsonData);
    } else {
        crates->UpdateAndBadgeFromServerObject(response->CratesJsonData);
    }
    return last;
}

void TournamentController::OnTournamentRedeemed(TournamentResponse* response, const Cookie&) {
    // The parsing runs before the event is sent, so observers see records that are already synced.
    // The event's conflict may be null.
    Service::EventManager->SendEvent(EventId::TournamentRedeemed, ParseLastTournament(response));
    if (Service::GameStateMachine->IsIn<HomeState>()) {
        ShowTournamentEnded();
    } else {
        ObserveReturnHome();
    }
}

void TournamentController::OnTournamentRedeemedNoDialog(TournamentResponse* response, const Cookie&) {
    Service::EventManager->SendEvent(EventId::TournamentRedeemed, ParseLastTournament(response));
}

// A smaller percentage is a better tier: going from 20 to 5 arranges the tier screen for the
// return home, going from 5 to 20 does nothing. A first rank has no old tier to compare with and
// is passed over.
void TournamentController::CheckForTierChangeAfterBattle(TournamentRank* oldRank, TournamentRank* rank,
                                                         const std::string&) {
    if (!oldRank || oldRank->TierUid.empty()) {
        return;
    }
    const auto* oldTier = Service::StaticDataController->Get<TournamentTierVO>(oldRank->TierUid);
    const auto* newTier = Service::StaticDataController->Get<TournamentTierVO>(rank->TierUid);
    if (newTier->Percentage() < oldTier->Percentage()) {
        ObserveReturnHome();
    }
}

void TournamentController::ObserveReturnHome() {
    Service::EventManager->RegisterObserver(this, EventId::WorldInTransitionComplete);
}

void TournamentController::ShowTournamentEnded() {
    if (!NotifyEndForTournamentVO) {
        return;
    }
    Tournament* record = player->TournamentProgress->GetTournament(NotifyEndForTournamentVO->Uid());
    // Cleared before the checks below, so one redeeming leads to at most one attempt to show the
    // screen, whether or not it succeeds.
    NotifyEndForTournamentVO = nullptr;
    // The ended screen names the final tier; a record that the server left without one has nothing to show.
    const TournamentRank* rank = record ? record->FinalRank.Get() : nullptr;
    // The screen's constructor reads the final rank and looks up its tier without checking, so
    // both must be known to exist here.
    if (!rank || !Service::StaticDataController->GetOptional<TournamentTierVO>(rank->TierUid)) {
        return;
    }
    Service::ScreenController->AddScreen(New<TournamentEndedScreen>(record));
}

// Only a rank of a known tier is celebrated: a record that the server has not ranked yet shows nothing.
void TournamentController::ShowTierChanged() {
    TournamentVO* tournament = CurrentPlanetActiveTournament.Get();
    TournamentRank* rank =
        tournament ? player->TournamentProgress->GetTournamentCurrentRank(tournament->Uid()) : nullptr;
    if (!rank || !Service::StaticDataController->GetOptional<TournamentTierVO>(rank->TierUid)) {
        return;
    }
    Service::ScreenController->AddScreen(New<TournamentTierChangedScreen>(rank));
    // Saved only when the screen was really added. This time starts the throttle in
    // OnPvpBattleComplete.
    Service::SharedPlayerPrefs->SetPref(TIER_CHANGE_VIEWED_PREF, Concat(ServerTime::Time()));
}

// Sets the flag for this session and the pref for later ones; the constructor reads any number
// above 0 as shown.
void TournamentController::SetConflictPopupIsShown() {
    conflictPointPopupShown = true;
    Service::SharedPlayerPrefs->SetPref(POINTS_POPUP_PREF, "1");
}

EatResponse TournamentController::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::PlanetRelocate) {
        CurrentPlanetActiveTournament = GetActiveTournamentOnCurrentPlanet();
    } else if (id == EventId::WorldInTransitionComplete && Service::GameStateMachine->IsIn<HomeState>()) {
        // The watch ends with the first arrival at home and needs ObserveReturnHome to start
        // again. A transition that ends in another state leaves it in place.
        Service::EventManager->UnregisterObserver(this, EventId::WorldInTransitionComplete);
        // One arrival shows at most one thing: the points popup goes first, then an ended
        // conflict, then a new tier.
        if (showConflictPopup) {
            showConflictPopup = false;
            SetConflictPopupIsShown();
            AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get("VICTORY_BONUS_MESSAGE"));
        } else if (NotifyEndForTournamentVO) {
            ShowTournamentEnded();
        } else {
            ShowTierChanged();
        }
    }
    return EatResponse::NotEaten;
}

bool TournamentController::IsInBadgePeriod(TournamentVO* tournament) const {
    // Widened to 64 bits so that the difference can be negative. A conflict that has started
    // therefore always counts as within the period. If the constant were 48, a start 172799
    // seconds away would count and one 172800 seconds away would not.
    const int64_t secondsToStart = int64_t{tournament->StartTimestamp()} - int64_t{ServerTime::Time()};
    return secondsToStart < int64_t{GameConstants::TOURNAMENT_HOURS_SHOW_BADGE} * 3600;
}

int32_t TournamentController::NumberOfTournamentsNotViewed() const {
    const bool hasNavigationCenter = Service::BuildingLookupController->HasNavigationCenter();
    int32_t count = 0;
    for (TournamentVO* tournament : GetAllActiveTournaments()) {
        if (viewedTournaments.contains(tournament->Uid()) || !IsInBadgePeriod(tournament)) {
            continue;
        }
        // Without a navigation center only the conflict on the player's own planet adds to the
        // badge.
        if (hasNavigationCenter || tournament->PlanetId() == player->PlanetId()) {
            ++count;
        }
    }
    return count;
}

void TournamentController::OnTournamentViewed(const std::string& tournamentId) {
    // A conflict already marked returns early, which spares writing the pref again.
    if (tournamentId.empty() || viewedTournaments.contains(tournamentId)) {
        return;
    }
    viewedTournaments.insert_or_assign(tournamentId, true);
    SaveTournamentViewedData();
}

// Marks the conflicts in their badge period on every planet. Those that start later stay unmarked,
// so they can still raise the badge when their time comes. The pref is written once at the end,
// and only if something was added.
void TournamentController::OnGalaxyViewed() {
    bool added = false;
    for (TournamentVO* tournament : GetAllActiveTournaments()) {
        if (IsInBadgePeriod(tournament) && !viewedTournaments.contains(tournament->Uid())) {
            viewedTournaments.insert_or_assign(tournament->Uid(), true);
            added = true;
        }
    }
    if (added) {
        SaveTournamentViewedData();
    }
}

void TournamentController::LoadTournamentViewedData() {
    for (const std::string& uid :
         Text::Split(Service::SharedPlayerPrefs->GetPref<std::string>(VIEWED_PREF), TOURNAMENT_PREFS_DELIMITER)) {
        // The saved list ends with a delimiter, so splitting it can leave an empty piece, which
        // must not become a uid.
        if (!uid.empty()) {
            viewedTournaments.insert_or_assign(uid, true);
        }
    }
}

// Each uid is followed by the delimiter, the last one too.
void TournamentController::SaveTournamentViewedData() const {
    // Two viewed conflicts a and b are saved as "a|b|", the form that LoadTournamentViewedData
    // reads back.
    std::string value;
    for (const std::string& uid : KeysOf(viewedTournaments)) {
        value += uid;
        value += TOURNAMENT_PREFS_DELIMITER;
    }
    Service::SharedPlayerPrefs->SetPref(VIEWED_PREF, value);
}

}  // namespace kelvos
