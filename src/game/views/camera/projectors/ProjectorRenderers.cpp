/*
 * Photographs the model in a booth of its own and delivers the texture to a widget over a sprite
 * or to a callback. SetupCamera has to come first because it makes the texture that the later
 * steps hand on. StartPicture then either leaves the camera running for a moving model or counts
 * down frames, after which the camera goes and the texture stays. The texture is held until the
 * next setup or Destroy.
 */
#include "game/views/camera/projectors/ProjectorRenderers.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Picture.h"

namespace kelvos {

namespace {

constexpr float GEOMETRY_FOV = 10.0f;
constexpr float BOOTH_NEAR_CLIP = 1.0f;
// Short of the next booth.
constexpr float BOOTH_FAR_CLIP = 499.0f;
constexpr float BOOTH_SPACING = 500.0f;
constexpr int32_t BOOTH_GRID_WIDTH = 20;

}  // namespace

// Booths fill rows of 20 columns and floors of 400. Index 0 gives column -9, row -10 and floor 1,
// so (-4500, 500, -5000). Index 21 gives (-4000, 500, -4500), and index 400 sits 500 units above
// index 0.
Vec3 AbstractProjectorRenderer::BoothPosition(int32_t index) {
    const int32_t column = index % BOOTH_GRID_WIDTH - BOOTH_GRID_WIDTH / 2 + 1;
    const int32_t row = index / BOOTH_GRID_WIDTH % BOOTH_GRID_WIDTH - BOOTH_GRID_WIDTH / 2;
    const int32_t floor = index / (BOOTH_GRID_WIDTH * BOOTH_GRID_WIDTH) + 1;
    return Vec3(static_cast<float>(column), static_cast<float>(floor), static_cast<float>(row)) * BOOTH_SPACING;
}

void AbstractProjectorRenderer::SetupCamera(const std::string& name, const ProjectorConfig& newConfig, float width,
                                            float height) {
    // The old camera draws into the old texture, so it goes before the texture is released.
    DestroyCamera();
    ReleaseTexture();
    // The texture is square and follows the shorter side: 200 by 120 at a Sharpness of 1.5 gives
    // 180. The lower bound of 1 covers a width or height of zero.
    const int32_t side = std::max(TruncateToInt(newConfig.Sharpness * std::min(width, height)), 1);
    renderTexture = Service::CameraManager->GetRenderTexture(side, side);

    const Vec3 booth = BoothPosition(projectorIndex);
    engine::SceneObject* model = newConfig.MainAsset;
    model->SetParent(Service::ProjectorManager->Projectors);
    model->SetLayerRecursively(LAYER);
    // The model moves instead of the camera, which stands exactly on the booth's point. With
    // CameraPosition (0, 10, 30) the model sits 10 lower and 30 back, so the camera has that
    // offset from it.
    model->SetPosition(booth - newConfig.CameraPosition);

    cameraSceneObject = SceneUtils::CreateChildSceneObject(Format("Projector Camera ({0})", name),
                                                           Service::ProjectorManager->Projectors);
    cameraSceneObject->SetLayer(LAYER);
    cameraSceneObject->SetPosition(booth);
    cameraSceneObject->LookAt(model->Position() + newConfig.CameraInterest);

    auto* camera = cameraSceneObject->AddComponent<engine::Camera>();
    camera->FieldOfView = GEOMETRY_FOV;
    camera->BackgroundColor = Color::Clear();
    // The mask lets through LAYER alone, which is why the model's whole tree was put on it above.
    camera->CullingMask = 1u << LAYER;
    camera->NearClipPlane = BOOTH_NEAR_CLIP;
    camera->FarClipPlane = BOOTH_FAR_CLIP;
    camera->TargetTexture = renderTexture;
}

void AbstractProjectorRenderer::StartPicture(ProjectorConfig* newConfig) {
    config = newConfig;
    if (ProjectorUtils::CanBeAnimated(config)) {
        // An earlier still render may have left a countdown running, which would destroy the
        // camera that a moving picture needs.
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
        config->RenderCallback(renderTexture, config);
        return;
    }
    renderCallback = config->RenderCallback;
    snapshotFrameCount = config->SnapshotFrameDelay;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void AbstractProjectorRenderer::OnViewFrameTime(float) {
    // A delay of 2 returns on the first call, at 1, and finishes on the second, at 0. Delays of 1
    // and 0 both finish on the first call.
    if (--snapshotFrameCount > 0) {
        return;
    }
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    DestroyCamera();
    // The callback comes last, after the countdown and camera are gone, because it may destroy the
    // projector. Exchanging it for null makes it run once per countdown.
    std::exchange(renderCallback, nullptr)(renderTexture, config);
}

bool AbstractProjectorRenderer::DoesRenderTextureNeedReload() const {
    // No texture counts as nothing to reload; this reports a texture that is held but no longer
    // created.
    return renderTexture && !renderTexture->IsCreated();
}

void AbstractProjectorRenderer::Destroy() {
    // Stopping the countdown first means no later frame can deliver a picture from a destroyed
    // renderer.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    renderCallback = nullptr;
    config = nullptr;
    DestroyCamera();
    ReleaseTexture();
}

void AbstractProjectorRenderer::DestroyCamera() {
    engine::Destroy(std::exchange(cameraSceneObject, nullptr));
}

void AbstractProjectorRenderer::ReleaseTexture() {
    if (renderTexture) {
        Service::CameraManager->ReleaseRenderTexture(std::exchange(renderTexture, nullptr), true);
    }
}

SpriteProjectorRenderer::SpriteProjectorRenderer(UXSprite* frameSprite, int32_t projectorIndex)
    : AbstractProjectorRenderer(projectorIndex), frameSprite(frameSprite) {}

void SpriteProjectorRenderer::Render(ProjectorConfig* newConfig) {
    if (!newConfig->AssetReady) {
        return;
    }
    SetupCamera(frameSprite->RootName(), *newConfig, frameSprite->Width(), frameSprite->Height());
    SetupScreen(newConfig->Tint);
    StartPicture(newConfig);
}

void SpriteProjectorRenderer::SetupScreen(Color tint) {
    // The old quad shows the texture that SetupCamera has just released, so a new one is built for
    // each render. If the sprite's root is dead, no quad is made and the picture stays null.
    DestroyQuad();
    if (!engine::IsAlive(frameSprite->Root())) {
        return;
    }
    quadSceneObject = SceneUtils::CreateChildSceneObject(Format("Projector Quad ({0})", frameSprite->RootName()),
                                                         frameSprite->Root());
    uiTexture = quadSceneObject->AddComponent<widgets::Picture>();
    uiTexture->SetTexture(renderTexture);
    uiTexture->SetColor(tint);

    auto* quad = New<UXElement>(frameSprite->uxCamera, quadSceneObject);
    quad->SetWidth(frameSprite->Width());
    quad->SetHeight(frameSprite->Height());
    quad->SetWidgetDepth(frameSprite->WidgetDepth());
}

void SpriteProjectorRenderer::Destroy() {
    AbstractProjectorRenderer::Destroy();
    DestroyQuad();
    frameSprite = nullptr;
}

void SpriteProjectorRenderer::DestroyQuad() {
    engine::Destroy(std::exchange(quadSceneObject, nullptr));
    uiTexture = nullptr;
}

void SurfaceProjectorRenderer::Render(ProjectorConfig* newConfig) {
    if (!newConfig->AssetReady) {
        return;
    }
    if (!newConfig->RenderCallback) {
        Service::Logger->WarnFormat("Neither a sprite nor a RenderCallback was not provided for the projector {0}",
                                    newConfig->AssetName);
    }
    SetupCamera(newConfig->AssetName, *newConfig, newConfig->RenderWidth, newConfig->RenderHeight);
    StartPicture(newConfig);
}

}  // namespace kelvos
