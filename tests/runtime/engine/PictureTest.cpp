/*
 * Draws small scenes through an orthographic camera and checks single pixels, so that shading,
 * culling, blending and draw counts are tested together. The fixture sets up screen and camera
 * first; the drawing tests then add flat tiles or particles, take a screenshot and read pixels
 * whose numbers equal world x and z. Where tiles overlap, their height tells them apart.
 */
#include "runtime/engine/Backend.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Image.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/GeometryChecks.h"

namespace kelvos::engine {
namespace {

// Looks straight down on a field of 200 by 200 pixels, one pixel to the unit, with its corner at the origin.
class Pictures : public EngineFixture {
protected:
    Pictures() {
        Screen::Resize(200, 200);
        camera = AddCamera(0);
    }

    // The orthographic size is half the height of the view, so 100 shows 200 units on 200 pixels.
    // The mask holds the one bit of the layer, so cameras on different layers do not draw each
    // other's objects.
    static Camera* AddCamera(int32_t layer) {
        Camera* added = New<SceneObject>()->AddComponent<Camera>();
        added->Orthographic = true;
        added->OrthographicSize = 100.0f;
        added->CullingMask = 1u << layer;
        added->GetTransform()->SetPosition({100.0f, 500.0f, 100.0f});
        added->GetTransform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        return added;
    }

    // The corner of the unit square, not its middle, sits at the object's position, so scale and
    // rotation work from that corner. A negative width spreads to the left: x 150 with width -40
    // covers 110 to 150.
    static Renderer* AddTile(Rect area, const char* shader, Color color, float height = 0.0f) {
        Mesh* mesh = New<Mesh>();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
        mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh->SetColors(std::vector<Color32>(4, color));
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
        mesh->RecalculateNormals();

        SceneObject* tile = New<SceneObject>();
        tile->SetPosition({area.x, height, area.y});
        tile->SetLocalScale({area.width, 1.0f, area.height});
        tile->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        Renderer* renderer = tile->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(New<Material>(Shader::Find(shader)));
        return renderer;
    }

    Ref<Camera> camera;
};

TEST_F(Pictures, ALitModelAnOverlayAndParticlesShowWhereTheyShould) {
    const char* lit = "Unlit_Texture_Planet_2Color";
    const Color gray(0.4f, 0.4f, 0.4f);
    AddTile({0, 0, 100, 100}, lit, gray);
    AddTile({150, 0, -40, 40}, lit, gray);
    // Tilted by 60 degrees, 40 units of width look like 40 * cos 60 = 20 from above, so pixel
    // (120, 80) is in the middle of x 110 to 130.
    AddTile({110, 60, 40, 40}, lit, gray, 50.0f)->GetTransform()->SetEulerAngles({0.0f, 0.0f, -60.0f});
    AddTile({160, 60, 40, 40}, lit, gray)->GetTransform()->SetEulerAngles({180.0f, 0.0f, 0.0f});
    AddTile({500, 0, 40, 40}, lit, gray);
    AddTile({0, 0, 50, 50}, "Unlit/Decal", Color::Red().WithAlpha(0.5f), 0.005f);
    ParticleSystem* sparks = New<SceneObject>()->AddComponent<ParticleSystem>();
    sparks->GetTransform()->SetPosition({50.0f, 1.0f, 150.0f});
    sparks->StartSize = 40.0f;
    sparks->StartColor = Color::Green();
    sparks->Emit(1);

    const Image day = Screenshot();
    EXPECT_TRUE(IsNearColor(day.At(75, 75), {104, 103, 99}));
    EXPECT_EQ(day.At(130, 20), day.At(75, 75)) << "a mirrored model keeps its front";
    EXPECT_LT(day.At(120, 80).r, 70) << "a face turned from the sun is darker";
    EXPECT_GT(day.At(120, 80).r, 30);
    EXPECT_TRUE(IsNearColor(day.At(180, 40), {0, 0, 0})) << "a back face is not drawn";
    // Half red over the lit tile gives (255 + 104) / 2, about 180, and halves its green and blue.
    EXPECT_TRUE(IsNearColor(day.At(25, 25), {180, 51, 49}));
    EXPECT_TRUE(IsNearColor(day.At(50, 150), {0, 255, 0}));
    // The point is 18 off the centre both ways: inside the 40-unit square, but about 25 away and
    // so beyond the radius of 20.
    EXPECT_TRUE(IsNearColor(day.At(68, 168), {0, 0, 0})) << "a particle is round";
    // Four lit tiles, the decal and the particle, with two triangles each. The tile that faces
    // away still counts; the one at x 500 does not.
    EXPECT_EQ(application->Stats().drawCalls, 6) << "what is out of view is not drawn";
    EXPECT_EQ(application->Stats().triangles, 12);

    Shader::SetGlobalColor("_PL_Buildings_Light", {0.25f, 0.25f, 0.5f});
    EXPECT_TRUE(IsNearColor(Screenshot().At(75, 75), {52, 51, 99}));
}

TEST_F(Pictures, ARenderTextureKeepsItsPictureAndItsAlphaAfterItsCameraHasGone) {
    const Ref<RenderTexture> texture = New<RenderTexture>(64, 64);
    Camera* booth = AddCamera(13);
    booth->TargetTexture = texture;
    booth->BackgroundColor = Color::Clear();
    SceneObject* model = AddTile({0, 0, 100, 200}, "Unlit/Texture", Color::Yellow())->GetSceneObject();
    model->SetLayer(13);
    // The booth must draw before it is destroyed. The later steps let the destruction take effect
    // while the handle holds the texture.
    Step();
    Destroy(booth->GetSceneObject());
    Destroy(model);
    Step(2);

    camera->BackgroundColor = Color::Blue();
    AddTile({0, 0, 200, 200}, "Unlit/Transparent Colored", Color::White())->SharedMaterial()->SetMainTexture(texture);
    const Image picture = Screenshot();
    EXPECT_TRUE(IsNearColor(picture.At(50, 100), Color::Yellow()));
    // The model covered the left half of the booth's view, so the right half of the texture is
    // still clear.
    EXPECT_TRUE(IsNearColor(picture.At(150, 100), Color::Blue()));
}

TEST_F(Pictures, EveryShaderBuildsAndDraws) {
    for (const char* shader :
         {"Outline_Unlit", "PL_2Color_Mask_SA", "Hologram", "HologramScanlines", "Shield_Dissolve", "Meter",
          "GroundPlanetaryVertexColor_Index-10", "Grid_Protection_PL", "Grid_Building_Color_PL", "TransportShadow",
          "Unlit/Premultiplied Colored", "Wipe_Linear", "Wipe_Elliptical", "UnlitTexture_Fade"}) {
        camera->BackgroundColor = Color::Green();
        Renderer* tile = AddTile({0, 0, 200, 200}, shader, Color::Magenta());
        tile->SharedMaterial()->SetFloat("_Outline", 0.001f);
        tile->SharedMaterial()->SetFloat("_aspect", 1.0f);
        EXPECT_FALSE(IsNearColor(Screenshot().At(100, 100), Color::Green())) << shader;
        DestroyImmediate(tile->GetSceneObject());
    }
}

TEST_F(Pictures, APictureSurvivesAPngFile) {
    Image image(3, 2, Color32::White());
    // A translucent pixel in a corner would show lost alpha or swapped rows.
    image.At(2, 0) = {10, 20, 30, 40};
    EXPECT_EQ(Image::Decode(image.EncodePng())->pixels, image.pixels);
    EXPECT_FALSE(Image::Decode("not a picture"));
}

}  // namespace
}  // namespace kelvos::engine
