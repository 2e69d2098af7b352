/*
 * Runs one layout through the packer in memory: the bare look gives the sprites, the layout
 * builder turns the expanded text into an object's properties, and these go into a bundle with an
 * atlas and a font. The bundle is then opened by the runtime's own classes, and the caller gets a
 * clone of its main asset.
 */
#include "support/TestLayouts.h"

#include "packer/Diagnostics.h"
#include "packer/YamlValue.h"
#include "packer/ui/AtlasBuilder.h"
#include "packer/ui/Illustrator.h"
#include "packer/ui/LayoutBuilder.h"
#include "packer/ui/Line.h"
#include "packer/ui/Look.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widgets.h"
#include "runtime/widgets/text/Font.h"

namespace kelvos {

namespace {

constexpr const char* BARE_LOOK = R"(
- font regular none
- colors ink=ffffff
- sprite bkgClear 4x4
- sprite White 4x4:
    - rect *+4x*+4 fill=ffffff
- sprite Framed 12x12 border=4:
    - rect fill=ffffff
)";

}  // namespace

engine::SceneObject* PackTestLayout(const std::string& yaml, packer::Diagnostics& diagnostics) {
    packer::Look look;
    packer::Illustrator illustrator(look);
    packer::AtlasBuilder atlas(illustrator);
    for (const packer::Look::Source& sprite : look.Read(packer::YamlValue::Parse(BARE_LOOK, "look.yaml"))) {
        atlas.AddSprite(look.Expand(sprite).front());
    }

    engine::BundleContents bundle;
    diagnostics.Attempt([&] {
        // The look takes in styles and templates as it reads, so the first line it gives back is
        // the screen, even where those stand above it.
        const packer::Line root = look.Expand(look.Read(packer::YamlValue::Parse(yaml, "test.yaml")).at(0)).at(0);
        bundle.Add(root.name, "object", packer::LayoutBuilder(look, atlas, diagnostics).Build(root).properties);
    });
    // After a mistake the bundle may lack its root or hold one built in part, so nothing is loaded
    // from it.
    if (diagnostics.Failed()) {
        return nullptr;
    }
    bundle.Add(packer::AtlasBuilder::ASSET_NAME, "atlas", atlas.Build());
    bundle.Add(widgets::Font::DEFAULT_ASSET, "font", {});
    widgets::RegisterWidgetTypes();
    return Cast<engine::SceneObject>(New<engine::AssetBundle>(std::move(bundle))->MainAsset())->Clone();
}

engine::SceneObject* ShowTestLayout(const std::string& yaml) {
    packer::Diagnostics diagnostics;
    engine::SceneObject* layout = PackTestLayout(yaml, diagnostics);
    if (!layout) {
        throw std::runtime_error(Text::Join(diagnostics.Messages(), "\n"));
    }
    layout->SetParent(engine::SceneObject::Find("UX Anchor"), false);
    return layout;
}

Vec2 ScreenPointOf(const engine::SceneObject* object) {
    // The camera is looked for upwards from the object, so the object must stand under one.
    return Vec2(object->GetComponentInParent<engine::Camera>()->WorldToScreenPoint(object->Position()));
}

}  // namespace kelvos
