/*
 * Runs the dialogue steps of a story: characters, transcript lines, info panels, buttons, sounds
 * and the text crawl. In Prepare an action reads its arguments and either reports prepared or
 * makes itself degenerate; Execute then does the work, mostly by sending an event with the action
 * itself as cookie, so that receivers can read its public fields. Some actions report complete
 * straight after sending, while others hold the story until an observed event, a timer or a crawl
 * callback arrives. Those waiting actions keep track of their registrations and timers, and
 * Destroy gives them up if the story ends early.
 */
#include "game/story/actions/DialogueStoryActions.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/views/fx/audio/AudioManager.h"
#include "game/views/fx/scenes/HoloController.h"
#include "game/views/fx/scenes/TextCrawlAnimation.h"

namespace kelvos {

ShowHologramStoryAction::ShowHologramStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowHologramStoryAction::Prepare() {
    VerifyArgumentCount({1, 2});
    if (!ReadText(0, Character)) {
        MakeDegenerate();
        return;
    }
    // Only the exact text of GREET turns the greeting on; with one argument, or any other second
    // one, the character appears without it.
    greet = prepareArgs.size() > 1 && prepareArgs[1] == GREET;
    // Looking the character up here turns an unknown uid into a degenerate action before the story
    // starts, instead of a wait for a hologram that has no record.
    if (!Service::StaticDataController->GetOptional<CharacterVO>(Character)) {
        Service::Logger->ErrorFormat("Cannot find character {0}, in Story Action {1}", Character, vo->Uid());
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void ShowHologramStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    ShowWhenSettled();
}

// May run several times for one action: each wait ends in a timer that comes back here, and both
// conditions are checked afresh. The base Execute is held back until neither wait is needed.
void ShowHologramStoryAction::ShowWhenSettled() {
    const WorldTransitioner* transitioner = Service::WorldTransitioner;
    // A missing transitioner counts as a transition still under way, so the action waits for the
    // world instead of showing too early.
    if (!transitioner || transitioner->IsTransitioning()) {
        Listen(EventId::WorldInTransitionComplete);
        return;
    }
    if (Service::GameStateMachine->IsIn<ApplicationLoadState>()) {
        Listen(EventId::GameStateChanged);
        return;
    }
    AbstractStoryAction::Execute();
    // A character already on screen completes the action at once, with no event and so no
    // greeting, even if one was asked for.
    if (Service::HoloController->CharacterAlreadyShowing(Character)) {
        ReportComplete();
        return;
    }
    // Registered before the request goes out, so a completion sent while ShowHologram is still
    // being handled is not missed.
    Listen(EventId::ShowHologramComplete);
    Service::EventManager->SendEvent(EventId::ShowHologram, this);
}

void ShowHologramStoryAction::Listen(EventId id) {
    listening.push_back(id);
    Service::EventManager->RegisterObserver(this, id);
}

void ShowHologramStoryAction::StopListening() {
    // The exchange empties the list before the loop, so a second call, such as the one from
    // Destroy, finds nothing left to unregister.
    for (const EventId id : std::exchange(listening, {})) {
        Service::EventManager->UnregisterObserver(this, id);
    }
}

EatResponse ShowHologramStoryAction::OnEvent(EventId id, const Cookie&) {
    switch (id) {
        case EventId::WorldInTransitionComplete:
            StopListening();
            // The end of the transition does not show the character directly. If another
            // transition begins within the 1.5 seconds, ShowWhenSettled notices it and listens
            // again.
            timerId = Service::ViewTimerManager->CreateViewTimer(SECONDS_DELAY_AFTER_TRANSITION, false,
                                                                 Bind(this, &ShowHologramStoryAction::OnSettleTimer));
            break;
        case EventId::GameStateChanged:
            // The intro camera still belongs to the loading.
            if (!Service::GameStateMachine->IsIn<IntroCameraState>()) {
                // The registration is dropped only on this branch; a change into IntroCameraState
                // leaves it in place to catch the next change.
                StopListening();
                timerId = Service::ViewTimerManager->CreateViewTimer(
                    SECONDS_DELAY_AFTER_TRANSITION, false, Bind(this, &ShowHologramStoryAction::OnSettleTimer));
            }
            break;
        case EventId::ShowHologramComplete: {
            StopListening();
            const auto* character = Service::StaticDataController->GetOptional<CharacterVO>(Character);
            // The list must not be empty, since the pick below is used directly as an index into
            // it.
            if (greet && character && !character->Greets().empty()) {
                const auto& greetings = character->Greets();
                const int32_t pick = Service::Rand->ViewRangeInt(0, CountOf(greetings));
                Service::EventManager->SendEvent(EventId::PlayHoloGreet, greetings[pick]);
            }
            ReportComplete();
            break;
        }
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void ShowHologramStoryAction::OnSettleTimer(uint32_t, const Cookie&) {
    // The timer has fired, so its id is forgotten before ShowWhenSettled, which can complete the
    // action or start another wait.
    timerId = 0;
    ShowWhenSettled();
}

void ShowHologramStoryAction::Destroy() {
    // Both the timer and the registrations call back into this object, so they must be gone before
    // the base tears it down.
    GameUtils::EnsureTimerKilled(timerId);
    StopListening();
    AbstractStoryAction::Destroy();
}

HideHologramStoryAction::HideHologramStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void HideHologramStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void HideHologramStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // With nobody on screen there is nothing to hide, so the action completes without waiting for
    // HideHologramComplete.
    if (!Service::HoloController->HasAnyCharacter()) {
        ReportComplete();
        return;
    }
    waiting = true;
    Service::EventManager->RegisterObserver(this, EventId::HideHologramComplete);
    Service::EventManager->SendEvent(EventId::HideHologram, this);
}

EatResponse HideHologramStoryAction::OnEvent(EventId, const Cookie&) {
    // Cleared before the report, so that a Destroy set off by ReportComplete does not unregister a
    // second time.
    waiting = false;
    Service::EventManager->UnregisterObserver(this, EventId::HideHologramComplete);
    ReportComplete();
    return EatResponse::NotEaten;
}

void HideHologramStoryAction::Destroy() {
    if (std::exchange(waiting, false)) {
        Service::EventManager->UnregisterObserver(this, EventId::HideHologramComplete);
    }
    AbstractStoryAction::Destroy();
}

PlayHoloAnimationStoryAction::PlayHoloAnimationStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PlayHoloAnimationStoryAction::Prepare() {
    VerifyArgumentCount(2);
    // Two arguments are expected, but only the first, the animation name, is read here.
    if (!ReadText(0, AnimName)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void PlayHoloAnimationStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    Service::EventManager->SendEvent(EventId::PlayHologramAnimation, this);
    // Reported right after the event is sent, so the next step does not wait for the animation to
    // end.
    ReportComplete();
}

ShowTranscriptStoryAction::ShowTranscriptStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowTranscriptStoryAction::Prepare() {
    VerifyArgumentCount(2);
    // Both the line and its title must be readable; if either fails, no transcript is sent.
    if (!ReadText(0, Text) || !ReadText(1, Title)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void ShowTranscriptStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    Service::EventManager->SendEvent(EventId::ShowTranscript, this);
    ReportComplete();
}

HideTranscriptStoryAction::HideTranscriptStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

// Without arguments nothing can make this action degenerate, which is why Execute has no check for
// it.
void HideTranscriptStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void HideTranscriptStoryAction::Execute() {
    AbstractStoryAction::Execute();
    Service::EventManager->SendEvent(EventId::HideTranscript, this);
    ReportComplete();
}

// In the initializer the outer PlanetPanel is the field and the inner one the parameter of the
// same name.
ShowHologramInfoStoryAction::ShowHologramInfoStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool PlanetPanel)
    : AbstractStoryAction(vo, parent), PlanetPanel(PlanetPanel) {}

void ShowHologramInfoStoryAction::Prepare() {
    VerifyArgumentCount({1, 2, 3});
    if (!ReadText(0, ImageName)) {
        MakeDegenerate();
        return;
    }
    // Only the image is required. With two arguments the title stays empty, so a title can be
    // given only together with a display text argument.
    DisplayText = prepareArgs.size() > 1 ? prepareArgs[1] : "";
    TitleText = prepareArgs.size() > 2 ? prepareArgs[2] : "";
    ReportPrepared();
}

void ShowHologramInfoStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    Service::EventManager->SendEvent(EventId::ShowInfoPanel, this);
    ReportComplete();
}

HideHoloInfoPanelStoryAction::HideHoloInfoPanelStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void HideHoloInfoPanelStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void HideHoloInfoPanelStoryAction::Execute() {
    AbstractStoryAction::Execute();
    Service::EventManager->SendEvent(EventId::HideInfoPanel, this);
    ReportComplete();
}

DisplayButtonStoryAction::DisplayButtonStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DisplayButtonStoryAction::Prepare() {
    VerifyArgumentCount(1);
    if (!ReadText(0, button)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void DisplayButtonStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    EventId show = EventId::Nop;
    if (button == NEXT) {
        show = EventId::ShowNextButton;
    } else if (button == STORE) {
        show = EventId::ShowStoreNextButton;
    } else {
        // No button shows, so the player could never go on; the story waits here.
        Service::Logger->ErrorFormat("No button with id {0} for DisplayButtonStoryAction!", button);
        return;
    }
    // Set before the button is requested. Both buttons are answered by the same
    // StoryNextButtonClicked event.
    waiting = true;
    Service::EventManager->RegisterObserver(this, EventId::StoryNextButtonClicked);
    Service::EventManager->SendEvent(show, this);
}

EatResponse DisplayButtonStoryAction::OnEvent(EventId, const Cookie&) {
    // Only the first click counts: it clears the flag and starts the 0.15 second timer, and a
    // further click finds the flag false and cannot start a second one.
    if (std::exchange(waiting, false)) {
        Service::EventManager->UnregisterObserver(this, EventId::StoryNextButtonClicked);
        timerId = Service::ViewTimerManager->CreateViewTimer(SECONDS_AFTER_PRESS, false,
                                                             Bind(this, &DisplayButtonStoryAction::OnTimer));
    }
    return EatResponse::NotEaten;
}

void DisplayButtonStoryAction::OnTimer(uint32_t, const Cookie&) {
    timerId = 0;
    ReportComplete();
}

void DisplayButtonStoryAction::Destroy() {
    // Either the click or the timer is outstanding, never both, because the click handler ends the
    // first before it starts the second.
    if (std::exchange(waiting, false)) {
        Service::EventManager->UnregisterObserver(this, EventId::StoryNextButtonClicked);
    }
    GameUtils::EnsureTimerKilled(timerId);
    AbstractStoryAction::Destroy();
}

PlayAudioStoryAction::PlayAudioStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PlayAudioStoryAction::Prepare() {
    VerifyArgumentCount(2);
    if (!ReadText(0, audioUid)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void PlayAudioStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // When voice clips are not to be played the sound is skipped, yet the action still completes,
    // so the story goes on either way.
    if (LangUtils::ShouldPlayVOClips()) {
        Service::AudioManager->PlayAudio(audioUid);
    }
    ReportComplete();
}

SetMusicVolumeStoryAction::SetMusicVolumeStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SetMusicVolumeStoryAction::Prepare() {
    VerifyArgumentCount(1);
    int32_t percent = 0;
    if (!ReadInt(0, percent)) {
        MakeDegenerate();
        return;
    }
    // The cast comes before the division; in whole numbers 50 / 100 would give 0 instead of 0.5.
    volume = static_cast<float>(percent) / 100.0f;
    ReportPrepared();
}

void SetMusicVolumeStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The player's setting is read at this moment and only scaled, not changed: a setting of 0.8
    // with an argument of 50 plays music at 0.4.
    Service::AudioManager->SetVolume(AudioCategory::Music, PlayerSettings::GetMusicVolume() * volume);
    ReportComplete();
}

TextCrawlStoryAction::TextCrawlStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

// The whole story waits for the crawl's layout, since no action runs before all are prepared.
void TextCrawlStoryAction::Prepare() {
    std::string number;
    std::string name;
    std::string body;
    if (!ReadText(0, number) || !ReadText(1, name) || !ReadText(2, body)) {
        MakeDegenerate();
        return;
    }
    // Prepare returns here without reporting; the first callback does that once the crawl has
    // loaded, and the second completes the action when the crawl ends.
    crawl = New<TextCrawlAnimation>(number, name, body, Bind(this, &TextCrawlStoryAction::OnCrawlLoaded), Cookie{},
                                    Bind(this, &TextCrawlStoryAction::OnCrawlComplete));
}

void TextCrawlStoryAction::OnCrawlLoaded(const Cookie&) {
    ReportPrepared();
}

void TextCrawlStoryAction::Execute() {
    // A degenerate action never created a crawl, so this check also keeps the call to Start below
    // from using a null reference.
    if (CompleteIfDegenerate()) {
        return;
    }
    crawl->Start();
    AbstractStoryAction::Execute();
}

void TextCrawlStoryAction::OnCrawlComplete() {
    // Let go before the report, so whatever ReportComplete sets off finds no crawl held here.
    crawl = nullptr;
    ReportComplete();
}

void TextCrawlStoryAction::Destroy() {
    // The crawl cleans up after itself; it only loses the story that waited for it.
    crawl = nullptr;
    AbstractStoryAction::Destroy();
}

}  // namespace kelvos
