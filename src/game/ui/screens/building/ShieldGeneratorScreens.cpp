/*
 * Fills three stat rows for a shield generator: hitpoints, shield health and shield range. Both
 * shield rows go through ShowShieldStat, which reads the stat at several levels through a function
 * passed in and then shows either a fraction of the maximum or a comparison with the next level.
 * The upgrade screen inherits all of this and differs by one flag set in its constructor.
 */
#include "game/ui/screens/building/ShieldGeneratorScreens.h"

#include "game/board/SmartEntity.h"
#include "game/combat/damage/ShieldController.h"
#include "game/core/Service.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/screens/building/SliderControl.h"

namespace kelvos {

ShieldGeneratorInfoScreen::ShieldGeneratorInfoScreen(SmartEntity* generatorBuilding)
    : BuildingInfoScreen(generatorBuilding) {}

void ShieldGeneratorInfoScreen::OnLoaded() {
    InitControls(GENERATOR_SLIDER_COUNT);
    InitHitpoints(GENERATOR_SLIDER_HITPOINTS);
    UpdateShieldHealth(GENERATOR_SLIDER_SHIELD_HEALTH);
    UpdateShieldRange(GENERATOR_SLIDER_SHIELD_RANGE);
}

void ShieldGeneratorInfoScreen::UpdateShieldHealth(int slot) {
    SetStatName(slot, lang->Get("SHIELD_HEALTH"));
    // The row shows points converted by ShieldController, while the prestige bar compares the raw
    // points of two levels, where a positive difference is enough.
    ShowShieldStat(slot, PrestigeSliderControl::STAT_SHIELD_HEALTH, [](BuildingTypeVO* level) {
        return Service::ShieldController->GetHealthForPoints(level->ShieldHealthPoints());
    });
}

void ShieldGeneratorInfoScreen::UpdateShieldRange(int slot) {
    SetStatName(slot, lang->Get("SHIELD_RANGE"));
    ShowShieldStat(slot, PrestigeSliderControl::STAT_SHIELD_RANGE, [](BuildingTypeVO* level) {
        return Service::ShieldController->GetRangeForPoints(level->ShieldRangePoints());
    });
}

// valueOf is a plain function pointer, so the lambdas passed here can't capture anything; each
// must work from the level alone.
void ShieldGeneratorInfoScreen::ShowShieldStat(int slot, const std::string& stat, int (*valueOf)(BuildingTypeVO*)) {
    const StatLevels levels = Levels(valueOf);
    ResetPrestigeBar(slot, stat);
    if (useUpgradeGroup) {
        ShowComparison(slot, levels, PrestigeFill::NextBarOnly);
    } else {
        ShowFraction(slot, levels.current, levels.max);
    }
}

ShieldGeneratorUpgradeScreen::ShieldGeneratorUpgradeScreen(SmartEntity* selectedBuilding)
    : ShieldGeneratorInfoScreen(selectedBuilding) {
    // Set in the body because the flag belongs to a base class. It must be set before OnLoaded
    // runs, as ShowShieldStat reads it there.
    useUpgradeGroup = true;
}

}  // namespace kelvos
