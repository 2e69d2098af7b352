#pragma once

#include "server/Actions.h"

namespace kelvos::server::news_actions {

std::span<const ActionRow> Rows();

// Keeps a message for the player's news feed, as the client reads them; the oldest go past the last 50. One that
// the client would take for a kept one takes its place.
void PostEventMessage(Document& model, Document message);
// The same for any player of the world; residents read no news. While a batch runs, its own player's document is
// his ActionCall's, which only the second form keeps whole.
void PostEventMessageTo(World& world, const std::string& playerId, Document message);
void PostEventMessageTo(ActionCall& call, const std::string& playerId, Document message);

// The messages of what happens to a player in the world, each with what the feed shows of it. Times are the
// server's, of when it happened.
// The end of a conflict that he took part in, with the tier that he finished in.
Document ConflictEndMessage(int64_t time, const std::string& conflictUid, const std::string& tierUid);
// A squad's side in a war.
struct WarScore {
    std::string squadName;
    int64_t score = 0;
};
// A phase of his squad's war, "WarPreparation", "WarStart" or "WarEnded", with both squads by their sides.
Document WarMessage(const char* eventType, int64_t time, const std::string& warId, const WarScore& empire,
                    const WarScore& rovuz);
Document SquadLevelMessage(int64_t time, const SquadRecord& squad, int64_t level);
// His application to a squad was accepted.
Document SquadChangeMessage(int64_t time, const std::string& acceptorName, const std::string& squadName);
// A unit, a starship or a piece of equipment has reached a level.
Document ResearchMessage(int64_t time, const LevelRule& researched);
// Null for a building whose upgrades the feed does not tell of: only the headquarters' and the navigation center's.
Document UpgradeMessage(int64_t time, const BuildingRule& upgraded);

}  // namespace kelvos::server::news_actions
