#pragma once

#include <nlohmann/json.hpp>

// Changes to a saved squad's own data (`SquadRecord::extra`), made through the server's world.
namespace kelvos::SquadEdits {

// A squad of the third level, whose members have put in what it took, with the first perk of each kind unlocked and
// none under way.
inline void UnlockFirstPerks(nlohmann::json& squad) {
    squad["level"] = 3;
    squad["totalRepInvested"] = 160;
    squad["perks"] = {
        {"available",
         {{"creditGen", "perk_creditGen1"}, {"materialGen", "perk_materialGen1"}, {"troopTime", "perk_troopTime1"}}},
        {"inProgress", nlohmann::json::object()}};
}

}  // namespace kelvos::SquadEdits
