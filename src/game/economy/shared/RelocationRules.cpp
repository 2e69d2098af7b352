/*
 * Prices a move of the base in stars and crystals and judges whether it may go. The stars needed
 * come from a table read at the headquarters' level, the crystals from the stars still missing,
 * and `CanRelocate` weighs both after the checks on the planet. Each table has to pass
 * `RelocationTableCovers` before an entry is read. Only verdicts and prices come out: the holdings
 * are not charged here.
 */
#include "game/economy/shared/RelocationRules.h"

#include "game/economy/shared/IdentityRules.h"

namespace kelvos::Rules {

namespace {

// The entry of a table at the headquarters' level: entry i is for level i + 1.
int32_t EntryAt(const std::vector<int32_t>& table, const Holdings& holdings) {
    // Reads without a bounds check, so the level must be covered: level 0 would give index -1,
    // which turns into a huge `size_t`.
    return table[static_cast<size_t>(HeadquartersLevel(holdings) - 1)];
}

bool IsOpen(const Holdings& holdings, std::string_view planet) {
    return planet == FIRST_PLANET ||
           std::ranges::find(holdings.unlockedPlanets, planet) != holdings.unlockedPlanets.end();
}

bool HasNavigationCenter(const Holdings& holdings) {
    return std::ranges::any_of(holdings.buildings, [](const HeldBuilding& building) {
        return building.kind->type == BuildingType::NavigationCenter && building.job != BuildingJob::Construction;
    });
}

}  // namespace

bool RelocationTableCovers(const std::vector<int32_t>& table, const Holdings& holdings) {
    // A base without a headquarters has level 0, and an empty table has size 0, so both end in the
    // fallback.
    const int32_t level = HeadquartersLevel(holdings);
    return level >= 1 && level <= std::ssize(table);
}

int32_t RelocationStarsNeeded(const Content& content, const Holdings& holdings) {
    if (!RelocationTableCovers(content.relocationStars, holdings)) {
        return FALLBACK_RELOCATION_STARS;
    }
    // An entry of 20 with a discount of 25 gives 0 instead of -5.
    return std::max(0, EntryAt(content.relocationStars, holdings) - holdings.relocationDiscount);
}

bool HasRelocationStars(const Content& content, const Holdings& holdings) {
    // The free mark is tested by equality, so a free move does not depend on how that value
    // compares with the stars needed.
    return holdings.relocationStars == FREE_RELOCATION ||
           holdings.relocationStars >= RelocationStarsNeeded(content, holdings);
}

int32_t RelocationCrystalPrice(const Content& content, const Holdings& holdings) {
    // Each table is checked on its own, so the price can fall back while the stars needed still
    // come from their table. The fallback is a flat price, whatever number of stars is missing.
    if (!RelocationTableCovers(content.crystalsPerRelocationStar, holdings)) {
        return FALLBACK_RELOCATION_CRYSTALS;
    }
    // A discount that came after the stars were gathered can leave more stars than needed: nothing is owed then.
    const int32_t missing = std::max(0, RelocationStarsNeeded(content, holdings) - holdings.relocationStars);
    // With 30 stars needed, 12 gathered and 3 crystals for each, the price is 18 * 3 = 54.
    return missing * EntryAt(content.crystalsPerRelocationStar, holdings);
}

Verdict CanChooseRelocation(const Content& content, const Holdings& holdings, std::string_view planet) {
    if (!content.HasPlanet(planet)) {
        return No(Why::UnknownPlanet, std::string(planet));
    }
    if (!IsOpen(holdings, planet)) {
        return No(Why::NotUnlocked, std::string(planet));
    }
    if (planet == holdings.planet) {
        return No(Why::AlreadyThere, std::string(planet));
    }
    return HasNavigationCenter(holdings) ? Yes() : No(Why::RequirementMissing, "navigation center");
}

Verdict CanRelocate(const Content& content, const Holdings& holdings, std::string_view planet, bool payWithCrystals) {
    if (Verdict chosen = CanChooseRelocation(content, holdings, planet); !chosen) {
        return chosen;
    }
    // Enough stars settle the move before the crystals are looked at, even where the player
    // offered to pay with them.
    if (HasRelocationStars(content, holdings)) {
        return Yes();
    }
    if (!payWithCrystals) {
        return No(Why::StarsMissing);
    }
    return holdings.crystals >= RelocationCrystalPrice(content, holdings) ? Yes() : No(Why::CrystalsMissing);
}

}  // namespace kelvos::Rules
