#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/widgets/camera/IPointerHandler.h"

namespace kelvos::widgets {

// Shrinks and fades its object a little while it is pressed.
class ButtonTap final : public engine::Component, public virtual IPointerHandler {
public:
    void OnPress(bool isDown) override;
    void OnFrame(float dt) override;
    void OnDisable() override;

    // Factors on the object's own scale and alpha.
    float DownScale = 0.95f;
    float DownAlpha = 0.8f;
    // For the way down and up together.
    float TransitionTime = 0.25f;

private:
    void Show(float newDepth);

    bool down = false;
    // From 0, at rest, to 1, fully down.
    float depth = 0.0f;
    Vec3 restScale;
    float restAlpha = 1.0f;
};

}  // namespace kelvos::widgets
