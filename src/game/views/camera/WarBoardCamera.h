#pragma once

#include "game/views/camera/CameraBase.h"

namespace kelvos {

// The fixed camera of the squad-war board, far from the bases. It begins disabled.
class WarBoardCamera final : public WorldCamera {
public:
    WarBoardCamera();

    // False while the camera is disabled.
    bool GetGroundPosition(Vec3 screenPosition, Vec3& groundPosition) override;
};

}  // namespace kelvos
