#pragma once

#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

class LoadContext;
class PropertyBag;
class Texture;

KELVOS_ENUM(BlendMode, Opaque, Alpha, Premultiplied, Additive, Multiply);

// Which global planetary-lighting colours tint a surface. For all of them 0.5 grey is neutral.
KELVOS_ENUM(PlanetLight, None, Buildings, Units, Terrain, Shadow, BuildingGrid);

// What a shader does beyond texture x vertex colour x tint.
KELVOS_ENUM(SurfaceEffect, None, Outline, Highlight, Hologram, Scanlines, Dissolve, Meter, WornGround, SoftDot, Shimmer,
            LinearWipe, EllipticalWipe);

// The settings of the one real shader program that a named shader stands for.
struct ShaderPreset {
    static constexpr int32_t QUEUE_BACKGROUND = 1000;
    static constexpr int32_t QUEUE_OPAQUE = 2000;
    static constexpr int32_t QUEUE_GROUND_OVERLAY = 2600;
    static constexpr int32_t QUEUE_BLENDED = 3000;

    BlendMode blend = BlendMode::Opaque;
    // Soft light from the sun; it needs normals.
    bool shaded = false;
    PlanetLight planetLight = PlanetLight::None;
    SurfaceEffect effect = SurfaceEffect::None;
    // The colour property that tints, and its factor: 2 makes 0.5 grey neutral.
    std::string tintProperty = "_Color";
    float tintFactor = 1.0f;
    int32_t queue = QUEUE_OPAQUE;
    bool twoSided = false;
    bool writesDepth = true;
    // Lies on another surface, and is pulled toward the eye so that the two do not flicker.
    bool decal = false;
};

// A named preset of the engine's shader; ShaderPresets.cpp has the table. For authoring:
//   buildings  "Unlit_Texture_Planet_2Color"    units    "Unlit_Texture_Planet_1Color"
//   props and icons, shaded but without the planet's light: "UnlitTexture_Index0"
//   ground     "GroundPlanetaryVertexColor_Index0"
//   "terrainInnerMesh": "GroundPlanetaryVertexColor_Index-10". Its vertex colours must be GREY (the game
//              reddens them under buildings, which shows as worn ground); colour it by "_Color" or a texture.
//   shadows    "ShadowMultiplyPlanetColor_Index0" (only alpha counts)
//   flat       "Unlit/Texture" (opaque), "Unlit/Transparent Colored", "Unlit/Additive", "Unlit/Background"
//   on the ground: "Unlit/Decal" (also "_Saturation"), "Unlit/Additive Decal" ("_TintColor")
//   particles  "Particles/Additive", "Particles/Alpha" (a soft dot without a texture)
//   "Shield_Dissolve" ("_Dissolve"), "Meter" ("_Progress", along u), "Hologram", "Crate_Ray" ("_CrateRayColor")
// Every shader scrolls by "_SpeedX" and "_SpeedY" and spins its texture by "_RotationSpeed". Models keep
// their colours in their vertices or textures, because the game uses "_Color" for flashes and fades.
//
// In a bundle: "shader", named after a preset, or with `preset` naming the one that it looks like.
class Shader final : public EngineObject {
public:
    Shader(std::string name, ShaderPreset preset);

    // By the name that the game asks for, such as "Outline_Unlit", or by its Name(), such as
    // "Custom/Outline_Unlit". Null when there is none.
    static Shader* Find(std::string_view name);
    static EngineObject* Load(const PropertyBag& properties, LoadContext& context);

    const ShaderPreset& Preset() const { return preset; }

    // Values that every material sees. The "_PL_" colours start as 0.5 grey.
    static void SetGlobalColor(const std::string& property, Color value);
    static void SetGlobalFloat(const std::string& property, float value);
    static Color GetGlobalColor(const std::string& property);
    static float GetGlobalFloat(const std::string& property);
    // Kept for whoever asks; the shading has no reflections.
    static void SetCustomReflection(Texture* cubeMap, float intensity = 1.0f);
    static Texture* CustomReflection();
    static float ReflectionIntensity();
    static void ResetGlobals();

private:
    ShaderPreset preset;
};

}  // namespace kelvos::engine
