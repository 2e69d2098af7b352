/*
 * Builds an atlas from its bundle description and looks up its sprites by name. Load turns pixel
 * rectangles into texture fractions and unit sizes, and Add stores them, a later sprite replacing
 * an earlier one of the same name.
 */
#include "runtime/widgets/Atlas.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::widgets {

Atlas::Atlas(engine::Texture* texture) : texture(texture) {}

engine::EngineObject* Atlas::Load(const engine::PropertyBag& properties, engine::LoadContext& context) {
    // The copy takes the entries as they are now, and this bag's own sprites are not read.
    if (const auto* shared = context.GetAsset<Atlas>(properties, "sharing", "atlas")) {
        return New<Atlas>(*shared);
    }
    auto* texture = context.GetAsset<engine::Texture>(properties, "texture", "texture");
    auto* atlas = New<Atlas>(texture);
    // Without a texture, 1 avoids a null access and a division by zero.
    const float width = texture ? static_cast<float>(texture->Width()) : 1.0f;
    const float height = texture ? static_cast<float>(texture->Height()) : 1.0f;
    for (const engine::PropertyBag& sprite : properties.GetBags("sprites")) {
        const Vec4 pixels = sprite.GetVec4("rect");
        // In a texture 256 wide, x 64 and width 32 become 0.25 and 0.125; at density 2 the sprite
        // is 16 units wide.
        atlas->Add(sprite.GetText("name"),
                   {.uv = {pixels.x / width, pixels.y / height, pixels.z / width, pixels.w / height},
                    .size = Vec2(pixels.z, pixels.w) / sprite.GetFloat("density", 1.0f),
                    .border = sprite.GetVec4("border")});
    }
    return atlas;
}

void Atlas::Add(const std::string& spriteName, const Entry& entry) {
    entries[spriteName] = entry;
}

const Atlas::Entry* Atlas::FindSprite(const std::string& spriteName) const {
    return Find(entries, spriteName);
}

}  // namespace kelvos::widgets
