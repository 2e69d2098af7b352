#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/views/camera/input/IUserInputObserver.h"
#include "game/views/camera/input/MapBounds.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class MainCamera;
class SmartEntity;

// Remembers the last few steps of a drag, for the glide after it.
class EasingDirection {
public:
    void OnDrag(Vec3 amount);
    Vec3 CalculateAndReset();

private:
    static constexpr size_t EASING_COUNT_MAX = 3;

    std::array<Vec3, EASING_COUNT_MAX> easingAmounts;
    size_t nextIndex = 0;
};

// Lets the player drag and zoom the main camera over a base. The picture never leaves the hard ("super")
// bounds while fingers are down, and is pulled back into the soft ("early") ones afterwards.
class MapManipulator final : public Object,
                             public virtual IUserInputObserver,
                             public virtual IEventObserver,
                             public virtual IViewPhysicsTimeObserver {
public:
    // Near left, near right, far left, far right.
    using Corners = std::array<Vec3, 4>;

    MapManipulator(float yToHypotenuse, const Corners& cornerLocators);

    void SetCornerLocators(const Corners& cornerLocators);
    void OnVantageSwitch(bool topDown);

    void ZoomIn(bool immediate);
    void ZoomOut(bool immediate);
    // 0 is the lowest soft height, 1 the highest.
    void ZoomTo(float amount, bool immediate);
    void PanToLocation(Vec3 worldPoint);
    void ResetCameraPositionImmediatly();

    EatResponse OnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int32_t id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewPhysicsTime(float dt) override;

    // Distance along the view direction per unit of height.
    float YToHypotenuse;

private:
    static constexpr int32_t NO_FINGER = -1;

    struct Finger {
        int32_t id = NO_FINGER;
        Vec2 screenPosition{-1.0f, -1.0f};
        Vec2 lastScreenPosition{-1.0f, -1.0f};
        Vec3 groundPosition;
        Vec3 heldGroundPosition;  // The drag keeps this point under the finger.

        bool IsDown() const { return id != NO_FINGER; }
    };

    struct HeightRange {
        float low = 0.0f;
        float high = 0.0f;
        float highTopDown = 0.0f;
    };

    // Null for a finger that plays no part.
    Finger* ChooseFinger(int32_t id);
    Finger* TranslateToFinger(int32_t id);
    void HandleAnchorAndPinch();
    void HandleDrag();
    void HandleZoom();
    void AbandonAnchor();
    void AbandonPinch();
    void TakeNewHold(Finger& finger);
    void OnScrollTimer();

    // True when the bounds had to move the camera.
    bool CameraZoom(float zoomAmount, bool immediate);
    void CameraZoomToAbsolute(float value, bool immediate);
    void PrepareScriptedZoom();
    void EnsureWithinBounds();
    void AutoPanToLiftedBuilding();
    Vec3 GroundUnder(Vec2 screenPosition) const;
    std::array<Vec3, 4> GroundUnderScreenCorners() const;
    // The pan that brings the picture inside; with `afterGlide`, as it will be when the glide ends.
    Vec3 PanIntoBounds(const MapBounds& bounds, bool afterGlide) const;
    Vec3 SlideAlongBounds(const MapBounds& bounds, Vec3 amount) const;
    void KeepLookatInside(const MapBounds& bounds, Vec3& amount) const;

    void SetHighestHeights(float superHigh, float earlyHigh);
    void OnScreenSizeChanged(Vec2 size);
    void OnGameStateChanged();
    static bool IsCurrentStateANonBaseCameraState();

    Ref<MainCamera> camera;
    Finger anchor;
    Finger pinch;
    EasingDirection easingDirection;
    Ref<SmartEntity> liftedBuilding;
    uint32_t switchingVantageTimer = 0;
    uint32_t scrollTimer = 0;
    bool scrollImmediate = false;

    MapBounds earlyBounds;
    MapBounds superBounds;
    HeightRange earlyHeights;
    HeightRange superHeights;
    Vec2 screenSize;
};

}  // namespace kelvos
