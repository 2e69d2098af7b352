/*
 * Fills in the player's victory counts and loads the icon, and starts the animation only when the
 * picture has arrived. A timer then closes the screen; a failed load or a missing animator closes
 * it at once, since the player has no button for it.
 */
#include "game/ui/screens/celebrations/FactionIconCelebScreen.h"

#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

FactionIconCelebScreen::FactionIconCelebScreen(std::string image)
    : ScreenBase("gui_FactionIcon_celebration"), iconAssetName(std::move(image)) {}

void FactionIconCelebScreen::OnScreenLoaded() {
    const CurrentPlayer& player = *Service::CurrentPlayer;
    ui.SetText("LabelTitleBattlesWonFactionIcon", lang->Get("FACTION_ICON_CELEB_BATTLES_WON", player.AttacksWon));
    ui.SetText("LabelTitleDefensesWonFactionIcon", lang->Get("FACTION_ICON_CELEB_DEFENSES_WON", player.DefensesWon));
    // The highest headquarters level on the player's map picks the variant: an icon named "Icon"
    // loads "Icon_C_Prestige" or "Icon_C".
    const bool prestige =
        Service::BuildingUpgradeCatalog->IsHQLevelPrestige(player.Map->FindHighestHqLevel(), player.Faction());
    ui.Texture("TextureFactionIcon")
        ->LoadTexture(iconAssetName + (prestige ? "_C_Prestige" : "_C"),
                      Bind(this, &FactionIconCelebScreen::OnTextureLoaded),
                      Bind(this, &FactionIconCelebScreen::HideAndClose));
}

void FactionIconCelebScreen::OnTextureLoaded() {
    auto* show = Root()->GetComponentInChildren<engine::Animator>(true);
    if (!show) {
        HideAndClose();
        return;
    }
    show->SetTrigger("Show");
    timerId = Service::ViewTimerManager->CreateViewTimer(SHOW_SECONDS, false,
                                                         Bind(this, &FactionIconCelebScreen::HideAndClose));
}

void FactionIconCelebScreen::HideAndClose() {
    // The timer has either fired or was never created, so OnDestroyElement is left with no timer
    // to kill.
    timerId = 0;
    SetVisible(false);
    Close({});
}

void FactionIconCelebScreen::OnDestroyElement() {
    // The timer's callback is bound to this screen and must not outlive it.
    GameUtils::EnsureTimerKilled(timerId);
    ScreenBase::OnDestroyElement();
}

}  // namespace kelvos
