/*
 * Builds small asset bundles in memory, encodes them and reads them back whole, in slices and as
 * live assets. Contents are described with property bags and turned into the bytes of a file by
 * Encode; Decode and the unpacker give back just the contents, while AssetBundle also builds
 * assets from them. Encoding the result again and comparing bytes shows whether anything was lost.
 * A damaged file is refused as a whole, whereas a sound file with a senseless asset opens and
 * yields null for that asset.
 */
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

// Three corners, so indices 0 to 2 are valid; a test passes a higher last index to get a mesh that
// cannot be built.
PropertyBag TriangleMesh(float lastIndex = 2.0f) {
    return PropertyBag()
        .Set("positions", PropertyBag::Numbers{0, 0, 0, 0, 0, 1, 1, 0, 0})
        .Set("triangles", PropertyBag::Numbers{0, 1, lastIndex});
}

BundleContents TowerBundle() {
    // The material is given by name only and is not part of this bundle, so it has to be found
    // among the assets loaded from elsewhere.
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
    // This Ref keeps the material after the bundle is let go below, where false spares the loaded
    // assets. The tower opened later finds it by name.
    const Ref<EngineObject> paint = shared->LoadAsset("paint");
    shared->Unload(false);

    AssetBundle* bundle = AssetBundle::Open(TowerBundle().Encode());
    SceneObject* tower = Cast<SceneObject>(bundle->MainAsset());
    // Names are found regardless of case, and loading again gives the same object, not a copy.
    ASSERT_EQ(bundle->LoadAsset("TOWER"), tower);
    EXPECT_FALSE(tower->ActiveInHierarchy());
    EXPECT_EQ(Cast<TextAsset>(bundle->LoadAsset("notes.bytes"))->Bytes, std::string("a\0b", 3));

    // The roof belongs to a clone, so it survives the unloading below, which destroys the loaded
    // tower itself.
    SceneObject* roof = tower->Clone()->FindChild("Roof");
    bundle->Unload(true);
    EXPECT_FALSE(IsAlive(tower));
    EXPECT_EQ(bundle->LoadAsset("Tower"), nullptr);

    const Material* material = roof->GetComponent<Renderer>()->SharedMaterial();
    EXPECT_EQ(material, paint.Get());
    EXPECT_EQ(material->GetShader()->Name(), "Custom/Outline_Unlit");
    EXPECT_EQ(material->GetColor("_OutlineColor"), Color::Red());
    // The layer was set on the tower only; its child takes it over.
    EXPECT_EQ(roof->Layer(), 4);
    // The triangle reaches from 0 to 1 in x and z at height 0, so its middle is (0.5, 0, 0.5), and
    // the roof's position lifts it by 3.
    EXPECT_TRUE(IsNear(roof->GetComponent<Renderer>()->WorldBounds().center, {0.5f, 3.0f, 0.5f}));
    EXPECT_TRUE(log.Lines().empty());
}

// A few bytes at a time, as a big bundle is unpacked over frames.
std::optional<BundleContents> UnpackInSlices(std::string_view file) {
    BundleUnpacker unpacker(file);
    // Advance returns true once there is nothing more to do, also for a file it refuses, or this
    // loop would not end. Whether it worked shows only in Take, which then gives nullopt.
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

// Texts far longer than what is inflated at a time, small values on both sides of them, and empty ones. The sums
// of the checksum grow fastest over bytes that are all ones.
BundleContents PictureBundle() {
    std::string pixels(200'003, '\0');
    for (size_t i = 0; i < pixels.size(); i++) {
        // The pattern repeats after 251 bytes, which divides none of the usual buffer sizes, so a
        // piece that is lost, doubled or swapped shifts it visibly.
        pixels[i] = static_cast<char>(i * 7 % 251);
    }
    BundleContents contents{.name = "pictures.bundle"};
    for (const auto& [name, picture] :
         {std::pair{"first", pixels}, std::pair{"second", std::string(150'001, '\xFF')}}) {
        contents.Add(name, "texture",
                     PropertyBag().Set("width", 1).Set("pixels", picture).Set("tag", name).Set("height", 50'000));
    }
    contents.Add("empty", "mesh", PropertyBag().Set("positions", PropertyBag::Numbers{}).Set("name", ""));
    contents.AddBytes("last.bytes", "end");
    return contents;
}

TEST_F(Bundles, LongTextsComeBackWholeUnpackedAtOnceOrInSlices) {
    const std::string file = PictureBundle().Encode();
    for (const size_t slice : {size_t{1'000}, size_t{65'536}, file.size() * 4}) {
        SCOPED_TRACE(slice);
        BundleUnpacker unpacker(file);
        while (!unpacker.Advance(slice)) {
        }
        const std::optional<BundleContents> contents = unpacker.Take();
        ASSERT_TRUE(contents);
        EXPECT_EQ(contents->Encode(), file);
        ASSERT_EQ(contents->entries.size(), 4u);
        // The tag comes after 150,001 bytes of pixels, so it reads correctly only if the long text
        // ended exactly where it should.
        EXPECT_EQ(contents->entries[1].properties.GetText("tag"), "second");
        EXPECT_EQ(contents->entries[1].properties.GetTextView("pixels"), std::string(150'001, '\xFF'));
    }
}

// The header's size must be the body's, neither more nor less.
TEST_F(Bundles, AFileWhoseBodyIsNotTheSizeItSaysIsRefused) {
    const std::string file = PictureBundle().Encode();
    uint32_t size = 0;
    // The size is the 32-bit number at byte 4. It is copied out, as a cast pointer there could
    // break the rules on alignment and aliasing.
    std::memcpy(&size, file.data() + 4, sizeof(size));
    // One too few, one too many, far too many, half, and none at all; reading at once and in
    // slices must both refuse each.
    for (const uint32_t claimed : {size - 1, size + 1, size + 70'000, size / 2, uint32_t{0}}) {
        SCOPED_TRACE(claimed);
        std::string changed = file;
        std::memcpy(changed.data() + 4, &claimed, sizeof(claimed));
        EXPECT_FALSE(BundleContents::Decode(changed));
        EXPECT_FALSE(UnpackInSlices(changed));
    }
}

TEST_F(Bundles, ADamagedFileIsRefused) {
    const std::string file = TowerBundle().Encode();
    // Inverts each byte in turn and also cuts the file before it, down to an empty file at 0, so
    // no position may go unchecked, header included.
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
    // Index 7 with three corners, then 4 by 4 pixels with only 4 bytes, a sound without channels,
    // and an unknown type.
    contents.Add("wild index", "mesh", TriangleMesh(7.0f));
    contents.Add("short", "texture", PropertyBag().Set("width", 4).Set("height", 4).Set("pixels", "few"));
    contents.Add("silent", "sound", PropertyBag().Set("channels", 0));
    contents.Add("strange", "no such type", {});
    // The file itself is sound, so it opens. Assets that cannot be built are left out of the list,
    // and each logs one line, four in all.
    EXPECT_TRUE(AssetBundle::Open(contents.Encode())->LoadAllAssets().empty());
    EXPECT_EQ(log.Take("Could not build"), 4);
}

}  // namespace
}  // namespace kelvos::engine
