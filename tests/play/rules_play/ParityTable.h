#pragma once

#include <nlohmann/json.hpp>

#include "game/economy/shared/Verdict.h"
#include "support/SampleData.h"

namespace kelvos {

class ICommand;

namespace server {
class World;
enum class SquadRank;
}  // namespace server

// One row of the table that holds the game and its local server to one book of rules: both start from the saved
// state, the game's own rule says whether the game would send the command, the command goes out as the game sends it,
// and the server takes it exactly when the game would have sent it, and keeps nothing when it refuses. Every refused
// row has an honest twin, a row of the same command that the game sends and the server takes.
struct ParityRow {
    // Read as the test's name: letters and digits only.
    std::string name;
    // The action that the command names.
    std::string action;
    // The saved "playerModel" that both start from, changed from a new player's.
    std::function<void(nlohmann::json& model)> state;
    // The game's rule, asked in the started game.
    std::function<Rules::Verdict()> gameRule;
    // The command as the game makes it, in the started game.
    std::function<ICommand*()> command;
    // What the row expects of the game's rule: a refused row is one that no honest game sends.
    bool honest = true;
    // Rows of the content's sheets that both read over the sample's, for a rule that the sample content does not
    // reach.
    CsvSheets contentPatch = {};
    // What the server's world holds apart from the saved player, such as a squad of his with its members and feed
    // (see the helpers below): made after `state`, before the game signs in, with the player's id.
    std::function<void(server::World& world, const std::string& playerId)> world = {};
    // Sends the command as the game does, for one that goes out by a road of its own, such as a squad's action that
    // the squad controller sends at once: in place of `command`, which then stays empty.
    std::function<void()> send = {};
    // For a command whose refusal the game forgives, the text id of the words in which it tells the player, and stays
    // in step; empty for one whose refusal it takes for being out of step, and reloads.
    std::string refusalWords = {};
};

// Adds rows to the table, from the file of the rules that they hold; answers true, for a file-level constant.
bool AddParityRows(std::vector<ParityRow> rows);
const std::vector<ParityRow>& ParityRows();

// The starter base of a new Empire player: a headquarters of the second level "bld_1", two workers, a barracks
// "bld_7", a starport "bld_8", storages "bld_5" and "bld_6", generators "bld_3" and "bld_4", repeater turrets "bld_9"
// and "bld_10", walls "bld_11" to "bld_21" and rocks from "bld_22".
void SetUid(nlohmann::json& model, const std::string& key, const std::string& uid);
void RemoveBuilding(nlohmann::json& model, const std::string& key);

// The pieces of a row's world. A mate is a second player of the player's side who plays no game of his own: a copy of
// the saved player as `state` left him, whose "playerModel" `edit` changes. Answers his id.
std::string AddMate(server::World& world, const std::string& playerId,
                    const std::function<void(nlohmann::json& model)>& edit = {});
// A squad of the player's side, in which he stands at `rank` and the mates as members. Answers its id.
std::string FoundSquad(server::World& world, const std::string& playerId, server::SquadRank rank,
                       const std::vector<std::string>& mates = {});
// The squad's war in its preparation: the squad signed up long since with the party named, so that the game's first
// batch meets its rival, and its war bases are copies of the party's home bases from then.
void SignUpForWar(server::World& world, const std::string& squadId, const std::vector<std::string>& party);
// A member's request for troops in his squad's feed, with room for `room` of housing, as his game sends it. Answers
// the message's id.
int64_t PostTroopRequest(server::World& world, const std::string& memberId, int64_t room);

}  // namespace kelvos
