#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class ScreenBase;
class UXElement;

// One effect element of a screen, and how long after scheduling it appears.
class ScreenParticleFXCookie final : public Object {
public:
    ScreenParticleFXCookie(float delay, std::string elementName);

    void Destroy();

    float Delay;
    uint32_t DelayTimer = 0;
    std::string ElementName;
    // Found when the delay ends.
    Ref<UXElement> Element;
};

// Shows a screen's effect elements after their delays, and hides them while
// another screen is on top.
class ScreenParticleHandler final : public Object, public virtual IEventObserver {
public:
    explicit ScreenParticleHandler(ScreenBase* screenBase);

    void ScheduleParticleFX(ScreenParticleFXCookie* cookie);
    void CancelScheduledParticleFXes();
    void ShowAllParticleElements();
    void HideAllParticleElements();
    void ShowParticleElement(ScreenParticleFXCookie* cookie);
    void HideParticleElement(ScreenParticleFXCookie* cookie);
    void SetParticleFXVisibility(ScreenParticleFXCookie* cookie, bool isVisible);
    void Destroy();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void OnParticleTimerDone(uint32_t timerId, const Cookie& cookie);

    std::vector<Ref<ScreenParticleFXCookie>> particleFxes;
    Weak<ScreenBase> screen;
    bool canShowParticles = true;
};

}  // namespace kelvos
