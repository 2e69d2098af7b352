/*
 * Fills the event ticker with its status lines and keeps their texts, colors and clicks current. A
 * show hides each group of lines, loads its statuses into the view and reveals them, the conflicts
 * after two short timers and the raid at once. A line's index is worked out from which lines stand
 * before it, so code that stores a status and code that later updates it must use the same count
 * helpers. The raid and squad war lines hold a claim on the frame step for their countdowns, and a
 * raid still too far off is waited for with a timer that rebuilds the whole ticker.
 */
#include "game/battle/defense/RaidDefenseController.h"
#include "game/board/BuildingLookupController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/events/EpisodeController.h"
#include "game/events/TournamentController.h"
#include "game/galaxy/CampaignScreenSection.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/player/values/EventTickerObject.h"
#include "game/server/ServerAPI.h"
#include "game/server/TournamentRank.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/hud/EventTickerView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "runtime/widgets/controls/Button.h"

// The ticker's statuses stand in this order: the raid, the squad war, then the conflicts.

namespace kelvos {
namespace {

constexpr int RAID_TICKER_INDEX = 0;
// Seconds before the conflicts' title shows, and again before their lines do.
constexpr float CONFLICT_REVEAL_STEP = 0.5f;

// Covers the conflict and raid lines. The squad war line has its own test, as it belongs to the
// war base editor.
bool IsInValidTickerState() {
    return Service::GameStateMachine->IsIn<HomeState>() || Service::GameStateMachine->IsIn<GalaxyState>();
}

// Without a navigation center only a conflict on the player's own planet is within reach.
bool CanShowGalaxyTournamentStatus() {
    // FueInProgress keeps the conflicts away in both states, with or without a navigation center.
    if (!IsInValidTickerState() || Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        return false;
    }
    const auto isHere = [](const TournamentVO* conflict) {
        return Service::CurrentPlayer->IsCurrentPlanet(conflict->PlanetId());
    };
    return Service::BuildingLookupController->HasNavigationCenter() ||
           std::ranges::any_of(TournamentController::GetAllActiveTournaments(), isHere);
}

// Empty once the conflict's reward has been collected.
std::string DescribeConflictStanding(const TournamentVO* conflict) {
    const std::string planet = LangUtils::GetPlanetDisplayName(conflict->PlanetId());
    const Tournament* progress = Service::CurrentPlayer->TournamentProgress->GetTournament(conflict->Uid());
    // This test comes before the one for Collected and guards the lookup below, which needs a rank
    // with a tier id. Progress without such a rank gets the call to attack, whatever Collected
    // says.
    if (!progress || !progress->CurrentRank || progress->CurrentRank->TierUid.empty()) {
        return Service::Lang->Get("CONFLICT_GAL_ATTACK_NOW", planet);
    }
    if (progress->Collected) {
        return {};
    }
    const auto* tier = Service::StaticDataController->Get<TournamentTierVO>(progress->CurrentRank->TierUid);
    // Rounds to two decimals, with ties going to the even digit: 0.125 becomes 12.5, then 12, then
    // 0.12, while 0.375 becomes 37.5, then 38, then 0.38.
    const double percentile = RoundHalfEven(progress->CurrentRank->Percentile * 100.0) / 100.0;
    return Service::Lang->Get("CONFLICT_GAL_TOP", planet, percentile, Service::Lang->Get(tier->RankName()),
                              Service::Lang->Get(tier->DivisionSmall()));
}

// How long before a raid its countdown appears.
int RaidNoticeSeconds() {
    // The constant is in minutes and raid times are in seconds: a value of 30 would give 1800.
    return GameConstants::RAIDS_UPCOMING_TICKER_THROTTLE * 60;
}

}  // namespace

void MiscElementsManager::SetEventTickerViewVisible(bool visible) {
    if (visible) {
        ShowEventsTickerView();
    } else {
        HideEventsTickerView();
    }
}

void MiscElementsManager::ShowEventsTickerView() {
    const bool episodeTakesItsPlace = Service::EpisodeController && Service::EpisodeController->IsEpisodeWidgetActive();
    if (episodeTakesItsPlace || Service::GameStateMachine->IsIn<NeighborVisitState>()) {
        // Hiding is needed, not just returning, since the ticker may still be up from before the
        // visit or the episode.
        HideEventsTickerView();
        return;
    }
    // The view must exist before the lines are shown: the conflicts' load writes to it untested,
    // and the raid and squad war lines count as not showable without it.
    EnsureTickerView();
    HideGalaxyTournamentStatus();
    // The conflicts go first because their load stores the blank status at the raid's index. If
    // the raid were loaded earlier, that blank would wipe out its text and click.
    ShowGalaxyTournamentStatus();
    HideRaidsTickerStatus();
    ShowRaidsTickerStatus();
    HideSquadWarBeginStatus();
    ShowSquadWarBeginStatus();
}

void MiscElementsManager::HideEventsTickerView() {
    // The member is cleared before the elements are destroyed, so code that runs during the
    // destruction finds no view to use.
    if (EventTickerView* view = std::exchange(ticker.view, nullptr)) {
        view->DestroyElements();
    }
    // These three work on timers, flags and claims only, so they can run after the view is gone.
    HideGalaxyTournamentStatus();
    HideRaidsTickerStatus();
    HideSquadWarBeginStatus();
}

void MiscElementsManager::EnsureTickerView() {
    if (!ticker.view) {
        ticker.view = New<EventTickerView>(this);
    }
}

void MiscElementsManager::RevealTickerWithoutTitle() {
    // The title and the lines are animated in one go here, while the conflicts' reveal puts a
    // timer before each of the two.
    ticker.view->UpdateTickerObject(0, 0);
    ticker.view->SetTitleText("");
    ticker.view->AnimateStatusTitleText();
    ticker.view->AnimateTickerAtIndex(GetTotalTickerDisplayCount());
}

int MiscElementsManager::GetTotalRaidsDisplayCount() const {
    return CanShowRaidTickerStatus() ? 1 : 0;
}

int MiscElementsManager::GetTotalNonConflictTickerDisplayCount() const {
    return GetTotalRaidsDisplayCount() + (CanShowSquadWarPrepPhaseStatus() ? 1 : 0);
}

int MiscElementsManager::GetTotalTickerDisplayCount() const {
    // The count is left over from the last load, so whether conflicts may show is asked again.
    // After a change to another state the old number is then ignored.
    const int conflicts = CanShowGalaxyTournamentStatus() ? ticker.conflictCount : 0;
    // Two conflicts and a raid line make 3, which is cut down if the view holds fewer.
    return std::min(conflicts + GetTotalNonConflictTickerDisplayCount(), EventTickerView::TOTAL_EVENT_TICKER_COUNT);
}

void MiscElementsManager::AddGalaxyTournamentStatus() {
    EnsureTickerView();
    LoadConflictMedalsData();
}

void MiscElementsManager::RemoveGalaxyTournamentStatus() {
    HideEventsTickerView();
}

bool MiscElementsManager::IsGalaxyTournamentStatusVisible() const {
    return ticker.conflictsActive;
}

void MiscElementsManager::HideGalaxyTournamentStatus() {
    // Both are stopped, since the hide can come during either wait of the reveal.
    Service::ViewTimerManager->EnsureTimerKilled(ticker.conflictTitleTimerId);
    Service::ViewTimerManager->EnsureTimerKilled(ticker.conflictShowTimerId);
    ticker.conflictsActive = false;
}

void MiscElementsManager::ShowGalaxyTournamentStatus() {
    // Loads even when no conflict may show, because this also sets the title and the raid's blank
    // status.
    LoadConflictMedalsData();
    if (CanShowGalaxyTournamentStatus() && ticker.conflictTitleTimerId == 0) {
        ticker.conflictTitleTimerId = Service::ViewTimerManager->CreateViewTimer(
            CONFLICT_REVEAL_STEP, false, Bind(this, &MiscElementsManager::ShowGalaxyTournamentStatusCallBack));
    }
}

void MiscElementsManager::ShowGalaxyTournamentStatusCallBack() {
    // The timer has run out, so its id is cleared first. Otherwise the test in
    // ShowGalaxyTournamentStatus would block the next reveal.
    ticker.conflictTitleTimerId = 0;
    if (ticker.conflictsActive) {
        ticker.view->AnimateStatusTitleText();
        ticker.conflictShowTimerId = Service::ViewTimerManager->CreateViewTimer(
            CONFLICT_REVEAL_STEP, false, Bind(this, &MiscElementsManager::AnimateGalaxyTournamentStatus));
    }
}

void MiscElementsManager::AnimateGalaxyTournamentStatus() {
    ticker.conflictShowTimerId = 0;
    if (ticker.conflictsActive) {
        ticker.view->AnimateTickerAtIndex(GetTotalTickerDisplayCount());
    }
}

void MiscElementsManager::LoadConflictMedalsData() {
    // Has to be 0 before the loop, where it serves both as the count and as the offset of the next
    // free index.
    ticker.conflictCount = 0;
    ticker.conflictsActive = true;
    ticker.view->SetTitleText(Service::Lang->Get("CONFLICT_STATUS_TITLE"));
    if (CanShowRaidTickerStatus()) {
        // Holds the place that the raid's own load fills.
        ticker.view->StoreTickerObject(New<EventTickerObject>(), RAID_TICKER_INDEX);
    }
    // Comes after the blank status is stored, so the raid still gets its place when there are no
    // conflicts to list.
    if (!CanShowGalaxyTournamentStatus()) {
        return;
    }
    for (const TournamentVO* conflict : TournamentController::GetTournamentVOs(TournamentFilter::Live)) {
        auto* status = New<EventTickerObject>();
        status->message = DescribeConflictStanding(conflict);
        status->planet = conflict->PlanetId();
        status->onClickFunction = Bind(this, &MiscElementsManager::OnGalaxyConflictStatusClicked);
        status->textColor = Color::White();
        status->bgColor = ticker.view->DefaultTickerBgColor;
        // An empty status is not counted, so the next conflict takes its place.
        ticker.view->StoreTickerObject(status, GetTotalNonConflictTickerDisplayCount() + ticker.conflictCount);
        // With a raid line and two conflicts, the first of them collected: the first is stored at
        // index 1 and not counted, so the second is stored at 1 as well and the count ends at 1.
        // An uncounted status at the end of the list stays outside the total.
        if (!status->message.empty()) {
            ++ticker.conflictCount;
        }
    }
}

void MiscElementsManager::OnGalaxyConflictStatusClicked(UXButton* button) {
    // The button's tag is read as a planet id. An unknown id gives null and the click does
    // nothing. The game state is asked again too, as it may have changed since the line was
    // stored.
    const auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(button->Tag.As<std::string>());
    if (!planet || !IsInValidTickerState()) {
        return;
    }
    // The guard above has left just two states, so not being in the galaxy means being at home.
    const bool inGalaxy = Service::GameStateMachine->IsIn<GalaxyState>();
    Service::EventManager->SendEvent(EventId::UIConflictStatusClicked,
                                     New<ActionMessageBIData>(inGalaxy ? "galaxy" : "base", planet->PlanetBIName()));
    if (inGalaxy) {
        Service::GalaxyViewController->OpenPlanetDetailsForPlanet(planet->Uid());
    } else {
        Service::GalaxyViewController->GoToPlanetView(planet->Uid(), CampaignScreenSection::Main);
    }
}

void MiscElementsManager::AddRaidsTickerStatus(RaidDefenseController* raidController) {
    EnsureTickerView();
    ticker.raids = raidController;
    // The answer is not needed: if raids are not accessible, nothing is revealed and the
    // controller waits for a later show.
    LoadRaidsData();
}

bool MiscElementsManager::IsRaidTickerAvailable() const {
    return IsInValidTickerState() && ticker.raids && ticker.view && ticker.raids->AreRaidsAccessible();
}

bool MiscElementsManager::IsRaidCountdownReady() const {
    // With a notice of 1800 seconds, a raid 1800 seconds away is ready and one 1801 away is not.
    return ticker.raids && ticker.raids->GetRaidTimeSeconds() <= RaidNoticeSeconds();
}

bool MiscElementsManager::CanShowRaidTickerStatus() const {
    return IsRaidTickerAvailable() && IsRaidCountdownReady();
}

void MiscElementsManager::ShowRaidsTickerStatus() {
    if (!CanShowRaidTickerStatus()) {
        // Too early for a line is the usual reason to come here, and the timer then brings the
        // ticker back. If raids are not available at all, no timer starts.
        TryWaitForRaidTime();
    } else if (LoadRaidsData()) {
        // The claim is taken only after a successful load and goes with the flag on the next line,
        // by which HideRaidsTickerStatus knows that there is one to release.
        EnableFrameTimeObserving(true);
        ticker.showingRaid = true;
    }
}

void MiscElementsManager::HideRaidsTickerStatus() {
    // Done whether or not the line is showing, because a wait is pending just when the line could
    // not be shown.
    CancelWaitForRaidTime();
    // Reads and clears the flag in one step, so hiding twice releases the claim once.
    if (std::exchange(ticker.showingRaid, false)) {
        EnableFrameTimeObserving(false);
    }
}

bool MiscElementsManager::LoadRaidsData() {
    if (!ticker.raids->AreRaidsAccessible()) {
        return false;
    }
    // Must be up to date before SetupRaidInfo, which picks the colors and the text by it.
    ticker.raidAvailable = ticker.raids->IsRaidAvailable();
    SetupRaidInfo();
    RevealTickerWithoutTitle();
    return true;
}

void MiscElementsManager::SetupRaidInfo() {
    // While the raid has no line, the first status is a conflict's.
    EventTickerObject* status = ticker.view->GetTickerObject(RAID_TICKER_INDEX);
    // A conflict's status carries its planet and the raid's blank one does not. The test keeps the
    // raid's colors and click from landing on a conflict.
    if (!status || !status->planet.empty()) {
        return;
    }
    status->textColor = ticker.raidAvailable ? ticker.raids->ActiveRaidColor : ticker.raids->InactiveTickerColor;
    status->bgColor = ticker.raidAvailable ? ticker.raids->ActiveRaidColor : ticker.view->DefaultTickerBgColor;
    status->onClickFunction = Bind(this, &MiscElementsManager::OnRaidTickerStatusClicked);
    UpdateRaidTimer();
}

void MiscElementsManager::UpdateRaidTimer() {
    EventTickerObject* status = ticker.view->GetTickerObject(RAID_TICKER_INDEX);
    // A caller may have checked only that raids are accessible, so the notice time is tested here.
    // Outside it the message stays as it was.
    if (status && status->planet.empty() && CanShowRaidTickerStatus()) {
        const char* text =
            ticker.raidAvailable ? "RAID_TIME_REMAINING_TICKER_ACTIVE" : "RAID_TIME_REMAINING_TICKER_INACTIVE";
        status->message = Service::Lang->Get(text, LangUtils::FormatTime(ticker.raids->GetRaidTimeSeconds()));
    }
}

void MiscElementsManager::UpdateRaidTickerView() {
    if (!ticker.raids || !ticker.view || !ticker.raids->AreRaidsAccessible()) {
        return;
    }
    // Colors and click are set anew only when a raid begins or ends. Otherwise just the remaining
    // time is rewritten.
    if (ticker.raids->IsRaidAvailable() != ticker.raidAvailable) {
        ticker.raidAvailable = !ticker.raidAvailable;
        SetupRaidInfo();
    }
    UpdateRaidTimer();
}

void MiscElementsManager::TryWaitForRaidTime() {
    if (!IsRaidTickerAvailable()) {
        return;
    }
    // Ends an earlier wait first, since its id is about to be overwritten and the timer could no
    // longer be stopped.
    CancelWaitForRaidTime();
    // No timer reaches further; the ticker will have been shown anew long before such a raid.
    const int delay = ticker.raids->GetRaidTimeSeconds() - RaidNoticeSeconds();
    // For a raid 5400 seconds away and a notice of 1800, the wait is 3600 seconds. A delay of 0 or
    // less means that the countdown is already due and there is nothing to wait for.
    if (delay >= 1 && delay <= TimerManager::MAX_DELAY_SECONDS) {
        ticker.raidTimerId = Service::ViewTimerManager->CreateViewTimer(
            static_cast<float>(delay), false, Bind(this, &MiscElementsManager::OnShowRaidTimer));
    }
}

void MiscElementsManager::CancelWaitForRaidTime() {
    Service::ViewTimerManager->EnsureTimerKilled(ticker.raidTimerId);
}

void MiscElementsManager::OnShowRaidTimer() {
    ticker.raidTimerId = 0;
    // The state may have changed during the wait, so everything is tested again.
    if (CanShowRaidTickerStatus()) {
        // The whole ticker is rebuilt, not just the raid's line added, because that line takes
        // index 0 and pushes the others down by one.
        HideEventsTickerView();
        ShowEventsTickerView();
    }
}

void MiscElementsManager::OnRaidTickerStatusClicked() {
    Service::BILoggingController->TrackGameAction("UI_raid_briefing", "open", "ticker", "", 1);
    ticker.raids->ShowRaidInfo();
}

bool MiscElementsManager::CanShowSquadWarPrepPhaseStatus() const {
    return ticker.view && Service::GameStateMachine->IsIn<WarBaseEditorState>();
}

void MiscElementsManager::AddSquadWarTickerStatus() {
    EnsureTickerView();
    HideSquadWarBeginStatus();
    ShowSquadWarBeginStatus();
    // Outside the war base editor no status was stored, so there is nothing to reveal.
    if (CanShowSquadWarPrepPhaseStatus()) {
        RevealTickerWithoutTitle();
    }
}

void MiscElementsManager::ShowSquadWarBeginStatus() {
    if (!CanShowSquadWarPrepPhaseStatus()) {
        return;
    }
    auto* status = New<EventTickerObject>();
    status->textColor = Color::White();
    status->bgColor = Color::White();
    // The status is stored without a message. The first UpdateSquadWarTimer finds that its text
    // differs and fills it in.
    ticker.view->StoreTickerObject(status, GetTotalRaidsDisplayCount());
    EnableFrameTimeObserving(true);
    ticker.showingSquadWar = true;
}

void MiscElementsManager::HideSquadWarBeginStatus() {
    if (std::exchange(ticker.showingSquadWar, false)) {
        EnableFrameTimeObserving(false);
    }
}

void MiscElementsManager::UpdateSquadWarTimer() {
    const SquadWarData* war = Service::SquadController->WarManager->CurrentSquadWar;
    // A player who leaves his squad in the war base editor lets its war go before the editor leads him out.
    if (!war && !Service::SquadController->StateManager->GetCurrentSquad()) {
        // Gives back the line's claim on the frame step. The view itself stays for whoever takes
        // the ticker down.
        HideSquadWarBeginStatus();
        return;
    }
    // Here the player has a squad but no war is set. The claim is kept, so the countdown goes on
    // as soon as there is a war.
    if (!war) {
        Service::Logger->Warn("Trying to update squad war timer with no squad data");
        return;
    }
    // The start time is widened before the subtraction, which then runs in 64 bits: a start of
    // 1000 at time 940 leaves 60, and a start already past gives a negative number.
    const int64_t secondsLeft = int64_t{war->PrepGraceStartTimeStamp} - Service::ServerAPI->ServerTime();
    const std::string text = Service::Lang->Get("WAR_BASE_PREP_TIME_REMAINING", LangUtils::FormatTime(secondsLeft));
    // Must be the same count that ShowSquadWarBeginStatus stored the line under, or the text would
    // go to another line.
    const int index = GetTotalRaidsDisplayCount();
    EventTickerObject* status = ticker.view->GetTickerObject(index);
    // The formatted time changes far less often than frames pass, so comparing the texts spares
    // the view needless updates.
    if (status && status->message != text) {
        status->message = text;
        ticker.view->UpdateTickerObject(index, index);
    }
}

}  // namespace kelvos
