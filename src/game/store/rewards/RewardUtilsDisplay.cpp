/*
 * Turns a reward into tags that a screen can show, and projects crates and reward icons onto
 * sprites. GetRewardComponents walks the lists of the reward, and the helpers above it look up the
 * static record behind each uid and fill in type, asset, geometry, name and quantity text. The
 * functions for a single building, troop or special attack go through the same helpers, so an
 * entry shown alone looks like the same entry in the full list. Nothing here changes the player or
 * the reward.
 */
#include "game/board/ChampionController.h"
#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/rewards/RewardComponentTag.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/AnimState.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/widgets/Label.h"

namespace kelvos {

namespace RewardUtils {
namespace {

using RewardComponents = std::vector<RewardComponentTag>;

// Takes the part before the first colon, so "x:5" gives "x". The entry must yield at least one
// part, because front() on an empty vector is undefined.
std::string UidOfEntry(const std::string& entry) {
    return ParsePairedStrings(entry, ':').front();
}

// Heroes and special attacks come through here too, so they also carry RewardType::Troop. Quantity
// is left for the caller to fill, and the unit must not be null.
void DescribeUnit(IDeployableVO* unit, RewardComponentTag& component) {
    component.Type = RewardType::Troop;
    component.RewardAssetName = unit->AssetName();
    component.RewardGeometryConfig = unit;
    component.RewardName = UXUtils::GetTooltipTextForUpgradeableVO(unit);
}

// The uid must name a known record, since the unit is used without a null check. Entries that may
// be unknown go through DescribeResearch instead.
template <class UnitRecord>
RewardComponentTag UnitComponent(const std::string& uid, const std::string& quantity) {
    RewardComponentTag component;
    DescribeUnit(Service::StaticDataController->Get<UnitRecord>(uid), component);
    component.Quantity = quantity;
    return component;
}

template <class UnitRecord>
void AddUnitAmounts(RewardComponents& components, const StringList& entries) {
    for (const auto& [uid, amount] : GameUtils::ListToMap(entries)) {
        components.push_back(UnitComponent<UnitRecord>(uid, LangUtils::GetMultiplierText(amount)));
    }
}

// Unlock lists hold bare uids without an amount, so they are not parsed and the quantity text says
// "unlocked" instead of a number.
template <class UnitRecord>
void AddUnitUnlocks(RewardComponents& components, const StringList& uids) {
    for (const std::string& uid : uids) {
        components.push_back(UnitComponent<UnitRecord>(uid, Service::Lang->Get("LABEL_REWARD_UNLOCKED")));
    }
}

// The value after the uid is not shown; the quantity text only says that this is an upgrade.
template <class UnitRecord>
void DescribeResearch(const std::string& entry, RewardComponentTag& component) {
    if (auto* unit = Service::StaticDataController->GetOptional<UnitRecord>(UidOfEntry(entry))) {
        DescribeUnit(unit, component);
        component.Quantity = Service::Lang->Get("LABEL_REWARD_UPGRADE");
    }
}

template <class UnitRecord>
void AddResearch(RewardComponents& components, const StringList& entries) {
    for (const std::string& entry : entries) {
        RewardComponentTag component;
        DescribeResearch<UnitRecord>(entry, component);
        // An unset geometry config is the sign that DescribeResearch found no unit. Such an entry
        // is dropped, so the list gets no blank tag.
        if (component.RewardGeometryConfig) {
            components.push_back(std::move(component));
        }
    }
}

// The larger the amount, the larger the heap in the icon.
int CurrencyIconTier(const std::string& currency, int amount) {
    // Each pair holds the smallest amount for the second icon and the smallest for the third.
    const std::map<std::string, std::pair<int, int>> thresholds = {
        {InventoryStorage::INVENTORY_CREDITS, {GameConstants::CREDITS_2_THRESHOLD, GameConstants::CREDITS_3_THRESHOLD}},
        {InventoryStorage::INVENTORY_MATERIALS,
         {GameConstants::MATERIALS_2_THRESHOLD, GameConstants::MATERIALS_3_THRESHOLD}},
        {InventoryStorage::INVENTORY_CONTRABAND,
         {GameConstants::CONTRABAND_2_THRESHOLD, GameConstants::CONTRABAND_3_THRESHOLD}},
        {InventoryStorage::INVENTORY_CRYSTALS,
         {GameConstants::CRYSTALS_2_THRESHOLD, GameConstants::CRYSTALS_3_THRESHOLD}},
    };
    const auto [secondTier, thirdTier] = GetOr(thresholds, currency);
    // Both bounds are inclusive: with thresholds of 100 and 500, an amount of 99 gives 1, 100
    // gives 2 and 500 gives 3.
    if (amount < secondTier) {
        return 1;
    }
    return amount < thirdTier ? 2 : 3;
}

void AddCurrencies(RewardComponents& components, const StringList& entries) {
    for (const auto& [currency, amount] : GameUtils::ListToMap(entries)) {
        // The reference stays valid because nothing else is added to the vector before the next
        // pass; a further emplace_back could reallocate it.
        RewardComponentTag& component = components.emplace_back();
        component.Type = RewardType::Currency;
        // The name is the currency followed by its tier, so currency "x" in tier 2 becomes "x2".
        // It is also the uid of the icon record looked up next, so static data needs a record for
        // each tier an amount can reach.
        component.RewardAssetName = Concat(currency, CurrencyIconTier(currency, amount));
        component.RewardGeometryConfig = Service::StaticDataController->Get<CurrencyIconVO>(component.RewardAssetName);
        component.RewardName = Service::Lang->Get(Text::ToUpper(currency));
        component.Quantity = Service::Lang->ThousandsSeparated(amount);
    }
}

void DescribeBuilding(BuildingTypeVO* building, RewardComponentTag& component) {
    component.Type = RewardType::Building;
    component.RewardAssetName = building->AssetName();
    component.RewardGeometryConfig = building;
    component.RewardName = LangUtils::GetBuildingDisplayName(building);
}

// GetBuildingReward may describe a champion instead of the building, but it never writes Quantity,
// so the text set afterwards holds in both cases.
void AddBuildingReward(RewardComponents& components, const std::string& uid, const std::string& quantity) {
    RewardComponentTag& component = components.emplace_back();
    GetBuildingReward(uid, component);
    component.Quantity = quantity;
}

}  // namespace

// The order of the calls is the order of the result: amounts, currencies, unlocks, Kobits, instant
// buildings, building upgrades and research. Moving a block moves its tags on the screen that
// lists them.
std::vector<RewardComponentTag> GetRewardComponents(RewardVO* reward) {
    RewardComponents components;
    AddUnitAmounts<TroopTypeVO>(components, reward->TroopRewards());
    AddUnitAmounts<TroopTypeVO>(components, reward->HeroRewards());
    AddUnitAmounts<SpecialAttackTypeVO>(components, reward->SpecialAttackRewards());
    AddCurrencies(components, reward->CurrencyRewards());

    AddUnitUnlocks<TroopTypeVO>(components, reward->HeroUnlocks());
    AddUnitUnlocks<TroopTypeVO>(components, reward->TroopUnlocks());
    AddUnitUnlocks<SpecialAttackTypeVO>(components, reward->SpecialAttackUnlocks());
    for (const std::string& uid : reward->BuildingUnlocks()) {
        RewardComponentTag& component = components.emplace_back();
        // An unlocked platform is described as the building itself. The instant rewards and
        // upgrades below go through GetBuildingReward and show its champion.
        DescribeBuilding(Service::StaticDataController->Get<BuildingTypeVO>(uid), component);
        component.Quantity = Service::Lang->Get("LABEL_REWARD_UNLOCKED");
    }

    // The Kobit reward is one string, not a list, and is shown as it stands, without multiplier
    // text.
    if (!reward->KobitRewards().empty()) {
        components.push_back(UnitComponent<TroopTypeVO>(KOBIT_UID, reward->KobitRewards()));
        // DescribeUnit has marked the tag as a troop, so the type has to be replaced after the tag
        // is built.
        components.back().Type = RewardType::BuilderKobit;
    }
    for (const auto& [uid, count] : GameUtils::ListToMap(reward->BuildingInstantRewards())) {
        AddBuildingReward(components, uid, LangUtils::GetMultiplierText(count));
    }
    for (const std::string& entry : reward->BuildingInstantUpgrades()) {
        AddBuildingReward(components, UidOfEntry(entry), Service::Lang->Get("LABEL_REWARD_UPGRADE"));
    }
    AddResearch<TroopTypeVO>(components, reward->HeroResearchInstantUpgrades());
    AddResearch<TroopTypeVO>(components, reward->TroopResearchInstantUpgrades());
    AddResearch<SpecialAttackTypeVO>(components, reward->SpecAttackResearchInstantUpgrades());
    return components;
}

void GetBuildingReward(const std::string& buildingUid, RewardComponentTag& component) {
    auto* building = Service::StaticDataController->Get<BuildingTypeVO>(buildingUid);
    // What the player cares about in a platform is its champion.
    TroopTypeVO* champion =
        building->LinkedUnit().empty() ? nullptr : Service::ChampionController->FindChampionTypeIfPlatform(building);
    if (champion) {
        DescribeUnit(champion, component);
    } else {
        DescribeBuilding(building, component);
    }
}

void GetInstantTroopReward(const std::string& entry, RewardComponentTag& component) {
    DescribeResearch<TroopTypeVO>(entry, component);
}

void GetInstantSpecialAttackReward(const std::string& entry, RewardComponentTag& component) {
    DescribeResearch<SpecialAttackTypeVO>(entry, component);
}

bool SetupTargetedOfferCrateRewardDisplay(RewardVO* reward, UXLabel* label, UXSprite* sprite) {
    auto* crate = Service::StaticDataController->GetOptional<CrateVO>(reward->CrateReward());
    // Label and sprite are left untouched here, so the caller has to deal with what they show when
    // the result is false.
    if (!crate) {
        return false;
    }
    label->SetText(LangUtils::GetCrateDisplayName(crate));
    SetCrateIcon(sprite, crate, AnimState::Closed);
    return true;
}

void SetCrateIcon(UXSprite* sprite, CrateVO* crate, AnimState animState) {
    ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(crate, sprite);
    // Effects need the global switch, the idle state and an effect asset on the crate. The
    // targeted offer passes Closed and therefore shows a still crate.
    const bool sparkles =
        GameConstants::CRATE_SHOW_VFX && animState == AnimState::Idle && !crate->VfxAssetName().empty();
    if (sparkles) {
        config->AttachmentAssets = {crate->VfxAssetName()};
    }
    config->AnimState = animState;
    // The attached effect and the animation go together: with sparkles the projector keeps
    // animating, otherwise it is a still picture.
    ScreenHelpers::Project(config, sparkles ? AnimationPreference::AnimationAlways : AnimationPreference::NoAnimation);
}

void SetRewardIcon(UXSprite* sprite, IGeometryVO* config, AnimationPreference animPreference) {
    ScreenHelpers::Project(ProjectorUtils::GenerateGeometryConfig(config, sprite), animPreference);
}

}  // namespace RewardUtils

}  // namespace kelvos
