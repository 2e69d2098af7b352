/*
 * Sets up a perspective camera with a fixed pose over the war board and turns screen points into
 * points on its ground.
 */
#include "game/views/camera/WarBoardCamera.h"

#include "game/core/scene/CameraUtils.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widgets.h"

namespace kelvos {

WarBoardCamera::WarBoardCamera() {
    constexpr Vec3 BOARD_ORIGIN(-10000.0f, -10000.0f, 0.0f);
    constexpr Vec3 EYE_FROM_BOARD(0.0f, 160.0f, -50.0f);
    auto* object = New<engine::SceneObject>("WarboardCamera");
    // The eye ends up at (-10000, -9840, -50): 160 units above the board's origin and 50 behind
    // it, tilted by 18 degrees.
    object->SetPosition(BOARD_ORIGIN + EYE_FROM_BOARD);
    object->SetLocalEulerAngles({18.0f, 0.0f, 0.0f});

    engineCamera = object->AddComponent<engine::Camera>();
    engineCamera->Depth = -1.0f;
    engineCamera->FieldOfView = 20.0f;
    engineCamera->NearClipPlane = 20.0f;
    engineCamera->FarClipPlane = 1500.0f;
    // The interface is drawn by its own camera only.
    engineCamera->CullingMask = ~(1u << widgets::UI_LAYER);
    Disable();
}

bool WarBoardCamera::GetGroundPosition(Vec3 screenPosition, Vec3& groundPosition) {
    // On this path groundPosition is not written, so a caller must look at the result before using
    // it.
    if (!engineCamera->Enabled()) {
        return false;
    }
    const Vec3 eye = engineCamera->GetTransform()->Position();
    // Worked out anew on each call, so it follows changes to the camera or the screen.
    const float distanceFromEyeToScreen = CameraUtils::CalculateDistanceFromEyeToScreen(engineCamera);
    return CameraUtils::GetGroundPositionHelper(engineCamera, Vec2(screenPosition), eye, distanceFromEyeToScreen,
                                                GroundOffset, groundPosition);
}

}  // namespace kelvos
