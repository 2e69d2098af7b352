#pragma once

#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class SmartEntity;
class TrapTypeVO;

// Both views of a trap: its trigger radius, and its damage or the time it takes to capture a creature.
class TrapInfoScreen final : public BuildingInfoScreen {
public:
    TrapInfoScreen(SmartEntity* trap, bool upgradeGroup);

private:
    static constexpr int TRAP_SLIDER_DPS = 0;
    static constexpr int TRAP_SLIDER_RADIUS = 1;
    static constexpr int TRAP_CREATURE_SLIDER_RADIUS = 0;
    static constexpr int TRAP_CREATURE_SLIDER_CAPTURE_TIME = 1;
    static constexpr int TRAP_SLIDER_COUNT = 2;

    void OnLoaded() override;
    void UpdateDps(int slot);
    void UpdateRadius(int slot);
    void UpdateCaptureTime(int slot);
};

}  // namespace kelvos
