#pragma once

#include "server/Actions.h"

// Ranking for the leaderboards: whoever fills a leaderboard (players by medals, squads, a planet's conflict) ranks
// its standings here and answers in the one shape that the client reads.
namespace kelvos::server::leaderboards {

inline constexpr size_t LEADERS_SHOWN = 50;
inline constexpr size_t SURROUNDING_EACH_WAY = 5;

// One entry of a leaderboard: an id, the value it is ranked by, and the details that the client shows.
struct Standing {
    std::string id;
    int64_t value = 0;
    Document data;
};

// A count that a record keeps, 0 where it keeps none or no number.
int64_t CountIn(const Document& object, const char* name);

// Highest first; among equals, the earlier given.
void Rank(std::vector<Standing>& standings);

// The world's squads, ranked by the medals of their members, each with its details as a squad's entry shows them
// at server time `now`.
std::vector<Standing> SquadStandings(World& world, int64_t now);

// {"leaders": the first LEADERS_SHOWN, "surrounding": those around the one whose id is given, none for an id
// that is not ranked}, from ranked standings.
Document Lists(const std::vector<Standing>& standings, const std::string& ownId);

// What a player's entry shows: name, battles won, faction, squad, planet and headquarters level, and the battles
// of each conflict taken part in.
Document PlayerData(ActionCall& call, const std::string& playerId, const Document& player);

}  // namespace kelvos::server::leaderboards
