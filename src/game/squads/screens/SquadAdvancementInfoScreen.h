#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

// What squad levels and perks are, behind the info button of the perk tabs.
class SquadAdvancementInfoScreen final : public ClosableScreen {
public:
    SquadAdvancementInfoScreen();

    void OnScreenLoaded() override;
    bool IsFullScreen() const override { return true; }
};

}  // namespace kelvos
