#pragma once

namespace kelvos {

class BattleEntry;
class IDeployableVO;
class UXSprite;

// One kind of unit that the attacker of a battle deployed.
struct ExpendedUnit {
    enum class Source { Army, Squad, Champion };

    IDeployableVO* unit = nullptr;
    int count = 0;
    Source source = Source::Army;
};

// Troops (with the squad's troops of the same kind counted in), the other squad troops, starships,
// heroes, champions and creatures. Units that the static data no longer knows are left out.
std::vector<ExpendedUnit> ListExpendedUnits(BattleEntry* battle);

// Renders the unit into a card's sprite in the skin that it wore in that battle.
void ShowExpendedUnitModel(IDeployableVO* unit, UXSprite* sprite, BattleEntry* battle);

}  // namespace kelvos
