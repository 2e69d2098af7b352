#include "play/squads_play/JoinScreenRows.h"

#include "support/GameHarness.h"

namespace kelvos {

std::string JoinScreenRowOf(const GameHarness& game, const std::string& squadName, const std::string& prefix) {
    // The lists show twenty rows at the most.
    for (int position = 0; position < 20; ++position) {
        const std::string id = prefix + std::to_string(position);
        if (game.IsShown("LabelName (" + id + ")") && game.TextOf("LabelName (" + id + ")") == squadName) {
            return id;
        }
    }
    ADD_FAILURE() << "no row shows " << squadName;
    return {};
}

}  // namespace kelvos
