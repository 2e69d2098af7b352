#pragma once

#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class SmartEntity;
class TurretTypeVO;

// A turret: hit points, damage, and a table of its range and targets.
class TurretInfoScreen : public BuildingInfoScreen {
public:
    explicit TurretInfoScreen(SmartEntity* turretBuilding);

protected:
    void SetSelectedBuilding(SmartEntity* building) override;
    void InitGroups() override;
    void OnLoaded() override;

private:
    static constexpr int TURRET_SLIDER_HITPOINTS = 0;
    static constexpr int TURRET_SLIDER_DPS = 1;
    static constexpr int TURRET_SLIDER_COUNT = 2;

    void UpdateDps(int slot);
    void SetupDetailsTable();
    void SetDetailsRow(int row, const std::string& titleId, const std::string& value);

    Ref<TurretTypeVO> turretInfo;
};

}  // namespace kelvos
