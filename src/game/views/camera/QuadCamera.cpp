/*
 * Draws one quad that fills the screen, so that its material can mix the textures into which other
 * cameras have been redirected. The order of calls matters: PrepareCameras points cameras at a
 * temporary texture, CreateMaterial makes the material, and StartRendering hangs that material on
 * a new quad and turns the camera on. RestoreCameras and DestroyRenderObjects undo this
 * afterwards. The camera object from the constructor outlives each such round and is just switched
 * on and off.
 */
#include "game/views/camera/QuadCamera.h"

#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

QuadCamera::QuadCamera(std::string cameraName, Vec3 position, int32_t layer, float depth)
    : name(std::move(cameraName)) {
    auto* object = New<engine::SceneObject>(name + " Camera");
    object->SetLayer(layer);
    object->SetPosition(position);
    // A quarter turn about the x axis makes the camera look along y, so the quad lies flat in the
    // x-z plane.
    object->SetRotation(Quat::AngleAxis(90.0f, Vec3::Right()));

    engineCamera = object->AddComponent<engine::Camera>();
    engineCamera->Orthographic = true;
    engineCamera->NearClipPlane = -1.0f;
    engineCamera->FarClipPlane = 1.0f;
    // A mask with one bit, so that nothing outside this layer is drawn: layer 12 gives 4096.
    engineCamera->CullingMask = 1u << layer;
    engineCamera->Depth = depth;
    Disable();
}

bool QuadCamera::IsRendering() const {
    return engineCamera->Enabled();
}

engine::RenderTexture* QuadCamera::PrepareCameras(const CameraList& cameras) {
    engine::RenderTexture* texture =
        SceneUtils::GetTemporaryRenderTexture(engine::Screen::Width(), engine::Screen::Height());
    for (engine::Camera* camera : cameras) {
        // An entry may be null when its camera was not there as the list was built, and a camera
        // may also be destroyed while it is redirected.
        if (engine::IsAlive(camera)) {
            camera->TargetTexture = texture;
            camera->SetEnabled(true);
        }
    }
    return texture;
}

void QuadCamera::RestoreCameras(const CameraList& cameras, bool enable, bool destroy) {
    for (engine::Camera* camera : cameras) {
        if (!engine::IsAlive(camera)) {
            continue;
        }
        camera->TargetTexture = nullptr;
        camera->SetEnabled(enable);
        if (destroy) {
            engine::Destroy(camera->GetSceneObject());
        }
    }
}

void QuadCamera::ReleaseTexture(Ref<engine::RenderTexture>& texture) {
    if (texture) {
        // The caller's reference is emptied before the release, so a second call finds null and
        // does nothing.
        SceneUtils::ReleaseTemporaryRenderTexture(std::exchange(texture, nullptr));
    }
}

void QuadCamera::CreateMaterial(const std::string& shaderName) {
    // A wipe may be asked for before the game's shaders have loaded.
    const GameShaders* shaders = Service::AssetManager ? Service::AssetManager->Shaders.Get() : nullptr;
    engine::Shader* shader = shaders ? shaders->GetShader(shaderName) : nullptr;
    quadMaterial = SceneUtils::CreateMaterial(shader ? shader : engine::Shader::Find(shaderName));
}

void QuadCamera::StartRendering(bool needQuad) {
    // One unit is one pixel. The size is taken now, because the window may have changed.
    const Vec2 screen = engine::Screen::Size();
    // The orthographic size is half the visible height: a screen 1080 pixels high gives 540.
    engineCamera->OrthographicSize = screen.y * 0.5f;
    if (needQuad) {
        const engine::SceneObject* cameraObject = engineCamera->GetSceneObject();
        quadSceneObject = New<engine::SceneObject>(name + " Quad");
        // The quad is placed half a screen from the camera on both axes: at 1920 by 1080 the
        // offset is (-960, -0.5, -540). The half unit in y keeps it between the clip planes at -1
        // and 1.
        quadSceneObject->SetPosition(cameraObject->Position() - Vec3(screen.x, 1.0f, screen.y) * 0.5f);
        quadSceneObject->SetLocalScale({screen.x, 0.0f, screen.y});
        quadSceneObject->SetLayer(cameraObject->Layer());
        quadMesh = SceneUtils::CreateQuadMesh(0.0f);
        SceneUtils::SetupMeshMaterial(quadSceneObject, quadMesh, quadMaterial);
    }
    Enable();
}

void QuadCamera::DestroyRenderObjects() {
    // The camera goes off before the things it draws are released. IsRendering is false from here
    // on.
    Disable();
    ReleaseTexture(srcRenderTexture);
    ReleaseTexture(dstRenderTexture);
    SceneUtils::DestroyMesh(std::exchange(quadMesh, nullptr));
    SceneUtils::DestroyMaterial(std::exchange(quadMaterial, nullptr));
    engine::Destroy(std::exchange(quadSceneObject, nullptr));
}

}  // namespace kelvos
