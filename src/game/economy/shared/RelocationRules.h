#pragma once

#include "game/economy/shared/Holdings.h"
#include "game/economy/shared/Verdict.h"

// A move of the player's base to another planet. The game's relocation dialog offers what these allow, at the price
// that they give, and the local server takes a move that they allow and refuses the rest.
namespace kelvos::Rules {

// The planet where every base begins, which every player has open.
inline constexpr std::string_view FIRST_PLANET = "planet1";

// The stars that a move needs, and the crystals for the whole move, at a headquarters level that the relocation
// tables do not reach, or where they were left empty as unreadable: the perks' discount does not count then.
inline constexpr int32_t FALLBACK_RELOCATION_STARS = 50;
inline constexpr int32_t FALLBACK_RELOCATION_CRYSTALS = 15;

// Whether the relocation table has an entry for the level of the player's headquarters.
bool RelocationTableCovers(const std::vector<int32_t>& table, const Holdings& holdings);

// The stars that his next move needs: the stars table's entry at his headquarters' level less the squad perks'
// discount, never below 0, or the fallback.
int32_t RelocationStarsNeeded(const Content& content, const Holdings& holdings);

// Whether the stars gathered pay for the move, or it is free.
bool HasRelocationStars(const Content& content, const Holdings& holdings);

// The crystals for the stars missing, so many each by the crystals table, or the fallback's price for the move.
int32_t RelocationCrystalPrice(const Content& content, const Holdings& holdings);

// Whether the player may choose the planet for his base: one that players may go to, that he has opened, and not the
// one where it stands, once a navigation center stands on it (one being built does not count). Says which.
Verdict CanChooseRelocation(const Content& content, const Holdings& holdings, std::string_view planet);

// Whether the move goes: to a planet that he may choose, free, with the stars that it needs, or, where he pays with
// crystals, with the crystals for those missing.
Verdict CanRelocate(const Content& content, const Holdings& holdings, std::string_view planet, bool payWithCrystals);

}  // namespace kelvos::Rules
