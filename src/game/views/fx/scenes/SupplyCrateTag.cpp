/*
 * Lets go of a reward's picture, projector and supply; a reward without a picture has no projector
 * to destroy.
 */
#include "game/views/fx/scenes/SupplyCrateTag.h"

#include "game/views/camera/projectors/GeometryProjector.h"

namespace kelvos {

void SupplyCrateTag::CleanUp() {
    RenderTexture = nullptr;
    Config = nullptr;
    if (Projector) {
        std::exchange(Projector, nullptr)->Destroy();
    }
    CrateSupply = nullptr;
}

}  // namespace kelvos
