/*
 * Plays the celebration of a new tier and then closes itself. Loading starts the "Show" animation,
 * fills in the tier's name, percentile and icon from the player's rank, and sets a one-shot timer
 * of ANIMATION_TIME seconds that ends in Close. The timer's id is the state shared by the methods,
 * and teardown kills a timer that is still pending.
 */
#include "game/events/conflicts/TournamentTierChangedScreen.h"

#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/events/TournamentController.h"
#include "game/server/TournamentRank.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

TournamentTierChangedScreen::TournamentTierChangedScreen(TournamentRank* rank)
    : ScreenBase("gui_tournaments_celebration"), playerRank(rank) {}

void TournamentTierChangedScreen::OnScreenLoaded() {
    if (auto* animator = Root()->GetComponentInChildren<engine::Animator>(true)) {
        animator->SetTrigger("Show");
    }
    auto* tier = Service::StaticDataController->Get<TournamentTierVO>(playerRank->TierUid);
    ui.SetText("DialogTournamentsTitle", lang->Get("TOURNAMENT_TIER_CHANGE_TITLE"));
    ui.SetText("LabelYourTier", lang->Get("TOURNAMENT_TIER_NEW"));
    // The percentile is cut to two decimals, with ties going to the even digit: 0.125 becomes
    // 12.5, then 12, then 0.12.
    ui.SetText("LabelTierLevel",
               lang->Get("CONFLICT_TIER_CHANGE_PERCENTILE", lang->Get(tier->RankName()),
                         lang->Get(tier->DivisionSmall()), RoundHalfEven(playerRank->Percentile * 100.0) / 100.0));
    ui.Sprite("SpriteTierIcon")->SetSpriteName(Service::TournamentController->GetTierIconName(tier));
    timerId =
        Service::ViewTimerManager->CreateViewTimer(ANIMATION_TIME, false, Bind(this, [this] { OnAnimationDone(); }));
}

void TournamentTierChangedScreen::OnAnimationDone() {
    // The timer has fired, so its id is dropped before Close leads to the teardown, which kills by
    // id.
    timerId = 0;
    Close({});
}

// The screen may be swept away by a close of all screens before its time is up.
void TournamentTierChangedScreen::OnDestroyElement() {
    GameUtils::EnsureTimerKilled(timerId);
    ScreenBase::OnDestroyElement();
}

}  // namespace kelvos
