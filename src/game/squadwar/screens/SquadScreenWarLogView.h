#pragma once

#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

// The war log page of the squad screen: the squad's past wars, with the player's rewards to collect.
class SquadScreenWarLogView final : public AbstractSquadScreenViewModule {
public:
    explicit SquadScreenWarLogView(SquadSlidingScreen* screen);

    // The number of unclaimed rewards, also shown on the page's tab.
    int32_t RefreshBadge();
};

}  // namespace kelvos
