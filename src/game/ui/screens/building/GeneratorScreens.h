#pragma once

#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class SmartEntity;

// A resource generator: its production rate and the amount that waits to be collected.
class GeneratorInfoScreen : public BuildingInfoScreen {
public:
    explicit GeneratorInfoScreen(SmartEntity* generatorBuilding);

    void OnViewClockTime(float dt) override;

protected:
    static constexpr int GENERATOR_SLIDER_HITPOINTS = 0;
    static constexpr int GENERATOR_SLIDER_PRODUCTION = 1;
    static constexpr int GENERATOR_SLIDER_CAPACITY = 2;
    static constexpr int GENERATOR_SLIDER_COUNT = 3;

    void OnLoaded() override;
    void UpdateProductionRate(int slot);
    int AccruedCurrency() const;

private:
    void UpdateCurrentAmount(int slot);
};

// A resource generator's rate and capacity compared with its next level.
class GeneratorUpgradeScreen final : public GeneratorInfoScreen {
public:
    explicit GeneratorUpgradeScreen(SmartEntity* selectedBuilding);

private:
    void OnLoaded() override;
    void UpdateCapacity(int slot);
};

}  // namespace kelvos
