#pragma once

#include "game/server/ServerActions.h"
#include "support/GameHarness.h"

namespace kelvos {

// Until the game's next poll of its squad's feed has been answered: what a test does after this is done between two
// polls.
inline void AfterTheNextSquadPoll(GameHarness& game) {
    const auto polls = [&game] {
        return std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_NOTIFICATIONS_GET));
    };
    const auto before = polls();
    game.WaitUntil([&] { return polls() > before; }, "the next poll", std::chrono::seconds(40));
    game.SyncWithServer();
}

}  // namespace kelvos
