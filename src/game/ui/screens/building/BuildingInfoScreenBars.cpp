/*
 * Fills the stat bars of a building's screen, either with one value against its limit or with the
 * current level set against the next. InitControls has to run first, since it creates the slider
 * objects that the other methods dereference by slot. The stat methods then name a slot, reset its
 * prestige bar and fill it. During a repair the view clock calls back to refresh the hitpoints,
 * until the repair is over.
 */
#include "game/ui/screens/building/BuildingInfoScreen.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/HealthViewComponent.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/building/SliderControl.h"
#include "game/views/camera/projectors/GeometryProjector.h"

namespace kelvos {

// Turret and storage layouts get just the three top slots, so sliders 3 to 5 stay null there.
// Slots from slidersUsed upward are created but hidden: with slidersUsed at 3 and the full layout,
// 0 to 2 show and 3 to 5 are hidden.
void BuildingInfoScreen::InitControls(int slidersUsed) {
    static constexpr std::array<const char*, SLIDER_MAX> SLOT_NAMES = {"1", "2", "3", "1Bottom", "2Bottom", "3Bottom"};
    const bool hasBottomBars = !useTurretGroup && !useStorageGroup;
    const int slotCount = hasBottomBars ? SLIDER_MAX : BOTTOM_BAR_1_INDEX;
    for (int slot = 0; slot < slotCount; ++slot) {
        sliders[slot] =
            New<SliderControl>(this, SLOT_NAMES[slot], useStorageGroup, useTurretGroup, useUpgradeGroup, false);
        if (slot >= slidersUsed) {
            sliders[slot]->HideAll();
        }
    }
    for (int slot = 0; slot < PRESTIGE_SLIDER_MAX; ++slot) {
        prestigeSliders[slot] =
            New<PrestigeSliderControl>(this, SLOT_NAMES[slot], useStorageGroup, useTurretGroup, useUpgradeGroup, true);
        // A prestige bar has nothing to add while an ordinary next level is on show.
        if (slot >= slidersUsed || (ShowsNextLevel() && !IsNextLevelPrestige())) {
            prestigeSliders[slot]->HideAll();
        }
    }
}

void BuildingInfoScreen::SetStatName(int slot, const std::string& text) {
    sliders[slot]->DescLabel->SetText(text);
}

void BuildingInfoScreen::ResetPrestigeBar(int slot, const std::string& stat) {
    // The bottom slots 3 to 5 have no prestige bar, so a stat placed there stops here.
    if (slot >= PRESTIGE_SLIDER_MAX) {
        return;
    }
    prestigeSliders[slot]->HideAll();
    if (!useUpgradeGroup) {
        prestigeSliders[slot]->SetState(buildingInfo, nextBuildingInfo, stat);
    }
}

// With current 100, next 150 and max 400, the gain is 50 and the bars stand at 0.25 and 0.375. If
// the upgrade view leads to the prestige level, the next bar is full with an empty label, and the
// gain of 50 goes to the prestige bar instead. NextBarOnly then leaves the current bar at 0.25.
void BuildingInfoScreen::ShowComparison(int slot, StatLevels stat, PrestigeFill fill) {
    SliderControl& bar = *sliders[slot];
    const int gain = stat.next - stat.current;
    bar.CurrentLabel->SetText(lang->ThousandsSeparated(stat.current));
    bar.CurrentSlider->SetValue(ScreenHelpers::Fraction(stat.current, stat.max));
    if (!useUpgradeGroup || !IsNextLevelPrestige()) {
        bar.NextLabel->SetText(ScreenHelpers::GainText(gain));
        bar.NextSlider->SetValue(ScreenHelpers::Fraction(stat.next, stat.max));
        return;
    }
    bar.NextLabel->SetText("");
    bar.NextSlider->SetValue(1.0f);
    if (fill == PrestigeFill::BothBars) {
        bar.CurrentSlider->SetValue(1.0f);
    }
    if (slot < PRESTIGE_SLIDER_MAX) {
        prestigeSliders[slot]->SetState(gain);
    }
}

void BuildingInfoScreen::ClearValues(int slot) {
    SliderControl& bar = *sliders[slot];
    bar.CurrentLabel->SetText("");
    bar.CurrentSlider->SetValue(0.0f);
    bar.NextLabel->SetText("");
    bar.NextSlider->SetValue(0.0f);
}

void BuildingInfoScreen::ShowFraction(int slot, int amount, int limit) {
    sliders[slot]->CurrentLabel->SetText(ScreenHelpers::FractionText(amount, limit));
    sliders[slot]->CurrentSlider->SetValue(ScreenHelpers::Fraction(amount, limit));
}

void BuildingInfoScreen::SetPictureMeter(int amount, int limit) {
    projector->Config->MeterValue = ScreenHelpers::Fraction(amount, limit);
}

BuildingInfoScreen::StatLevels BuildingInfoScreen::Levels(const std::function<int(BuildingTypeVO*)>& valueOf) const {
    // Without a next level the current one stands in, which makes the gain 0 and avoids passing
    // null to valueOf.
    BuildingTypeVO* next = nextBuildingInfo ? nextBuildingInfo : buildingInfo;
    return {valueOf(buildingInfo), valueOf(next), valueOf(maxBuildingInfo)};
}

void BuildingInfoScreen::InitStorage(int sliderIndex, const std::string& descriptionId) {
    SetStatName(sliderIndex, lang->Get(descriptionId));
    // The reset comes before the comparison because ShowComparison may fill the prestige bar
    // again, and a later reset would hide it.
    ResetPrestigeBar(sliderIndex, PrestigeSliderControl::STAT_STORAGE);
    ShowComparison(sliderIndex, Levels(&BuildingTypeVO::Storage));
}

void BuildingInfoScreen::InitHitpoints(int sliderIndex) {
    // Remembered so that the clock updates write to the same slot.
    hitpointSliderIndex = sliderIndex;
    SliderControl& bar = *sliders[sliderIndex];
    bar.CurrentLabel->SetVisible(true);
    bar.CurrentSlider->SetVisible(true);
    bar.DescLabel->SetVisible(true);
    bar.Background->SetVisible(true);
    SetStatName(sliderIndex, lang->Get("BUILDING_HITPOINTS"));
    ResetPrestigeBar(sliderIndex, PrestigeSliderControl::STAT_HEALTH);
    if (ShowsNextLevel()) {
        ShowComparison(sliderIndex, Levels(&BuildingTypeVO::Health));
    } else if (useUpgradeGroup) {
        // The layout is cached, and would still show the values of the building before.
        ClearValues(sliderIndex);
    } else {
        UpdateHitpoints();
    }
    if (IsInRepair()) {
        ObserveClock();
    }
}

void BuildingInfoScreen::UpdateHitpoints() {
    if (useUpgradeGroup) {
        return;
    }
    const HealthViewComponent* view = selectedBuilding->HealthViewComp;
    const int max = buildingInfo->Health();
    // Without an initialized health view the building counts as undamaged: a maximum of 800 shows
    // as 800 out of 800.
    ShowFraction(hitpointSliderIndex, view && view->IsInitialized ? view->HealthAmount : max, max);
}

void BuildingInfoScreen::ObserveClock() {
    // The flag makes repeated calls harmless, so InitHitpoints and a subclass can both ask for the
    // clock and still leave one registration.
    if (!observingClockViewTime) {
        observingClockViewTime = true;
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    }
}

void BuildingInfoScreen::StopObservingClock() {
    if (observingClockViewTime) {
        observingClockViewTime = false;
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
}

void BuildingInfoScreen::OnViewClockTime(float) {
    if (IsClosing()) {
        return;
    }
    // One last update after the repair, or the bar would stay a little short of full.
    UpdateHitpoints();
    if (!IsInRepair()) {
        StopObservingClock();
    }
}

}  // namespace kelvos
