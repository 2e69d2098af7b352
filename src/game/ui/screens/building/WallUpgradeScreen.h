#pragma once

#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class SmartEntity;

// A wall segment's upgrade view, which also offers to upgrade every segment of its level for crystals.
class WallUpgradeScreen final : public BuildingInfoScreen {
public:
    explicit WallUpgradeScreen(SmartEntity* selectedBuilding);

    void OnCreated() override;
    void OnDestroyElement() override;

private:
    void InitButtons() override;
    void InitLabels() override;

    int UpgradeAllPrice() const;
    void OnUpgradeAllWallsButton();
    void ConfirmUpgradeAllWalls(const Cookie& result, const Cookie& cookie);
    void UpgradeAllWalls();

    // Without the selected segment.
    std::vector<Ref<SmartEntity>> wallsOfSameLevel;
    int currentWallLevel = 0;
    int allWallSameLevelCount = 0;
};

}  // namespace kelvos
