/*
 * Holds the flag's element, widget and tooltip helper for one entity, and listens to view frame
 * time so that a fade can run over several frames.
 */
#pragma once

#include "game/core/entities/Entity.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos::widgets {
class Widget;
}  // namespace kelvos::widgets

namespace kelvos {

class SceneObjectViewComponent;
class TooltipHelper;
class UXElement;

// The flag over a building that can be upgraded.
class UpgradeFlagViewComponent final : public ComponentBase, public virtual IViewFrameTimeObserver {
public:
    UpgradeFlagViewComponent();

    void SetupElements(SceneObjectViewComponent* view, bool prestige);
    void TeardownElements();
    void SetEnabled(bool enable);
    void UpdateLocation();

    void FadeOut(float fadeTime);
    void FadeOutCancel();
    void OnViewFrameTime(float dt) override;

    void RemoveSelf();
    // Removal by the entity takes the same path as a direct call of RemoveSelf, so the cleanup is
    // written in one place.
    void OnRemove() override { RemoveSelf(); }

    bool IsInitialized = false;

private:
    Ref<UXElement> flag;
    Ref<widgets::Widget> flagWidget;
    Ref<TooltipHelper> tooltipHelper;
    float remainingDuration = 0.0f;
    float fadeDuration = 0.0f;
};

}  // namespace kelvos
