/*
 * Packs the interface's drawings, layouts and fonts into the job's package. The definitions of the
 * ui folder are gathered into one look, whose sprites go into one atlas builder and whose textures
 * become assets at once. Layouts are built after that from the same look and atlas. The shared
 * bundle comes last, with the common atlas and the fonts.
 */
#include "packer/ui/UiStage.h"

#include "packer/Bags.h"
#include "packer/ContentFolder.h"
#include "packer/Diagnostics.h"
#include "packer/Package.h"
#include "packer/Packer.h"
#include "packer/YamlValue.h"
#include "packer/ui/AtlasBuilder.h"
#include "packer/ui/Illustrator.h"
#include "packer/ui/LayoutBuilder.h"
#include "packer/ui/Line.h"
#include "packer/ui/Look.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::packer {

namespace {

// The main asset, its bundle and its scene object all go by this name.
constexpr const char* SHARED_UI_BUNDLE = "gui_shared";
// The game asks for the faction icons by these atlases; here they are all the same one.
constexpr std::array<const char*, 2> ATLAS_ALIASES = {"FactionIconsAtlas", "FactionIconsPrestigeAtlas"};

// Holds the state of a single packing run; Run is called once.
class UiStage {
public:
    explicit UiStage(const PackJob& job) : job(job), illustrator(look), atlas(illustrator) {}

    void Run() {
        // Every file's definitions are read first, so that the order of the files does not matter.
        std::vector<Look::Source> drawings;
        for (const std::string& path : job.content.List("ui", ".yaml")) {
            // Every file, and below every drawing, is an attempt of its own, so a mistake is
            // reported against one of them and the rest are still packed.
            job.diagnostics.Attempt([&] { Append(drawings, look.Read(Parse(path))); });
        }
        for (const Look::Source& source : drawings) {
            job.diagnostics.Attempt([&] { AddDrawings(look.Expand(source)); });
        }
        for (const std::string& path : job.content.List("layouts", ".yaml")) {
            job.diagnostics.Attempt([&] { AddLayouts(path); });
        }
        // Without a font in the ui folder there is no shared bundle, and so no shared atlas
        // either.
        if (!look.Fonts.empty()) {
            AddSharedBundle();
        }
    }

private:
    YamlValue Parse(const std::string& path) const {
        return YamlValue::Parse(job.content.Read(path), job.content.FullPath(path));
    }

    void AddDrawings(const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            if (line.kind == "sprite") {
                atlas.AddSprite(line);
            } else if (line.kind == "texture") {
                engine::PropertyBag texture = TextureBag(illustrator.Draw(line).canvas);
                texture.Set("filter", ToString(engine::TextureFilter::Mipmapped));
                line.RequireAllUnderstood();
                job.package.AddAsset(
                    {.name = line.name, .type = "texture", .properties = texture, .where = line.where});
            } else if (line.kind == "group") {
                // A group only gathers drawings: its children are packed as if they stood alone,
                // to any depth.
                AddDrawings(line.children);
            } else {
                line.Fail(fmt::format("expected a sprite, a texture or a template of one, not '{}'", line.kind));
            }
        }
    }

    // What a layout's file defines is its own.
    void AddLayouts(const std::string& path) {
        // The copy starts with all the shared definitions, and what this file adds to it is gone
        // before the next layout is read.
        Look ownLook = look;
        for (const Look::Source& source : ownLook.Read(Parse(path))) {
            for (const Line& root : ownLook.Expand(source)) {
                LayoutBuilder builder(ownLook, atlas, job.diagnostics);
                PackedAsset layout = builder.Build(root);
                // A layout with a prefix carries an atlas and fonts of its own, named with that
                // prefix to keep them apart from the shared ones.
                if (!builder.OwnPrefix().empty()) {
                    // This adds to the layout's needs, so it has to come before the layout is
                    // moved into the package.
                    AddOwnParts(layout, builder);
                }
                job.package.AddAsset(std::move(layout));
            }
        }
    }

    // The part goes into the package at once, but the owner only notes its name. The caller adds
    // the owner itself, after its last part.
    void AddPart(PackedAsset& owner, const std::string& name, const std::string& type, const engine::PropertyBag& bag) {
        job.package.AddAsset({.name = name, .type = type, .properties = bag, .where = owner.where, .partOnly = true});
        owner.needs.push_back(name);
    }

    void AddOwnParts(PackedAsset& layout, const LayoutBuilder& builder) {
        const std::set<std::string>& sprites = builder.UsedSprites();
        // Only the sprites that this layout used go into its atlas.
        AddPart(layout, builder.OwnPrefix() + AtlasBuilder::ASSET_NAME, "atlas",
                atlas.Build({sprites.begin(), sprites.end()}));
        for (const std::string& font : builder.UsedFonts()) {
            AddPart(layout, builder.OwnPrefix() + LayoutBuilder::FontAssetName(font), "font",
                    FontBag(look.Fonts.at(font)));
        }
    }

    static engine::PropertyBag FontBag(const Line& definition) {
        // A font's definition is named by the path of its file, whose bytes are packed unchanged.
        const std::optional<std::string> bytes = Files::Read(definition.name);
        if (!bytes) {
            definition.Fail("cannot read this font; scripts/packages.txt lists the packages to install");
        }
        return engine::PropertyBag().Set("data", *bytes);
    }

    // The bundle's main asset uses every atlas and font, which keeps them all alive once it has loaded.
    void AddSharedBundle() {
        const Where where{job.content.FullPath("ui")};
        PackedAsset holder{.name = SHARED_UI_BUNDLE, .type = "object", .where = where, .bundle = SHARED_UI_BUNDLE};
        holder.properties.Set("name", SHARED_UI_BUNDLE);
        const auto share = [&](const std::string& name, const std::string& type, const engine::PropertyBag& bag) {
            AddPart(holder, name, type, bag);
            engine::PropertyBag user;
            // The part's type is also the key under which its user names it: an atlas gets a
            // Sprite with "atlas" set, a font a Label with "font" set.
            user.Set("type", type == "atlas" ? "Sprite" : "Label").Set(type, name);
            holder.properties.Add("children", engine::PropertyBag().Set("name", name).Add("components", user));
        };

        share(AtlasBuilder::ASSET_NAME, "atlas", atlas.Build());
        for (const char* alias : ATLAS_ALIASES) {
            // An alias holds no picture, only the name of the atlas that it shares.
            share(alias, "atlas", engine::PropertyBag().Set("sharing", AtlasBuilder::ASSET_NAME));
        }
        for (const auto& [name, definition] : look.Fonts) {
            share(LayoutBuilder::FontAssetName(name), "font", FontBag(definition));
        }
        // Each call of share changes the holder, so it is moved away only after the last one.
        job.package.AddAsset(std::move(holder));
    }

    // The illustrator is built from the look and the atlas from the illustrator, so these members
    // must stay in this order. The job is only referred to and must outlive the stage.
    const PackJob& job;
    Look look;
    Illustrator illustrator;
    AtlasBuilder atlas;
};

}  // namespace

void PackUi(const PackJob& job) {
    UiStage(job).Run();
}

}  // namespace kelvos::packer
