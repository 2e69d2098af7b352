/*
 * Lists what an attacker used up in a battle and draws such a unit into a card. ListExpendedUnits
 * reads the battle's deployment maps in a fixed order and merges entries for the same unit, and
 * its result supplies the unit that ShowExpendedUnitModel renders for the same battle. Neither
 * keeps any state between calls.
 */
#include "game/ui/screens/battle/ExpendedUnits.h"

#include "game/battle/BattleDeploymentData.h"
#include "game/battle/CountMap.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/player/values/GeometryTag.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

// The order of the maps below sets both the order of the list and the source of a merged unit. A
// battle without deployment data gives an empty list.
std::vector<ExpendedUnit> ListExpendedUnits(BattleEntry* battle) {
    const BattleDeploymentData* deployed = battle->AttackerDeployedData;
    if (!deployed) {
        return {};
    }
    StaticDataController* data = Service::StaticDataController;
    std::vector<ExpendedUnit> units;
    // Merges by record pointer. Five army troops and three squad troops of one kind become a
    // single entry of 8 whose source stays Army, because the army was added first. Unknown units
    // and counts below 1 add nothing.
    const auto add = [&units](IDeployableVO* unit, int count, ExpendedUnit::Source source) {
        if (!unit || count < 1) {
            return;
        }
        const auto known = std::ranges::find(units, unit, &ExpendedUnit::unit);
        if (known == units.end()) {
            units.push_back({unit, count, source});
        } else {
            known->count += count;
        }
    };
    const auto addTroops = [&](const BattleDeploymentData::Counts& counts, ExpendedUnit::Source source) {
        // A map that is absent is read as an empty one.
        for (const auto& [uid, count] : counts.value_or(CountMap{})) {
            add(data->GetOptional<TroopTypeVO>(uid), count, source);
        }
    };

    addTroops(deployed->TroopData, ExpendedUnit::Source::Army);
    addTroops(deployed->SquadData, ExpendedUnit::Source::Squad);
    for (const auto& [uid, count] : deployed->SpecialAttackData.value_or(CountMap{})) {
        add(data->GetOptional<SpecialAttackTypeVO>(uid), count, ExpendedUnit::Source::Army);
    }
    addTroops(deployed->HeroData, ExpendedUnit::Source::Army);
    addTroops(deployed->ChampionData, ExpendedUnit::Source::Champion);
    // Creatures carry no count, so each key counts as one; the mapped value is not used.
    for (const auto& [uid, dropship] : deployed->CreatureData.value_or(BattleDeploymentData::CreatureMap{})) {
        add(data->GetOptional<TroopTypeVO>(uid), 1, ExpendedUnit::Source::Army);
    }
    return units;
}

void ShowExpendedUnitModel(IDeployableVO* unit, UXSprite* sprite, BattleEntry* battle) {
    ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(unit, sprite);
    // The tag carries the config itself, so the event goes out before projecting, while a change
    // to the config can still affect the picture.
    Service::EventManager->SendEvent(EventId::ButtonCreated, New<GeometryTag>(unit, config, battle));
    ScreenHelpers::Project(config, AnimationPreference::NoAnimation);
}

}  // namespace kelvos
