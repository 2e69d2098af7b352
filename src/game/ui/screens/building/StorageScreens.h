#pragma once

#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class SmartEntity;

// A currency storage: its share of what the player holds.
class StorageInfoScreen : public BuildingInfoScreen {
public:
    explicit StorageInfoScreen(SmartEntity* storageBuilding);

protected:
    static constexpr int STORAGE_SLIDER_HITPOINTS = 0;
    static constexpr int STORAGE_SLIDER_CAPACITY = 1;
    static constexpr int STORAGE_SLIDER_COUNT = 2;

    void OnLoaded() override;
    int AmountStored() const;

private:
    void UpdateAmountStored(int slot);
};

// A currency storage's capacity compared with its next level.
class StorageUpgradeScreen final : public StorageInfoScreen {
public:
    explicit StorageUpgradeScreen(SmartEntity* selectedBuilding);

private:
    void OnLoaded() override;
    void UpdateCapacity(int slot);
};

// Both views of the armory, whose storage is room for active equipment.
class ArmoryUpgradeScreen final : public BuildingInfoScreen {
public:
    ArmoryUpgradeScreen(SmartEntity* armory, bool upgradeGroup);

private:
    static constexpr int EQUIPMENT_HITPOINTS_INDEX = 0;
    static constexpr int EQUIPMENT_CAPACITY_INDEX = 1;
    static constexpr int EQUIPMENT_SLIDER_COUNT = 2;

    void OnLoaded() override;
};

}  // namespace kelvos
