/*
 * Keeps the unlocked achievements in memory and mirrors them to a text file. The constructor reads
 * the file back, and UnlockAchievement appends each new id to both.
 */
#include "runtime/kits/LocalGameServices.h"

#include <fstream>

#include "runtime/base/RuntimeLog.h"

namespace kelvos::kits {

LocalGameServices::LocalGameServices(std::string path) : achievementsPath(std::move(path)) {
    if (achievementsPath.empty()) {
        return;
    }
    std::ifstream file(achievementsPath);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) {
            unlocked.push_back(line);
        }
    }
}

void LocalGameServices::SignIn(Delegate<void(const std::optional<SignedIn>&)> onAnswer) {
    // The answer arrives before SignIn returns.
    onAnswer(std::nullopt);
}

// An id with a line break would read back as two ids, and a repeated one would add a second line,
// so both are dropped.
void LocalGameServices::UnlockAchievement(const std::string& id) {
    // An id is one line of the file.
    if (id.empty() || id.find_first_of("\r\n") != std::string::npos ||
        std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) {
        return;
    }
    unlocked.push_back(id);
    if (achievementsPath.empty()) {
        return;
    }
    std::ofstream file(achievementsPath, std::ios::app);
    file << id << '\n';
    if (!file) {
        RuntimeLog::Warn("Could not record an achievement in " + achievementsPath);
    }
}

}  // namespace kelvos::kits
