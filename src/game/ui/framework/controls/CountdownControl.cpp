/*
 * Shows the time left until a server time on a label and, if given, a progress bar. The
 * constructor registers for clock ticks and element destruction, and each tick recomputes the
 * remaining seconds from the server clock rather than counting down, so a late tick causes no
 * drift. Reaching zero, or losing the label or the bar, leads to Destroy, which unregisters and
 * lets go of both elements.
 */
#include "game/ui/framework/controls/CountdownControl.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/GameUtils.h"
#include "game/server/ServerAPI.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"

namespace kelvos {

CountdownControl::CountdownControl(UXLabel* label, std::string localizedFormat, int64_t deadline)
    : CountdownControl(nullptr, label, std::move(localizedFormat), deadline, 0, "") {}

CountdownControl::CountdownControl(UXSlider* progressBar, UXLabel* label, std::string localizedFormat, int64_t deadline,
                                   int totalTime, std::string deadlineText)
    : label(label),
      progressBar(progressBar),
      localizedFormat(std::move(localizedFormat)),
      deadlineText(std::move(deadlineText)),
      totalTime(totalTime) {
    if (label) {
        originalLabelColor = label->TextColor();
        // Asks the element to announce its destruction, which OnEvent relies on to stop the
        // countdown.
        label->SendDestroyEvent = true;
    }
    if (progressBar) {
        progressBar->SendDestroyEvent = true;
    }
    Service::EventManager->RegisterObserver(this, EventId::ElementDestroyed);
    // Must precede Update: the deadline starts at 0, which would leave no time and end the
    // countdown at once.
    SetDeadline(deadline);
    Update();
}

void CountdownControl::SetDeadline(int64_t serverTime) {
    deadline = serverTime;
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
}

void CountdownControl::SetThreshold(int thresholdSeconds, const Color& color) {
    // Takes effect at the next update. The comparison is strict, so a threshold of 10 colours the
    // label from 9 seconds down.
    warningSeconds = thresholdSeconds;
    warningColor = color;
}

void CountdownControl::SetOffsetMinutes(int minutesOffset) {
    SetOffsetSeconds(minutesOffset * 60);
}

void CountdownControl::SetOffsetSeconds(int secondsOffset) {
    offset = secondsOffset;
}

void CountdownControl::Update() {
    // Clamped as 64 bits before the cast, so a distant deadline cannot overflow and a past one
    // gives 0. With deadline 1000, server time 900 and offset 30, 70 seconds are left.
    const int left = static_cast<int>(
        std::clamp<int64_t>(deadline - Service::ServerAPI->ServerTime() - offset, 0, std::numeric_limits<int>::max()));
    if (label) {
        const bool showsEnd = left == 0 && !deadlineText.empty();
        label->SetText(showsEnd ? deadlineText : Format(localizedFormat, GameUtils::GetTimeLabelFromSeconds(left)));
        label->SetTextColor(left < warningSeconds ? warningColor : originalLabelColor);
    }
    // Also keeps a total of 0 from reaching the division, as left is at least 0. With a total of
    // 100 and 25 left the bar is set to 0.75.
    if (progressBar && left < totalTime) {
        progressBar->SetValue(static_cast<float>(totalTime - left) / static_cast<float>(totalTime));
    }
    // Comes last because Destroy clears the label and the bar used above.
    if (left == 0) {
        Destroy();
    }
}

void CountdownControl::Destroy() {
    if (Service::ViewTimeEngine && Service::EventManager) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        Service::EventManager->UnregisterObserver(this, EventId::ElementDestroyed);
    }
    deadline = 0;
    totalTime = 0;
    label = nullptr;
    progressBar = nullptr;
}

void CountdownControl::OnViewClockTime(float) {
    Update();
}

EatResponse CountdownControl::OnEvent(EventId, const Cookie& cookie) {
    const UXElement* destroyed = cookie.TryAs<UXElement>();
    // The null check matters: without it a cookie of another type would equal a missing bar and
    // stop the countdown.
    if (destroyed && (destroyed == label.Get() || destroyed == progressBar.Get())) {
        Destroy();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
