/*
 * Shows the conflict on the viewed planet as an invitation, a running contest or a final result.
 * RefreshView looks the conflict up, keeps it and its state in fields that the other methods read,
 * fills the matching group and starts a clock callback. That callback rewrites the countdown until
 * the state changes, then runs RefreshView again. The player's rank may arrive later through
 * OnTournamentRankUpdated, so placeholders stand in for it. Animations and screen changes wait on
 * timers from RunLater, which need OnScreenLoaded to have run and which Destroy cancels.
 */
#include "game/galaxy/details/PlanetDetailsTournamentsViewModule.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/events/TournamentController.h"
#include "game/events/conflicts/TournamentTiersScreen.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/TournamentRank.h"
#include "game/squads/screens/LeaderboardsScreen.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// The three columns of a running conflict. Their elements' names are made from these.
constexpr const char* CURRENT_TIER_COLUMN = "CurrentLeague";
constexpr const char* NEXT_TIER_COLUMN = "NextLeague";
constexpr const char* TOP_TIER_COLUMN = "TopLeague";

// Registering and unregistering share this list, so Destroy drops exactly what OnScreenLoaded
// asked for.
constexpr std::initializer_list<EventId> CONFLICT_PANEL_EVENTS = {
    EventId::TournamentRedeemed, EventId::GalaxyPlanetInfoButton, EventId::ScreenClosing};

// The card's name joins the column and the number of the quality, so a column name must match the
// layout exactly: "TopLeague" gives "TopLeagueItemCardQ" followed by that number.
UXElement* QualityCard(const ElementScope& ui, const std::string& column, ShardQuality quality) {
    return ui.Element(Concat(column, "ItemCardQ", ToInt(quality)));
}

// Returns a text key, not the text itself. The lock is tested before the location, so a locked
// planet never suggests relocating. For example, a live conflict on an unlocked planet where the
// player is not based gives "CONFLICT_DESC_NOT_PLAYED_RELOCATE".
std::string InvitationToConflict(const TournamentVO* conflict, bool live) {
    const std::string stem = live ? "CONFLICT_DESC_NOT_PLAYED" : "CONFLICT_DESC_PRE";
    if (!Service::CurrentPlayer->IsPlanetUnlocked(conflict->PlanetId())) {
        return stem + "_LOCKED";
    }
    return Service::CurrentPlayer->IsCurrentPlanet(conflict->PlanetId()) ? stem : stem + "_RELOCATE";
}

// Null until the server has placed the player for good.
TournamentRank* FinalRankIn(const TournamentVO* conflict) {
    TournamentRank* rank = Service::CurrentPlayer->TournamentProgress->GetTournamentFinalRank(conflict->Uid());
    // A rank record that names no tier counts as no rank, so callers may look up TierUid without
    // testing it first.
    return rank && !rank->TierUid.empty() ? rank : nullptr;
}

}  // namespace

PlanetDetailsTournamentsViewModule::PlanetDetailsTournamentsViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen) {}

void PlanetDetailsTournamentsViewModule::OnScreenLoaded() {
    // Each name yields a button and its label, such as "BtnEndedViewTiers" and
    // "LabelEndedViewTiers". All three buttons share one handler, because the tiers screen opens
    // the same way from every state.
    for (const std::string name : {"ComingSoonViewLeagues", "InProgressViewLeagues", "EndedViewTiers"}) {
        ui.OnClick("Btn" + name, Bind(this, &PlanetDetailsTournamentsViewModule::OnTournamentTiersButtonClicked));
        Localize("Label" + name, "s_ViewTiers");
    }
    ui.OnClick("BtnEndedLeaderboards", Bind(this, &PlanetDetailsTournamentsViewModule::OnLeaderboardButtonClicked));
    Localize("LabelBtnEndedLeaderboards", "CONFLICT_VIEW_LEADERS");
    Localize("LabelCurrentLeagueTitle", "CONFLICT_YOUR_LEAGUE");
    Localize("LabelNextLeagueTitle", "CONFLICT_NEXT_LEAGUE");
    Localize("LabelTopLeagueTitle", "CONFLICT_TOP_LEAGUE");
    Service::EventManager->RegisterObserver(this, CONFLICT_PANEL_EVENTS);
    // RunLater and OnTournamentRankUpdated do nothing while this is false, so RefreshView must
    // come after this call or its delayed animation is dropped.
    isLoaded = true;
}

void PlanetDetailsTournamentsViewModule::Destroy() {
    Service::EventManager->UnregisterObserver(this, CONFLICT_PANEL_EVENTS);
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    // The list is emptied before the timers are killed, so no id stays behind. The kill is needed
    // because a pending timer would run a step on this object after the screen's elements are
    // gone.
    for (uint32_t timerId : std::exchange(pendingTimers, {})) {
        Service::ViewTimerManager->KillViewTimer(timerId);
    }
    isLoaded = false;
}

// Must run again whenever the screen moves to another planet, since the conflict and its state are
// looked up here and the other methods rely on the stored copies.
void PlanetDetailsTournamentsViewModule::RefreshView() {
    TournamentVO* conflict = TournamentController::GetActiveTournamentOnPlanet(ViewedPlanet()->Uid());
    currentTournamentVO = conflict;
    currentEventState = conflict ? TimedEventUtils::GetState(conflict) : TimedEventState::Invalid;
    // Runs even without a conflict, so that the PvP panel is told there is none. The tournament
    // rating is requested just for a live conflict.
    screen->UpdatePvpPanel(currentEventState == TimedEventState::Live, conflict);
    if (!conflict) {
        // Stopping the clock here keeps the rule that OnViewClockTime has a conflict to work with,
        // as it uses currentTournamentVO without a null check.
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        return;
    }
    ui.SetText("LabelComingSoonTitle", LangUtils::GetTournamentTitle(conflict));
    ShowTimedEventDetails(Service::TournamentController->IsPlayerInTournament(conflict));
    UpdateColors();
    UpdateTimeRemaining();
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
}

// At most one of the three groups is visible. A player who has not joined sees the invitation both
// before and during the conflict. In the Closing state, a player who never took part sees none of
// the groups.
void PlanetDetailsTournamentsViewModule::ShowTimedEventDetails(bool isPlayerInTournament) {
    const bool live = currentEventState == TimedEventState::Live;
    const bool inviting = !isPlayerInTournament && (live || currentEventState == TimedEventState::Upcoming);
    const bool ended = isPlayerInTournament && currentEventState == TimedEventState::Closing;
    ui.Show("TournamentSelection");
    ui.Show("ComingSoon", inviting);
    ui.Show("InProgress", isPlayerInTournament && live);
    ui.Show("Ended", ended);

    // Runs for an ended conflict too: it writes the loading text first, and UpdateEndedUI below
    // then replaces it if the final rank is already known. Otherwise the loading text stays until
    // the server answers.
    if (isPlayerInTournament) {
        UpdateCurrentTournamentTier();
    }
    if (ended) {
        UpdateEndedUI();
    }
    if (inviting) {
        Localize("LabelComingSoonDescription", InvitationToConflict(currentTournamentVO, live));
        UpdateComingSoonUI();
    }
    UpdatePlanetViewDetailWithAnimation();
}

// The invitation group serves both upcoming and live conflicts, so its colours must be set again
// when one turns into the other. In other states the colours are left as they were.
void PlanetDetailsTournamentsViewModule::UpdateColors() {
    constexpr Color UPCOMING(1, 0.753f, 0);
    constexpr Color UPCOMING_GLOW(0.471f, 0.353f, 0);
    constexpr Color ACTIVE(0.733f, 0.075f, 0.075f);
    constexpr Color ACTIVE_GLOW = ACTIVE.WithAlpha(0.588f);

    const bool live = currentEventState == TimedEventState::Live;
    if (!live && currentEventState != TimedEventState::Upcoming) {
        return;
    }
    if (live) {
        ui.Label("LabelInProgressEventTimer")->SetTextColor(ACTIVE);
    }
    ui.Label("LabelComingSoonExpiration")->SetTextColor(live ? ACTIVE : UPCOMING);
    for (const char* line :
         {"SpriteComingSoonOutline", "SpriteComingSoonDividerLeft", "SpriteComingSoonDividerCenter"}) {
        ui.Sprite(line)->SetColor(live ? ACTIVE : UPCOMING);
    }
    ui.Sprite("SpriteComingSoonOutlineBgGlow")->SetColor(live ? ACTIVE_GLOW : UPCOMING_GLOW);
}

// Promises the reward of the top tier, as a player who has not joined has no tier of their own.
// Without a top tier or a reward for it the method stops early, and the "ShowNext" animation is
// not triggered.
void PlanetDetailsTournamentsViewModule::UpdateComingSoonUI() {
    TournamentTierVO* top = TournamentController::GetIdForTopTier();
    if (!top) {
        return;
    }
    Localize("LabelTopLeagueComingSoon", "CONFLICT_TOP_LEAGUE");
    Localize("LabelTopPrizeComingSoon", "CONFLICT_TOP_REWARD");
    UpdateTierInfoUI(top, top->Percentage(), "SpriteTopLeagueComingSoonIcon", "LabelTopLeagueComingSoonLevel",
                     "LabelTopLeagueComingSoonPercent");

    TournamentRewardsVO* reward =
        GetOr(TimedEventPrizeUtils::GetTierRewardMap(currentTournamentVO->RewardGroupId()), top->Uid());
    if (!reward) {
        Service::Logger->Error("No Tournament to display reward on planet " + ViewedPlanet()->Uid());
        return;
    }
    const std::string column = "TopLeagueComingSoon";
    TimedEventPrizeUtils::TrySetupConflictItemRewardView(
        reward, ViewedPlanet()->Uid(), ui.Label("LabelTopPrizeAmt"), ui.Sprite("SpriteTopLeagueComingSoonItemImage"),
        ui.Sprite("SpriteTopLeagueComingSoonCrate"), QualityCard(ui, column, ShardQuality::Unit),
        QualityCard(ui, column, ShardQuality::Basic), QualityCard(ui, column, ShardQuality::Advanced),
        QualityCard(ui, column, ShardQuality::Elite), ui.Label("LabelTopPrizeCrateCount"),
        ui.Sprite("SpriteTopPrizeDataFragIcon"), ui.Label("LabelPrizeNameComingSoon"));
    AnimateShowNext();
}

// A known final rank is shown at once without asking the server. Otherwise every column gets a
// placeholder, so tiers from a previously viewed planet do not linger while the request is under
// way.
void PlanetDetailsTournamentsViewModule::UpdateCurrentTournamentTier() {
    if (TournamentRank* finalRank = FinalRankIn(currentTournamentVO)) {
        OnTournamentRankUpdated(nullptr, finalRank, currentTournamentVO->Uid());
        return;
    }
    Localize("LabelEndedTier", "CONFLICT_TIER_LOADING");
    ui.SetText("LabelPercentTier", "");
    ui.Sprite("SpriteEndedTierIcon")->SetSpriteName(UXSprite::CLEAR_SPRITE_NAME);
    for (const std::string column : {CURRENT_TIER_COLUMN, NEXT_TIER_COLUMN, TOP_TIER_COLUMN}) {
        Localize("Label" + column + "Level", "CONFLICT_TIER_LOADING");
        Localize("Label" + column + "Count", "s_Loading");
        ui.SetText("Label" + column + "Percent", "");
        ui.Sprite("Sprite" + column + "Icon")->SetSpriteName(UXSprite::CLEAR_SPRITE_NAME);
        ui.Sprite("Sprite" + column + "ItemImage")->SetSpriteName(UXSprite::CLEAR_SPRITE_NAME);
        for (ShardQuality quality : {ShardQuality::Basic, ShardQuality::Advanced, ShardQuality::Elite}) {
            QualityCard(ui, column, quality)->SetVisible(false);
        }
    }
    // Requested after the placeholders are written, so that the answer overwrites them and not the
    // other way round, however soon it comes.
    Service::TournamentController->UpdatePlayerRank(
        Bind(this, &PlanetDetailsTournamentsViewModule::OnTournamentRankUpdated), currentTournamentVO);
}

// Receives the controller's answer, or the final rank straight from UpdateCurrentTournamentTier.
// The first rank is ignored, and `rank` may be null, which ends in the error branch for a running
// conflict.
void PlanetDetailsTournamentsViewModule::OnTournamentRankUpdated(TournamentRank*, TournamentRank* rank,
                                                                 const std::string& tournamentUID) {
    // The server may answer after the screen has gone, or has moved on to another planet.
    if (!isLoaded) {
        return;
    }
    // `rank` is not used for an ended conflict: UpdateEndedUI reads the final rank from the
    // player's progress, and changes nothing if there is still none.
    if (currentEventState == TimedEventState::Closing) {
        Localize("LabelEndedTierTitle", "CONFLICT_YOUR_LEAGUE");
        UpdateEndedUI();
        return;
    }
    if (!currentTournamentVO || currentTournamentVO->Uid() != tournamentUID) {
        return;
    }

    auto* tier = rank ? Service::StaticDataController->GetOptional<TournamentTierVO>(rank->TierUid) : nullptr;
    TournamentTierVO* next = tier ? TournamentController::GetVOForNextTier(tier) : nullptr;
    TournamentTierVO* top = TournamentController::GetIdForTopTier();
    const auto rewards = TimedEventPrizeUtils::GetTierRewardMap(currentTournamentVO->RewardGroupId());
    // Gives null both for a missing tier and for a tier without a reward, so the single test below
    // covers both cases.
    const auto rewardOf = [&rewards](const TournamentTierVO* of) {
        return of ? GetOr(rewards, of->Uid()).Get() : nullptr;
    };
    // The columns are filled together or not at all. Passing this test also proves that `tier`,
    // `next`, `top` and `rank` are not null, which the calls below depend on.
    if (!rewardOf(tier) || !rewardOf(next) || !rewardOf(top)) {
        Service::Logger->Error("Unable to load InProgress UI, invalid tiers meta data for tournamentUID: " +
                               tournamentUID);
        return;
    }
    // The first column shows the player's own percentile, while the other two show the percentage
    // set for the tier itself.
    ShowTierColumn(CURRENT_TIER_COLUMN, tier, rank->Percentile, rewardOf(tier));
    ShowTierColumn(NEXT_TIER_COLUMN, next, next->Percentage(), rewardOf(next));
    ShowTierColumn(TOP_TIER_COLUMN, top, top->Percentage(), rewardOf(top));
    AnimateShowNext();
}

// Each element name is built from `column`: "NextLeague" leads to "SpriteNextLeagueIcon",
// "LabelNextLeagueLevel" and so on. A new column therefore needs the full set of elements in the
// layout.
void PlanetDetailsTournamentsViewModule::ShowTierColumn(const std::string& column, TournamentTierVO* tier,
                                                        double percent, TournamentRewardsVO* reward) {
    const std::string label = "Label" + column;
    const std::string sprite = "Sprite" + column;
    UpdateTierInfoUI(tier, percent, sprite + "Icon", label + "Level", label + "Percent");
    TimedEventPrizeUtils::TrySetupConflictItemRewardView(
        reward, ViewedPlanet()->Uid(), ui.Label(label + "Count"), ui.Sprite(sprite + "ItemImage"),
        ui.Sprite(sprite + "Crate"), QualityCard(ui, column, ShardQuality::Unit),
        QualityCard(ui, column, ShardQuality::Basic), QualityCard(ui, column, ShardQuality::Advanced),
        QualityCard(ui, column, ShardQuality::Elite), ui.Label(label + "CrateCount"),
        ui.Sprite(sprite + "DataFragIcon"));
}

// Can be called repeatedly: on refresh, when the rank arrives and when the reward is redeemed.
// Without a final rank the labels keep their present text.
void PlanetDetailsTournamentsViewModule::UpdateEndedUI() {
    if (!currentTournamentVO) {
        Service::Logger->Error("There is no Tournament to display reward on planet " + ViewedPlanet()->Uid());
        return;
    }
    if (const TournamentRank* rank = FinalRankIn(currentTournamentVO)) {
        UpdateTierInfoUI(Service::StaticDataController->GetOptional<TournamentTierVO>(rank->TierUid), rank->Percentile,
                         "SpriteEndedTierIcon", "LabelEndedTier", "LabelPercentTier");
    }
}

// A null tier leaves the three elements untouched, so callers may pass the result of an optional
// lookup directly.
void PlanetDetailsTournamentsViewModule::UpdateTierInfoUI(TournamentTierVO* tier, double percent,
                                                          const std::string& spriteName, const std::string& nameLabel,
                                                          const std::string& percentLabel) {
    if (!tier) {
        return;
    }
    const Lang* lang = Service::Lang;
    ui.Sprite(spriteName)->SetSpriteName(Service::TournamentController->GetTierIconName(tier));
    ui.SetText(nameLabel, lang->Get("CONFLICT_LEAGUE_AND_DIVISION", lang->Get(tier->RankName()),
                                    lang->Get(tier->DivisionSmall())));
    // Rounds to two decimals, with ties going to the even digit: 0.125 becomes 12.5, then 12, and
    // is shown as 0.12, while 0.375 becomes 0.38.
    ui.SetText(percentLabel, lang->Get("CONFLICT_TIER_PERCENTILE", RoundHalfEven(percent * 100.0) / 100.0));
}

// A live conflict writes both timers, because which group is visible depends on whether the player
// has joined. An ended conflict has no countdown, so neither label changes.
void PlanetDetailsTournamentsViewModule::UpdateTimeRemaining() {
    const std::string timeLeft = LangUtils::FormatTime(TimedEventUtils::GetSecondsRemaining(currentTournamentVO));
    if (currentEventState == TimedEventState::Live) {
        ui.SetText("LabelInProgressEventTimer", Service::Lang->Get("CAMPAIGN_ENDS_IN", timeLeft));
        ui.SetText("LabelComingSoonExpiration", Service::Lang->Get("CAMPAIGN_ENDS_IN", timeLeft));
    } else if (currentEventState == TimedEventState::Upcoming) {
        ui.SetText("LabelComingSoonExpiration", Service::Lang->Get("CAMPAIGN_BEGINS_IN", timeLeft));
    }
}

// Compares the state as it is now with the one the panel was built for. A conflict that goes from
// upcoming to live thus swaps groups and colours without the player reopening the screen.
void PlanetDetailsTournamentsViewModule::OnViewClockTime(float) {
    if (TimedEventUtils::GetState(currentTournamentVO) != currentEventState) {
        RefreshView();
    } else {
        UpdateTimeRemaining();
    }
}

// Null while the panel is hidden.
engine::Animator* PlanetDetailsTournamentsViewModule::EventAnimator() const {
    auto* animator = ui.Element("EventInfo")->Root()->GetComponent<engine::Animator>();
    return animator && animator->IsActiveAndEnabled() ? animator : nullptr;
}

// Clears the triggers first, so that one set for an earlier state cannot compete with the one
// UpdatePlanetView sets after the delay.
void PlanetDetailsTournamentsViewModule::UpdatePlanetViewDetailWithAnimation() {
    Service::UXController->MiscElementsManager->SetEventTickerViewVisible(false);
    if (engine::Animator* animator = EventAnimator()) {
        for (const char* trigger : {"ShowInProgress", "ShowComingSoon", "ShowEnded"}) {
            animator->ResetTrigger(trigger);
        }
    }
    RunLater(DELAY, &PlanetDetailsTournamentsViewModule::UpdatePlanetView);
}

void PlanetDetailsTournamentsViewModule::UpdatePlanetView() {
    engine::Animator* animator = EventAnimator();
    // Visibility is read when the timer fires, not when it was started, so the group chosen by the
    // latest refresh wins. Each group's name completes its trigger: "Ended" gives "ShowEnded".
    // These must match the triggers reset in UpdatePlanetViewDetailWithAnimation.
    for (const std::string group : {"InProgress", "Ended", "ComingSoon"}) {
        if (animator && ui.Element(group)->Visible()) {
            animator->SetTrigger("Show" + group);
            return;
        }
    }
}

void PlanetDetailsTournamentsViewModule::AnimateShowNext() {
    if (engine::Animator* animator = EventAnimator()) {
        animator->SetTrigger("ShowNext");
    }
    isAnimatingShowNext = true;
}

// Runs `step` on this object after `delay`, and drops the request silently when the panel is not
// loaded.
void PlanetDetailsTournamentsViewModule::RunLater(float delay, void (PlanetDetailsTournamentsViewModule::*step)()) {
    const auto run = [this, step](uint32_t timerId, const Cookie&) {
        // The fired timer leaves the list before the step runs, so pendingTimers holds just the
        // timers Destroy still has to kill, even if the step starts another.
        RemoveFirst(pendingTimers, timerId);
        (this->*step)();
    };
    if (isLoaded) {
        pendingTimers.push_back(Service::ViewTimerManager->CreateViewTimer(delay, false, Bind(this, run)));
    }
}

// The overview starts to slide away first, and the new screen follows after the delay so the two
// do not overlap from the start.
void PlanetDetailsTournamentsViewModule::OnTournamentTiersButtonClicked() {
    screen->AnimateHideUI();
    RunLater(ANIM_DELAY, &PlanetDetailsTournamentsViewModule::OpenTiersScreen);
}

void PlanetDetailsTournamentsViewModule::OpenTiersScreen() {
    // The conflict is tested again because a clock callback during the delay may have refreshed
    // the panel and found none.
    if (!currentTournamentVO) {
        return;
    }
    const std::string uid = currentTournamentVO->Uid();
    Tournament* standing = Service::CurrentPlayer->TournamentProgress->GetTournament(uid);
    Service::ScreenController->AddScreen(New<TournamentTiersScreen>(currentTournamentVO, standing));
    Service::EventManager->SendEvent(EventId::UIAttackScreenSelection, New<ActionMessageBIData>("prizes", uid));
}

void PlanetDetailsTournamentsViewModule::OnLeaderboardButtonClicked() {
    screen->AnimateHideUI();
    RunLater(ANIM_DELAY, &PlanetDetailsTournamentsViewModule::OpenLeaderboard);
}

void PlanetDetailsTournamentsViewModule::OpenLeaderboard() {
    if (currentTournamentVO) {
        Service::UXController->HUD->OpenConflictLeaderBoardWithPlanet(currentTournamentVO->PlanetId());
    }
}

// Answers NotEaten in every case, so other observers of these events still receive them.
EatResponse PlanetDetailsTournamentsViewModule::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::TournamentRedeemed) {
        // Redeeming matters just to the result view, the one group that shows the final rank.
        if (currentEventState == TimedEventState::Closing) {
            UpdateEndedUI();
        }
        return EatResponse::NotEaten;
    }
    // The tiers screen brings the overview back by itself.
    const bool leaderboardClosing = id == EventId::ScreenClosing && cookie.Is<LeaderboardsScreen>();
    if (leaderboardClosing) {
        screen->AnimateShowUI();
    }
    // Replays the entry animation when the player returns to the panel from the leaderboards, the
    // tiers screen or the planet info button. The visibility test skips this while the event panel
    // is hidden.
    const bool backInView =
        leaderboardClosing || id == EventId::GalaxyPlanetInfoButton || cookie.Is<TournamentTiersScreen>();
    if (backInView && ui.Element("EventInfo")->Visible()) {
        UpdatePlanetViewDetailWithAnimation();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
