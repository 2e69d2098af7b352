#pragma once

#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
class Texture;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// Named pictures in one texture.
//
// In a bundle: "atlas" with `texture` and `sprites`: bags with `name`, `rect` (pixels from the lower
// left), `density` (pixels per unit) and `border` (units). With `sharing` it is another name for that atlas.
class Atlas final : public engine::EngineObject {
public:
    struct Entry {
        Rect uv;
        // The size at which it was drawn, in units.
        Vec2 size;
        // The parts that do not stretch: left, bottom, right, top, in units.
        Vec4 border;
    };

    explicit Atlas(engine::Texture* texture);
    static engine::EngineObject* Load(const engine::PropertyBag& properties, engine::LoadContext& context);

    void Add(const std::string& spriteName, const Entry& entry);
    const Entry* FindSprite(const std::string& spriteName) const;
    bool HasSprite(const std::string& spriteName) const { return FindSprite(spriteName) != nullptr; }
    engine::Texture* GetTexture() const { return texture; }

private:
    Ref<engine::Texture> texture;
    std::unordered_map<std::string, Entry> entries;
};

}  // namespace kelvos::widgets
