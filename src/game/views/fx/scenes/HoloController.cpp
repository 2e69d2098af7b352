/*
 * Turns story events into calls on one dialogue screen, which it creates on the first show event
 * and lets go when that screen is destroyed. Show commands that come before the screen can act
 * wait in commandBuffer and run in order once it has loaded. Hide and animation events are not
 * buffered. The HUD is hidden when the screen is created and comes back after it is destroyed,
 * unless something else keeps it away.
 */
#include "game/views/fx/scenes/HoloController.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/story/actions/DialogueStoryActions.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/ScreenInfo.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/celebrations/HQCelebScreen.h"
#include "game/ui/screens/firsttime/ParleyxScreen.h"
#include "runtime/engine/render/Camera.h"

namespace kelvos {

HoloController::HoloController() {
    Service::HoloController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::ParleyxScreenDestroyed, EventId::ShowHologram, EventId::ShowTranscript,
               EventId::PlayHologramAnimation, EventId::HideHologram, EventId::HideTranscript, EventId::ShowNextButton,
               EventId::ShowStoreNextButton, EventId::HideAllHolograms, EventId::ScreenLoaded, EventId::ShowInfoPanel,
               EventId::HideInfoPanel});
}

bool HoloController::IsScreenLoaded() const {
    return parleyxScreen && parleyxScreen->IsLoaded();
}

engine::Camera* HoloController::GetActiveCamera() const {
    return IsScreenLoaded() ? parleyxScreen->GetHoloCamera() : nullptr;
}

bool HoloController::HasAnyCharacter() const {
    return IsScreenLoaded() && parleyxScreen->HasCharacterShowing();
}

// Stricter than HasAnyCharacter: a character on a screen that lies below another does not count.
bool HoloController::HasCharacterInSight() const {
    return HasAnyCharacter() && parleyxScreen->IsHighestScreen();
}

bool HoloController::CharacterAlreadyShowing(const std::string& characterId) const {
    return IsScreenLoaded() && parleyxScreen->CharacterAlreadyShowing(characterId);
}

bool HoloController::EnsureScreenActive() {
    if (parleyxScreen) {
        // Loaded is not enough: a screen that is still hidden in the queue does not take commands
        // yet.
        return IsScreenLoaded() && !parleyxScreen->HiddenInQueue();
    }
    parleyxScreen = New<ParleyxScreen>();
    ScreenController* screens = Service::ScreenController;
    // An open HQCelebScreen is left to finish: the dialogue waits in the queue until it closes.
    if (screens->GetHighestLevelScreen<HQCelebScreen>()) {
        screens->AddScreen(parleyxScreen, true, QueueScreenBehavior::QueueAndDeferTillClosed);
    } else {
        screens->AddScreen(parleyxScreen, true);
    }
    Service::UXController->HUD->SetVisible(false);
    // A screen just added counts as not ready, so the command that created it is buffered.
    return false;
}

void HoloController::Show(EventId id, const Cookie& cookie) {
    if (!EnsureScreenActive()) {
        // The cookie is read when the command runs, not here. If ShowHologram, ShowTranscript and
        // ShowNextButton arrive together, the first creates the screen, all three are buffered
        // while it loads, and OnScreenLoaded replays them in that order.
        commandBuffer.push_back({id, cookie});
    } else if (id == EventId::ShowHologram) {
        parleyxScreen->ShowHoloCharacter(cookie.As<ShowHologramStoryAction>()->Character);
    } else if (id == EventId::ShowTranscript) {
        const auto* line = cookie.As<ShowTranscriptStoryAction>();
        parleyxScreen->AddDialogue(line->Text, line->Title);
    } else if (id == EventId::ShowInfoPanel) {
        const auto* info = cookie.As<ShowHologramInfoStoryAction>();
        parleyxScreen->ShowInfoPanel(info->ImageName, info->DisplayText, info->TitleText, info->PlanetPanel);
    } else {
        // What remains is ShowNextButton or ShowStoreNextButton, as OnEvent passes no other ids.
        parleyxScreen->ShowButton(id == EventId::ShowNextButton ? "BtnNext" : "ButtonStore");
    }
}

void HoloController::Hide(EventId id) {
    if (!IsScreenLoaded()) {
        return;
    }
    // OnScreenDestroyed clears the member, so the calls below go through a local pointer.
    ParleyxScreen* screen = parleyxScreen;
    if (id == EventId::HideTranscript) {
        screen->RemoveDialogue();
    } else if (id == EventId::HideInfoPanel) {
        screen->HideInfoPanel();
    } else {
        if (id == EventId::HideAllHolograms) {
            screen->HideAllElements();
        }
        screen->CloseAndDestroyHoloCharacter();
    }
}

void HoloController::OnScreenLoaded(const Cookie& screen) {
    // ScreenLoaded is not limited to the dialogue screen; TryAs gives null for other kinds.
    const ParleyxScreen* dialogue = screen.TryAs<ParleyxScreen>();
    if (dialogue && !dialogue->HiddenInQueue()) {
        // The buffer is emptied before the loop, since Show appends to it again if the screen
        // turns out not to be active. Appending to the container being walked could break the
        // loop.
        for (const HoloCommand& command : std::exchange(commandBuffer, {})) {
            Show(command.EventId, command.Cookie);
        }
    }
}

void HoloController::OnScreenDestroyed() {
    parleyxScreen = nullptr;
    // The squad panel that the lines stood over keeps the HUD away until it closes, which brings the HUD back.
    HUD* hud = Service::UXController->HUD;
    // In GalaxyState the HUD stays hidden after the dialogue.
    if (!Service::GameStateMachine->IsIn<GalaxyState>() && !hud->IsSquadScreenOpenOrOpeningAndCloseable()) {
        hud->SetVisible(true);
    }
}

EatResponse HoloController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::ShowHologram:
        case EventId::ShowTranscript:
        case EventId::ShowNextButton:
        case EventId::ShowStoreNextButton:
        case EventId::ShowInfoPanel:
            Show(id, cookie);
            break;
        case EventId::HideHologram:
        case EventId::HideTranscript:
        case EventId::HideAllHolograms:
        case EventId::HideInfoPanel:
            Hide(id);
            break;
        case EventId::PlayHologramAnimation:
            // Without a screen the request is dropped; unlike the show events, it does not create
            // one.
            if (parleyxScreen) {
                parleyxScreen->PlayHoloAnimation(cookie.As<PlayHoloAnimationStoryAction>()->AnimName);
            }
            break;
        case EventId::ScreenLoaded:
            OnScreenLoaded(cookie);
            break;
        case EventId::ParleyxScreenDestroyed:
            OnScreenDestroyed();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
