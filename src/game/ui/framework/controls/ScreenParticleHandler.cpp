/*
 * Times the appearance of a screen's effect elements and hides them while another screen covers
 * it. ScheduleParticleFX stores a cookie and starts its timer, and OnParticleTimerDone looks up
 * the element and shows it. OnEvent switches canShowParticles as other screens load and close, and
 * showing goes through that flag while hiding does not. Destroy has to be called at the end to
 * unregister the observer and stop the timers.
 */
#include "game/ui/framework/controls/ScreenParticleHandler.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

ScreenParticleFXCookie::ScreenParticleFXCookie(float delay, std::string elementName)
    : Delay(delay), ElementName(std::move(elementName)) {}

void ScreenParticleFXCookie::Destroy() {
    // The handler's Destroy cancels the timers before it gets here; a cookie destroyed on its own
    // may still have one pending.
    if (DelayTimer != TimerId::INVALID) {
        Service::Logger->Warn("Destroying the ScreenParticleFXCookie without killing the scheduled timer.");
    }
    Element = nullptr;
}

ScreenParticleHandler::ScreenParticleHandler(ScreenBase* screenBase) : screen(screenBase) {
    Service::EventManager->RegisterObserver(this, {EventId::ScreenLoaded, EventId::ScreenClosing});
}

void ScreenParticleHandler::ScheduleParticleFX(ScreenParticleFXCookie* cookie) {
    if (!cookie) {
        Service::Logger->Warn("Null cookie passed, cannot schedule particle fx");
        return;
    }
    if (cookie->ElementName.empty()) {
        Service::Logger->Error("ScreenParticleHandler.ScheduleParticleFX: particle fx elementName is null");
        return;
    }
    // The list keeps a reference to the cookie, and the timer hands the same cookie back to
    // OnParticleTimerDone.
    particleFxes.emplace_back(cookie);
    cookie->DelayTimer = Service::ViewTimerManager->CreateViewTimer(
        cookie->Delay, false, Bind(this, &ScreenParticleHandler::OnParticleTimerDone), cookie);
}

void ScreenParticleHandler::OnParticleTimerDone(uint32_t, const Cookie& cookie) {
    auto* effect = cookie.As<ScreenParticleFXCookie>();
    if (!effect || !screen) {
        return;
    }
    // Found even while another screen is on top. With a delay of 2, a screen that loads at 1 and
    // closes at 3, the element is found at 2 but appears at 3.
    effect->Element = screen->GetOptionalElement<UXElement>(effect->ElementName);
    if (!effect->Element) {
        Service::Logger->ErrorFormat("ScreenParticleHandler.OnParticleTimerDone: Could not find fx:{0} id in UI",
                                     effect->ElementName);
    }
    ShowParticleElement(effect);
}

void ScreenParticleHandler::CancelScheduledParticleFXes() {
    for (ScreenParticleFXCookie* effect : particleFxes) {
        Service::ViewTimerManager->EnsureTimerKilled(effect->DelayTimer);
    }
}

void ScreenParticleHandler::ShowAllParticleElements() {
    for (ScreenParticleFXCookie* effect : particleFxes) {
        ShowParticleElement(effect);
    }
}

void ScreenParticleHandler::HideAllParticleElements() {
    for (ScreenParticleFXCookie* effect : particleFxes) {
        HideParticleElement(effect);
    }
}

void ScreenParticleHandler::ShowParticleElement(ScreenParticleFXCookie* cookie) {
    if (canShowParticles) {
        SetParticleFXVisibility(cookie, true);
    }
}

void ScreenParticleHandler::HideParticleElement(ScreenParticleFXCookie* cookie) {
    SetParticleFXVisibility(cookie, false);
}

void ScreenParticleHandler::SetParticleFXVisibility(ScreenParticleFXCookie* cookie, bool isVisible) {
    // Element is null until the delay has ended, so ShowAllParticleElements cannot reveal an
    // effect early, and one whose lookup failed is skipped.
    if (cookie && cookie->Element) {
        cookie->Element->SetVisible(isVisible);
    }
}

EatResponse ScreenParticleHandler::OnEvent(EventId id, const Cookie& cookie) {
    // The handler's own screen does not cover itself, so its loading and closing change nothing.
    if (cookie.TryAs<ScreenBase>() == screen.Get()) {
        return EatResponse::NotEaten;
    }
    if (id == EventId::ScreenLoaded) {
        canShowParticles = false;
        // Pending timers keep running; the flag stops them from showing their elements.
        HideAllParticleElements();
    } else if (!Service::ScreenController->IsFatalAlertActive()) {
        canShowParticles = true;
        ShowAllParticleElements();
    }
    return EatResponse::NotEaten;
}

void ScreenParticleHandler::Destroy() {
    Service::EventManager->UnregisterObserver(this, {EventId::ScreenLoaded, EventId::ScreenClosing});
    // Timers go first, so that none fires on a cookie that is already destroyed. Hiding comes
    // before the cookies' Destroy, which drops the elements.
    CancelScheduledParticleFXes();
    HideAllParticleElements();
    // The exchange empties the member at once, while the old list keeps the cookies alive until
    // the loop ends.
    for (ScreenParticleFXCookie* effect : std::exchange(particleFxes, {})) {
        effect->Destroy();
    }
    screen = nullptr;
}

}  // namespace kelvos
