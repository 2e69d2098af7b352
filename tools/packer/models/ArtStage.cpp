/*
 * Turns the entries of the art library into packed assets. PackArt expands the library and hands
 * each entry to BuildArt, which picks a builder by the keys it finds: textures are drawn on a
 * canvas, materials and shaders become bags of their own keys, and what is left is built as a
 * model. The builders fill in type, properties and needs, and PackArt adds name and place before
 * the package takes the asset.
 */
#include "packer/models/ArtStage.h"

#include "packer/Bags.h"
#include "packer/Canvas.h"
#include "packer/ContentFolder.h"
#include "packer/Library.h"
#include "packer/Package.h"
#include "packer/Packer.h"
#include "packer/YamlValue.h"
#include "packer/models/ModelBuilder.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::packer {

namespace {

PackedAsset BuildTexture(const YamlValue& texture) {
    constexpr int MAX_SIDE = 2048;
    texture.AllowOnly({"drawing", "size", "view", "repeat"});
    const Vec2 size = texture.Required("size").AsVec2();
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > MAX_SIDE) {
        texture["size"].Fail(fmt::format("a texture's sides are from 1 to {} pixels long", MAX_SIDE));
    }
    Canvas canvas(RoundToInt(size.x), RoundToInt(size.y));
    // Without a view, the drawing is laid out in the texture's own pixels.
    canvas.Draw(texture["drawing"], texture["view"].AsVec2(size));
    PackedAsset asset{.type = "texture", .properties = TextureBag(canvas)};
    asset.properties.Set("repeat", texture["repeat"].Flag());
    asset.properties.Set("filter", ToString(engine::TextureFilter::Mipmapped));
    return asset;
}

PackedAsset BuildMaterial(const YamlValue& material) {
    PackedAsset asset{.type = "material", .properties = ToBag(material), .partOnly = true};
    // A material names its texture in `needs` too, besides keeping it among its properties.
    if (material["texture"]) {
        asset.needs.push_back(material["texture"].Text());
    }
    return asset;
}

// An entry's kind shows in its keys.
PackedAsset BuildArt(const std::string& name, const YamlValue& entry, const std::string& folder) {
    // The order decides when an entry has several of these keys: with both `shader` and `preset`
    // it is a material.
    if (entry.Has("drawing")) {
        return BuildTexture(entry);
    }
    if (entry.Has("shader")) {
        return BuildMaterial(entry);
    }
    if (entry.Has("preset")) {
        return {.type = "shader", .properties = ToBag(entry), .partOnly = true};
    }
    return BuildModel(name, entry, folder);
}

}  // namespace

void PackArt(const PackJob& job) {
    const Library library = job.content.LoadLibrary("art", job.diagnostics);
    for (const YamlValue::Member& entry : library.ExpandAssets(job.diagnostics)) {
        job.diagnostics.Attempt([&] {
            PackedAsset asset = BuildArt(entry.first, entry.second, job.content.FullPath("art"));
            asset.name = entry.first;
            asset.where = entry.second.Place();
            job.package.AddAsset(std::move(asset));
        });
    }
}

}  // namespace kelvos::packer
