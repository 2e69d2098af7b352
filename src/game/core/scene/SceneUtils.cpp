/*
 * Makes and destroys run-time meshes, materials and textures, and gives helpers for scene objects,
 * quads, bounds, rays and log messages. Meshes, materials and 2D textures made or copied here go
 * through Track, which files them by instance id; DestroyTracked takes one out, and StaticReset
 * destroys those that are left. StaticReset also drops the log callbacks and their shared
 * listener, which RegisterLogCallback sets up again when needed. Quads take two steps:
 * SetupVerticesForQuads lays out the buffers, then SetQuadVertices places each quad.
 */
#include "game/core/scene/SceneUtils.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::SceneUtils {
namespace {

using engine::SceneObject;

// What was made at run time, by instance id. Weak, since whatever nobody holds is freed by itself.
std::map<int32_t, Weak<engine::EngineObject>> trackedResources;
OrderedMap<std::string, LogCallback> logCallbacks;
// Set while the one listener that serves all of logCallbacks is installed.
std::optional<int> logListenerId;

// Files a resource for StaticReset and hands it back, so that it can wrap the expression that
// makes it. Null passes through unfiled, and filing the same resource twice just overwrites its
// entry.
template <class T>
T* Track(T* resource) {
    if (resource) {
        trackedResources[resource->InstanceId()] = resource;
    }
    return resource;
}

// Destroys a resource whether or not it was tracked, and ignores null. The entry goes first, while
// the instance id can still be read.
void DestroyTracked(engine::EngineObject* resource) {
    if (resource) {
        trackedResources.erase(resource->InstanceId());
        engine::Destroy(resource);
    }
}

engine::Material* CreateGameMaterial(const std::string& shaderName) {
    // Needs the asset manager with its shaders in place, and throws if either is missing instead
    // of making a material without a shader.
    if (!Service::AssetManager || !Service::AssetManager->Shaders) {
        throw std::logic_error("Unable to create color material");
    }
    return CreateMaterial(Service::AssetManager->Shaders->GetShader(shaderName));
}

// Runs the measurement, if asked, with the object's own local scale set to one for its duration.
// The scales of its parents still count.
template <class Measure>
Bounds MeasureAtScale(SceneObject* sceneObject, bool ignoreScale, Measure measure) {
    if (!ignoreScale) {
        return measure();
    }
    const Vec3 scale = sceneObject->LocalScale();
    sceneObject->SetLocalScale(Vec3::One());
    // Puts the scale back after the result has been computed, and also when the measurement
    // throws.
    const ScopeGuard restoring([&] { sceneObject->SetLocalScale(scale); });
    return measure();
}

}  // namespace

engine::Mesh* CreateMesh() {
    return Track(New<engine::Mesh>());
}

engine::Mesh* CreateMeshWithVertices(std::vector<Vec3> vertices, std::vector<Vec2> uv, std::vector<int32_t> triangles) {
    engine::Mesh* mesh = CreateMesh();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    // Has to follow the vertices and triangles, from which the normals are worked out.
    mesh->RecalculateNormals();
    return mesh;
}

// Makes one flat quad inside the unit square, inset on each side: a border of 0.1 puts its corners
// at 0.1 and 0.9. The texture coordinates still run from 0 to 1.
engine::Mesh* CreateQuadMesh(float border) {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int32_t> triangles;
    SetupVerticesForQuads(1, vertices, uv, triangles);
    SetQuadVertices(border, border, 1.0f - border, 1.0f - border, 0, vertices);
    return CreateMeshWithVertices(std::move(vertices), std::move(uv), std::move(triangles));
}

engine::Mesh* EnsureMeshCopy(engine::MeshFilter* meshFilter) {
    // Tracked like a mesh made here, so StaticReset destroys the filter's own mesh too.
    return Track(meshFilter->OwnMesh());
}

void DestroyMesh(engine::Mesh* mesh) {
    DestroyTracked(mesh);
}

engine::Material* CreateMaterial(engine::Shader* shader) {
    return Track(New<engine::Material>(shader));
}

engine::Material* EnsureMaterialCopy(engine::Renderer* renderer) {
    return Track(renderer->OwnMaterial());
}

engine::Material* CreateColorMaterial(Color32 color) {
    engine::Material* material = CreateGameMaterial(GameShaders::SIMPLE_SOLID_COLOR);
    material->SetColor(GameShaders::SIMPLE_SOLID_COLOR_ATTRIBUTE, color.ToColor());
    return material;
}

engine::Material* CreateBuildingColorMaterial() {
    return CreateGameMaterial(GameShaders::FOOT_PRINT_PL);
}

void DestroyMaterial(engine::Material* material) {
    DestroyTracked(material);
}

void UnloadMaterial(engine::Material* material) {
    // The graphics device uploads the texture again if something still shows it.
    if (auto* texture = material ? Cast<engine::Texture2D>(material->MainTexture()) : nullptr) {
        // Only the graphics copy is let go. The material and its texture stay alive and tracked,
        // unlike after DestroyMaterial.
        texture->Gpu.reset();
    }
}

engine::Texture2D* CreateTexture2D(int32_t width, int32_t height) {
    return Track(New<engine::Texture2D>(width, height));
}

void DestroyTexture2D(engine::Texture2D* texture) {
    DestroyTracked(texture);
}

// The texture is not tracked, so StaticReset does not release it; whoever asks for one hands it to
// ReleaseTemporaryRenderTexture. Point filtering keeps its pixels from blending when it is drawn
// at another size.
engine::RenderTexture* GetTemporaryRenderTexture(int32_t width, int32_t height) {
    auto* texture = New<engine::RenderTexture>(width, height);
    texture->Filter = engine::TextureFilter::Point;
    return texture;
}

void ReleaseTemporaryRenderTexture(engine::RenderTexture* texture) {
    if (texture) {
        texture->Release();
    }
}

void StaticReset() {
    // The map is emptied before the loop, so nothing that runs during a destruction can change the
    // entries being walked.
    for (const auto& [id, resource] : std::exchange(trackedResources, {})) {
        engine::Destroy(resource);
    }
    logCallbacks.clear();
    if (logListenerId) {
        // Clearing the id along with the listener lets the next RegisterLogCallback install a new
        // one.
        RuntimeLog::RemoveListener(*std::exchange(logListenerId, std::nullopt));
    }
}

bool HasRendererMaterial(engine::Renderer* renderer) {
    // The order matters: a renderer that is gone must not be asked for its material.
    return engine::IsAlive(renderer) && renderer->SharedMaterial();
}

// Adds both components without looking for existing ones, so it is meant for an object that has
// neither. Mesh and material are set as shared, not copied.
void SetupMeshMaterial(SceneObject* sceneObject, engine::Mesh* mesh, engine::Material* material) {
    sceneObject->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    sceneObject->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

SceneObject* FindSceneObject(SceneObject* parent, std::string_view name) {
    // Passing a null parent on as null lets callers chain lookups and check once at the end.
    return parent ? parent->FindDescendant(name) : nullptr;
}

std::vector<SceneObject*> GetChildren(SceneObject* sceneObject) {
    return sceneObject->Children();
}

// The parent must not be null, since its layer is read first. The child starts at the parent's own
// place, through ChangeSceneObjectParent.
SceneObject* CreateChildSceneObject(const std::string& name, SceneObject* parent) {
    auto* child = New<SceneObject>(name);
    child->SetLayer(parent->Layer());
    ChangeSceneObjectParent(child, parent);
    return child;
}

void ChangeSceneObjectParent(SceneObject* sceneObject, SceneObject* parent) {
    sceneObject->SetParent(parent, false);
    // Resetting after the move drops the place the object had before, so it ends up at the new
    // parent's origin.
    sceneObject->ResetLocalPose();
}

void SetLayerRecursively(SceneObject* sceneObject, int32_t layer) {
    sceneObject->SetLayerRecursively(layer);
}

void RemoveColliders(SceneObject* sceneObject) {
    for (SceneObject* object : sceneObject->SelfAndDescendants()) {
        engine::DestroyImmediate(object->GetComponent<engine::BoxCollider>());
    }
}

// Switches colliders on the object and its descendants in place, so they can be turned back on,
// which is not possible after RemoveColliders. Objects without a box collider are passed over.
void EnableColliders(SceneObject* sceneObject, bool enable) {
    for (SceneObject* object : sceneObject->SelfAndDescendants()) {
        if (auto* collider = object->GetComponent<engine::BoxCollider>()) {
            collider->SetEnabled(enable);
        }
    }
}

// The name must match exactly. Among cameras that share a name, the first in the engine's list
// wins.
engine::Camera* FindCamera(std::string_view cameraName) {
    for (engine::Camera* camera : engine::Camera::All()) {
        if (camera->Name() == cameraName) {
            return camera;
        }
    }
    return nullptr;
}

void EnsureScreenFillingComponent(SceneObject* sceneObject, int32_t depth, float uxCameraScale) {
    constexpr int32_t OVERHANG = 2;
    // Pixels become widget units: 1921 pixels at a scale of 1.5 give 1280.67. The scale must not
    // be 0.
    const Vec2 size = engine::Screen::Size() / uxCameraScale;
    auto* widget = sceneObject->GetOrAddComponent<widgets::Widget>();
    widget->SetDepth(depth);
    widget->AutoResizeCollider = true;
    // Truncation makes that 1280, and the overhang raises it to 1282, so no strip at the edge
    // stays uncovered.
    widget->SetSize(TruncateToInt(size.x) + OVERHANG, TruncateToInt(size.y) + OVERHANG);
    // Comes after SetSize, so that the collider takes the new size at once.
    widget->ResizeCollider();
}

bool ShouldIgnoreUISceneObjectInRaycast(SceneObject* uiObject) {
    const auto* widget = uiObject->GetComponent<widgets::Widget>();
    // An object without a widget is not ignored; only a widget that is there and hidden counts.
    return widget && !widget->IsVisible();
}

bool IsWideScreen() {
    constexpr float TWO_ROW_ASPECT_RATIO_THRESHOLD = 1.4f;
    // The threshold lies between 4:3 and 3:2, so 1024 by 768 is not wide and 960 by 640 is.
    return engine::Screen::Size().x / engine::Screen::Size().y > TWO_ROW_ASPECT_RATIO_THRESHOLD;
}

void SetupVerticesForQuads(int32_t quadCount, std::vector<Vec3>& vertices, std::vector<Vec2>& uv,
                           std::vector<int32_t>& triangles) {
    // All corners start at one point, so a quad covers no area until SetQuadVertices places it.
    // Earlier contents of the three lists are lost.
    vertices.assign(static_cast<size_t>(quadCount) * QUAD_VERTICES, Vec3());
    uv.clear();
    triangles.clear();
    for (int32_t i = 0; i < CountOf(vertices); i += QUAD_VERTICES) {
        uv.insert(uv.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
        // Two triangles share the diagonal from the first corner to the third: for i = 4 they are
        // 4, 6, 5 and 4, 7, 6. Both wind the same way, so their normals agree.
        triangles.insert(triangles.end(), {i, i + 2, i + 1, i, i + 3, i + 2});
    }
}

void SetQuadVertices(float minX, float minZ, float maxX, float maxZ, int32_t quadIndex, std::vector<Vec3>& vertices) {
    int32_t index = quadIndex * QUAD_VERTICES;
    // The corners must keep the order of the texture coordinates in SetupVerticesForQuads, or the
    // image and the triangles would twist.
    for (const Vec2 corner : {Vec2(minX, minZ), Vec2(maxX, minZ), Vec2(maxX, maxZ), Vec2(minX, maxZ)}) {
        // Throws for a quad beyond the buffer, where plain indexing would write past its end.
        Vec3& vertex = vertices.at(index++);
        // The height is kept, so a caller may set it separately.
        vertex = {corner.x, vertex.y, corner.y};
    }
}

Bounds GetSceneObjectBounds(SceneObject* sceneObject, bool ignoreScale) {
    return MeasureAtScale(sceneObject, ignoreScale, [&] {
        // Starts as an empty box at the object's position, so that point is part of the result,
        // and is the whole result when no renderer counts.
        Bounds bounds(sceneObject->Position(), {});
        for (const auto* renderer : sceneObject->GetComponentsInChildren<engine::MeshRenderer>()) {
            // "hadow" matches both spellings of a shadow.
            if (!Text::Contains(renderer->Name(), "hadow") && !Text::Contains(renderer->Name(), "trail")) {
                bounds.Encapsulate(renderer->WorldBounds());
            }
        }
        return bounds;
    });
}

// Joins the mesh boxes as each mesh stores them, in its own space: where a child sits in the scene
// has no influence. Filters without a mesh are skipped.
Bounds GetSceneObjectLocalBounds(SceneObject* sceneObject, bool ignoreScale) {
    return MeasureAtScale(sceneObject, ignoreScale, [&] {
        Bounds bounds;
        for (const auto* filter : sceneObject->GetComponentsInChildren<engine::MeshFilter>()) {
            if (filter->SharedMesh()) {
                bounds.Encapsulate(filter->SharedMesh()->LocalBounds());
            }
        }
        return bounds;
    });
}

// Joins the world bounds of the renderers that have any extent. Unlike GetSceneObjectBounds, it
// does not force the object's own position into the box, and it leaves out no renderer by name.
Bounds GetRelativeSceneObjectBounds(SceneObject* sceneObject) {
    std::optional<Bounds> bounds;
    for (const auto* renderer : sceneObject->GetComponentsInChildren<engine::Renderer>()) {
        const Bounds own = renderer->WorldBounds();
        if (own.extents != Vec3::Zero()) {
            // Only the first renderer that counts starts the box, at its own position; later ones
            // find a value and extend it. This keeps the world origin from being drawn in.
            bounds = bounds.value_or(Bounds(renderer->GetTransform()->Position(), {}));
            bounds->Encapsulate(own);
        }
    }
    return bounds.value_or(Bounds());
}

// Puts the line into the equation of the unit sphere and solves the quadratic for the distance
// along it. rayDir need not have length 1, but neither it nor a component of the radius may be
// zero, as both are divisors.
bool GetRayEllipsoidIntersection(Vec3 rayOrigin, Vec3 rayDir, Vec3 ellipseOrigin, Vec3 ellipseRadius,
                                 Vec3& intersectionPoint) {
    // Scaled so that the ellipsoid is the unit sphere.
    const Vec3 direction = Divide(rayDir, ellipseRadius);
    const Vec3 origin = Divide(rayOrigin - ellipseOrigin, ellipseRadius);
    const float a = Dot(direction, direction);
    const float b = 2.0f * Dot(origin, direction);
    // From z = -10 along +z to a sphere of radius 2 at the origin, a is 0.25, b is -5 and this is
    // 1.
    const float discriminant = b * b - 4.0f * a * (Dot(origin, origin) - 1.0f);
    const bool hits = discriminant >= 0.0f;
    // The smaller root is where the line enters; in that example it is 8, which gives z = -2. It
    // fits the unscaled ray too, because scaling leaves the distance parameter unchanged. A miss
    // reports a zero vector.
    intersectionPoint = hits ? rayOrigin + rayDir * ((-b - std::sqrt(discriminant)) / (2.0f * a)) : Vec3();
    return hits;
}

Vec3 Divide(Vec3 a, Vec3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

void ScaleParticleSize(engine::ParticleSystem* system, float originalSize, float scale) {
    if (engine::IsAlive(system)) {
        // Scales from the size passed in, not the current one, so repeated calls do not add up.
        system->StartSize = originalSize * scale;
    }
}

void PlayParticleEmitter(engine::ParticleSystem* particle) {
    if (particle->EmissionEnabled) {
        particle->Play(false);
    } else {
        // With emission off, playing would bring out nothing by itself, so one particle is emitted
        // directly.
        particle->Emit(1);
    }
}

engine::WrapMode GetAnimationWrapMode(engine::ClipPlayer* anim, engine::ClipState* animationState) {
    // The clip's own mode wins, and Default defers to the player's.
    return animationState->Wrap != engine::WrapMode::Default ? animationState->Wrap : anim->Wrap;
}

float GetRealTimeSinceStartUp() {
    return static_cast<float>(engine::Time::RealTime());
}

// Keeps one callback per name: a second registration replaces the first, and an empty callback
// removes it. The shared listener stays installed after the last removal, until StaticReset.
void RegisterLogCallback(const std::string& name, LogCallback callback) {
    if (!callback) {
        logCallbacks.erase(name);
        return;
    }
    logCallbacks[name] = std::move(callback);
    if (!logListenerId) {
        logListenerId = RuntimeLog::AddListener([](RuntimeLog::Severity severity, std::string_view text) {
            // Walks a copy, so that a callback may register or remove callbacks while it runs. One
            // removed during a message can still receive that message.
            for (const auto& [listener, onLog] : OrderedMap<std::string, LogCallback>(logCallbacks)) {
                onLog(std::string(text), severity);
            }
        });
    }
}

}  // namespace kelvos::SceneUtils
