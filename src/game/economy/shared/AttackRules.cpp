#include "game/economy/shared/AttackRules.h"

namespace kelvos::Rules {

Verdict HasUnitsToAttack(const Holdings& holdings, bool isCampaignBattle, bool battleBringsUnits) {
    if (holdings.armyUnits > 0) {
        return Yes();
    }
    if (isCampaignBattle) {
        return battleBringsUnits ? Yes() : No(Why::NoUnits);
    }
    return holdings.heroesAndGifts > 0 ? Yes() : No(Why::NoUnits);
}

}  // namespace kelvos::Rules
