#pragma once

#include "game/squads/screens/AbstractSquadScreenViewModule.h"

namespace kelvos {

// The button above the squad chat that prepares a war, cancels matchmaking or leads to the running war.
class SquadScreenWarButtonView final : public AbstractSquadScreenViewModule {
public:
    explicit SquadScreenWarButtonView(SquadSlidingScreen* screen);

    void RefreshView() override;
};

}  // namespace kelvos
