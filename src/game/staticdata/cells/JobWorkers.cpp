/*
 * Sorts a contract type by exact, case-sensitive comparison, first against the prestige names and
 * then against those that take no worker, so an unknown or empty type counts as Construction.
 */
#include "game/staticdata/cells/JobWorkers.h"

namespace kelvos::CellReaders {

JobWorker WorkerOfContract(std::string_view contractType) {
    static constexpr std::string_view TAKE_NO_WORKER[] = {"Research", "Creature", "Troop", "Hero", "SpecialAttack"};
    if (contractType == "BuildPrestige" || contractType == "UpgradePrestige") {
        return JobWorker::Prestige;
    }
    return std::ranges::find(TAKE_NO_WORKER, contractType) != std::end(TAKE_NO_WORKER) ? JobWorker::None
                                                                                       : JobWorker::Construction;
}

}  // namespace kelvos::CellReaders
