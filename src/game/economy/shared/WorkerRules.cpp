/*
 * Judges a worker job by counting the running jobs that hold a worker of the same kind and
 * comparing that with the workers owned. The two kinds are counted apart, so a busy builder does
 * not stand in the way of a prestige job.
 */
#include "game/economy/shared/WorkerRules.h"

#include "game/staticdata/cells/JobWorkers.h"

namespace kelvos::Rules {

int32_t BusyWorkers(const Holdings& holdings, bool prestige) {
    const CellReaders::JobWorker wanted =
        prestige ? CellReaders::JobWorker::Prestige : CellReaders::JobWorker::Construction;
    return static_cast<int32_t>(std::ranges::count_if(
        holdings.jobs, [&](const std::string& job) { return CellReaders::WorkerOfContract(job) == wanted; }));
}

Verdict HasFreeWorker(const Holdings& holdings, bool prestige) {
    const int32_t owned = prestige ? holdings.prestigeWorkers : holdings.workers;
    // With 2 workers owned, 1 busy leaves one free, while 2 busy refuse the job.
    return BusyWorkers(holdings, prestige) < owned ? Yes() : No(Why::NoFreeWorker);
}

Verdict CanBuyWorkers(const Holdings& holdings, int64_t count) {
    // With 3 workers and room for 5, a count of 2 passes and 3 is refused.
    return count >= 1 && holdings.workers + count <= holdings.workerRoom ? Yes() : No(Why::NoRoom);
}

Verdict CanRepairChampion(const Holdings& holdings, const UnitLevel& champion, const BuildingLevel& platform) {
    if (platform.type != BuildingType::ChampionPlatform || champion.uid != platform.champion) {
        return No(Why::NotOffered, champion.uid);
    }
    return HasFreeWorker(holdings, false);
}

}  // namespace kelvos::Rules
