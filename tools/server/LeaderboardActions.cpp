#include "server/LeaderboardActions.h"
#include "game/server/ServerActions.h"
#include "server/EventActions.h"
#include "server/Leaderboards.h"
#include "server/SavedBase.h"
#include "server/Squads.h"
#include "server/WorkSchedule.h"

// The leaderboards of the world: its players, residents among them, by their medals, and its squads by the medals
// of their members. Each list comes with the stretch of it around the player or his squad.
namespace kelvos::server {

namespace {

// The conflicts of a planet that have begun and are not yet past their closing hours.
std::vector<std::string> RunningConflictsOn(const ActionCall& call, const std::string& planetUid) {
    const int64_t closing = call.rules.Constant("tournament_hours_closing") * 3600;
    std::vector<std::string> uids;
    for (const ConflictRule& conflict : call.rules.conflicts) {
        if (conflict.planet == planetUid && conflict.start <= call.serverTime &&
            call.serverTime < conflict.end + closing) {
            uids.push_back(conflict.uid);
        }
    }
    return uids;
}

}  // namespace

namespace leaderboard_actions {

// All players, or those of a planet.
void GetPlayerLeaders(ActionCall& call) {
    const std::string planet = OptionalTextIn(call.args, "planetUid");
    std::vector<leaderboards::Standing> standings;
    for (const std::string& playerId : call.world.PlayerIds()) {
        const Document player = call.world.Player(playerId);
        if (planet.empty() || MemberOf(MemberOf(MemberOf(player, "playerModel"), "map"), "planet") == planet) {
            standings.push_back({playerId, squads::ScoreOf(player), leaderboards::PlayerData(call, playerId, player)});
        }
    }
    leaderboards::Rank(standings);
    call.result = leaderboards::Lists(standings, call.playerId);
}

// Those who fight in a planet's running conflict, by the rating that they have earned in it.
void GetTournamentLeaders(ActionCall& call) {
    const std::string planet = TextIn(call.args, "planetUid");
    const std::vector<std::string> conflicts = RunningConflictsOn(call, planet);
    for (const std::string& uid : conflicts) {
        event_actions::UpdateResidentsInConflict(call, uid);
    }
    std::vector<leaderboards::Standing> standings;
    for (const std::string& playerId : call.world.PlayerIds()) {
        const Document player = call.world.Player(playerId);
        const Document& taken = MemberOf(MemberOf(player, "playerModel"), "tournaments");
        for (const std::string& uid : conflicts) {
            if (const Document& entry = MemberOf(taken, uid); entry.is_object()) {
                standings.push_back({playerId, leaderboards::CountIn(entry, "rating"),
                                     leaderboards::PlayerData(call, playerId, player)});
                break;
            }
        }
    }
    leaderboards::Rank(standings);
    call.result = leaderboards::Lists(standings, call.playerId);
}

// Nobody has friends here: the social network is not asked.
void GetFriendLeaders(ActionCall& call) {
    call.result = {{"leaders", Document::array()}, {"surrounding", Document::array()}};
}

void GetSquadLeaders(ActionCall& call) {
    const std::vector<leaderboards::Standing> standings = leaderboards::SquadStandings(call.world, call.serverTime);
    const std::optional<SquadMembership> own = call.world.MembershipOf(call.playerId);
    call.result = leaderboards::Lists(standings, own ? own->squadId : std::string());
}

// Another player's base, to look at but not to attack: the map as it stands, the troops in its squad building,
// and enough of the player to name and rank him. Residents are visited like anyone.
void VisitNeighbor(ActionCall& call) {
    const std::string neighborId = TextIn(call.args, "neighborId");
    if (!call.world.HasPlayer(neighborId)) {
        // A refusal would be a fatal failure to the client, which ends the attempt where it stands when it is
        // answered without a player, and lets the player try again.
        call.result = Document::object();
        return;
    }
    Document neighbor = call.world.Player(neighborId);
    squads::UpdateGuildInfo(call.world, neighborId, neighbor);
    // On this copy, which is not kept, the base stands as a search meets it and as its owner's game shows it: with the
    // work that has ended by the server's clock, though the owner's work is handed over only at his own calls.
    SavedBase neighborBase(neighbor["playerModel"], call.rules);
    WorkSchedule(neighborBase, call.serverTime).DeliverSeenBySearchDue();
    const Document& model = MemberOf(neighbor, "playerModel");
    const Document& scalars = MemberOf(neighbor, "scalars");
    Document guildInfo = MemberOf(model, "guildInfo");
    if (guildInfo.is_object() && guildInfo.contains("guildId")) {
        guildInfo["icon"] = call.world.ExistingSquad(guildInfo["guildId"].get<std::string>()).icon;
    }
    Document visited = {{"map", MemberOf(model, "map")},
                        {"inventory", MemberOf(model, "inventory")},
                        {"faction", MemberOf(model, "faction")},
                        {"donatedTroops", MemberOf(model, "donatedTroops")},
                        {"upgrades", MemberOf(model, "upgrades")}};
    if (guildInfo.is_object()) {
        visited["guildInfo"] = std::move(guildInfo);
    }
    call.result = {{"player",
                    {{"name", OptionalTextIn(neighbor, "name")},
                     {"scalars",
                      {{"attackRating", leaderboards::CountIn(scalars, "attackRating")},
                       {"defenseRating", leaderboards::CountIn(scalars, "defenseRating")},
                       {"attacksWon", leaderboards::CountIn(scalars, "attacksWon")},
                       {"defensesWon", leaderboards::CountIn(scalars, "defensesWon")}}},
                     {"playerModel", std::move(visited)}}}};
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::GUILD_LEADERBOARD_GET_LEADERS, GetSquadLeaders},
        {ServerAction::PLAYER_LEADERBOARD_GET_LEADERS, GetPlayerLeaders},
        {ServerAction::PLAYER_LEADERBOARD_GET_FOR_FRIENDS, GetFriendLeaders},
        {ServerAction::PLAYER_LEADERBOARD_TOURNAMENT_GET_LEADERS, GetTournamentLeaders},
        {ServerAction::PLAYER_NEIGHBOR_VISIT, VisitNeighbor},
    };
    return ROWS;
}

}  // namespace leaderboard_actions

}  // namespace kelvos::server
