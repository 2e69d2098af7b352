#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/views/camera/QuadCamera.h"

namespace kelvos {

KELVOS_ENUM(WipeTransition, FromIntroToBase, FromBaseToBase, FromStoryToLoadingScreen, FromLoadingScreenToBase,
            FromGalaxyToHyperspace, FromHyperspaceToBase, FromBaseToGalaxy, FromGalaxyToBase, FromGalaxyToLoadingScreen,
            FromLoadingScreenToWarboard, FromWarboardToLoadingScreen, FromBaseToWarboard, FromWarboardToBase,
            FromSettingsToCredits);

using WipeCompleteDelegate = Delegate<void(const Cookie& cookie)>;

// Covers a change of world with a one-second wipe from the old cameras' picture to the new ones'.
// Input is off while it runs. A new wipe ends a running one, and each wipe calls back exactly once.
class WipeCamera final : public QuadCamera, public virtual IViewFrameTimeObserver {
public:
    // Angles of a linear wipe, in radians.
    static constexpr float LEFT_TO_RIGHT = 0.0f;
    static constexpr float LOWER_LEFT_TO_UPPER_RIGHT = PI * 0.25f;
    static constexpr float BOTTOM_TO_TOP = PI * 0.5f;
    static constexpr float LOWER_RIGHT_TO_UPPER_LEFT = PI * 0.75f;
    static constexpr float RIGHT_TO_LEFT = PI;
    static constexpr float UPPER_RIGHT_TO_LOWER_LEFT = PI * 1.25f;
    static constexpr float TOP_TO_BOTTOM = PI * 1.5f;
    static constexpr float UPPER_LEFT_TO_LOWER_RIGHT = PI * 1.75f;
    static constexpr float WIPE_TIME = 1.0f;

    explicit WipeCamera(Vec3 position);

    void StartLinearWipe(WipeTransition newTransition, float angle, WipeCompleteDelegate callback = {},
                         const Cookie& cookie = {});
    // The centre is in viewport units.
    void StartEllipticalWipe(WipeTransition newTransition, float centerX, float centerY,
                             WipeCompleteDelegate callback = {}, const Cookie& cookie = {});
    void StartEllipticalWipeInward(WipeTransition newTransition, float centerX, float centerY,
                                   WipeCompleteDelegate callback = {}, const Cookie& cookie = {});
    void StopWipe();

    // Freezes the old picture, raises WipeCameraSnapshotTaken, and waits for ContinueWipe. The callback
    // gets no cookie.
    void TakeSnapshotForDelayedWipe(WipeTransition newTransition, float angle, WipeCompleteDelegate callback = {},
                                    const Cookie& cookie = {});
    void ContinueWipe();

    void OnViewFrameTime(float dt) override;

private:
    static constexpr float WIPE_THICKNESS = 0.1f;
    static constexpr int32_t FRAMES_FOR_SNAPSHOT = 4;

    struct Shape {
        const char* shaderName = nullptr;
        float angle = 0.0f;
        Vec2 center;
        bool inward = false;
    };

    void StartWipe(const Shape& shape, WipeTransition newTransition, WipeCompleteDelegate callback,
                   const Cookie& cookie);
    void SetupCameras();
    void SetupMaterial(const Shape& shape);
    void OnSnapShotTaken();

    WipeTransition transition = WipeTransition::FromIntroToBase;
    WipeCompleteDelegate completeCallback;
    Cookie completeCookie;
    float wipeTime = 0.0f;
    int32_t snapshotFramesToWait = FRAMES_FOR_SNAPSHOT;
    bool takingSnapshot = false;
    bool continueWipeRequested = false;
    bool inverted = false;
};

}  // namespace kelvos
