#pragma once

#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

// The scores, squads and buff bases of the current war.
class SquadWarScreen final : public UnbuiltScreen {
public:
};

// Explains wars.
class SquadWarInfoScreen final : public UnbuiltScreen {
public:
    SquadWarInfoScreen() = default;
    // Opens at that page; -1 for the first.
    explicit SquadWarInfoScreen(int32_t pageIndex);

    void ShowPage(int32_t pageIndex);
};

}  // namespace kelvos
