#pragma once

namespace kelvos {

class SceneObjectViewComponent;
class UXElement;

// Holds one user-interface element over a model, at a constant size in the world.
// Its placing functions answer true when the element cannot have its place.
class TooltipHelper : public Object {
public:
    static constexpr float BASE_HEIGHT_OFFSET = 1.0f;
    static constexpr float SCALE_FACTOR = 300.0f;  // the camera distance at which the scale is 1

    static bool WouldOverlapAnotherTooltip(SceneObjectViewComponent* view);

    bool SetupElements(SceneObjectViewComponent* viewComp, UXElement* element, float extraHeightOffset, bool addHeight,
                       bool checkOverlap);
    // The element stays the caller's to destroy.
    virtual void TeardownElements(bool clearOverlap);
    bool UpdateLocation(bool checkOverlap);
    bool UpdateLocation(float extraHeightOffGround, bool checkOverlap);

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);

    void GoAwayIn(float seconds, Delegate<void()> onFadeComplete);
    // Puts off the fade that is under way, to end as it would have; false when none is.
    bool PutOffFade(float seconds);
    bool HasFadeTimer() const { return fadeTimerId != 0; }
    void KillFadeTimer();

    // The screen slot held, or -1.
    int Slot = -1;

private:
    void ResetLastLocations();
    void OnFadeTimer();

    Ref<UXElement> tooltipElement;
    Ref<SceneObjectViewComponent> attachmentView;
    float heightOffGround = 0;
    uint32_t fadeTimerId = 0;
    // Held only while the fade timer runs.
    Delegate<void()> fadeComplete;
    Vec3 lastViewLocation;
    Vec3 lastCameraLocation;
    bool enabled = true;
};

}  // namespace kelvos
