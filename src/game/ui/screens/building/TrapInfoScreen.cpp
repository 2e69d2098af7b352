/*
 * Fills the two stat rows of a trap, for both the info and the upgrade view. The trap's event type
 * decides the rows: creature traps show a capture time and a radius, others show damage and a
 * radius. Damage and radius follow the same path, from values per level to a reset prestige bar
 * and a comparison, while capture time is plain text without bars.
 */
#include "game/ui/screens/building/TrapInfoScreen.h"

#include "game/board/SmartEntity.h"
#include "game/combat/traps/TrapController.h"
#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/screens/building/SliderControl.h"

namespace kelvos {

namespace {

// Each building level names its own trap record, so stats for another level must be read through
// that level and not through the current one.
TrapTypeVO* TrapOfLevel(BuildingTypeVO* level) {
    return Service::StaticDataController->Get<TrapTypeVO>(level->TrapUid());
}

}  // namespace

TrapInfoScreen::TrapInfoScreen(SmartEntity* trap, bool upgradeGroup) : BuildingInfoScreen(trap, upgradeGroup) {}

void TrapInfoScreen::OnLoaded() {
    InitControls(TRAP_SLIDER_COUNT);
    // The two kinds use the slots differently: radius is slot 0 for a creature trap but slot 1 for
    // the others, where damage has slot 0. No hitpoints row is made.
    if (TrapOfLevel(buildingInfo)->EventType() == TrapEventType::CreatureSpecialAttack) {
        UpdateCaptureTime(TRAP_CREATURE_SLIDER_CAPTURE_TIME);
        UpdateRadius(TRAP_CREATURE_SLIDER_RADIUS);
    } else {
        UpdateDps(TRAP_SLIDER_DPS);
        UpdateRadius(TRAP_SLIDER_RADIUS);
    }
}

void TrapInfoScreen::UpdateDps(int slot) {
    const StatLevels damage = Levels(
        [](BuildingTypeVO* level) { return Service::TrapController->GetTrapDamageForUIDisplay(TrapOfLevel(level)); });
    SetStatName(slot, lang->Get("DAMAGE_DPS", ""));
    ResetPrestigeBar(slot, PrestigeSliderControl::STAT_TRAP_DAMAGE_PER_SECOND);
    ShowComparison(slot, damage, PrestigeFill::NextBarOnly);
}

void TrapInfoScreen::UpdateRadius(int slot) {
    const StatLevels radius =
        Levels([](BuildingTypeVO* level) { return static_cast<int>(TrapUtils::GetTrapMaxRadius(TrapOfLevel(level))); });
    SetStatName(slot, lang->Get("TRAP_TRIGGER_RADIUS"));
    ResetPrestigeBar(slot, PrestigeSliderControl::STAT_TRAP_RADIUS);
    ShowComparison(slot, radius, PrestigeFill::NextBarOnly);
}

// Capture time is the trap's rearm time in seconds, turned into a time label. It has no maximum to
// measure against, so the bars and the background are hidden.
void TrapInfoScreen::UpdateCaptureTime(int slot) {
    SliderControl& row = *sliders[slot];
    SetStatName(slot, lang->Get("info_create_capture_time"));
    row.CurrentLabel->SetText(GameUtils::GetTimeLabelFromSeconds(TrapOfLevel(buildingInfo)->RearmTime()));
    row.Background->SetVisible(false);
    row.CurrentSlider->SetVisible(false);
    row.NextSlider->SetVisible(false);
    // The prestige control has elements of its own, which hiding the row's bars doesn't touch.
    prestigeSliders[slot]->HideAll();
    // The next level's record is read inside this check, since there may be no next level to read.
    if (ShowsNextLevel()) {
        const std::string nextTime = GameUtils::GetTimeLabelFromSeconds(TrapOfLevel(nextBuildingInfo)->RearmTime());
        row.NextLabel->SetText(lang->Get("upgrade_creature_capture_time", nextTime));
    }
}

}  // namespace kelvos
