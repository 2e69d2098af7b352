/*
 * Holds the start-up shaders and the names they are asked for by. The constructor requests them
 * all, LoadSuccess files each one as it arrives, and GetShader looks it up. Until the completion
 * callback has come, a null from GetShader can also mean that the shader is still loading.
 */
#pragma once

#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class Shader;
}  // namespace kelvos::engine

namespace kelvos {

// The game's shaders by name, loaded once at start-up and never released.
class GameShaders final : public Object {
public:
    // The texts are keys for GetShader and must match the asset names in the ShaderTypeVO records
    // exactly, case included. A constant's own name plays no part in the lookup and may differ
    // from its text.
    static constexpr const char* SIMPLE_SOLID_COLOR = "SimpleSolidColor";
    static constexpr const char* UNLIT_TEXTURE_FADE = "UnlitTexture_Fade";
    static constexpr const char* WIPE_LINEAR = "Wipe_Linear";
    static constexpr const char* WIPE_ELLIPTICAL = "Wipe_Elliptical";
    static constexpr const char* OUTLINE_UNLIT = "Outline_Unlit";
    static constexpr const char* SCROLL_HORIZONTAL = "Scroll_Horizontal";
    static constexpr const char* SPAWN_PROTECTION_PL = "Grid_Protection_PL";
    static constexpr const char* FOOT_PRINT_PL = "Grid_Building_Color_PL";
    static constexpr const char* TRANSPORT_SHADOW = "TransportShadow";
    static constexpr const char* PLANETARY_LIGHTING_1COLOR = "Unlit_Texture_Planet_1Color";
    static constexpr const char* PLANETARY_LIGHTING_2COLOR = "Unlit_Texture_Planet_2Color";
    // Told apart from PLANETARY_LIGHTING_OUTER_SHADOW only by the ending, so the whole text
    // counts.
    static constexpr const char* PLANETARY_LIGHTING_SHADOW = "ShadowMultiplyPlanetColor_Index-1";
    static constexpr const char* PLANETARY_LIGHTING_INNER_TERRAIN = "GroundPlanetaryVertexColor_Index-10";
    static constexpr const char* PLANETARY_LIGHTING_OUTER_TERRAIN = "GroundPlanetaryVertexColor_Index0";
    static constexpr const char* PLANETARY_LIGHTING_OUTER_SHADOW = "ShadowMultiplyPlanetColor_Index0";
    static constexpr const char* UNLIT_TEXTURE_BOOST = "UnlitTexture_Color_Boosted";
    static constexpr const char* SCROLL_XY_ALPHA = "Scroll_XY_Alpha";
    static constexpr const char* UNLIT_PREMULTIPLIED_COLORED = "Unlit/Premultiplied Colored";
    static constexpr const char* UNLIT_TRANSPARENT_COLORED = "Unlit/Transparent Colored";
    static constexpr const char* WARBOARD_BUILDING_HOLO_FADE = "PL_2Color_Mask_HoloBldg";
    static constexpr const char* WARBOARD_BUILDING_OUTLINE = "PL_2Color_Mask_HoloBldg_Outline";
    static constexpr const char* BUILDING_PERK_EFFECT_HIGHLIGHT = "PL_2Color_Mask_SA";
    static constexpr const char* HOLOGRAM_EFFECT = "HologramScanlines";
    // The beginning that names such as "PL_2Color_Mask_SA" share. GetShader compares whole names
    // and does not search by a beginning.
    static constexpr const char* PLANETARY_EQUIPMENT_PREFIX = "PL_2";
    static constexpr const char* SIMPLE_SOLID_COLOR_ATTRIBUTE = "_Pigment";

    // With no shader records, onComplete is called before the constructor returns, so it must not
    // count on the caller having stored the new object.
    GameShaders(AssetsCompleteDelegate onComplete, const Cookie& completeCookie);

    // Null for an unknown name and for a shader that failed to load.
    engine::Shader* GetShader(const std::string& name) const { return GetOr(shaders, name); }

private:
    void LoadSuccess(engine::EngineObject* asset, const Cookie& cookie);

    std::unordered_map<std::string, Ref<engine::Shader>> shaders;
};

}  // namespace kelvos
