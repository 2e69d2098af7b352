/*
 * Shows a turret's hitpoints, its damage and a table of details such as range and targeting.
 * Selecting a building also looks up the turret record, which the table later reads. The damage
 * row takes one of two forms, damage per second or beam damage, and both are compared across
 * levels. The table rows are written by number through one helper.
 */
#include "game/ui/screens/building/TurretInfoScreen.h"

#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/building/SliderControl.h"

namespace kelvos {

namespace {

TurretTypeVO* TurretOfLevel(BuildingTypeVO* level) {
    return Service::StaticDataController->Get<TurretTypeVO>(level->TurretUid());
}

}  // namespace

TurretInfoScreen::TurretInfoScreen(SmartEntity* turretBuilding) : BuildingInfoScreen(turretBuilding) {
    // Marks the screen as using the turret set of elements; set here, before the groups and
    // controls are initialized.
    useTurretGroup = true;
}

void TurretInfoScreen::SetSelectedBuilding(SmartEntity* building) {
    BuildingInfoScreen::SetSelectedBuilding(building);
    // Looked up again on each selection so that the table doesn't keep the previous turret's
    // values. It is null without building info, and SetupDetailsTable needs it to be set.
    turretInfo = buildingInfo ? TurretOfLevel(buildingInfo) : nullptr;
}

void TurretInfoScreen::InitGroups() {
    BuildingInfoScreen::InitGroups();
    ui.HideAll({"Info", "UpgradeTime"});
}

void TurretInfoScreen::OnLoaded() {
    InitControls(TURRET_SLIDER_COUNT);
    InitHitpoints(TURRET_SLIDER_HITPOINTS);
    UpdateDps(TURRET_SLIDER_DPS);
    SetupDetailsTable();
}

void TurretInfoScreen::UpdateDps(int slot) {
    // The top level decides which form is used, so the row keeps the same form at every level of
    // this building.
    if (!TurretOfLevel(maxBuildingInfo)->ProjectileType()->IsBeam()) {
        SetStatName(slot, lang->Get("DAMAGE_DPS", ""));
        ResetPrestigeBar(slot, PrestigeSliderControl::STAT_DAMAGE_PER_SECOND);
        ShowComparison(slot, Levels([](BuildingTypeVO* level) { return TurretOfLevel(level)->DPS(); }),
                       PrestigeFill::NextBarOnly);
        return;
    }
    // Beam damage comes from the projectile record, not from the turret's DPS, so each level is
    // followed through its turret to its projectile.
    const StatLevels damage =
        Levels([](BuildingTypeVO* level) { return TurretOfLevel(level)->ProjectileType()->BeamDamage(); });
    // The current value goes into the stat's name: a beam damage of 40 is passed to the text as
    // its argument.
    SetStatName(slot, lang->Get("BEAM_DAMAGE", damage.current));
    ResetPrestigeBar(slot, PrestigeSliderControl::STAT_DAMAGE_PERCENTAGE);
    ShowComparison(slot, damage, PrestigeFill::NextBarOnly);
    // A beam's value is part of its name.
    sliders[slot]->CurrentLabel->SetText("");
}

void TurretInfoScreen::SetupDetailsTable() {
    // One flag drives two rows. A seeking projectile gives a single target and enemies, any other
    // gives an area of effect and the ground.
    const bool seeks = turretInfo->ProjectileType()->SeeksTarget();
    SetDetailsRow(1, "RANGE", ScreenHelpers::RangeText(turretInfo->MinAttackRange(), turretInfo->MaxAttackRange()));
    SetDetailsRow(2, "DAMAGE_TYPE", lang->Get(seeks ? "SINGLE_TARGET" : "AREA_OF_EFFECT"));
    SetDetailsRow(3, "TARGET", lang->Get(seeks ? "ATTACK_TARGETS_ENEMY" : "ATTACK_TARGETS_GROUND"));
    // The text id is built from the data, so every favorite target type in use needs a matching
    // "target_pref_" entry.
    SetDetailsRow(4, "FAVORITE_TARGET", lang->Get("target_pref_" + turretInfo->FavoriteTargetType()));
}

// The row number is part of the element names: row 2 writes to LabelLeftColumn2 and
// LabelRightColumn2. The title is a text id that is looked up here, while the value must already
// be display text.
void TurretInfoScreen::SetDetailsRow(int row, const std::string& titleId, const std::string& value) {
    ui.SetText(Concat("LabelLeftColumn", row), lang->Get(titleId));
    ui.SetText(Concat("LabelRightColumn", row), value);
}

}  // namespace kelvos
