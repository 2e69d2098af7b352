#include "server/Actions.h"
#include "server/Squads.h"

// The leaderboards of the world: its players, residents among them, by their medals, and its squads by the medals
// of their members. Each list comes with the stretch of it around the player or his squad.
namespace kelvos::server::leaderboard_actions {

namespace {

constexpr size_t LEADERS_SHOWN = 50;
constexpr size_t SURROUNDING_EACH_WAY = 5;

struct Standing {
    std::string id;
    int64_t value = 0;
    Document data;
};

// Highest first; among equals, the earlier made.
void Rank(std::vector<Standing>& standings) {
    std::ranges::stable_sort(standings, [](const Standing& a, const Standing& b) { return a.value > b.value; });
}

// In the shape that the client reads an entry: its details under "account", "dravane", "data".
Document EntryOf(const Standing& standing, size_t place) {
    return {{"_id", standing.id},
            {"rank", static_cast<int64_t>(place + 1)},
            {"value", standing.value},
            {"account", {{"dravane", {{"data", standing.data}}}}}};
}

// The leaders, and those around the one whose id is given; nobody around an id that is not listed.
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

int64_t LeaderboardHqLevel(Document player, const RuleBook& rules) {
    return SavedBase(player["playerModel"], rules).HeadquartersLevel();
}

Document PlayerData(ActionCall& call, const std::string& playerId, const Document& player) {
    const Document& model = MemberOf(player, "playerModel");
    Document guildInfo = Document::object();
    if (const std::optional<SquadMembership> member = call.world.MembershipOf(playerId)) {
        const SquadRecord squad = call.world.ExistingSquad(member->squadId);
        guildInfo = {{"guildId", squad.id}, {"guildName", Text::UrlEscape(squad.name)}, {"icon", squad.icon}};
    }
    const Document& scalars = MemberOf(player, "scalars");
    return {{"name", MemberOf(player, "name")},
            {"scalars",
             {{"attacksWon", scalars.value("attacksWon", int64_t{0})},
              {"defensesWon", scalars.value("defensesWon", int64_t{0})}}},
            {"playerModel",
             {{"faction", MemberOf(model, "faction")},
              {"guildInfo", std::move(guildInfo)},
              {"map",
               {{"planet", MemberOf(MemberOf(model, "map"), "planet")},
                {"hqLevel", LeaderboardHqLevel(player, call.rules)}}}}}};
}

}  // namespace

// All players, or those of a planet.
void GetPlayerLeaders(ActionCall& call) {
    const std::string planet = OptionalTextIn(call.args, "planetUid");
    std::vector<Standing> standings;
    for (const std::string& playerId : call.world.PlayerIds()) {
        const Document player = call.world.Player(playerId);
        if (planet.empty() || MemberOf(MemberOf(player["playerModel"], "map"), "planet") == planet) {
            standings.push_back({playerId, squads::ScoreOf(player), PlayerData(call, playerId, player)});
        }
    }
    Rank(standings);
    call.result = Lists(standings, call.playerId);
}

// Nobody has friends here: the social network is not asked.
void GetFriendLeaders(ActionCall& call) {
    call.result = {{"leaders", Document::array()}, {"surrounding", Document::array()}};
}

void GetSquadLeaders(ActionCall& call) {
    std::vector<Standing> standings;
    for (const SquadRecord& squad : call.world.Squads()) {
        const Document document = squads::SquadDocument(call.world, squad, false);
        const int64_t score = ParseInt64(document.value("score", std::string())).value_or(0);
        standings.push_back({squad.id, score, document});
    }
    Rank(standings);
    const std::optional<SquadMembership> own = call.world.MembershipOf(call.playerId);
    call.result = Lists(standings, own ? own->squadId : std::string());
}

}  // namespace kelvos::server::leaderboard_actions
