/*
 * Keeps the stored lighting colours and the shaders' global colours in step: ApplyColor writes
 * both, and creation fills the store before the overridable steps run.
 */
#include "game/views/fx/lighting/AbstractLightingEffects.h"

#include "runtime/engine/render/Shader.h"

namespace kelvos {

void AbstractLightingEffects::OnCreated() {
    colors.fill(DEFAULT_COLOR);
    SetDefaultColors();
    RefreshShaderColors();
}

void AbstractLightingEffects::ApplyColor(LightingColorType type, Color color) {
    // In the order of LightingColorType.
    static const std::array<std::string, LIGHTING_COLOR_COUNT> GLOBAL_NAMES = {
        "_PL_Buildings_Dark", "_PL_Buildings_Light", "_PL_Units",
        "_PL_Shadow",         "_PL_Terrain_Dark",    "_PL_Terrain_Light",
        "_PL_Grid",           "_PL_Grid_Buildings",  "_PL_Grid_Wall"};
    const auto index = static_cast<size_t>(type);
    // The checked access throws for a type out of range, before GLOBAL_NAMES is read unchecked.
    colors.at(index) = color;
    engine::Shader::SetGlobalColor(GLOBAL_NAMES[index], color);
}

}  // namespace kelvos
