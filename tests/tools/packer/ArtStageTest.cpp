/*
 * Tests the packer's art and sound stages, from the text of a content file to what the client
 * loads. Some cases write files to a temporary folder, run both stages and read the built bundles
 * back through the runtime's loader. The solids and the glTF triangle are checked as bare meshes,
 * and the manifest case fills its packages by hand.
 */
#include "game/startup/content/RemoteFileManifest.h"
#include "game/views/world/AssetMeshData.h"
#include "packer/ContentFolder.h"
#include "packer/Diagnostics.h"
#include "packer/Package.h"
#include "packer/Packer.h"
#include "packer/YamlValue.h"
#include "packer/models/ArtStage.h"
#include "packer/models/MeshBuilder.h"
#include "packer/sounds/SoundStage.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/assets/AssetBundle.h"
#include "runtime/engine/assets/AssetTypes.h"
#include "runtime/engine/io/Audio.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/CoreFixture.h"
#include "support/TestBasics.h"

namespace kelvos::packer {

namespace {

// Packs one small art file and one sound file, and loads the result as the client would.
class ArtPacking : public CoreFixture {
protected:
    void Write(const std::string& path, std::string_view text) {
        // A failed ASSERT leaves only this helper and not the test, which then goes on without the
        // file.
        ASSERT_TRUE(Files::WriteAtomically(folder.Path() + "/" + path, text));
    }

    void PackAll() {
        const ContentFolder content(folder.Path());
        PackArt({content, package, diagnostics});
        PackSounds({content, package, diagnostics});
        files = package.BuildFiles(diagnostics);
    }

    template <class T>
    T* Load(const std::string& name) {
        // The loader must know the component's type before it can make one from the bundle.
        engine::AssetTypes::RegisterComponent<AssetMeshData>("AssetMeshData");
        engine::AssetBundle* bundle =
            engine::AssetBundle::Open(files.at("cdn/assetbundles/android/" + name + ".assetbundle"));
        return Cast<T>(bundle->LoadAsset(name));
    }

    static Triangles Shape(const std::string& yaml) { return BuildParts(YamlValue::Parse(yaml, "a.yaml"), ""); }

    // Positive when the faces look outward.
    static float VolumeOf(const Triangles& mesh) {
        // Each triangle makes a tetrahedron with the origin, whose signed volume is a sixth of the
        // triple product. Over a closed mesh the parts outside it cancel, so the sum doesn't
        // depend on where the solid stands; a hole or a face turned inwards changes it.
        float volume = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto corner = [&](size_t k) { return mesh.vertices.at(mesh.indices[i + k]).position; };
            volume += Dot(corner(0), Cross(corner(1), corner(2))) / 6;
        }
        return volume;
    }

    TemporaryFolder folder;
    Package package;
    Diagnostics diagnostics;
    Package::FileSet files;
};

TEST_F(ArtPacking, SolidsAreClosedAndFaceOutward) {
    // The mirrored unit box becomes four, and the cylinder with no top is a cone, PI * 3 / 3. The
    // rod is 5 long with a square section whose corners lie 1 from its middle, area 2, which gives
    // 10. The ring's section is such a square of area 0.5, carried around 4 * PI, which gives 2 *
    // PI. The two prisms go round one triangle in opposite directions and must still both face
    // outward, as must the box with a negative scale.
    const std::pair<const char*, float> CASES[] = {
        {"{box: [1, 2, 3], at: [5, 5, 5], turn: [10, 20, 30]}", 6},
        {"{box: 1, at: [3, 0, 3], mirror: xz}", 4},
        {"{box: 1, scale: [-2, 1, 1], around: 3}", 6},
        {"{cylinder: [1, 3], top: 0, sides: 128}", PI},
        {"{sphere: 1, sides: 128}", 4 * PI / 3},
        {"{prism: [0, 0, 2, 0, 0, 2]}", 2},
        {"{prism: [0, 0, 0, 2, 2, 0]}", 2},
        {"{rod: [1, 1, 1, 1, 1, -4], radius: 1}", 10},
        {"{ring: [2, 0.5], sides: 128}", 2 * PI},
    };
    for (const auto& [yaml, volume] : CASES) {
        EXPECT_NEAR(VolumeOf(Shape(yaml)), volume, 0.02f) << yaml;
    }
}

TEST_F(ArtPacking, AModelArrivesWithItsPartsMarkersMaterialAndClips) {
    Write("art/a.yaml", R"(
paint: {shader: UnlitTexture_Index0, texture: dot}
dot: {size: 8, drawing: {rect: [0, 0, 8, 4], fill: ff0000}}
tower:
  entity: true
  shadow: {material: paint, slant: [1, 0]}
  children:
    head: {solid: true, material: paint, parts: {box: 2}, children: {locator_gun: {at: [0, 1, 2]}}}
    center_of_mass: {}
  clips: {Active: {length: 2, tracks: {head position.y: [0, 4]}}}
)");
    PackAll();
    ASSERT_FALSE(diagnostics.Failed()) << diagnostics.Messages().front();

    engine::SceneObject* tower = Load<engine::SceneObject>("tower")->Clone();
    auto* meshData = tower->GetComponent<AssetMeshData>();
    ASSERT_EQ(meshData->SelectableObjects.size(), 1u);
    EXPECT_EQ(meshData->SelectableObjects[0], tower->FindChild("head"));
    EXPECT_EQ(meshData->FindOther("center_of_mass"), tower->FindChild("center_of_mass"));
    // A box 2 wide at the origin can't reach past 3 by itself; the slant along x carries its
    // shadow out there.
    EXPECT_GT(meshData->ShadowObject->GetComponent<engine::Renderer>()->WorldBounds().Max().x, 3);
    auto* texture = Cast<engine::Texture2D>(meshData->SelectableRenderers()[0]->SharedMaterial()->MainTexture());
    // The rect fills the upper half of the drawing, whose y runs down, while the texture's rows
    // count from the bottom: row 7 is red and row 0 is clear.
    EXPECT_EQ(texture->Pixels().At(3, 7), Color32(255, 0, 0));
    EXPECT_EQ(texture->Pixels().At(3, 0).a, 0);

    tower->GetComponent<engine::ClipPlayer>()->Play("Active");
    RunFrames(30);
    // Halfway through the two-second clip the head has risen from 0 to 2, and the locator stands 1
    // above it, at 3.
    EXPECT_NEAR(meshData->GunLocatorObjects.at(0)->Position().y, 3, 0.1f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ArtPacking, AGltfTriangleKeepsItsFrontInOurLeftHandedWorld) {
    const float corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    Write("art/a.gltf",
          Concat(R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0,"translation":[0,0,5]}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],"bufferViews":[{"buffer":0,"byteLength":36}],
        "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],
        "buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)",
                 Text::ToBase64({reinterpret_cast<const char*>(corners), sizeof(corners)}), R"("}]})"));
    const Triangles mesh = ReadGltf(YamlValue::Scalar("art/a.gltf", {}), folder.Path());
    ASSERT_EQ(mesh.indices.size(), 3u);
    // The reader mirrors x: the corner (1, 0, 0), moved by the node's (0, 0, 5), comes out at (-1,
    // 0, 5).
    EXPECT_EQ(mesh.vertices[1].position, Vec3(-1, 0, 5));
    EXPECT_EQ(mesh.vertices[1].normal, Vec3::Forward());
    // Mirroring also reverses the winding, so the order of the indices must be reversed with it.
    // The triangle then gives 5/6 here; in the order 0, 1, 2 it would give -5/6.
    EXPECT_GT(VolumeOf(mesh), 0);
    EXPECT_THROW(ReadGltf(YamlValue::Scalar("art/none.gltf", {}), folder.Path()), ContentError);
}

TEST_F(ArtPacking, ANoteSoundsAtItsPitch) {
    Write("sounds/a.yaml", "tone: {length: 1, voices: [{notes: A4 -, step: 0.5, decay: 0}]}");
    PackAll();
    const std::vector<int16_t>& samples = Load<engine::AudioClip>("tone")->Data()->samples;
    int cycles = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        // The wave rises through zero once a cycle, so one second of A4 counts 440. The dash has
        // to hold the note through the second half of that second; a rest there would leave about
        // 220.
        cycles += samples[i - 1] < 0 && samples[i] >= 0;
    }
    EXPECT_NEAR(cycles, 440, 2);
}

TEST_F(ArtPacking, EveryMistakeOfARunIsReportedAtItsLine) {
    // The run has to go on past each mistake, so that one bad asset doesn't hide those of the next
    // line, file or stage.
    Write("art/a.yaml",
          "a: {parts: {box: 1}, material: nothing}\nb: {colour: red}\nc: {clips: {A: {tracks: {arm scale: [1]}}}}\n");
    Write("sounds/a.yaml", "\ns: {length: 1, voices: [{notes: H4, step: 1}]}");
    package.PlaceAsset("ghost", "bundle", {"Sheet.csv", 7});
    PackAll();
    const std::string report = Text::Join(diagnostics.Messages(), "\n");
    for (const char* expected :
         {"art/a.yaml:1: error: there is no asset 'nothing'", "art/a.yaml:2: error: unknown key 'colour'",
          "art/a.yaml:3: error: there is no object 'arm'", "sounds/a.yaml:2: error: 'H4' is not a note",
          "Sheet.csv:7: error: there is no asset 'ghost'"}) {
        EXPECT_TRUE(Text::Contains(report, expected)) << expected << " in\n" << report;
    }
}

TEST_F(ArtPacking, TheClientFindsEveryFileAndAVersionChangesOnlyWithItsBytes) {
    // Only the bytes of the sheets differ between two calls, so the version of the battle must
    // stay. `files` keeps the output of the last call.
    const auto manifestOf = [this](const std::string& sheets) {
        Package content;
        content.AddSheetFile("patches/base.json.ruz", sheets);
        content.AddHostedFile("battles/camp.json", "{}");
        content.AddAsset({.name = "sky", .type = "object"});
        content.PlaceAsset("sky", "models_preload", {});
        files = content.BuildFiles(diagnostics);
        RemoteFileManifest manifest;
        EXPECT_TRUE(manifest.ParseHashes(files.at("cdn/manifest.json")));
        return manifest;
    };
    const RemoteFileManifest before = manifestOf("one");
    const RemoteFileManifest after = manifestOf("two");
    EXPECT_TRUE(files.contains("shipped/models_preload.local.android.assetbundle"));
    EXPECT_EQ(before.FindFile("battles/camp.json")->version, after.FindFile("battles/camp.json")->version);
    for (const char* path : {"patches/base.json", "patches/base.json.android.assetbundle"}) {
        EXPECT_NE(before.FindFile(path)->version, after.FindFile(path)->version) << path;
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

}  // namespace kelvos::packer
