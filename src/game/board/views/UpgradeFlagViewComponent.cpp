/*
 * Puts an upgrade flag over a model, keeps it in place and can fade it out. FadeOut registers for
 * frame times, and OnViewFrameTime lowers the widget's alpha until the time is up. A finished fade
 * leaves the flag in place but invisible; RemoveSelf or TeardownElements takes it away.
 */
#include "game/board/views/UpgradeFlagViewComponent.h"

#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/EventTickerView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/world/editing/TooltipHelper.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"

namespace kelvos {

UpgradeFlagViewComponent::UpgradeFlagViewComponent() : tooltipHelper(New<TooltipHelper>()) {}

void UpgradeFlagViewComponent::SetupElements(SceneObjectViewComponent* view, bool prestige) {
    if (std::exchange(IsInitialized, true)) {
        return;
    }
    UXController* ux = Service::UXController;
    const std::string name = Concat("UpgradeFlag", view->MainSceneObject()->InstanceId());
    flag = ux->MiscElementsManager->CreateUpgradeFlag(name, ux->WorldUIParent, prestige);
    // IsInitialized stays true here; the next UpdateLocation finds no flag and tears down, after
    // which setup can be tried again.
    if (!flag) {
        return;
    }
    tooltipHelper->SetupElements(view, flag, 0.0f, true, false);
    flagWidget = flag->Root()->GetComponentInChildren<widgets::Widget>(true);
    if (!flagWidget) {
        Service::Logger->ErrorFormat("Upgrade flag {0} has no widget and cannot fade out", name);
    }
}

void UpgradeFlagViewComponent::TeardownElements() {
    if (!std::exchange(IsInitialized, false)) {
        return;
    }
    if (flag) {
        Service::UXController->MiscElementsManager->DestroyUpgradeFlag(std::exchange(flag, nullptr));
    }
    // If a fade is under way, the next frame finds no widget and ends the observation.
    flagWidget = nullptr;
    tooltipHelper->TeardownElements(false);
}

void UpgradeFlagViewComponent::SetEnabled(bool enable) {
    if (IsInitialized) {
        tooltipHelper->SetEnabled(enable);
    }
}

void UpgradeFlagViewComponent::UpdateLocation() {
    if (flag) {
        tooltipHelper->UpdateLocation(false);
    } else {
        TeardownElements();
    }
}

void UpgradeFlagViewComponent::FadeOut(float fadeTime) {
    remainingDuration = fadeTime;
    fadeDuration = fadeTime;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void UpgradeFlagViewComponent::FadeOutCancel() {
    if (!IsInitialized) {
        return;
    }
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    remainingDuration = 0.0f;
    fadeDuration = 0.0f;
    if (flagWidget) {
        // Undoes a partial fade, so the flag is fully visible again.
        flagWidget->SetAlpha(1.0f);
    }
}

void UpgradeFlagViewComponent::OnViewFrameTime(float dt) {
    // Stopping at exactly 0 is what lets the equality test below work.
    remainingDuration = std::max(remainingDuration - dt, 0.0f);
    if (!flagWidget || remainingDuration == 0.0f) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    if (flagWidget) {
        // Fades in a straight line: 0.5 seconds into a fade of 2, alpha is 1.5 / 2 = 0.75. A fade
        // time of 0 hides the flag on the first frame without a division by zero.
        flagWidget->SetAlpha(fadeDuration > 0.0f ? remainingDuration / fadeDuration : 0.0f);
    }
}

void UpgradeFlagViewComponent::RemoveSelf() {
    // Stops the frame calls before the flag they act on is destroyed.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    TeardownElements();
}

}  // namespace kelvos
