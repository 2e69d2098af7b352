#pragma once

#include <fstream>

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class SimTimeEngine;

// Writes, at every step of a battle or a replay, a line for each entity with hit points: the battle's time,
// the entity's id counted from the battle's first, its kind, its cell and its hit points. Two runs of one battle give
// the same file up to the step where they part; `scripts/diverge` finds it. Each battle gets a file of its own in the
// folder.
class SimTrace final : public Object, public virtual ISimTimeObserver {
public:
    explicit SimTrace(std::string folder);

    // The folder that KELVOS_SIM_TRACE names, if it is set.
    static const char* Folder();

    // Called each frame: begins a file when a battle begins, and ends it when the battle ends.
    void Attach();
    void OnSimTime(uint32_t dt) override;

private:
    void BeginBattle();
    void WriteStep(uint32_t battleTime);

    std::string folder;
    Weak<SimTimeEngine> attachedTo;
    std::ofstream out;
    bool inBattle = false;
    // Ids count on from the game before the battle, so each battle's are given from its first.
    std::optional<uint32_t> firstId;
    uint32_t lastTime = 0;
};

}  // namespace kelvos
