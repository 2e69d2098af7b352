/*
 * Reads the "name:amount" cells of a reward record into typed entries, dropping any cell that
 * cannot be read so that one bad cell does not cost the player the rest of its list.
 */
#include "game/store/rewards/RewardEntry.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/cells/PlainCells.h"

namespace kelvos {

std::optional<RewardEntry> RewardEntry::Parse(const std::string& text) {
    const std::optional<CellReaders::AmountEntry> entry = CellReaders::ReadRewardAmount(text);
    if (!entry) {
        Service::Logger->WarnFormat("Skipping malformed reward entry '{0}'", text);
        return std::nullopt;
    }
    return RewardEntry{entry->name, entry->amount};
}

// The result can be shorter than the input, so an entry's index does not tell which cell it came
// from.
std::vector<RewardEntry> RewardEntry::ParseAll(const std::vector<std::string>& texts) {
    std::vector<RewardEntry> entries;
    for (const std::string& text : texts) {
        if (std::optional<RewardEntry> entry = Parse(text)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

}  // namespace kelvos
