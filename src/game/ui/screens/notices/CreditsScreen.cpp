/*
 * Plays the credits animation under changed camera settings and puts the cameras back afterwards.
 * OnScreenLoaded can run twice: the first run fills the labels and joins the screen stack, and the
 * run that finds the screen showing starts the frame updates and the wipe. OnViewFrameTime then
 * follows the animation to its end. The end of the animation, the close button and the destruction
 * of the screen all pass through CleanUp, which acts once.
 */
#include "game/ui/screens/notices/CreditsScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/WipeCamera.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

CreditsScreen::CreditsScreen() : ClosableScreen("gui_end_credits") {}

void CreditsScreen::OnScreenLoaded() {
    // The flag is set before AddScreen is called, so a later load neither fills the labels nor
    // adds the screen again.
    if (!std::exchange(filled, true)) {
        SetStyleDefinitions(GameConstants::SETTING_CREDITS_COLORSTYLE);
        InitLabels();
        InitButtons();
        animator = Root()->GetComponentInChildren<engine::Animator>(true);
        Service::ScreenController->AddScreen(this);
        // Behind a screen that holds the others back, the stack shows this one later and comes back here.
        // Until then neither the music nor the cameras may change.
        if (IsWaitingToShow()) {
            return;
        }
    }
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    Service::EventManager->SendEvent(EventId::CreditsStarted);
    WipeToCredits();
}

void CreditsScreen::InitLabels() {
    static constexpr std::array SECTIONS_WITH_LIST = {
        "Production",
        "Engineering",
        "Art",
        "Design",
        "Audio",
        "QA",
        "ProductMarketing",
        "Technology",
        "Localization",
        "SpecialThanks",
        "DremmikProduction",
        "DremmikBrandQA",
        "DremmikArt",
        "DremmikStory",
        "DremmikFranchise",
        "DremmikMarketing",
        "DremmikLocalization",
        "DremmikDAMgt",
        "DremmikSpecialThanks",
        "VerySpecialThanks",
    };
    // The section and part make up both names: "Art" and "List" give the element "LabelArtList"
    // and the text id "SETTINGS_CREDITS_ART_LIST". A new section needs both to exist.
    const auto fill = [this](const std::string& section, const std::string& part) {
        ui.SetText(Concat("Label", section, part),
                   lang->Get(Text::ToUpper(Concat("SETTINGS_CREDITS_", section, "_", part))));
    };
    for (const char* section : {"QVD", "Orvalt", "LastThanks"}) {
        fill(section, "Subhead");
    }
    for (const char* section : SECTIONS_WITH_LIST) {
        fill(section, "Subhead");
        fill(section, "List");
    }
}

void CreditsScreen::WipeToCredits() {
    constexpr float FIELD_OF_VIEW = 90.0f;
    constexpr float NEAR_CLIP_PLANE = -2.0f;
    CameraManager* cameras = Service::CameraManager;
    cameras->MainCamera()->Disable();

    creditsCamera = cameras->UXCamera()->Camera();
    // Each exchange sets the new value and keeps the old one for CleanUp. This must happen once
    // per showing, since a second pass would save the credits' values as the old ones.
    oldFov = std::exchange(creditsCamera->FieldOfView, FIELD_OF_VIEW);
    oldNearClipPlane = std::exchange(creditsCamera->NearClipPlane, NEAR_CLIP_PLANE);
    oldOrthographic = std::exchange(creditsCamera->Orthographic, true);
    cameras->CreditsCamera = creditsCamera;
    cameras->WipeCamera()->StartEllipticalWipeInward(WipeTransition::FromSettingsToCredits, 0.5f, 0.5f);
}

void CreditsScreen::OnViewFrameTime(float) {
    // If the animator is gone there is no progress left to follow, so the cameras are restored and
    // the updates end.
    if (!engine::IsAlive(animator)) {
        CleanUp();
        return;
    }
    const float progress = animator->CurrentNormalizedTime();
    // For a state of 20 seconds at progress 0.9, 2 seconds are left. Past the end the value turns
    // negative, so even a long frame that skips the fade window still sends the fade event before
    // CleanUp sends the second one.
    const float secondsLeft = animator->CurrentStateLength() * (1.0f - progress);
    // The first of two such events: this one lets the music fade before the picture ends.
    if (!musicFadeStarted && secondsLeft <= GameConstants::FADE_OUT_CONSTANT_LENGTH) {
        musicFadeStarted = true;
        Service::EventManager->SendEvent(EventId::CreditsComplete);
    }
    if (progress >= 1.0f) {
        CleanUp();
        Close({});
    }
}

void CreditsScreen::HandleClose(UXButton*) {
    if (allowClose) {
        Close({});
        CleanUp();
    }
}

void CreditsScreen::CleanUp() {
    // The camera reference doubles as the mark that there is something to undo. A second call
    // returns here, and so does a screen that is destroyed while it still waits to be shown and
    // has changed no camera.
    if (!creditsCamera) {
        return;
    }
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    creditsCamera->FieldOfView = oldFov;
    creditsCamera->NearClipPlane = oldNearClipPlane;
    creditsCamera->Orthographic = oldOrthographic;
    creditsCamera = nullptr;
    Service::CameraManager->MainCamera()->Enable();
    Service::CameraManager->UXCamera()->Enable();
    Service::EventManager->SendEvent(EventId::CreditsComplete);
}

void CreditsScreen::OnDestroyElement() {
    // Closing all screens goes past HandleClose, and the world must not stay dark.
    CleanUp();
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
