/*
 * Turns a material and the preset of its shader into OpenGL settings: two textures, a set of
 * uniforms, and the state for blending, depth and culling. SetUniforms gathers its values from the
 * material, the preset, the global colours and the game clock, and writes them to the program that
 * is in use at that moment. SetDrawState needs only the preset and two flags, and sets all the
 * state it governs on each call, so nothing leaks in from the draw before. The meaning of each
 * packed value is fixed by the shader sources in GlProgram.cpp.
 */
#include "runtime/engine/desktop/GlMaterial.h"

#include <GLES3/gl3.h>

#include "runtime/engine/desktop/GlProgram.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos::engine::GlMaterial {
namespace {

// Animated shaders jump once in this many seconds, rather than lose their precision for good.
constexpr float TIME_PERIOD = 1000.0f;
constexpr float BUILDING_GRID_OPACITY = 0.3f;
constexpr Color DEFAULT_WORN_COLOR(0.78f, 0.74f, 0.68f);

bool IsWipe(SurfaceEffect effect) {
    return effect == SurfaceEffect::LinearWipe || effect == SurfaceEffect::EllipticalWipe;
}

// Doubled, so that 0.5 grey changes nothing.
Color PlanetColor(const char* property) {
    return Shader::GetGlobalColor(property) * 2.0f;
}

// A shaded variant blends from the dark to the bright colour as a surface turns to the sun; an
// unshaded one reads only the bright. White is the neutral factor for either.
void SetLight(const GlProgram& program, PlanetLight light) {
    Color dark = Color::White();
    Color bright = Color::White();
    switch (light) {
        case PlanetLight::None:
            break;
        case PlanetLight::Buildings:
            dark = PlanetColor("_PL_Buildings_Dark");
            bright = PlanetColor("_PL_Buildings_Light");
            break;
        case PlanetLight::Terrain:
            dark = PlanetColor("_PL_Terrain_Dark");
            bright = PlanetColor("_PL_Terrain_Light");
            break;
        case PlanetLight::Units:
            // With one colour for both sides, only the shader's own sun and sky tones tell lit
            // from unlit.
            dark = bright = PlanetColor("_PL_Units");
            break;
        case PlanetLight::Shadow:
            // The Multiply output fades from white to this colour, so it serves as a plain factor
            // on what lies below and is not doubled.
            dark = Shader::GetGlobalColor("_PL_Shadow");
            break;
        case PlanetLight::BuildingGrid:
            // Light carries no alpha in the shader, so the alpha of this colour has to travel
            // through TintOf.
            bright = Shader::GetGlobalColor("_PL_Grid_Buildings");
            break;
    }
    program.Set(GlProgram::DARK_LIGHT, dark);
    program.Set(GlProgram::BRIGHT_LIGHT, bright);
}

// The preset's factor scales the colour but not the alpha: with a factor of 2, a tint of (0.5,
// 0.5, 0.5, 0.8) becomes (1, 1, 1, 0.8).
Color TintOf(const Material& material, const ShaderPreset& preset) {
    const float factor = preset.tintFactor;
    Color tint = material.HasValue(preset.tintProperty)
                     ? material.GetColor(preset.tintProperty) * Color(factor, factor, factor, 1.0f)
                     : Color::White();
    if (preset.planetLight == PlanetLight::BuildingGrid) {
        // A global alpha of 0.5 leaves the grid at 0.3 * 0.5 = 0.15 of the tint's own alpha.
        tint.a *= BUILDING_GRID_OPACITY * Shader::GetGlobalColor("_PL_Grid_Buildings").a;
    }
    return tint * material.GetColor("_tint");
}

void SetTextureMotion(const GlProgram& program, const Material& material, float time) {
    const Vec2 speed(material.GetFloat("_SpeedX") + material.GetFloat("_Speed"), material.GetFloat("_SpeedY"));
    // Whole repeats are dropped to keep the offset small and precise: at speed 0.3, five seconds
    // give 1.5, which becomes 0.5 and looks the same on a repeating texture. A negative speed
    // keeps its sign.
    const Vec2 offset =
        material.MainTextureOffset + Vec2(std::fmod(speed.x * time, 1.0f), std::fmod(speed.y * time, 1.0f));
    program.Set(GlProgram::UV_TRANSFORM,
                Vec4(material.MainTextureScale.x, material.MainTextureScale.y, offset.x, offset.y));

    const float angle = material.GetFloat("_RotationSpeed") * time * DEG_TO_RAD;
    // The two columns of a rotation matrix, which the shader applies about the texture's middle
    // before scale and offset. A quarter turn gives (0, 1, -1, 0).
    program.Set(GlProgram::UV_TURN, Vec4(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle)));
}

void SetEffect(const GlProgram& program, const Material& material, SurfaceEffect effect) {
    const auto pack = [&material](const char* x, const char* y = "", const char* z = "", const char* w = "") {
        return Vec4(material.GetFloat(x), material.GetFloat(y), material.GetFloat(z), material.GetFloat(w));
    };
    switch (effect) {
        case SurfaceEffect::Outline:
            // The silhouette variant outputs this colour as it stands, while the surface itself
            // only glows with it faintly.
            program.Set(GlProgram::EFFECT_A, material.GetColor("_OutlineColor"));
            break;
        case SurfaceEffect::Highlight:
            // The speed at which the bands move: the sign of the rate is dropped and 2 is the
            // slowest, so a rate of -3 gives 5.
            program.Set(GlProgram::EFFECT_A,
                        Vec4(2.0f + std::abs(material.GetFloat("_VerticalRate")), 0.0f, 0.0f, 0.0f));
            break;
        case SurfaceEffect::Dissolve:
            program.Set(GlProgram::EFFECT_A, pack("_Dissolve"));
            break;
        case SurfaceEffect::Meter:
            program.Set(GlProgram::EFFECT_A, pack("_Progress"));
            break;
        case SurfaceEffect::WornGround:
            program.Set(GlProgram::EFFECT_A, material.GetColor("_WornColor", DEFAULT_WORN_COLOR));
            break;
        case SurfaceEffect::LinearWipe:
            // The order is a contract with Wipe() in the fragment shader: travel in x, thickness
            // in y. EFFECT_B then holds the weights of both axes and the point from which the wipe
            // starts.
            program.Set(GlProgram::EFFECT_A, pack("_travel", "_thickness"));
            program.Set(GlProgram::EFFECT_B, pack("_cos_sum", "_sin_sum", "_xedge", "_yedge"));
            break;
        case SurfaceEffect::EllipticalWipe:
            program.Set(GlProgram::EFFECT_A, pack("_travel", "_thickness"));
            program.Set(GlProgram::EFFECT_B, pack("_cx", "_cy", "_aspect"));
            break;
        default:
            break;
    }
}

void SetCapability(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

}  // namespace

// For a wipe, unit 0 holds the old picture and unit 1 the one that replaces it; swapping them
// would run the wipe backwards. Otherwise unit 1 holds a mask, which only the Scanlines effect
// samples.
std::array<Texture*, 2> TexturesOf(const Material& material) {
    if (IsWipe(material.GetShader()->Preset().effect)) {
        return {material.GetTexture("_from"), material.GetTexture("_to")};
    }
    return {material.MainTexture(), material.GetTexture("_MaskTex")};
}

void SetUniforms(const GlProgram& program, const Material& material) {
    const ShaderPreset& preset = material.GetShader()->Preset();
    // Both the shader's clock and the texture motion use this wrapped time, so they jump together.
    const float time = std::fmod(Time::GameTime(), TIME_PERIOD);
    program.Set(GlProgram::TIME, time);
    program.Set(GlProgram::TINT, TintOf(material, preset));
    program.Set(GlProgram::SATURATION, material.GetFloat("_Saturation", 1.0f));
    // Render textures hold premultiplied colour, since the shader writes it so. Red stored as 0.25
    // at alpha 0.5 must be read as 0.5, or the output would multiply it by alpha a second time.
    // The Premultiplied blend skips that multiplication and takes the texel as it is.
    const bool showsRenderTexture = Cast<RenderTexture>(material.MainTexture()) != nullptr;
    program.Set(GlProgram::PREMULTIPLIED_TEXTURE,
                showsRenderTexture && preset.blend != BlendMode::Premultiplied ? 1.0f : 0.0f);
    SetLight(program, preset.planetLight);
    SetTextureMotion(program, material, time);
    SetEffect(program, material, preset.effect);
}

void SetDrawState(const ShaderPreset& preset, bool overlay, bool mirrored) {
    SetCapability(GL_BLEND, preset.blend != BlendMode::Opaque);
    SetCapability(GL_DEPTH_TEST, !overlay);
    SetCapability(GL_CULL_FACE, !overlay && !preset.twoSided);
    SetCapability(GL_POLYGON_OFFSET_FILL, preset.decal);
    // The mask also governs glClear: while it is off, a depth clear changes nothing.
    glDepthMask(preset.writesDepth ? GL_TRUE : GL_FALSE);
    // Clockwise triangles face the viewer. A mirroring transform reverses their winding, and
    // without the switch culling would remove the front sides.
    glFrontFace(mirrored ? GL_CCW : GL_CW);

    if (preset.blend == BlendMode::Additive) {
        // Colour adds up, but alpha accumulates as in ordinary blending: 0.5 over 0.5 gives 0.75
        // instead of running to 1.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (preset.blend == BlendMode::Multiply) {
        // Scales the colour already there and leaves its alpha alone; a white source changes
        // nothing.
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    } else {
        // The shader has already multiplied by alpha, so the source factor is one. For Opaque,
        // blending is off and this has no effect.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace kelvos::engine::GlMaterial
