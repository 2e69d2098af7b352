/*
 * Binds one stat row to its named screen elements and drives the extra bar that marks a prestige
 * gain. The constructor builds element names from a slot and a few flags, then looks up the bars
 * and labels that SetVisible later switches together. For the prestige bar, the SetState overloads
 * work out whether there is a gain and pass the result to Fill. The info variant gets the gain by
 * reading the same stat from two levels through StatOfLevel.
 */
#include "game/ui/screens/building/SliderControl.h"

#include "game/combat/traps/TrapController.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"

namespace kelvos {

namespace {

// Maps a stat key to its value at one level. A key that matches no branch gives 0 for every level,
// so the difference is 0 and the prestige bar is left alone.
float StatOfLevel(BuildingTypeVO* level, const std::string& stat) {
    using Stat = PrestigeSliderControl;
    // The turret and trap records are looked up inside lambdas, so a building without one is not
    // queried for stats such as health or storage.
    const auto turret = [level] { return Service::StaticDataController->Get<TurretTypeVO>(level->TurretUid()); };
    const auto trap = [level] { return Service::StaticDataController->Get<TrapTypeVO>(level->TrapUid()); };

    // Returned early as a float, because the int below would cut a rate such as 0.5 down to 0.
    if (stat == Stat::STAT_PRODUCTION_RATE) {
        return ScreenHelpers::Fraction(level->Produce(), level->CycleTime());
    }
    int value = 0;
    if (stat == Stat::STAT_HEALTH) {
        value = level->Health();
    } else if (stat == Stat::STAT_STORAGE) {
        value = level->Storage();
    } else if (stat == Stat::STAT_SHIELD_HEALTH) {
        value = level->ShieldHealthPoints();
    } else if (stat == Stat::STAT_SHIELD_RANGE) {
        value = level->ShieldRangePoints();
    } else if (stat == Stat::STAT_DAMAGE_PER_SECOND) {
        value = turret()->DPS();
    } else if (stat == Stat::STAT_DAMAGE_PERCENTAGE) {
        value = turret()->ProjectileType()->BeamDamage();
    } else if (stat == Stat::STAT_TRAP_RADIUS) {
        value = static_cast<int>(TrapUtils::GetTrapMaxRadius(trap()));
    } else if (stat == Stat::STAT_TRAP_DAMAGE_PER_SECOND) {
        value = Service::TrapController->GetTrapDamageForUIDisplay(trap());
    } else if (stat == Stat::STAT_REPUTATION_STORAGE) {
        value = GameUtils::GetReputationCapacityForLevel(level->Lvl());
    }
    return static_cast<float>(value);
}

}  // namespace

SliderControl::SliderControl(UXFactory* screen, const std::string& slot, bool forStorage, bool forTurret,
                             bool forUpgrade, bool forPrestige) {
    const ElementScope ui(screen);
    const auto name = [&](const char* pattern) {
        return GetFormattedName(pattern, slot, forStorage, forTurret, forPrestige);
    };
    CurrentSlider = ui.Slider(name("pBarCurrent{0}"));
    NextSlider = ui.Slider(name("pBarNext{0}"));
    Background = ui.Sprite(name("SpritepBarBkg{0}"));
    NextLabel = ui.Label(name("LabelpBar{0}Next"));
    // A prestige control leaves these two labels null, so code that handles both kinds must check
    // before using them.
    if (!forPrestige) {
        DescLabel = ui.Label(name("LabelpBar{0}"));
        CurrentLabel = ui.Label(name("LabelpBar{0}Current"));
    }
    // Hides the next level once, here. SetVisible keeps no record of it, so a later ShowAll shows
    // these two elements again.
    if (!forUpgrade) {
        NextSlider->SetVisible(false);
        NextLabel->SetVisible(false);
    }
}

// Storage wins over turret when both flags are set, and the prestige suffix comes last. With slot
// "2", turret and prestige, "pBarNext{0}" becomes "pBarNext2TurretPrestige".
std::string SliderControl::GetFormattedName(std::string pattern, const std::string& slot, bool forStorage,
                                            bool forTurret, bool forPrestige) {
    if (forStorage) {
        pattern += "Storage";
    } else if (forTurret) {
        pattern += "Turret";
    }
    if (forPrestige) {
        pattern += "Prestige";
    }
    return Format(pattern, slot);
}

void SliderControl::SetVisible(bool visible) {
    CurrentSlider->SetVisible(visible);
    NextSlider->SetVisible(visible);
    Background->SetVisible(visible);
    NextLabel->SetVisible(visible);
    // One check covers both labels, since the constructor sets both or neither.
    if (DescLabel) {
        DescLabel->SetVisible(visible);
        CurrentLabel->SetVisible(visible);
    }
}

void PrestigeSliderControl::SetState(bool full, const std::string& labelText) {
    Fill(full, labelText);
    ShowAll();
}

// An amount of 0 or less empties the bar and its label but leaves their visibility as it was. An
// amount of 5 fills the bar, sets the gain text for 5 and shows the control.
void PrestigeSliderControl::SetState(int labelAmount) {
    if (labelAmount < 1) {
        Fill(false, "");
    } else {
        SetState(true, ScreenHelpers::GainText(labelAmount));
    }
}

void PrestigeSliderControl::SetState(BuildingTypeVO* current, BuildingTypeVO* next, const std::string& stat) {
    if (!current) {
        return;
    }
    float gain = 0.0f;
    // At the prestige level the gain is measured from the level below. If health goes from 1000 to
    // 1200, the gain is 200 and the bar is shown full. One level below prestige the same gain
    // shows it empty. Any other level keeps a gain of 0 and changes nothing.
    if (current->Prestige()) {
        gain = GetDiffBetweenLevels(Service::BuildingUpgradeCatalog->GetPrevLevel(current), current, stat);
    } else if (next && next->Prestige()) {
        gain = GetDiffBetweenLevels(current, next, stat);
    }
    if (gain > 0.0f) {
        SetState(current->Prestige(), "");
    }
}

// A missing level on either side counts as no gain, so a null previous level needs no check in the
// caller.
float PrestigeSliderControl::GetDiffBetweenLevels(BuildingTypeVO* lower, BuildingTypeVO* prestige,
                                                  const std::string& stat) {
    return lower && prestige ? StatOfLevel(prestige, stat) - StatOfLevel(lower, stat) : 0.0f;
}

// Both bars get the same value, either end of the range and nothing between. Visibility is left to
// the caller.
void PrestigeSliderControl::Fill(bool full, const std::string& labelText) {
    CurrentSlider->SetValue(full ? 1.0f : 0.0f);
    NextSlider->SetValue(full ? 1.0f : 0.0f);
    NextLabel->SetText(labelText);
}

}  // namespace kelvos
