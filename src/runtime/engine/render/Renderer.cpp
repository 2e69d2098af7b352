/*
 * Keeps the list of enabled drawables and turns renderers into draw calls. Materials and meshes
 * are shared until someone asks for an own one; a flag beside each reference records whether it
 * belongs to this component, and OwnMaterial and OwnMesh copy when it does not. A MeshRenderer has
 * no mesh itself but looks up its object's MeshFilter each time.
 */
#include "runtime/engine/render/Renderer.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/Roster.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos::engine {

namespace {

Roster<Drawable>& ActiveDrawables() {
    static Roster<Drawable> drawables;
    return drawables;
}

}  // namespace

std::vector<Drawable*> Drawable::All() {
    return ActiveDrawables().All();
}

void Drawable::OnEnable() {
    ActiveDrawables().Add(this);
}

void Drawable::OnDisable() {
    ActiveDrawables().Remove(this);
}

void Renderer::SetSharedMaterial(Material* value) {
    // Must compare before the assignment. Setting the same material again keeps the ownership;
    // another one counts as shared, so the next OwnMaterial copies it.
    ownsMaterial = ownsMaterial && material == value;
    material = value;
}

Material* Renderer::OwnMaterial() {
    // A material of its own that has been destroyed is replaced by a fresh copy.
    if (material && (!ownsMaterial || material->IsDestroyed())) {
        SetOwnMaterial(material->Clone());
    }
    return material;
}

void Renderer::SetOwnMaterial(Material* value) {
    material = value;
    ownsMaterial = value != nullptr;
}

Bounds Renderer::WorldBounds() const {
    return {GetTransform()->Position(), Vec3::Zero()};
}

void Renderer::OnLoad(const PropertyBag& properties, LoadContext& context) {
    if (Material* authored = context.GetAsset<Material>(properties, "material", "material")) {
        SetSharedMaterial(authored);
    }
    if (properties.Has("overlayOrder")) {
        OverlayOrder = properties.GetInt("overlayOrder");
    }
}

void Renderer::OnCloned(const CloneMap&) {
    // The clone refers to the same material as its source. Without this reset, OwnMaterial would
    // hand out that one and a change would show on both.
    ownsMaterial = false;
}

void Renderer::OnAnimate(std::string_view property, Vec4 value) {
    if (!material) {
        return;
    }
    // The first animated value makes the copy, so other renderers with the shared material keep
    // their look.
    if (property == "color") {
        OwnMaterial()->SetVector(Material::MAIN_COLOR, value);
    } else if (property == "alpha") {
        // Only the first component counts; red, green and blue stay as they are.
        OwnMaterial()->SetMainColor(material->MainColor().WithAlpha(value.x));
    } else if (property == "textureOffset") {
        OwnMaterial()->MainTextureOffset = {value.x, value.y};
    } else if (property.starts_with('_')) {
        OwnMaterial()->SetVector(property, value);
    }
}

void Renderer::SubmitMesh(Mesh* mesh, const Mat4& localToWorld, std::vector<DrawCall>& calls) const {
    calls.push_back({.mesh = mesh, .material = material, .localToWorld = localToWorld, .overlayOrder = OverlayOrder});
}

void MeshFilter::SetSharedMesh(Mesh* value) {
    ownsMesh = ownsMesh && mesh == value;
    mesh = value;
}

Mesh* MeshFilter::OwnMesh() {
    // Having no mesh gives a new empty one, while a shared or destroyed mesh is cloned.
    if (!ownsMesh || !IsAlive(mesh)) {
        mesh = mesh ? mesh->Clone() : New<Mesh>();
        ownsMesh = true;
    }
    return mesh;
}

void MeshFilter::OnLoad(const PropertyBag& properties, LoadContext& context) {
    SetSharedMesh(context.GetAsset<Mesh>(properties, "mesh", "mesh"));
}

void MeshFilter::OnCloned(const CloneMap&) {
    // As with the renderer's material, the clone must copy the mesh before changing it.
    ownsMesh = false;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = FilterMesh();
    // The mesh's box is in local coordinates, so it is carried into the world by the object's
    // matrix.
    return mesh ? mesh->LocalBounds().Transformed(GetTransform()->LocalToWorld()) : Renderer::WorldBounds();
}

// Without a filter or a mesh, the call is still added, with a null mesh.
void MeshRenderer::Submit(const Camera&, std::vector<DrawCall>& calls) {
    SubmitMesh(FilterMesh(), GetTransform()->LocalToWorld(), calls);
}

void MeshRenderer::OnLoad(const PropertyBag& properties, LoadContext& context) {
    Renderer::OnLoad(properties, context);
    if (properties.Has("mesh")) {
        // Hands the same properties on, from which the filter reads `mesh`. A filter that the
        // object already has is reused.
        GetSceneObject()->GetOrAddComponent<MeshFilter>()->OnLoad(properties, context);
    }
}

Mesh* MeshRenderer::FilterMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh() : nullptr;
}

}  // namespace kelvos::engine
