#pragma once

#include <nlohmann/json_fwd.hpp>

namespace kelvos {

class GameHarness;

// The first chapter's missions as the play tests and the soaks fight them.
namespace MissionBattles {

inline constexpr const char* FRONTIER = "empireFrontier";

// The mission of the first chapter that stands at `order`.
std::string Frontier(int32_t order);

// The missions of the first chapter before `order` won with three stars and collected, and that one unlocked.
void WinUpTo(nlohmann::json& player, int32_t order);

// From home to the mission's panel on the planet screen.
void OpenMission(GameHarness& game, const std::string& uid);

// The entry that a battle log shows for the mission battle being reported, from the arguments of the command that
// reports it and the sides of the current battle. The server keeps no log of a mission, so tests that replay one
// from the log keep it themselves.
nlohmann::json LogEntry(const nlohmann::json& reportArgs, int64_t attackDate);

}  // namespace MissionBattles
}  // namespace kelvos
