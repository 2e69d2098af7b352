#pragma once

#include "game/squads/screens/SquadBuildingScreen.h"

namespace kelvos {

class SmartEntity;

// The squad building in its upgrade form: its bars compare this level with the next and the top level for hit
// points, the room for donated troops and the reputation that the player can hold.
class SquadUpgradeScreen final : public SquadBuildingScreen {
public:
    static constexpr const char* UPGRADE_FIELD_CAPACITY = "UPGRADE_FIELD_CAPACITY";

    explicit SquadUpgradeScreen(SmartEntity* selectedBuilding);

protected:
    void OnLoaded() override;
    void UpdateReputation(int32_t sliderIndex) override;

private:
    void UpdateCapacity(int32_t sliderIndex);
    void UpdateSlider(int32_t sliderIndex, const std::string& descText, int32_t capacity, int32_t capacityNext,
                      int32_t capacityTotal);
};

}  // namespace kelvos
