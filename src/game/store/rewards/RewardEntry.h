#pragma once

namespace kelvos {

// One entry of a reward's lists: a uid or currency name and a number, written "credits:500".
struct RewardEntry {
    std::string uid;
    int amount = 0;

    // A malformed entry is logged and gives nothing.
    static std::optional<RewardEntry> Parse(const std::string& text);
    // The well-formed entries of a list, in its order.
    static std::vector<RewardEntry> ParseAll(const std::vector<std::string>& texts);
};

}  // namespace kelvos
