#pragma once

#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class BuildingTypeVO;
class SmartEntity;

// A shield generator: the strength and the range of its shield.
class ShieldGeneratorInfoScreen : public BuildingInfoScreen {
public:
    explicit ShieldGeneratorInfoScreen(SmartEntity* generatorBuilding);

private:
    static constexpr int GENERATOR_SLIDER_HITPOINTS = 0;
    static constexpr int GENERATOR_SLIDER_SHIELD_HEALTH = 1;
    static constexpr int GENERATOR_SLIDER_SHIELD_RANGE = 2;
    static constexpr int GENERATOR_SLIDER_COUNT = 3;

    void OnLoaded() override;
    void UpdateShieldHealth(int slot);
    void UpdateShieldRange(int slot);
    void ShowShieldStat(int slot, const std::string& stat, int (*valueOf)(BuildingTypeVO*));
};

// The same stats compared with the next level.
class ShieldGeneratorUpgradeScreen final : public ShieldGeneratorInfoScreen {
public:
    explicit ShieldGeneratorUpgradeScreen(SmartEntity* selectedBuilding);
};

}  // namespace kelvos
