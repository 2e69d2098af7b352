/*
 * Turns the result of a finished war into one set of texts, an animation trigger and a sound, then
 * waits for the collect button. Loading fills the labels and pictures first, fires the trigger and
 * the sound next, and wires the button and the back key to one handler last. That handler asks the
 * war manager to claim the reward, and closes the screen itself only when no claim was started.
 */
#include "game/squadwar/screens/SquadWarEndCelebrationScreen.h"

#include "game/core/Service.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/views/fx/audio/AudioManager.h"

namespace kelvos {

namespace {

struct ResultLook {
    const char* secondary;
    const char* reward;  // null hides the reward message
    const char* collect;
    const char* trigger;
    const char* sound;
};

// Only the sign of the result counts, so -1 and -5 both give the loss look. The faction picks the
// text of a loss and the text, trigger and sound of a win; sameFaction matters only for a draw,
// where 0 with true gives ANIM_DRAW_SF.
ResultLook LookOf(int32_t result, bool empire, bool sameFaction) {
    if (result < 0) {
        return {empire ? "WAR_END_RESULTS_EMPIRE_LOSS" : "WAR_END_RESULTS_ROVUZ_LOSS", "WAR_END_RESULTS_LOSS_REWARD",
                "WAR_END_RESULTS_LOSS_CTA", SquadWarEndCelebrationScreen::ANIM_LOSS, "sfx_stinger_war_end_loss"};
    }
    if (result > 0) {
        return {empire ? "WAR_END_RESULTS_EMPIRE_WIN" : "WAR_END_RESULTS_ROVUZ_WIN", nullptr, "WAR_END_RESULTS_WIN_CTA",
                empire ? SquadWarEndCelebrationScreen::ANIM_WIN_EMPIRE : SquadWarEndCelebrationScreen::ANIM_WIN_ROVUZ,
                empire ? "sfx_stinger_war_end_win_empire" : "sfx_stinger_war_end_win_rovuz"};
    }
    return {"WAR_END_RESULTS_DRAW", "WAR_END_RESULTS_DRAW_REWARD", "WAR_END_RESULTS_DRAW_CTA",
            sameFaction ? SquadWarEndCelebrationScreen::ANIM_DRAW_SF : SquadWarEndCelebrationScreen::ANIM_DRAW,
            "sfx_stinger_war_end_draw"};
}

}  // namespace

SquadWarEndCelebrationScreen::SquadWarEndCelebrationScreen(int32_t result, FactionType playerFaction,
                                                           std::string playerSquadName, bool sameFaction)
    : ClosableScreen("gui_squadwar_end_celebration"),
      squadWarResult(result),
      playerFaction(playerFaction),
      playerSquadName(std::move(playerSquadName)),
      sameFaction(sameFaction) {}

void SquadWarEndCelebrationScreen::OnScreenLoaded() {
    InitAnimator();
    const bool empire = playerFaction == FactionType::Empire;
    ui.SetText(LABEL_TITLE, lang->Get("WAR_END_RESULTS_TITLE"));
    ui.Texture(SPRITE_RESULT_WIN_LOSS)->LoadTexture(empire ? TEXTURE_REWARD_EMPIRE : TEXTURE_REWARD_ROVUZ);

    const ResultLook look = LookOf(squadWarResult, empire, sameFaction);
    // Only the win text is given the squad's name as an argument.
    if (squadWarResult > 0) {
        ui.SetText(LABEL_SECONDARY_MESSAGE, lang->Get(look.secondary, playerSquadName));
    } else {
        ui.SetText(LABEL_SECONDARY_MESSAGE, lang->Get(look.secondary));
    }
    if (look.reward) {
        ui.ShowText(LABEL_REWARD_MESSAGE, lang->Get(look.reward));
    } else {
        ui.Hide(LABEL_REWARD_MESSAGE);
    }
    ui.SetText(LABEL_COLLECT, lang->Get(look.collect));
    // A draw also loads both factions' pictures, beside the player's own loaded above.
    if (squadWarResult == RESULT_DRAW) {
        ui.Texture(SPRITE_RESULT_DRAW_EMPIRE)->LoadTexture(TEXTURE_REWARD_EMPIRE);
        ui.Texture(SPRITE_RESULT_DRAW_ROVUZ)->LoadTexture(TEXTURE_REWARD_ROVUZ);
    }
    ResetAllTriggers();
    SetTrigger(look.trigger);
    if (Service::AudioManager) {
        Service::AudioManager->PlayAudio(look.sound);
    }
    UXButton* collect = ui.OnClick(BUTTON_COLLECT, Bind(this, &SquadWarEndCelebrationScreen::OnCollectButtonClicked));
    // The back key runs the same handler as the button, so leaving that way also claims the
    // reward.
    CurrentBackButton = collect;
    CurrentBackDelegate = Bind(this, &SquadWarEndCelebrationScreen::OnCollectButtonClicked);
}

void SquadWarEndCelebrationScreen::ResetAllTriggers() {
    // A trigger added to the screen belongs in this list too, or it could still be set when the
    // next one fires.
    for (const char* trigger : {ANIM_WIN_ROVUZ, ANIM_WIN_EMPIRE, ANIM_DRAW, ANIM_DRAW_SF, ANIM_LOSS, ANIM_CLOSE}) {
        ResetTrigger(trigger);
    }
}

void SquadWarEndCelebrationScreen::OnCollectButtonClicked(UXButton*) {
    if (collecting) {
        return;
    }
    // True means that a claim is under way, so the screen stays open; false leaves nothing to wait
    // for and it closes at once.
    if (Service::SquadController->WarManager->ClaimCurrentPlayerCurrentWarReward()) {
        collecting = true;
        // The war manager closes the screen once the claim has been answered.
        if (UXButton* collect = ui.Button(BUTTON_COLLECT)) {
            collect->SetEnabled(false);
        }
        return;
    }
    Close({});
}

// Only starts the animation; it does not close the screen.
void SquadWarEndCelebrationScreen::PlayCloseAnimation() {
    ResetAllTriggers();
    SetTrigger(ANIM_CLOSE);
}

}  // namespace kelvos
