/*
 * Answers from the counts and buildings in the holdings whether the player can attack and whether
 * raids come to him.
 */
#include "game/economy/shared/AttackRules.h"

#include "game/economy/shared/IdentityRules.h"

namespace kelvos::Rules {

Verdict HasUnitsToAttack(const Holdings& holdings, bool isCampaignBattle, bool battleBringsUnits) {
    // Army units settle it for either kind of battle, so the two flags matter only when there are
    // none.
    if (holdings.armyUnits > 0) {
        return Yes();
    }
    if (isCampaignBattle) {
        return battleBringsUnits ? Yes() : No(Why::NoUnits);
    }
    return holdings.heroesAndGifts > 0 ? Yes() : No(Why::NoUnits);
}

Verdict HasRaids(const Content& content, const Holdings& holdings) {
    if (HeadquartersLevel(holdings) < content.raidsHeadquarters) {
        return No(Why::NotUnlocked);
    }
    // A tower of any level will do, whatever job it is busy with.
    const bool hasScoutTower = std::ranges::any_of(holdings.buildings, [](const HeldBuilding& building) {
        return building.kind->type == BuildingType::ScoutTower;
    });
    return hasScoutTower ? Yes() : No(Why::RequirementMissing);
}

}  // namespace kelvos::Rules
