/*
 * Shows the player's final tier and reward in a conflict that has been redeemed. The constructor
 * gathers the records, OnScreenLoaded fills the widgets and starts a timer, and the timer sets off
 * the animation. Both the close path and the leaderboard button go through Close, which reports
 * the choice as an event.
 */
#include "game/events/conflicts/TournamentEndedScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/events/TournamentController.h"
#include "game/platform/BILoggingController.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/TournamentRank.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

// The conflict and its FinalRank must not be null, as both are read right here.
// ShowTournamentEnded checks this, and that the tier exists, before making the screen.
TournamentEndedScreen::TournamentEndedScreen(Tournament* tournament)
    : ClosableScreen("gui_tournaments"),
      tournament(tournament),
      tournamentVO(Service::StaticDataController->Get<TournamentVO>(tournament->Uid)),
      playerRank(tournament->FinalRank),
      tierVO(Service::StaticDataController->Get<TournamentTierVO>(tournament->FinalRank->TierUid)) {}

void TournamentEndedScreen::OnScreenLoaded() {
    InitButtons();
    ui.SetText("DialogTournamentsTitle",
               lang->Get("CONFLICT_END_POPUP_TITLE", LangUtils::GetPlanetDisplayName(tournamentVO->PlanetId())));
    ui.SetText("LabelBody", lang->Get("CONFLICT_ENDED"));
    ui.SetText("LabelFinalTierTitle", lang->Get("s_YourTier"));
    ui.SetText("LabelFinalTier", lang->Get("CONFLICT_LEAGUE_AND_DIVISION", lang->Get(tierVO->RankName()),
                                           lang->Get(tierVO->DivisionSmall())));
    // Rounds the percentile to two decimals, with ties going to the even digit: 7.128 becomes
    // 7.13, while 0.125 becomes 0.12.
    ui.SetText("LabelFinalTierPercent",
               lang->Get("CONFLICT_TIER_PERCENTILE", RoundHalfEven(playerRank->Percentile * 100.0) / 100.0));
    ui.SetText("LabelViewLeaderboard", lang->Get("CONFLICT_VIEW_LEADERS"));
    // Without a texture name the background keeps what the layout gave it.
    if (!tournamentVO->BackgroundTextureName().empty()) {
        ui.Texture("TextureTournamentBackground")->LoadTexture(tournamentVO->BackgroundTextureName());
    }
    ui.Sprite("SpriteFinalTierIcon")->SetSpriteName(Service::TournamentController->GetTierIconName(tierVO));
    ui.SetText("LabelRewardTitle", lang->Get("CONFLICT_END_PRIZE"));
    TimedEventPrizeUtils::TrySetupConflictEndedRewardView(tournament->RedeemedRewards, ui.Label("LabelReward"),
                                                          ui.Sprite("SpriteReward"));
    ui.OnClick("BtnViewLeaderboard", Bind(this, &TournamentEndedScreen::OnViewLeaderboard));
    // The id is kept so that OnDestroyElement can stop a timer that has not fired yet.
    timerId = Service::ViewTimerManager->CreateViewTimer(ANIM_DELAY, false, Bind(this, [this] { OnShowTimer(); }));
}

void TournamentEndedScreen::OnShowTimer() {
    // The timer has fired, so its id is forgotten first and is not killed later. A layout without
    // an animator simply shows no animation.
    timerId = 0;
    if (auto* animator = Root()->GetComponentInChildren<engine::Animator>(true)) {
        animator->SetTrigger("Show");
    }
}

// The screen closes before the leaderboard opens. The conflict's record is still read after Close,
// so closing must not release it.
void TournamentEndedScreen::OnViewLeaderboard(UXButton*) {
    Close({});
    Service::UXController->HUD->OpenConflictLeaderBoardWithPlanet(tournamentVO->PlanetId());
}

void TournamentEndedScreen::Close(const Cookie& modalResult) {
    ClosableScreen::Close(modalResult);
    // Sent for the leaderboard button too, since that handler also calls Close; the action reads
    // "close" in both cases.
    Service::EventManager->SendEvent(EventId::UITournamentEndSelection,
                                     New<ActionMessageBIData>("close", tournamentVO->Uid()));
}

void TournamentEndedScreen::OnDestroyElement() {
    // The timer's callback is bound to this screen, so it must be stopped before the elements are
    // torn down.
    GameUtils::EnsureTimerKilled(timerId);
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
