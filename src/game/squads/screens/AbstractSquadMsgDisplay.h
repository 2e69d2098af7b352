#pragma once

#include "game/squads/SquadMsgManager.h"

namespace kelvos {

class UXTable;

// A display of squad messages as the rows of one table.
class AbstractSquadMsgDisplay : public Object, public virtual ISquadMsgDisplay {
public:
    explicit AbstractSquadMsgDisplay(UXTable* table);

    // Every message in order; the table is laid out again once when any of them was shown.
    void ProcessNewMessages(const std::vector<SquadMsg*>& messages) override;
    virtual bool ProcessMessage(SquadMsg* message);
    void RemoveMessage(SquadMsg* message) override;
    // Clears the table, destroying its rows, and lets go of it.
    void Destroy() override;

protected:
    Ref<UXTable> table;
};

}  // namespace kelvos
