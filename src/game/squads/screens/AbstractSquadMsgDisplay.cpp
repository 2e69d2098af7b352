/*
 * Passes squad messages one by one to ProcessMessage, which subclasses can override, then lays the
 * table out once; after Destroy the layout step is skipped.
 */
#include "game/squads/screens/AbstractSquadMsgDisplay.h"

#include "game/ui/framework/lists/UXTable.h"

namespace kelvos {

AbstractSquadMsgDisplay::AbstractSquadMsgDisplay(UXTable* table) : table(table) {}

void AbstractSquadMsgDisplay::ProcessNewMessages(const std::vector<SquadMsg*>& messages) {
    bool shown = false;
    for (SquadMsg* message : messages) {
        // The call stands left of the || so that it still runs for each message once shown is
        // true.
        shown = ProcessMessage(message) || shown;
    }
    if (shown && table) {
        table->RepositionItems();
    }
}

bool AbstractSquadMsgDisplay::ProcessMessage(SquadMsg*) {
    return true;
}

void AbstractSquadMsgDisplay::RemoveMessage(SquadMsg*) {}

void AbstractSquadMsgDisplay::Destroy() {
    if (table) {
        table->Clear();
        table = nullptr;
    }
}

}  // namespace kelvos
