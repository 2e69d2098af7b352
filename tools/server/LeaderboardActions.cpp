#include "game/server/ServerActions.h"
#include "server/Leaderboards.h"
#include "server/SavedBase.h"
#include "server/Squads.h"
#include "server/WorkSchedule.h"

// The leaderboards of the world: its players, residents among them, by their medals, and its squads by the medals
// of their members. Each list comes with the stretch of it around the player or his squad.
namespace kelvos::server {

namespace {

// In the shape that the client reads an entry: its details under "account", "dravane", "data".
Document EntryOf(const leaderboards::Standing& standing, size_t place) {
    return {{"_id", standing.id},
            {"rank", static_cast<int64_t>(place + 1)},
            {"value", standing.value},
            {"account", {{"dravane", {{"data", standing.data}}}}}};
}

int64_t LeaderboardHqLevel(Document player, const RuleBook& rules) {
    return SavedBase(player["playerModel"], rules).HeadquartersLevel();
}

int64_t CountIn(const Document& object, const char* name) {
    const Document& value = MemberOf(object, name);
    return value.is_number_integer() ? value.get<int64_t>() : 0;
}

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

namespace leaderboards {

void Rank(std::vector<Standing>& standings) {
    std::ranges::stable_sort(standings, std::greater<>(), &Standing::value);
}

Document Lists(const std::vector<Standing>& standings, const std::string& ownId) {
    Document leaders = Document::array();
    for (size_t place = 0; place < std::min(standings.size(), LEADERS_SHOWN); ++place) {
        leaders.push_back(EntryOf(standings[place], place));
    }
    Document surrounding = Document::array();
    const auto own = std::ranges::find(standings, ownId, &Standing::id);
    if (own != standings.end()) {
        const size_t place = static_cast<size_t>(own - standings.begin());
        const size_t first = place > SURROUNDING_EACH_WAY ? place - SURROUNDING_EACH_WAY : 0;
        for (size_t near = first; near < std::min(standings.size(), place + SURROUNDING_EACH_WAY + 1); ++near) {
            surrounding.push_back(EntryOf(standings[near], near));
        }
    }
    return {{"leaders", std::move(leaders)}, {"surrounding", std::move(surrounding)}};
}

std::vector<Standing> SquadStandings(World& world, int64_t now) {
    std::vector<Standing> standings;
    for (const SquadRecord& squad : world.Squads()) {
        Document document = squads::SquadDocument(world, squad, now, false);
        const int64_t score = ParseInt64(document.value("score", std::string())).value_or(0);
        standings.push_back({squad.id, score, std::move(document)});
    }
    Rank(standings);
    return standings;
}

Document PlayerData(ActionCall& call, const std::string& playerId, const Document& player) {
    const Document& model = MemberOf(player, "playerModel");
    Document guildInfo = Document::object();
    if (const std::optional<SquadMembership> member = call.world.MembershipOf(playerId)) {
        const SquadRecord squad = call.world.ExistingSquad(member->squadId);
        guildInfo = {{"guildId", squad.id}, {"guildName", Text::UrlEscape(squad.name)}, {"icon", squad.icon}};
    }
    Document conflicts = Document::object();
    for (const auto& [uid, taken] : MemberOf(model, "tournaments").items()) {
        if (taken.is_object()) {
            conflicts[uid] = {{"attacksWon", CountIn(taken, "attacksWon")},
                              {"defensesWon", CountIn(taken, "defensesWon")}};
        }
    }
    const Document& scalars = MemberOf(player, "scalars");
    return {
        {"name", OptionalTextIn(player, "name")},
        {"scalars", {{"attacksWon", CountIn(scalars, "attacksWon")}, {"defensesWon", CountIn(scalars, "defensesWon")}}},
        {"playerModel",
         {{"faction", MemberOf(model, "faction")},
          {"guildInfo", std::move(guildInfo)},
          {"map",
           {{"planet", MemberOf(MemberOf(model, "map"), "planet")},
            {"hqLevel", LeaderboardHqLevel(player, call.rules)}}},
          {"tournaments", std::move(conflicts)}}}};
}

}  // namespace leaderboards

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
                standings.push_back(
                    {playerId, CountIn(entry, "rating"), leaderboards::PlayerData(call, playerId, player)});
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
                      {{"attackRating", CountIn(scalars, "attackRating")},
                       {"defenseRating", CountIn(scalars, "defenseRating")},
                       {"attacksWon", CountIn(scalars, "attacksWon")},
                       {"defensesWon", CountIn(scalars, "defensesWon")}}},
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
