#pragma once

#include <string_view>

// Which workers a running job keeps busy: the game counts its free builders by it, and the local server the workers
// that a new job finds free, so that the server turns a job down only where the game finds no worker for it.
namespace kelvos::CellReaders {

enum class JobWorker { None, Construction, Prestige };

// By the job's contract type as the player's record names it ("Build", "UpgradePrestige", "Troop"): research, training
// and a creature's capture take no worker, a prestige building or upgrade a prestige one, and every other job a
// builder, a champion's repair and a clearing included.
JobWorker WorkerOfContract(std::string_view contractType);

}  // namespace kelvos::CellReaders
