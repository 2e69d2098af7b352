#pragma once

#include "game/core/EventId.h"

namespace kelvos {

class PlanetVO;

KELVOS_ENUM(LightingColorType, BuildingColorDark, BuildingColorLight, UnitColor, ShadowColor, GroundColor,
            GroundColorLight, GridColor, BuildingGridColor, WallGridColor);

inline constexpr size_t LIGHTING_COLOR_COUNT = 9;

// A way of choosing the nine global colours by which the world's shaders show the planet's light.
class AbstractLightingEffects : public Object {
public:
    // Neutral: it leaves every surface as it was painted.
    static constexpr Color DEFAULT_COLOR = Color::Gray();

    virtual void SetDefaultColors() {}
    virtual void RefreshShaderColors() {}
    virtual Color GetCurrentLightingColor(LightingColorType /*type*/) { return DEFAULT_COLOR; }
    virtual void UpdateEnvironmentLighting(float /*dt*/) {}
    // When the trigger is raised, another lighting asset takes the planet's place.
    virtual void ApplyDelayedLightingDataOverride(EventId /*triggerEvent*/, const std::string& /*dataAssetName*/) {}
    virtual void RemoveLightingDataOverride() {}
    virtual void SetupDelayedLightingOverrideRemoval(EventId /*triggerEvent*/) {}

    // The colour that was last worked out.
    Color PLColor(LightingColorType type) const { return colors.at(static_cast<size_t>(type)); }

protected:
    void OnCreated() override;

    // Stores the colour and hands it to the shaders.
    void ApplyColor(LightingColorType type, Color color);

    std::array<Color, LIGHTING_COLOR_COUNT> colors;
    Ref<PlanetVO> planetVO;
};

}  // namespace kelvos
