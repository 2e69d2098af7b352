#pragma once

#include "game/views/camera/CameraBase.h"

namespace kelvos::engine {
class Camera;
class Material;
class Mesh;
class RenderTexture;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Shows a screen-sized quad whose material mixes what two lists of other cameras draw.
class QuadCamera : public CameraBase {
public:
    QuadCamera(std::string name, Vec3 position, int32_t layer, float depth);

    bool IsRendering() const;

protected:
    using CameraList = std::vector<Ref<engine::Camera>>;

    // Makes the cameras draw into a new screen-sized texture. Both skip cameras that are unset or destroyed.
    static engine::RenderTexture* PrepareCameras(const CameraList& cameras);
    static void RestoreCameras(const CameraList& cameras, bool enable, bool destroy);
    static void ReleaseTexture(Ref<engine::RenderTexture>& texture);

    void CreateMaterial(const std::string& shaderName);
    void StartRendering(bool needQuad);
    void DestroyRenderObjects();

    Ref<engine::Material> quadMaterial;
    CameraList srcCameras;
    CameraList dstCameras;
    Ref<engine::RenderTexture> srcRenderTexture;
    Ref<engine::RenderTexture> dstRenderTexture;

private:
    std::string name;
    Ref<engine::SceneObject> quadSceneObject;
    Ref<engine::Mesh> quadMesh;
};

}  // namespace kelvos
