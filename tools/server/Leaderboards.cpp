/*
 * Turns standings into the answer of a leaderboard call: a caller fills a vector of them, Rank
 * sorts it, and Lists cuts out the top and the stretch around one id. Lists takes each place from
 * the position in the vector, so the sorting has to come first; SquadStandings returns its vector
 * already ranked. Nothing is kept here between calls.
 */
#include "server/Leaderboards.h"
#include "server/Squads.h"

// Ranking for the leaderboards, and the details of a player's entry.
namespace kelvos::server {

namespace {

// In the shape that the client reads an entry: its details under "account", "dravane", "data".
Document EntryOf(const leaderboards::Standing& standing, size_t place) {
    // Places count from 0 and ranks from 1, and equal values still get ranks of their own: 90, 70,
    // 70 become 1, 2, 3.
    return {{"_id", standing.id},
            {"rank", static_cast<int64_t>(place + 1)},
            {"value", standing.value},
            {"account", {{"dravane", {{"data", standing.data}}}}}};
}

// Takes the player by value, since the non-const lookup adds a missing "playerModel" and SavedBase
// works on the document it is given.
int64_t LeaderboardHqLevel(Document player, const RuleBook& rules) {
    return SavedBase(player["playerModel"], rules).HeadquartersLevel();
}

}  // namespace

namespace leaderboards {

int64_t CountIn(const Document& object, const char* name) {
    const Document& value = MemberOf(object, name);
    // A fraction, or a number held as text, also counts as 0.
    return value.is_number_integer() ? value.get<int64_t>() : 0;
}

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
        // Places are unsigned, so the start is held at 0 instead of wrapping below it. Place 20
        // gives 15 to 25; place 2 gives 0 to 7, as the stretch is not lengthened to make up for a
        // near end.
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
        // The squad's document holds its score as text; a missing or unparsable one ranks as 0. It
        // is read before the document is moved away.
        const int64_t score = ParseInt64(document.value("score", std::string())).value_or(0);
        standings.push_back({squad.id, score, std::move(document)});
    }
    Rank(standings);
    return standings;
}

Document PlayerData(ActionCall& call, const std::string& playerId, const Document& player) {
    const Document& model = MemberOf(player, "playerModel");
    Document guildInfo = Document::object();
    // Membership comes from the world, not from the "guildInfo" in the player's model; without a
    // squad the entry carries an empty object.
    if (const std::optional<SquadMembership> member = call.world.MembershipOf(playerId)) {
        const SquadRecord squad = call.world.ExistingSquad(member->squadId);
        guildInfo = {{"guildId", squad.id}, {"guildName", Text::UrlEscape(squad.name)}, {"icon", squad.icon}};
    }
    Document conflicts = Document::object();
    // Just the battle counts are copied; a conflict's rating reaches the client as the standing's
    // value instead.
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

}  // namespace kelvos::server
