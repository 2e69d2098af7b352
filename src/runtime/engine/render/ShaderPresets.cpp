/*
 * Builds a fixed table of shader looks and finds an entry in it by name. Each row starts from a
 * base look, such as a lit model or a blended overlay, and is changed by chained calls on Look,
 * which turns into a plain ShaderPreset when the row is stored. Later calls in a chain overwrite
 * what earlier ones set, so their order matters. The table is built on the first lookup and then
 * only read.
 */
#include "runtime/engine/render/ShaderPresets.h"

namespace kelvos::engine {

namespace {

// Shadows come before the other ground overlays, and the building grid goes another 10 lower,
// before the shadows.
constexpr int32_t QUEUE_SHADOW = ShaderPreset::QUEUE_GROUND_OVERLAY - 100;
// An outline writes no depth, so the ground and what lies on it must be there already.
constexpr int32_t QUEUE_OUTLINED = ShaderPreset::QUEUE_GROUND_OVERLAY + 100;

// Describes a preset step by step, so that the table reads as a list of looks.
class Look {
public:
    static Look Solid() { return {}; }

    static Look Model(PlanetLight light) {
        Look look;
        look.preset.shaded = true;
        return look.In(light);
    }

    static Look Blended(BlendMode blend) {
        Look look;
        look.preset.blend = blend;
        look.preset.queue = ShaderPreset::QUEUE_BLENDED;
        look.preset.twoSided = true;
        look.preset.writesDepth = false;
        return look;
    }

    static Look OnGround(BlendMode blend) {
        Look look = Blended(blend).Queue(ShaderPreset::QUEUE_GROUND_OVERLAY);
        look.preset.decal = true;
        return look;
    }

    // Like the other chained calls, this returns a reference to the same Look, often a temporary,
    // so a chain must be copied or converted within its own statement.
    Look& In(PlanetLight light) {
        preset.planetLight = light;
        return *this;
    }

    Look& With(SurfaceEffect effect) {
        preset.effect = effect;
        return *this;
    }

    Look& Tint(const char* property, float factor = 1.0f) {
        preset.tintProperty = property;
        preset.tintFactor = factor;
        return *this;
    }

    // Replaces any earlier queue; a queue set before Translucent would be lost.
    Look& Queue(int32_t queue) {
        preset.queue = queue;
        return *this;
    }

    Look& TwoSided() {
        preset.twoSided = true;
        return *this;
    }

    // A model that one can see through. It still writes depth, which hides most of its own insides.
    Look& Translucent() {
        preset.blend = BlendMode::Alpha;
        // 100 below the blended queue, so that such a model is drawn ahead of the plain Blended
        // looks, which leave no depth of their own.
        return Queue(ShaderPreset::QUEUE_BLENDED - 100);
    }

    // Implicit, so that a table row can take a Look where NamedShaderPreset expects a
    // ShaderPreset.
    operator ShaderPreset() const { return preset; }

private:
    ShaderPreset preset;
};

std::vector<NamedShaderPreset> MakeShaderPresets() {
    using enum BlendMode;
    using enum SurfaceEffect;
    // Each call makes a fresh Look, so changes chained on for one row do not leak into the next.
    const auto building = [] { return Look::Model(PlanetLight::Buildings); };
    const auto ground = [] { return Look::Model(PlanetLight::Terrain); };
    const auto prop = [] { return Look::Model(PlanetLight::None); };
    // The return type is deduced as Look by value, so the temporary that the chain refers to is
    // copied before it dies. The last Queue call overrides the one from OnGround.
    const auto shadow = [] { return Look::OnGround(Multiply).In(PlanetLight::Shadow).Queue(QUEUE_SHADOW); };
    return {
        // Models in the planet's light
        {"Custom/Unlit_Texture_Planet_1Color", Look::Model(PlanetLight::Units)},
        {"Custom/Unlit_Texture_Planet_2Color", building()},
        {"Custom/Unlit_Texture_Planet_2Color_Mask", building()},
        {"Custom/PL_2Color_Vertex_Alpha", building().Translucent()},
        {"Custom/Flag", building().TwoSided()},
        {"Custom/TimeOffsetBlend", building()},
        {"Custom/UnlitTexture_Index0", prop()},

        // The ground and what lies on it
        {"Custom/Terrain/GroundPL_Index0", ground()},
        {"Custom/Terrain/GroundPlanetaryVertexColor_Index0", ground()},
        {"Custom/Terrain/GroundPlanetaryVertexColor_Index-10", ground().With(WornGround)},
        {"Custom/Indexed/ShadowMultiplyPlanetColor_Index0", shadow()},
        {"Custom/Indexed/ShadowMultiplyPlanetColor_Index-1", shadow()},
        {"Custom/TransportShadow", shadow()},
        {"Custom/SimpleSolidColor", Look::OnGround(Alpha).Tint("_Pigment")},
        {"Custom/Grid_Building_Color_PL", Look::OnGround(Alpha).In(PlanetLight::BuildingGrid).Queue(QUEUE_SHADOW - 10)},
        {"Custom/Grid_Protection_PL", Look::OnGround(Alpha).With(Shimmer)},
        {"Custom/Scroll_XY_Alpha", Look::OnGround(Alpha)},
        {"Unlit/Decal", Look::OnGround(Alpha)},
        {"Unlit/Additive Decal", Look::OnGround(Additive).Tint("_TintColor")},

        // Looks that the game swaps in for a while
        {"Custom/Outline_Unlit", building().With(Outline).Queue(QUEUE_OUTLINED)},
        {"Custom/PL_2Color_Mask_SA", building().With(Highlight)},
        {"Custom/UnlitTexture_Color_Boosted", prop().Tint("_Color", 2.0f)},
        {"Custom/UnlitTexture_Fade", building().Translucent()},
        {"Custom/PL_2Color_Mask_HoloBldg", prop().Translucent().With(Hologram)},
        {"Custom/PL_2Color_Mask_HoloBldg_Outline", prop().With(Outline).Queue(QUEUE_OUTLINED)},

        // Flat pictures and effects
        {"Unlit/Texture", Look::Solid()},
        {"Unlit/Background", Look::Blended(Alpha).Queue(ShaderPreset::QUEUE_BACKGROUND)},
        {"Unlit/Transparent Colored", Look::Blended(Alpha)},
        {"Unlit/Premultiplied Colored", Look::Blended(Premultiplied)},
        {"Unlit/Additive", Look::Blended(Additive)},
        {"Particles/Additive", Look::Blended(Additive).With(SoftDot)},
        {"Particles/Alpha", Look::Blended(Alpha).With(SoftDot)},
        {"Custom/Scroll_Horizontal", Look::Blended(Alpha)},
        {"Custom/HologramScanlines", Look::Blended(Alpha).With(Scanlines)},
        {"Custom/Hologram", Look::Blended(Alpha).With(Hologram)},
        {"Custom/Shield_Dissolve", Look::Blended(Alpha).With(Dissolve)},
        {"Custom/Meter", Look::Solid().TwoSided().With(Meter)},
        {"Custom/Crate_Ray", Look::Blended(Additive).Tint("_CrateRayColor")},
        {"Custom/Wipe_Linear", Look::Solid().TwoSided().With(LinearWipe)},
        {"Custom/Wipe_Elliptical", Look::Solid().TwoSided().With(EllipticalWipe)},
    };
}

}  // namespace

const NamedShaderPreset* FindShaderPreset(std::string_view name) {
    // Built once, on the first call, and never changed, so the returned pointers stay valid until
    // the program exits.
    static const std::vector<NamedShaderPreset> PRESETS = MakeShaderPresets();
    for (const NamedShaderPreset& candidate : PRESETS) {
        const std::string_view ownName = candidate.ownName;
        // For "Custom/Terrain/GroundPL_Index0" the short form is "GroundPL_Index0";
        // "Terrain/GroundPL_Index0" finds nothing. "Unlit/Texture" needs its whole name. The first
        // match in table order wins, so a later row with the same short name would be hidden.
        if (ownName == name || (ownName.starts_with("Custom/") && ownName.substr(ownName.rfind('/') + 1) == name)) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace kelvos::engine
