#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos {

class PlanetVO;

// A tuning aid that the game itself never makes. Put on a scene object, it mirrors the galaxy's
// constants and five planets' places for a debugger to read; after editing a place, OnValidate moves
// the planet in the running galaxy.
class GalaxyDataOverride final : public engine::Component {
public:
    struct PlanetPlace {
        Ref<PlanetVO> record;
        // As PlanetPositionX, Y and Z describe.
        Vec3 position{};
    };

    static constexpr const char* PlanetPositionX = "= Rotation Pos About Galaxy";
    static constexpr const char* PlanetPositionY = "= Distance from Center";
    static constexpr const char* PlanetPositionZ = "= Height Above Plane";

    GalaxyDataOverride();

    void OnFrame(float dt) override;
    void OnValidate();
    void UpdateGalaxyValues();
    void UpdatePlanetValues();

    std::vector<PlanetPlace> Planets;
    // Copies only: the constants themselves are never written.
    OrderedMap<std::string, float> Constants;
};

}  // namespace kelvos
