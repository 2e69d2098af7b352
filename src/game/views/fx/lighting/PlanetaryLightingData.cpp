/*
 * Loads a table of gradients, with a row for each lighting colour and a column for each part of
 * the day, and looks them up by those two enum values.
 */
#include "game/views/fx/lighting/PlanetaryLightingData.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos {

// A gradient without keys counts as absent. The pointer leads into this component's own array, so
// it must not outlive the component.
const Gradient* PlanetaryLightingData::GradientOf(LightingColorType type, TimeOfDaySegments segment) const {
    const auto row = static_cast<size_t>(type);
    const auto column = static_cast<size_t>(segment);
    if (row >= gradients.size() || column >= gradients[row].size() || gradients[row][column].keys.empty()) {
        return nullptr;
    }
    return &gradients[row][column];
}

void PlanetaryLightingData::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& /*context*/) {
    // In the order of LightingColorType.
    constexpr std::array<const char*, LIGHTING_COLOR_COUNT> COLOR_KEYS = {
        "buildingsDark", "buildingsLight",    "units",        "shadow", "terrainDark", "terrainLight",
        "gridColor",     "buildingGridColor", "wallGridColor"};
    // This order has to match TimeOfDaySegments, because GradientOf uses the enum value as the
    // column.
    constexpr std::array SEGMENT_KEYS = {"Sunrise", "Day", "Sunset", "Night"};
    for (size_t row = 0; row < COLOR_KEYS.size(); ++row) {
        const engine::PropertyBag& segments = properties.GetBag(COLOR_KEYS[row]);
        for (size_t column = 0; column < SEGMENT_KEYS.size(); ++column) {
            gradients[row][column] = segments.GetGradient(SEGMENT_KEYS[column]);
        }
    }
}

}  // namespace kelvos
