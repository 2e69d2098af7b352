/*
 * Finds and works the join screen's elements by name through the harness, so both helpers need
 * that screen already open.
 */
#include "play/squads_play/JoinScreenRows.h"

#include "runtime/engine/io/Input.h"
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
    // This does not stop the test: the caller runs on with the empty id.
    ADD_FAILURE() << "no row shows " << squadName;
    return {};
}

void FoundSquadOnTheJoinScreen(GameHarness& game, const std::string& squadName) {
    game.Tap("BtnConnect (create_squad_0)");
    game.Advance(1s);
    game.Tap("LabelInputNameSquad");
    // The text is only queued here; the steps after it let frames pass before the tap that pays.
    engine::Input::QueueText(squadName);
    game.Step(2);
    game.Tap("BtnPay");
}

}  // namespace kelvos
