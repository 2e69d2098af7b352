/*
 * Creates the game's cameras, decides which of the two interface cameras draws on top, and keeps a
 * pool of render textures. A texture is borrowed by size and stays marked as in use until it is
 * released, either kept for the next request of that size or destroyed. Asking for one size clears
 * out the idle textures of others, so the pool does not keep sizes that are no longer wanted.
 */
#include "game/views/camera/CameraManager.h"

#include "game/core/Service.h"
#include "game/startup/Splash.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/WarBoardCamera.h"
#include "game/views/camera/WipeCamera.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {

namespace {

constexpr float UX_CAMERA_OFFSET_X = -10.0f;
constexpr Vec3 QUAD_CAMERA_POSITION(1000.0f, -500.0f, 0.0f);
constexpr float LOWER_UX_DEPTH = 0.0f;
constexpr float UPPER_UX_DEPTH = 2.0f;

}  // namespace

CameraManager::CameraManager() {
    // Registered before the cameras are made, so code that runs during their construction can
    // reach the manager while later cameras are still unset.
    Service::CameraManager = this;
    mainCamera = New<kelvos::MainCamera>();
    uxCamera = New<kelvos::UXCamera>();
    uxCamera->Init(0.0f);
    uxCamera->SetScale(Splash::CalculateScale());

    // Cloned from the interface camera while that still clears the screen.
    uxSceneCamera = New<kelvos::UXSceneCamera>();
    uxSceneCamera->Init(UX_CAMERA_OFFSET_X);
    // Clearing only depth keeps the picture that cameras of lower depth have already drawn.
    uxCamera->Camera()->Clear = engine::ClearMode::DepthOnly;

    wipeCamera = New<kelvos::WipeCamera>(QUAD_CAMERA_POSITION);
    warBoardCamera = New<kelvos::WarBoardCamera>();
}

void CameraManager::SetCameraOrderForPreloadScreens() {
    // The camera with the greater depth draws later and so ends up on top. SetRegularCameraOrder
    // swaps the same two values back.
    uxCamera->Camera()->Depth = UPPER_UX_DEPTH;
    uxSceneCamera->Camera()->Depth = LOWER_UX_DEPTH;
}

void CameraManager::SetRegularCameraOrder() {
    uxCamera->Camera()->Depth = LOWER_UX_DEPTH;
    uxSceneCamera->Camera()->Depth = UPPER_UX_DEPTH;
}

engine::RenderTexture* CameraManager::GetRenderTexture(int32_t width, int32_t height) {
    RenderTextureItem* chosen = nullptr;
    std::vector<engine::RenderTexture*> unwanted;
    for (RenderTextureItem& item : renderTextures) {
        if (item.inUse) {
            continue;
        }
        if (item.texture->Width() == width && item.texture->Height() == height) {
            chosen = &item;
        } else {
            // Only collected here, because releasing with destroy erases from the vector this loop
            // is walking.
            unwanted.push_back(item.texture);
        }
    }
    if (!chosen) {
        chosen = &renderTextures.emplace_back(RenderTextureItem{New<engine::RenderTexture>(width, height)});
    }
    chosen->inUse = true;
    // Taken out of the entry before the clean-up: erasing other entries shifts the vector, after
    // which `chosen` may no longer point at this one. A request for 512 by 512 with an idle 256 by
    // 256 makes a new entry and then destroys the old one.
    engine::RenderTexture* texture = chosen->texture;

    for (engine::RenderTexture* idle : unwanted) {
        ReleaseRenderTexture(idle, true);
    }
    return texture;
}

void CameraManager::ReleaseRenderTexture(engine::RenderTexture* texture, bool destroy) {
    const auto item = std::ranges::find_if(
        renderTextures, [texture](const RenderTextureItem& held) { return held.texture == texture; });
    // A texture that the pool does not hold is left untouched.
    if (item == renderTextures.end()) {
        return;
    }
    texture->DiscardContents();
    item->inUse = false;
    if (destroy) {
        // Destroyed while the entry still holds its reference; the erase then drops that
        // reference.
        engine::DestroyImmediate(texture);
        renderTextures.erase(item);
    }
}

}  // namespace kelvos
