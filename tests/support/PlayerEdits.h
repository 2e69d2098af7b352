#pragma once

#include <nlohmann/json.hpp>

// Changes to a saved player, for GameHarness::StartWith.
namespace kelvos::PlayerEdits {

// The building's key is its uid.
inline void AddBuilding(nlohmann::json& player, const std::string& uid, int x, int z) {
    player["map"]["buildings"].push_back({{"key", uid}, {"uid", uid}, {"x", x}, {"z", z}, {"currentStorage", 1}});
}

// `storage` is "troop", "specialAttack", "hero" or "champion".
inline void SetUnits(nlohmann::json& player, const std::string& storage, const std::string& uid, int count) {
    player["inventory"]["subStorage"][storage]["storage"][uid] = {{"amount", count}, {"capacity", -1}, {"scale", 1}};
}

inline void SetCurrency(nlohmann::json& player, const std::string& currency, int amount) {
    player["inventory"]["storage"][currency]["amount"] = amount;
}

}  // namespace kelvos::PlayerEdits
