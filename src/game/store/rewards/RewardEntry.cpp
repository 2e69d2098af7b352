#include "game/store/rewards/RewardEntry.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/store/rewards/RewardUtils.h"

namespace kelvos {

std::optional<RewardEntry> RewardEntry::Parse(const std::string& text) {
    const std::vector<std::string> parts = RewardUtils::ParsePairedStrings(text, ':');
    const std::optional<int32_t> amount = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
    if (!amount) {
        Service::Logger->WarnFormat("Skipping malformed reward entry '{0}'", text);
        return std::nullopt;
    }
    return RewardEntry{parts[0], *amount};
}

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
