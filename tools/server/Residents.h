#pragma once

#include <random>

#include "server/RuleBook.h"
#include "server/SaveFolder.h"
#include "server/World.h"

namespace kelvos::server {

// One resident's turn on the server's clock. Whatever it does is drawn from `random`, which the world's seed and
// the turn's number decide, so that the same world at the same time does the same.
struct ResidentTurn {
    World& world;
    const RuleBook& rules;
    const SaveFolder& saves;
    const std::string& residentId;
    // Server time.
    int64_t time;
    std::mt19937_64& random;

    // True in `perMille` of a thousand.
    bool Chance(int64_t perMille) { return static_cast<int64_t>(random() % 1000) < perMille; }
    // A place in a list of `count` things; 0 for none.
    size_t Pick(size_t count) { return count == 0 ? 0 : static_cast<size_t>(random() % count); }

    // Runs a server action as the resident, as his client would send it, under the same checks as a player's.
    // A refused one leaves nothing behind and answers nothing; the world notes what refused it.
    std::optional<Document> Act(const std::string& action, const Document& args);
};

using ResidentAct = void (*)(ResidentTurn& turn);

// What a resident may do in a turn, and how likely it is to.
struct ResidentActRule {
    const char* name;
    int64_t chancePerMille;
    ResidentAct act;
};

// Residents take a turn each minute of the server's clock.
constexpr int64_t RESIDENT_TURN_SECONDS = 60;

// How long a game stopped in the background, or frozen by a sleeping machine, may stay so and still come back as it
// was, with what it held before: the content's "paused_reload_time", after which it starts again.
int64_t ComesBackAsItWasSeconds(const RuleBook& rules);
// How long after the time last noted of a player's batches his game may still be running, or come back as it was
// (see "A game that was not looking" in docs/server.md). A running game is heard from at least once in each of its
// keep-alive waits; the time is noted at most once a resident turn, and a turn more is left for a slow frame or a slow
// network; and a game that has stopped may come back as it was for ComesBackAsItWasSeconds more. Until then nobody
// may change what the player holds, since his game would not show it and its next command would carry the amounts
// from before.
int64_t InTheGameSeconds(const RuleBook& rules);
// Whether the player's game is running now, by the time last noted of his batches. A resident never is.
bool IsInTheGame(const Document& player, const RuleBook& rules, int64_t now);

// Makes the residents of the content, with their bases and squads, once in a world's life.
void CreateResidents(World& world, const RuleBook& rules, int64_t now);

// A resident's id, which follows from his uid in the content.
std::string ResidentIdOf(const std::string& residentUid);

// Gives a new world the seed of all that its residents will do. A world keeps its first seed.
void SeedResidents(World& world, uint64_t seed);

// Plays the turns that the clock has reached since the last one; after a long pause, only the latest hours.
// A new world's clock starts at its first call. A resident whose turn cannot be played is logged and set aside.
void PlayResidentTurns(World& world, const RuleBook& rules, const SaveFolder& saves, int64_t now,
                       const World::Log& log);

}  // namespace kelvos::server
