/*
 * Fills the statistics panel: bars, detail rows, training costs, picture and shard progress of the
 * shown level, with the next level's values where the research state allows. `Redraw` calls the
 * picture step first and then the troop or the starship view; both views share the header and the
 * training rows. The bars get their numbers from `ComparedLevels`, which reads one statistic from
 * the shown, next, highest and previous level, and `SetupBar` turns them into widgets. The layout
 * is reused from unit to unit, so each step must also hide or blank what the current unit lacks.
 */
#include "game/ui/screens/units/DeployableInfoScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/UnlockController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/FactionDecal.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

namespace {

// Healers and buffers keep their strength in the same statistic as damage, so just the caption
// differs.
const char* PowerStringId(InfoUIType type) {
    switch (type) {
        case InfoUIType::Healer:
            return "HEALING_POWER";
        case InfoUIType::HealerPercent:
            return "s_HealerPercent";
        case InfoUIType::DamageBuff:
            return "s_DamageBuff";
        default:
            return "s_Damage";
    }
}

// The records that the bars of one unit compare.
template <class UnitRecord>
struct ComparedLevels {
    UnitRecord* shown;
    // Null when the next level's values are not on show.
    UnitRecord* next;
    // Sets the full length of the bars, so that the levels of one unit share a scale.
    UnitRecord* highest;
    // The shown level itself at the first level.
    UnitRecord* previous;

    // Reads the same getter from the four levels, with 0 for a null one. Without a next level
    // `next` is 0, which is not above `current`, so `SetupBar` shows no gain. With 1200 shown and
    // 1500 next, the gain is 300.
    template <class Getter>
    DeployableInfoScreen::StatBar Bar(std::string label, Getter value) const {
        const auto read = [value](UnitRecord* level) {
            return level ? static_cast<int>(std::invoke(value, level)) : 0;
        };
        return {std::move(label), read(shown), read(next), read(highest), read(previous)};
    }
};

template <class UnitRecord>
ComparedLevels<UnitRecord> CompareLevels(const GenericUpgradeCatalog<UnitRecord>& catalog, UnitRecord* shown,
                                         bool showsNext) {
    // Using the shown level as its own predecessor makes the two values equal, so the first level
    // never looks like a rise over an earlier one.
    UnitRecord* previous = catalog.GetPrevLevel(shown);
    return {shown, showsNext ? catalog.GetNextLevel(shown) : nullptr, catalog.GetMaxLevel(shown),
            previous ? previous : shown};
}

// Null for a unit without a shard record; callers then fall back to the plain labels and picture
// card.
ShardVO* UpgradeShardOf(IDeployableVO* unit) {
    return Service::StaticDataController->GetOptional<ShardVO>(unit->UpgradeShardUid());
}

// Owned units are counted in a separate storage per kind. A unit that is not a troop counts as a
// special attack, and troop types other than champion and hero share the general troop storage.
InventoryStorage* StorageOfUnit(IDeployableVO* unit) {
    const Inventory& inventory = *Service::CurrentPlayer->Inventory;
    const auto* troop = Cast<TroopTypeVO>(unit);
    if (!troop) {
        return inventory.SpecialAttack;
    }
    if (troop->Type() == TroopType::Champion) {
        return inventory.Champion;
    }
    return troop->Type() == TroopType::Hero ? inventory.Hero : inventory.Troop;
}

std::string UnitTitle(const std::string& formatId, IDeployableVO* unit) {
    const auto* troop = Cast<TroopTypeVO>(unit);
    return troop ? LangUtils::GetTroopString(formatId, troop)
                 : LangUtils::GetStarshipString(formatId, Cast<SpecialAttackTypeVO>(unit));
}

// `amount` is the text of `difference`, with its sign if it is negative.
std::string ChangeText(int difference, const std::string& amount) {
    return Service::Lang->Get(difference < 0 ? "MINUS" : "PLUS", amount);
}

}  // namespace

// An empty label hides the bar and skips the rest, which is how callers switch a bar off.
// Otherwise the label, the current value and the gain are written, and the levels passed in decide
// whether the plain bars or the prestige overlay carry the difference.
void DeployableInfoScreen::SetupBar(int index, const StatBar& bar, IDeployableVO* currentUnit,
                                    IDeployableVO* nextUnit) {
    ui.Show(Concat("pBar", index), !bar.label.empty());
    if (bar.label.empty()) {
        return;
    }
    const std::string unit = bar.unitId.empty() ? "" : lang->Get(bar.unitId);
    // A next value that is equal, lower or absent does not count as a rise, so both the gain text
    // and the second slider stay hidden.
    const bool rises = bar.current < bar.next;
    const std::string gain = ScreenHelpers::GainText(bar.next - bar.current) + unit;

    // Around the prestige level the plain bars are full, and the overlay carries the difference.
    bool prestige = false;
    // Three cases, tried in this order. With upgrade controls and a next level, only the next
    // level's prestige counts, and its overlay is full. Otherwise a shown prestige level gets a
    // full overlay if it rose over the previous level. Failing that, a prestige level ahead gets
    // an empty overlay if the value rises.
    bool overlayShown = false;
    bool overlayFull = false;
    // Without upgrade controls the shown level's own prestige comes before the next one's.
    const bool asksForNext = nextUnit && showUpgradeControls;
    if (currentUnit && asksForNext) {
        prestige = nextUnit->Prestige();
        overlayShown = prestige && rises;
        overlayFull = prestige;
    } else if (currentUnit && currentUnit->Prestige()) {
        prestige = true;
        // A negative `previous` means that no earlier value is known, so no overlay is shown.
        overlayShown = bar.previous >= 0 && bar.previous < bar.current;
        overlayFull = true;
    } else if (currentUnit && nextUnit && nextUnit->Prestige()) {
        prestige = true;
        overlayShown = rises;
    }

    ui.SetText(Concat("LabelpBar", index), bar.label);
    ui.SetText(Format("LabelpBar{0}Current", index), lang->ThousandsSeparated(bar.current) + unit);
    ui.ShowText(Format("LabelpBar{0}Next", index), prestige ? "" : gain, rises);
    ui.Slider(Concat("pBarCurrent", index))->SetValue(prestige ? 1.0f : ScreenHelpers::Fraction(bar.current, bar.max));
    UXSlider* nextBar = ui.Slider(Concat("pBarNext", index));
    nextBar->SetValue(prestige ? 1.0f : ScreenHelpers::Fraction(bar.next, bar.max));
    nextBar->SetVisible(rises);
    // The gain moves from the plain label to the overlay's, and just where the next level is being
    // offered.
    SetupPrestigeOverlay(index, overlayShown, overlayFull, prestige && asksForNext ? gain : "");
}

// Both overlay sliders get the same value and visibility, and so do the label and the background,
// so a call with `shown` false clears what an earlier unit left.
void DeployableInfoScreen::SetupPrestigeOverlay(int index, bool shown, bool full, const std::string& text) {
    for (const char* pattern : {"pBarCurrent{0}Prestige", "pBarNext{0}Prestige"}) {
        UXSlider* slider = ui.Slider(Format(pattern, index));
        slider->SetValue(full ? 1.0f : 0.0f);
        slider->SetVisible(shown);
    }
    ui.ShowText(Format("LabelpBar{0}NextPrestige", index), text, shown);
    ui.Show(Format("SpritepBarBkg{0}Prestige", index), shown);
}

// The third bar is off by default. Subclasses can fill it, and `SetupTroopBars` calls this
// wherever the unit has no third statistic of its own.
void DeployableInfoScreen::SetupBar3() {
    SetupBar(3, {});
}

// Answers whether the next level's values are on show.
bool DeployableInfoScreen::RefreshHeader(IDeployableVO* unit, DeployableInfoUIType level) {
    // Both flags imply a next level, because `InfoLevel` answers None without one. That is why
    // `nextLevel` is used below without a null test; a new level of detail must keep to this.
    const bool asks = level == DeployableInfoUIType::AskOnly || level == DeployableInfoUIType::All;
    const bool showsNext = level == DeployableInfoUIType::InfoOnly || level == DeployableInfoUIType::All;
    ui.SetText("DialogBldgUpgradeTitle",
               asks ? UnitTitle(LangUtils::BUILDING_UPGRADE, nextLevel) : UnitTitle(LangUtils::BUILDING_INFO, unit));
    const int owned = StorageOfUnit(unit)->GetItemAmount(unit->Uid());
    ui.SetText(GetOwnLabelID(), asks ? "" : lang->Get("numOwned", lang->ThousandsSeparated(owned)));

    // The sign is kept apart because the time label is made from the absolute value. From 90 to 75
    // seconds the change is -15, and the text is a minus sign followed by the label for 15
    // seconds.
    const int timeChange = showsNext ? nextLevel->TrainingTime() - unit->TrainingTime() : 0;
    const std::string timeText = (timeChange < 0 ? "-" : "") + GameUtils::GetTimeLabelFromSeconds(std::abs(timeChange));
    ui.SetText("LabelTrainingTimeIncrease", showsNext ? ChangeText(timeChange, timeText) : "");
    return showsNext;
}

// The layout has one label per shard quality, so a shard whose quality number is 2 uses
// "LabelQuantityOwnQ2". The next level's shard decides, or that of the shown level at the top.
std::string DeployableInfoScreen::GetOwnLabelID() const {
    const ShardVO* shard = UpgradeShardOf(nextLevel ? nextLevel : currentLevel);
    return shard ? Concat("LabelQuantityOwnQ", ToInt(shard->Quality())) : "LabelQuantityOwn";
}

void DeployableInfoScreen::RefreshTroopView(TroopTypeVO* troop, DeployableInfoUIType level) {
    SetupTroopBars(troop, RefreshHeader(troop, level));
    ui.SetText("LabelTroopInfo", LangUtils::GetTroopDescription(troop));
    SetupTroopTable(troop);
    SetAttackRange(troop->MinAttackRange(), troop->MaxAttackRange());
    SetMovementSpeed(troop->MaxSpeed(), true);

    // Perks shorten the time by a factor and the result is rounded down: 90 seconds at 0.75 give
    // 67.5 and so 67. The perk mark appears if the rounded time differs from the plain one.
    const int trainingTime = FloorToInt(Service::PerkManager->GetContractTimeReductionMultiplier(troop) *
                                        static_cast<float>(troop->TrainingTime()));
    if (trainingTime != troop->TrainingTime()) {
        // The champion's screen has moved its time row into the place of the cost row.
        ui.Show(troop->Type() == TroopType::Champion ? "PerkEffectTrainingCost" : "PerkEffectTrainingTime");
    }
    RefreshTrainingRows(troop, trainingTime, level);
}

// The first bar is health for every troop. Units with custom statistics name the captions and
// units of bars two and three themselves; the others show their power in bar two and leave bar
// three to `SetupBar3`.
void DeployableInfoScreen::SetupTroopBars(TroopTypeVO* troop, bool showsNext) {
    const bool custom = troop->InfoUIType() == InfoUIType::Custom;
    // The custom bars follow this flag instead of `showsNext`, so they compare with the next level
    // whenever the screen offers research, whatever level of detail was chosen.
    const bool customShowsNext = nextLevel && showUpgradeControls;
    const ComparedLevels levels = CompareLevels(*Service::TroopUpgradeCatalog, troop, showsNext);
    SetupBar(1, levels.Bar(lang->Get("HEALTH", ""), &TroopTypeVO::Health), troop, nextLevel);
    if (!custom) {
        SetupBar(2, levels.Bar(lang->Get(PowerStringId(troop->InfoUIType())), &TroopTypeVO::DPS), troop, nextLevel);
        SetupBar3();
        return;
    }

    const ComparedLevels customLevels = CompareLevels(*Service::TroopUpgradeCatalog, troop, customShowsNext);
    StatBar second = customLevels.Bar(troop->InfoUI2Title().empty() ? "" : lang->Get(troop->InfoUI2Title()),
                                      &TroopTypeVO::InfoUI2Value);
    // With -1 `SetupBar` makes no comparison with the previous level. A prestige level that is
    // shown for itself therefore has a full second bar without the overlay.
    second.previous = -1;
    second.unitId = troop->InfoUI2Unit();
    SetupBar(2, second, troop, nextLevel);
    if (troop->InfoUI3Title().empty()) {
        SetupBar3();
        return;
    }
    StatBar third = customLevels.Bar(lang->Get(troop->InfoUI3Title()), &TroopTypeVO::InfoUI3Value);
    third.unitId = troop->InfoUI3Unit();
    SetupBar(3, third, troop, nextLevel);
}

void DeployableInfoScreen::SetupTroopTable(TroopTypeVO* troop) {
    // A troop without a projectile, or one whose splash radius is below 1, counts as dealing
    // standard damage.
    const bool splashes = troop->ProjectileType() && troop->ProjectileType()->SplashRadius() >= 1;
    SetupLeftTableItem(0, lang->Get("TRAINING_CLASS_TYPE"), lang->Get(Concat("trp_class_", troop->TroopRole())));
    SetupLeftTableItem(1, lang->Get("DAMAGE_TYPE"),
                       lang->Get(splashes ? "DAMAGE_TYPE_SPLASH" : "DAMAGE_TYPE_STANDARD"));
    SetupLeftTableItem(2, lang->Get("FAVORITE_TARGET"), lang->Get("target_pref_" + troop->FavoriteTargetType()));
    if (troop->Type() == TroopType::Hero && !troop->Ability().empty()) {
        const auto* ability = Service::StaticDataController->Get<TroopAbilityVO>(troop->Ability());
        SetupLeftTableItem(3, lang->Get("s_HeroPower"), LangUtils::GetHeroAbilityDisplayName(ability));
    } else {
        // An empty title hides the row, which may still hold the ability of a hero shown before.
        SetupLeftTableItem(3, "", "");
    }
}

void DeployableInfoScreen::RefreshStarshipView(SpecialAttackTypeVO* starship, DeployableInfoUIType level) {
    const bool showsNext = RefreshHeader(starship, level);
    ui.SetText("LabelTroopInfo", LangUtils::GetStarshipDescription(starship));
    SetMovementSpeed(starship->MaxSpeed(), !starship->IsDropship());
    if (starship->IsDropship()) {
        // Any level of detail but None brings in the next level here, AskOnly included, while the
        // header's flag leaves that one out.
        SetupDropshipBars(starship, level != DeployableInfoUIType::None);
        // A maximum of 0 hides the range row, which another unit may have left visible.
        SetAttackRange(0, 0);
    } else {
        const ComparedLevels levels = CompareLevels(*Service::StarshipUpgradeCatalog, starship, showsNext);
        SetupBar(1, levels.Bar(lang->Get(PowerStringId(starship->InfoUIType())), &SpecialAttackTypeVO::DPS), starship,
                 nextLevel);
        SetupBar(2, {});
        SetupBar3();
        // A starship has no range, so that row is free for this.
        ui.Show("Range");
        ui.SetText("LabelRange", lang->Get("PREFERRED_TARGET"));
        ui.SetText("LabelRangeCurrent", lang->Get("target_pref_" + starship->FavoriteTargetType()));
    }
    // The detail rows describe troops, so they are cleared in case one was shown before.
    for (int row = 0; row < NUM_DETAIL_LEFT_ROWS; ++row) {
        SetupLeftTableItem(row, "", "");
    }
    RefreshTrainingRows(starship, starship->TrainingTime(), level);
}

// A dropship is judged by what it carries: bar one compares the number of units, bars two and
// three the damage and health of a single passenger at each ship level.
void DeployableInfoScreen::SetupDropshipBars(SpecialAttackTypeVO* starship, bool showsNext) {
    const ComparedLevels ships = CompareLevels(*Service::StarshipUpgradeCatalog, starship, showsNext);
    SetupBar(1, ships.Bar(lang->Get("TROOP_UNITS"), &SpecialAttackTypeVO::UnitCount), starship, nextLevel);

    bool complete = true;
    // A null ship, such as a missing next level, is normal and gives a null passenger. A ship
    // whose unit is unknown clears `complete`, because the 0 read from it would look like a real
    // value.
    const auto passengerOf = [&complete](SpecialAttackTypeVO* ship) {
        auto* passenger = ship ? Service::StaticDataController->GetOptional<TroopTypeVO>(ship->LinkedUnit()) : nullptr;
        if (ship && !passenger) {
            Service::Logger->WarnFormat("Dropship {0} carries the unknown unit {1}", ship->Uid(), ship->LinkedUnit());
            complete = false;
        }
        return passenger;
    };
    // The four lookups must come before `complete` is tested; a single failure among them hides
    // both passenger bars.
    const ComparedLevels<TroopTypeVO> troops{passengerOf(ships.shown), passengerOf(ships.next),
                                             passengerOf(ships.highest), passengerOf(ships.previous)};
    SetupBar(2, complete ? troops.Bar(lang->Get("PER_UNIT_DAMAGE"), &TroopTypeVO::DPS) : StatBar{}, starship,
             nextLevel);
    SetupBar(3, complete ? troops.Bar(lang->Get("PER_UNIT_HEALTH"), &TroopTypeVO::Health) : StatBar{}, starship,
             nextLevel);
}

// `trainingTime` is the time to display: troops pass it with perks already applied, starships pass
// the plain value.
void DeployableInfoScreen::RefreshTrainingRows(IDeployableVO* unit, int trainingTime, DeployableInfoUIType level) {
    ui.SetText("LabelUnitCapacityCurrent", Concat(unit->Size()));
    ui.SetText("LabelTrainingTimeCurrent", GameUtils::GetTimeLabelFromSeconds(trainingTime));
    SetTrainingCost(unit, level != DeployableInfoUIType::None);
    if (unit->UnlockedByEvent()) {
        SetupAndEnableUnlockUnitGalaxyUI(unit);
    } else {
        HideUnlockUnitGalaxyUI();
    }
}

// The title decides whether the row shows; the texts are written either way, so an empty pair also
// removes old content.
void DeployableInfoScreen::SetupLeftTableItem(int index, const std::string& title, const std::string& desc) {
    ui.Show(Concat("InfoRow", index), !title.empty());
    ui.SetText(Concat("InfoTitle", index), title);
    ui.SetText(Concat("InfoDetail", index), desc);
}

// Null hides the row, which is the case for starships and for troops without a unique ability. A
// second ability is added after a blank line, provided that the first one has a text.
void DeployableInfoScreen::SetupLeftTableAltAbilityItem(TroopUniqueAbilityDescVO* descVO) {
    ui.Show("InfoRow3alt", descVO != nullptr);
    if (!descVO) {
        return;
    }
    std::string abilities = lang->Get(descVO->AbilityTitle1());
    if (!abilities.empty() && !descVO->AbilityTitle2().empty()) {
        abilities += "\n\n" + lang->Get(descVO->AbilityTitle2());
    }
    ui.SetText("InfoTitle3alt", lang->Get("s_SpecialAbility"));
    ui.SetText("InfoDetail3alt", abilities);
}

// Zero as the maximum means that the unit has no range. The caption is rewritten each time because
// the starship view uses this row for the preferred target.
void DeployableInfoScreen::SetAttackRange(uint32_t minAttackRange, uint32_t maxAttackRange) {
    const bool hasRange = maxAttackRange != 0;
    // The whole row goes, so that its rule does not stand alone.
    ui.Show("Range", hasRange);
    ui.SetText("LabelRange", hasRange ? lang->Get("RANGE") : "");
    ui.SetText("LabelRangeCurrent", hasRange ? ScreenHelpers::RangeText(minAttackRange, maxAttackRange) : "");
}

void DeployableInfoScreen::SetMovementSpeed(int speed, bool visible) {
    ui.Show("MovementSpeed", visible);
    ui.Show("LabelMovementSpeed", visible);
    ui.ShowText("LabelMovementSpeedCurrent", Concat(speed), visible);
}

void DeployableInfoScreen::SetTrainingCost(IDeployableVO* unit, bool showUpgradeCostIncrease) {
    // Only one currency is shown: the rarest that the unit costs.
    auto amountOf = &IDeployableVO::Credits;
    const char* icon = "icoCollectCredit";
    if (unit->Contraband() >= 1) {
        amountOf = &IDeployableVO::Contraband;
        icon = "icoContraband";
    } else if (unit->Materials() >= 1) {
        amountOf = &IDeployableVO::Materials;
        icon = "icoDialogMaterials";
    }

    BuildingTypeVO* trainer = Service::BuildingLookupController->GetMinBuildingRequirement(unit);
    // Both costs are read in the currency chosen from the shown level, which keeps their
    // difference meaningful. A unit costing 300 materials and no contraband shows materials, and
    // the next level's materials are compared with those 300.
    int cost = (unit->*amountOf)();
    // The 0 for a missing next level is not seen, because the difference is shown just for levels
    // of detail that imply a next one.
    int nextCost = nextLevel ? (nextLevel.Get()->*amountOf)() : 0;
    if (trainer && Service::PerkManager->IsContractCostMultiplierAppliedToBuilding(trainer)) {
        int unused = 0;
        // The perk factor is applied to both costs in place before the difference is taken, so the
        // increase matches the discounted price on show. The third amount is there only to fill
        // the argument.
        GameUtils::MultiplyCurrency(Service::PerkManager->GetContractCostMultiplier(trainer), cost, nextCost, unused);
        ui.Show("PerkEffectTrainingCost");
    }
    ui.Sprite("SpriteTrainingCostIcon")->SetSpriteName(icon);
    ui.SetText("LabelTrainingCostCurrent", lang->ThousandsSeparated(cost));
    ui.ShowText("LabelTrainingCostIncrease", ChangeText(nextCost - cost, Concat(nextCost - cost)),
                showUpgradeCostIncrease);
}

// When research is offered, the next level is pictured instead of the shown one. Quality 2 selects
// "TroopImageQ2" and the labels built from "LabelQualityQ2"; a unit without a shard uses the names
// without a suffix.
void DeployableInfoScreen::SetupTroopImage() {
    IDeployableVO* unit = showUpgradeControls && nextLevel ? nextLevel : currentLevel;
    const ShardVO* shard = UpgradeShardOf(unit);
    // There is one picture card per shard quality, and a plain one.
    const std::string quality = shard ? Concat("Q", ToInt(shard->Quality())) : "";
    // The cards are hidden before one is shown, so that the card of another quality does not
    // remain after browsing.
    UXUtils::HideQualityCards(this, "TroopImage", "TroopImageQ{0}");
    ui.Show("TroopImage" + quality);
    // The prestige flag takes the place of the level number and its plate.
    ui.Show("WidgetFlagPrestige", unit->Prestige());
    const std::string level = shard ? Concat("LabelQuality", quality, "Level") : "LabelLevel";
    ui.ShowText(level, LangUtils::GetLevelText(unit), !unit->Prestige());
    ui.Show(level + "Plate", !unit->Prestige());

    ui.SetText("LabelProgress", "");
    ui.Show("pBarFrag", shard != nullptr);
    fragmentSprite->SetVisible(shard != nullptr);
    if (shard) {
        ui.SetText("LabelQuality" + quality, LangUtils::GetShardQuality(shard->Quality()));
        SetupShardProgressBar();
        SetupFragmentSprite(ToInt(shard->Quality()));
    }

    // The old projector is released before its replacement is made, as this runs on every redraw.
    ScreenHelpers::DestroyProjector(troopImage);
    ProjectorConfig* config =
        ProjectorUtils::GenerateGeometryConfig(unit, ui.Sprite("SpriteTroopSelectedItemImage" + quality), true);
    troopImage = ScreenHelpers::Project(config, AnimationPreference::AnimationPreferred);
    FactionDecal::SetDeployableDecalVisibiliy(this, false);
}

void DeployableInfoScreen::SetupShardProgressBar() {
    UXSlider* bar = ui.Slider("pBarFrag");
    if (!nextLevel) {
        ui.SetText("LabelProgress", lang->Get("MAX_LEVEL"));
        bar->SetValue(0.0f);
        return;
    }
    // A locked unit needs the shards of its own level, an unlocked one those of the next.
    IDeployableVO* goal = Service::UnlockController->IsMinLevelUnlocked(currentLevel) ? nextLevel : currentLevel;
    const int have = Service::DeployableShardUnlockController->GetShardAmount(nextLevel->UpgradeShardUid());
    const int need = goal->UpgradeShardCount();
    ui.SetText("LabelProgress", lang->Get("FRACTION", have, need));
    // The count needed divides the bar, so zero or less is logged and the bar is left alone.
    if (need <= 0) {
        ScreenHelpers::LogZeroShardCost(nextLevel->Uid());
        return;
    }
    UXUtils::SetShardProgressBarValue(bar, ui.Sprite("SpritepBarFrag"), ScreenHelpers::Fraction(have, need));
    // Relies on `Redraw` having hidden the icon at the start, since the early returns above do not
    // touch it. With 30 of 50 shards it stays hidden; with 50 it appears.
    ui.Show("IconUpgrade", have >= need);
}

}  // namespace kelvos
