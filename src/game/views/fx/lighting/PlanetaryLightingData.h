#pragma once

#include "game/views/fx/lighting/AbstractLightingEffects.h"
#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos {

KELVOS_ENUM(TimeOfDaySegments, Sunrise, Day, Sunset, Night);

// The colours of a planet's day, on the root of its time-of-day asset.
//
// In a bundle: "PlanetaryLightingData" with the bags `buildingsDark`, `buildingsLight`, `units`, `shadow`,
// `terrainDark`, `terrainLight`, `gridColor`, `buildingGridColor` and `wallGridColor`, each holding the
// gradients `Sunrise`, `Day`, `Sunset` and `Night`.
class PlanetaryLightingData final : public engine::Component {
public:
    // Null when there is no such gradient.
    const Gradient* GradientOf(LightingColorType type, TimeOfDaySegments segment) const;

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;

private:
    std::array<std::array<Gradient, 4>, LIGHTING_COLOR_COUNT> gradients;
};

}  // namespace kelvos
