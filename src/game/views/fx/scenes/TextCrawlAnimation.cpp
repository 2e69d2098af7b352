/*
 * Plays a chapter's three texts and then returns the player home. Start() takes the back button
 * and begins the crawl, and a press of that button ends it as skipped. OnFinishing() restores the
 * cameras and asks for the home state, and only on arrival there is the layout unloaded and the
 * owner's callback run.
 */
#include "game/views/fx/scenes/TextCrawlAnimation.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/startup/states/HomeState.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "runtime/engine/render/Camera.h"

namespace kelvos {

TextCrawlAnimation::TextCrawlAnimation(const std::string& chapterNumber, const std::string& chapterName,
                                       const std::string& chapterBody, UXFactoryLoadDelegate onLoadingComplete,
                                       const Cookie& cookie, Delegate<void()> onAnimationComplete)
    : CrawlAnimation({chapterNumber, chapterName, chapterBody}, std::move(onLoadingComplete), cookie),
      onAnimationCompleteCallback(std::move(onAnimationComplete)) {
    Service::EventManager->SendEvent(EventId::PurgeHomeStateRUFTask);
}

void TextCrawlAnimation::Start() {
    Service::IBackButtonManager->RegisterBackButtonHandler(this);
    StartCrawl(EventId::TextCrawlStarted);
}

bool TextCrawlAnimation::HandleBackButtonPress() {
    // Outside the crawl the press isn't handled, so FinishUp() isn't called for a crawl that isn't
    // running.
    if (!IsCrawling()) {
        return false;
    }
    FinishUp(true);
    return true;
}

void TextCrawlAnimation::OnViewFrameTime(float dt) {
    // A world transition that ends during the crawl switches the main camera on.
    if (IsCrawling() && Service::CameraManager->MainCamera()->Camera()->Enabled()) {
        TakeOverCameras();
    }
    CrawlAnimation::OnViewFrameTime(dt);
}

void TextCrawlAnimation::OnFinishing(bool /*didSkip*/) {
    Service::IBackButtonManager->UnregisterBackButtonHandler(this);
    // The crawl stops before the main camera comes on. While IsCrawling() is true,
    // OnViewFrameTime() takes an enabled main camera as a reason to take the cameras over again.
    StopCrawl();
    Service::CameraManager->MainCamera()->Camera()->SetEnabled(true);
    Service::CameraManager->UXCamera()->Camera()->SetEnabled(true);
    Service::EventManager->SendEvent(EventId::TextCrawlComplete);
    HomeState::GoToHomeState(Bind(this, &TextCrawlAnimation::OnBackHome), true);
}

void TextCrawlAnimation::OnBackHome() {
    // The layout goes before the callback runs, so the owner is called when nothing more remains
    // to be done here.
    UnloadLayout();
    onAnimationCompleteCallback();
}

}  // namespace kelvos
