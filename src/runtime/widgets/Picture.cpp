/*
 * Draws a whole texture over the widget's rectangle, through a material of its own once
 * OwnMaterial has been called.
 */
#include "runtime/widgets/Picture.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/widgets/Quads.h"
#include "runtime/widgets/camera/Batcher.h"

namespace kelvos::widgets {

void Picture::SetTexture(engine::Texture* value) {
    texture = value;
    if (material) {
        // The material holds its own reference to the texture, so both have to change together.
        material->SetMainTexture(value);
    }
}

engine::Material* Picture::OwnMaterial() {
    if (!material) {
        material = Batcher::NewMaterial();
        material->SetMainTexture(texture);
    }
    return material;
}

void Picture::BuildQuads(Quads& target, float) {
    target.Add(LocalRect(), {0.0f, 0.0f, 1.0f, 1.0f});
}

void Picture::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    Widget::OnLoad(properties, context);
    texture = context.GetAsset<engine::Texture>(properties, "texture", "texture");
}

void Picture::OnCloned(const engine::CloneMap& map) {
    Widget::OnCloned(map);
    if (material) {
        // Without its own copy the clone would share the material, and a texture set on one would
        // show on the other.
        material = material->Clone();
    }
}

}  // namespace kelvos::widgets
