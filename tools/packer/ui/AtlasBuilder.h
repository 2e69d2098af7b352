#pragma once

#include "packer/Diagnostics.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Image.h"

namespace kelvos::packer {

class Illustrator;
struct Line;

// Gathers the sprites of the interface into one texture.
class AtlasBuilder {
public:
    static constexpr const char* ASSET_NAME = "UiAtlas";

    explicit AtlasBuilder(Illustrator& illustrator);

    // A name that is already taken is a mistake.
    void AddSprite(const Line& line);
    // The sprite of a plain white glyph, which is drawn when first asked for.
    std::string SpriteOfGlyph(const std::string& glyph, const Where& where);
    bool HasSprite(const std::string& name) const { return sprites.contains(name); }

    // The bag of an "atlas" asset with all sprites, or with just these.
    engine::PropertyBag Build() const { return Build(KeysOf(sprites)); }
    engine::PropertyBag Build(std::vector<std::string> names) const;

private:
    struct Drawn {
        engine::Image image;
        float density = 1.0f;
        Vec4 border;
        Where where;
    };

    Illustrator& illustrator;
    std::map<std::string, Drawn> sprites;
};

}  // namespace kelvos::packer
