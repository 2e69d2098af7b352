#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/GeometryChecks.h"

namespace kelvos::engine {
namespace {

using Bundles = EngineFixture;

PropertyBag TriangleMesh(float lastIndex = 2.0f) {
    return PropertyBag()
        .Set("positions", PropertyBag::Numbers{0, 0, 0, 0, 0, 1, 1, 0, 0})
        .Set("triangles", PropertyBag::Numbers{0, 1, lastIndex});
}

BundleContents TowerBundle() {
    const PropertyBag renderer =
        PropertyBag().Set("type", "MeshRenderer").Set("mesh", TriangleMesh()).Set("material", "paint");
    const PropertyBag roof =
        PropertyBag().Set("name", "Roof").Set("position", Vec3(0, 3, 0)).Add("components", renderer);
    BundleContents contents{.name = "tower.bundle"};
    contents.Add("Tower", "object", PropertyBag().Set("layer", 4).Add("children", roof));
    contents.AddBytes("notes.bytes", std::string("a\0b", 3));
    return contents;
}

BundleContents PaintBundle() {
    BundleContents contents;
    contents.Add("paint", "material", PropertyBag().Set("shader", "Outline_Unlit").Set("_OutlineColor", "#FF0000"));
    return contents;
}

TEST_F(Bundles, AssetsComeBackWithReferencesIntoAnotherBundleEvenAfterItWasLetGo) {
    AssetBundle* shared = AssetBundle::Open(PaintBundle().Encode());
    const Ref<EngineObject> paint = shared->LoadAsset("paint");
    shared->Unload(false);

    AssetBundle* bundle = AssetBundle::Open(TowerBundle().Encode());
    SceneObject* tower = Cast<SceneObject>(bundle->MainAsset());
    ASSERT_EQ(bundle->LoadAsset("TOWER"), tower);
    EXPECT_FALSE(tower->ActiveInHierarchy());
    EXPECT_EQ(Cast<TextAsset>(bundle->LoadAsset("notes.bytes"))->Bytes, std::string("a\0b", 3));

    SceneObject* roof = tower->Clone()->FindChild("Roof");
    bundle->Unload(true);
    EXPECT_FALSE(IsAlive(tower));
    EXPECT_EQ(bundle->LoadAsset("Tower"), nullptr);

    const Material* material = roof->GetComponent<Renderer>()->SharedMaterial();
    EXPECT_EQ(material, paint.Get());
    EXPECT_EQ(material->GetShader()->Name(), "Custom/Outline_Unlit");
    EXPECT_EQ(material->GetColor("_OutlineColor"), Color::Red());
    EXPECT_EQ(roof->Layer(), 4);
    EXPECT_TRUE(IsNear(roof->GetComponent<Renderer>()->WorldBounds().center, {0.5f, 3.0f, 0.5f}));
    EXPECT_TRUE(log.Lines().empty());
}

// A few bytes at a time, as a big bundle is unpacked over frames.
std::optional<BundleContents> UnpackInSlices(std::string_view file) {
    BundleUnpacker unpacker(file);
    while (!unpacker.Advance(3)) {
    }
    return unpacker.Take();
}

TEST_F(Bundles, AFileUnpackedInSlicesGivesTheSameContents) {
    const std::string file = TowerBundle().Encode();
    const std::optional<BundleContents> sliced = UnpackInSlices(file);
    ASSERT_TRUE(sliced);
    EXPECT_EQ(sliced->Encode(), file);
    EXPECT_EQ(sliced->entries.size(), 2u);
}

TEST_F(Bundles, ADamagedFileIsRefused) {
    const std::string file = TowerBundle().Encode();
    for (size_t i = 0; i < file.size(); i++) {
        std::string flipped = file;
        flipped[i] = static_cast<char>(~flipped[i]);
        EXPECT_FALSE(BundleContents::Decode(flipped)) << "byte " << i;
        EXPECT_FALSE(BundleContents::Decode(file.substr(0, i))) << "cut at " << i;
        EXPECT_FALSE(UnpackInSlices(flipped)) << "byte " << i << ", in slices";
        EXPECT_FALSE(UnpackInSlices(file.substr(0, i))) << "cut at " << i << ", in slices";
    }
}

TEST_F(Bundles, AnAssetThatMakesNoSenseIsNullAndLogged) {
    BundleContents contents;
    contents.Add("wild index", "mesh", TriangleMesh(7.0f));
    contents.Add("short", "texture", PropertyBag().Set("width", 4).Set("height", 4).Set("pixels", "few"));
    contents.Add("silent", "sound", PropertyBag().Set("channels", 0));
    contents.Add("strange", "no such type", {});
    EXPECT_TRUE(AssetBundle::Open(contents.Encode())->LoadAllAssets().empty());
    EXPECT_EQ(log.Take("Could not build"), 4);
}

}  // namespace
}  // namespace kelvos::engine
