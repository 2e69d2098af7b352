/*
 * Shows a resource generator's hitpoints, production rate and capacity, in an info view and in an
 * upgrade view derived from it. Both create the bars first and then fill one slot per stat. The
 * info view follows the clock to keep the accrued amount current, while the upgrade view sets
 * storage and rate against the next level.
 */
#include "game/ui/screens/building/GeneratorScreens.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/player/Building.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkUtils.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/screens/building/SliderControl.h"

namespace kelvos {

GeneratorInfoScreen::GeneratorInfoScreen(SmartEntity* generatorBuilding) : BuildingInfoScreen(generatorBuilding) {}

void GeneratorInfoScreen::OnLoaded() {
    InitControls(GENERATOR_SLIDER_COUNT);
    InitHitpoints(GENERATOR_SLIDER_HITPOINTS);
    SetStatName(GENERATOR_SLIDER_PRODUCTION, lang->Get("PRODUCTION_RATE"));
    UpdateProductionRate(GENERATOR_SLIDER_PRODUCTION);
    SetStatName(GENERATOR_SLIDER_CAPACITY, lang->Get("GENERATOR_CAPACITY"));
    UpdateCurrentAmount(GENERATOR_SLIDER_CAPACITY);
    // Registers even without a repair, because the accrued amount has to be refreshed as well. For
    // the same reason the override of OnViewClockTime does not unregister when a repair ends.
    ObserveClock();
    if (Service::PerkManager->IsPerkAppliedToBuilding(buildingInfo)) {
        ui.Show("PerkEffectResource");
    }
}

void GeneratorInfoScreen::OnViewClockTime(float) {
    if (IsClosing()) {
        return;
    }
    // The upgrade view has its capacity comparison in this slot.
    if (!useUpgradeGroup) {
        UpdateCurrentAmount(GENERATOR_SLIDER_CAPACITY);
    }
    UpdateHitpoints();
}

void GeneratorInfoScreen::UpdateProductionRate(int slot) {
    const StatLevels rate =
        Levels([](BuildingTypeVO* level) { return Service::ICurrencyController->CurrencyPerHour(level); });
    ResetPrestigeBar(slot, PrestigeSliderControl::STAT_PRODUCTION_RATE);
    if (useUpgradeGroup) {
        ShowComparison(slot, rate);
        return;
    }
    // Only the info view counts the player's active perks. A rate of 300 with perks against 1000
    // at the highest level fills the bar to 0.3, while the upgrade view compares the levels' rates
    // without perks.
    const int rateWithPerks = ResourceGenerationPerkUtils::GetCurrentCurrencyGenerationRate(
        buildingInfo, ToRefs(Service::PerkManager->GetPlayerActivePerks()));
    ShowFraction(slot, rateWithPerks, rate.max);
}

int GeneratorInfoScreen::AccruedCurrency() const {
    return selectedBuilding->BuildingComp->BuildingTO->AccruedCurrency;
}

void GeneratorInfoScreen::UpdateCurrentAmount(int slot) {
    ShowFraction(slot, AccruedCurrency(), buildingInfo->Storage());
    // The picture gets the same share as the bar, so the two agree after each clock update.
    SetPictureMeter(AccruedCurrency(), buildingInfo->Storage());
    ResetPrestigeBar(slot, PrestigeSliderControl::STAT_STORAGE);
}

GeneratorUpgradeScreen::GeneratorUpgradeScreen(SmartEntity* selectedBuilding) : GeneratorInfoScreen(selectedBuilding) {
    // The base constructor leaves this false, and it must be set before loading, when InitControls
    // passes it to the sliders.
    useUpgradeGroup = true;
}

void GeneratorUpgradeScreen::OnLoaded() {
    InitControls(GENERATOR_SLIDER_COUNT);
    InitHitpoints(GENERATOR_SLIDER_HITPOINTS);
    const std::string currencyName = lang->Get(LangUtils::GetCurrencyStringId(buildingInfo->Currency()));
    SetStatName(GENERATOR_SLIDER_PRODUCTION, lang->Get("PRODUCTION_PER_HOUR", currencyName));
    UpdateProductionRate(GENERATOR_SLIDER_PRODUCTION);
    UpdateCapacity(GENERATOR_SLIDER_CAPACITY);
}

void GeneratorUpgradeScreen::UpdateCapacity(int slot) {
    InitStorage(slot, "UPGRADE_FIELD_STORAGE");
    // The picture still shows today's filling, not the comparison: 2500 accrued with storage for
    // 10000 gives 0.25, whatever the next level holds.
    SetPictureMeter(AccruedCurrency(), buildingInfo->Storage());
}

}  // namespace kelvos
