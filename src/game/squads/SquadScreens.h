#pragma once

#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

class SmartEntity;

// Upgrades the squad building.
class SquadUpgradeScreen final : public UnbuiltScreen {
public:
    explicit SquadUpgradeScreen(SmartEntity* selectedBuilding);
};

}  // namespace kelvos
