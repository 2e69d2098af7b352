/*
 * Draws one quad over the widget's rectangle with the material of the mesh renderer on the same
 * object.
 */
#include "runtime/widgets/MaterialQuad.h"

#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/widgets/Quads.h"

namespace kelvos::widgets {

engine::Texture* MaterialQuad::GetTexture() const {
    const engine::Material* material = CustomMaterial();
    return material ? material->MainTexture() : nullptr;
}

engine::Material* MaterialQuad::CustomMaterial() const {
    // Looked up on each call, so a material swapped on the renderer is picked up; without a
    // renderer the result is null.
    const auto* renderer = GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->SharedMaterial() : nullptr;
}

void MaterialQuad::BuildQuads(Quads& target, float) {
    target.Add(LocalRect(), {0.0f, 0.0f, 1.0f, 1.0f});
}

}  // namespace kelvos::widgets
