#pragma once

#include "runtime/engine/render/DrawCall.h"
#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {

class Camera;
class CloneMap;
class LoadContext;
class Material;
class Mesh;
class PropertyBag;

// Something that cameras draw, if their mask has its object's layer. Submit is called only for frames
// that are really drawn, so that is the place to build geometry.
class Drawable : public Component {
public:
    static std::vector<Drawable*> All();

    virtual void Submit(const Camera& camera, std::vector<DrawCall>& calls) = 0;

    // An override calls these too.
    void OnEnable() override;
    void OnDisable() override;
};

// A drawable with one material.
//
// In a bundle each kind takes `material`, and `overlayOrder` to draw among the interface. A clip can
// drive "color", "alpha", "textureOffset" and any property that begins with "_", on the renderer's own material.
class Renderer : public Drawable {
public:
    // Changing this material changes everything that shares it.
    Material* SharedMaterial() const { return material; }
    void SetSharedMaterial(Material* value);
    // A copy for this renderer alone, made on first use, which is then also its shared material.
    // Null when it has no material.
    Material* OwnMaterial();
    // Takes the material as its own, without copying it.
    void SetOwnMaterial(Material* value);

    // Of size 0 at the object's position when there is nothing to draw.
    virtual Bounds WorldBounds() const;

    std::optional<int32_t> OverlayOrder;  // See DrawCall.

    void OnLoad(const PropertyBag& properties, LoadContext& context) override;
    void OnCloned(const CloneMap& map) override;
    void OnAnimate(std::string_view property, Vec4 value) override;

protected:
    void SubmitMesh(Mesh* mesh, const Mat4& localToWorld, std::vector<DrawCall>& calls) const;

private:
    Ref<Material> material;
    bool ownsMaterial = false;
};

// Gives the MeshRenderer of its object a mesh. In a bundle: "MeshFilter" with `mesh`.
class MeshFilter final : public Component {
public:
    Mesh* SharedMesh() const { return mesh; }
    void SetSharedMesh(Mesh* value);
    // A copy for this filter alone, made on first use; an empty mesh when it had none.
    Mesh* OwnMesh();

    void OnLoad(const PropertyBag& properties, LoadContext& context) override;
    void OnCloned(const CloneMap& map) override;

private:
    Ref<Mesh> mesh;
    bool ownsMesh = false;
};

// Draws the mesh of its object's MeshFilter. There is no skinning: clips move whole parts.
//
// In a bundle: "MeshRenderer". With a `mesh` of its own it adds the filter by itself.
class MeshRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, std::vector<DrawCall>& calls) override;
    void OnLoad(const PropertyBag& properties, LoadContext& context) override;

private:
    Mesh* FilterMesh() const;
};

}  // namespace kelvos::engine
