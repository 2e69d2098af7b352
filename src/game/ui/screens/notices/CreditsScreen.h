#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos::engine {
class Animator;
class Camera;
}  // namespace kelvos::engine

namespace kelvos {

class UXButton;

// The rolling credits. It adds itself to the screen stack once loaded and closes when its animation ends.
class CreditsScreen final : public ClosableScreen, public virtual IViewFrameTimeObserver {
public:
    CreditsScreen();

    void OnDestroyElement() override;
    void OnViewFrameTime(float dt) override;

private:
    void OnScreenLoaded() override;
    void HandleClose(UXButton* button) override;

    void InitLabels();
    void WipeToCredits();
    void CleanUp();

    const ElementScope ui{this};
    // Set while the camera has the settings of the credits.
    Ref<engine::Camera> creditsCamera;
    float oldFov = 0.0f;
    float oldNearClipPlane = 0.0f;
    bool oldOrthographic = false;
    bool musicFadeStarted = false;
    // Set once the labels are filled and the screen has asked for its place on the stack.
    bool filled = false;
};

}  // namespace kelvos
