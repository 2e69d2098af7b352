/*
 * Plays the three opening texts and leaves them by a camera wipe. Start() logs the crawl and sets
 * it going; OnFinishing() logs whether it was skipped, sends IntroComplete and starts the wipe,
 * whose end stops the crawl and unloads its layout.
 */
#include "game/views/fx/scenes/IntroCameraAnimation.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/platform/BILoggingController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/WipeCamera.h"

namespace kelvos {

IntroCameraAnimation::IntroCameraAnimation(UXFactoryLoadDelegate onLoaded, const Cookie& cookie)
    : CrawlAnimation({"INTRO_TEXT_1", "INTRO_TEXT_2", "INTRO_TEXT_3"}, std::move(onLoaded), cookie) {}

void IntroCameraAnimation::Start() {
    Service::BILoggingController->TrackGameAction("text_crawl", "start", "");
    StartCrawl(EventId::IntroStarted);
}

void IntroCameraAnimation::OnFinishing(bool didSkip) {
    Service::BILoggingController->TrackGameAction("text_crawl", didSkip ? "skip" : "finish", "");
    Service::EventManager->SendEvent(EventId::IntroComplete);
    // The wipe switches the main and interface cameras on again.
    const auto onWipeComplete = [this] {
        StopCrawl();
        UnloadLayout();
    };
    Service::CameraManager->WipeCamera()->StartLinearWipe(WipeTransition::FromIntroToBase, PI / 2.0f,
                                                          Bind(this, onWipeComplete));
}

}  // namespace kelvos
