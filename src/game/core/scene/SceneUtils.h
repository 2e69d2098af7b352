#pragma once

#include "runtime/engine/animation/AnimationClip.h"

namespace kelvos::engine {
class Camera;
class ClipPlayer;
class ClipState;
class Material;
class Mesh;
class MeshFilter;
class ParticleSystem;
class RenderTexture;
class Renderer;
class SceneObject;
class Shader;
class Texture2D;
}  // namespace kelvos::engine

namespace kelvos {

// Everyday operations on the scene.
namespace SceneUtils {

inline constexpr int32_t QUAD_VERTICES = 4;
inline constexpr int32_t TRI_VERTICES = 6;

// What is made here is recorded, and destroyed at a reload if it is still alive. Null is ignored.
engine::Mesh* CreateMesh();
engine::Mesh* CreateMeshWithVertices(std::vector<Vec3> vertices, std::vector<Vec2> uv, std::vector<int32_t> triangles);
// One quad on the ground, from `border` to 1 - `border`.
engine::Mesh* CreateQuadMesh(float border);
engine::Mesh* EnsureMeshCopy(engine::MeshFilter* meshFilter);
void DestroyMesh(engine::Mesh* mesh);
engine::Material* CreateMaterial(engine::Shader* shader);
engine::Material* EnsureMaterialCopy(engine::Renderer* renderer);
// Both throw before the game's shaders are loaded.
engine::Material* CreateColorMaterial(Color32 color);
engine::Material* CreateBuildingColorMaterial();
void DestroyMaterial(engine::Material* material);
void UnloadMaterial(engine::Material* material);
engine::Texture2D* CreateTexture2D(int32_t width, int32_t height);
void DestroyTexture2D(engine::Texture2D* texture);
engine::RenderTexture* GetTemporaryRenderTexture(int32_t width, int32_t height);
void ReleaseTemporaryRenderTexture(engine::RenderTexture* texture);
void StaticReset();

bool HasRendererMaterial(engine::Renderer* renderer);
void SetupMeshMaterial(engine::SceneObject* sceneObject, engine::Mesh* mesh, engine::Material* material);

// Depth first, the parent itself included; null for a null parent.
engine::SceneObject* FindSceneObject(engine::SceneObject* parent, std::string_view name);
std::vector<engine::SceneObject*> GetChildren(engine::SceneObject* sceneObject);
engine::SceneObject* CreateChildSceneObject(const std::string& name, engine::SceneObject* parent);
// Also resets the local position, rotation and scale.
void ChangeSceneObjectParent(engine::SceneObject* sceneObject, engine::SceneObject* parent);
void SetLayerRecursively(engine::SceneObject* sceneObject, int32_t layer);
// Both act on the first collider of the object and of each descendant.
void RemoveColliders(engine::SceneObject* sceneObject);
void EnableColliders(engine::SceneObject* sceneObject, bool enable);
engine::Camera* FindCamera(std::string_view cameraName);
void EnsureScreenFillingComponent(engine::SceneObject* sceneObject, int32_t depth, float uxCameraScale);
bool ShouldIgnoreUISceneObjectInRaycast(engine::SceneObject* uiObject);
bool IsWideScreen();

// Sizes the three lists for that many quads, all still at the origin.
void SetupVerticesForQuads(int32_t quadCount, std::vector<Vec3>& vertices, std::vector<Vec2>& uv,
                           std::vector<int32_t>& triangles);
// Leaves y alone.
void SetQuadVertices(float minX, float minZ, float maxX, float maxZ, int32_t quadIndex, std::vector<Vec3>& vertices);

// In the world, without shadows, trails and particles; always includes the object's own position.
Bounds GetSceneObjectBounds(engine::SceneObject* sceneObject, bool ignoreScale = false);
// Of the meshes, each in its own coordinates.
Bounds GetSceneObjectLocalBounds(engine::SceneObject* sceneObject, bool ignoreScale);
// In the world, of the renderers that have a size.
Bounds GetRelativeSceneObjectBounds(engine::SceneObject* sceneObject);
// The nearer hit, even if it lies behind the origin.
bool GetRayEllipsoidIntersection(Vec3 rayOrigin, Vec3 rayDir, Vec3 ellipseOrigin, Vec3 ellipseRadius,
                                 Vec3& intersectionPoint);
Vec3 Divide(Vec3 a, Vec3 b);

void ScaleParticleSize(engine::ParticleSystem* system, float originalSize, float scale);
// Plays a system that emits by itself, without its children; any other emits one particle.
void PlayParticleEmitter(engine::ParticleSystem* particle);
engine::WrapMode GetAnimationWrapMode(engine::ClipPlayer* anim, engine::ClipState* animationState);
float GetRealTimeSinceStartUp();

// Passes the runtime's log on to the callback of that name; an empty callback removes it.
using LogCallback = Delegate<void(const std::string& message, RuntimeLog::Severity severity)>;
void RegisterLogCallback(const std::string& name, LogCallback callback);

}  // namespace SceneUtils

}  // namespace kelvos
