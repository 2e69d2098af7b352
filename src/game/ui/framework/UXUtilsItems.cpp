/*
 * Holds the display rules for items, crates and rewards: which icon, quality card, model or timer
 * is shown, and whether a reward applies to the player's level and planet. An icon name leads to a
 * static data record, that to a projector config, and that to a projector which takes the place of
 * the flat sprite. Crate, offer and limited item timers share one helper that turns a label into a
 * countdown. The crate reward checks likewise end in one common level and planet test.
 */
#include "game/core/Service.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/events/TelvaneController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/CountdownControl.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "game/views/world/SkinController.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/controls/Slider.h"

namespace kelvos::UXUtils {

namespace {

void HideIfPresent(UXElement* element) {
    if (element) {
        element->SetVisible(false);
    }
}

// warningMinutes is scaled to seconds for the control, so 30 becomes a threshold of 1800.
CountdownControl* StartExpiryCountdown(UXLabel* label, const std::string& format, int64_t deadline,
                                       int warningMinutes) {
    auto* countdown = New<CountdownControl>(label, format, deadline);
    countdown->SetThreshold(warningMinutes * 60, COLOR_CRATE_EXPIRE_LABEL_WARNING);
    return countdown;
}

// A record's empty list of planets stands for no list at all.
const std::vector<std::string>* PlanetsOrAll(const std::vector<std::string>& planetIds) {
    // Points at the caller's vector rather than a copy, so the result must not outlive it.
    // IsValidRewardItem takes null as no limit on planets, whereas an empty list would match no
    // planet.
    return planetIds.empty() ? nullptr : &planetIds;
}

// The supply type decides where RewardUid leads: troop and special attack shards have a ShardVO,
// plain shards belong to equipment. Other types, and a uid for which no record is found, give no
// value.
std::optional<ShardQuality> QualityOfSupply(const CrateSupplyVO& supply) {
    if (supply.Type() == SupplyType::ShardTroop || supply.Type() == SupplyType::ShardSpecialAttack) {
        const ShardVO* shard = Service::StaticDataController->GetOptional<ShardVO>(supply.RewardUid());
        return shard ? std::optional(shard->Quality()) : std::nullopt;
    }
    const EquipmentVO* equipment =
        supply.Type() == SupplyType::Shard ? ArmoryUtils::GetCurrentEquipmentDataByID(supply.RewardUid()) : nullptr;
    return equipment ? std::optional(equipment->Quality()) : std::nullopt;
}

}  // namespace

std::string GetIconNameFromFactionType(FactionType factionType) {
    if (factionType == FactionType::Empire) {
        return "IcoEmpire";
    }
    return factionType == FactionType::Rovuz ? "icoRovuz" : "icoNeutral";
}

// The asset names use other words than the enum, so Looter gives "ClassIcon_neutralizer"; a role
// without an entry gets the general icon.
std::string GetIconNameFromTroopClass(TroopRole troopClass) {
    static const std::map<TroopRole, std::string> ICONS = {{TroopRole::Breacher, "ClassIcon_wallbreaker"},
                                                           {TroopRole::Looter, "ClassIcon_neutralizer"},
                                                           {TroopRole::Bruiser, "ClassIcon_meatshield"},
                                                           {TroopRole::Healer, "ClassIcon_medic"}};
    return GetOr(ICONS, troopClass, "ClassIcon_general");
}

// Joins type and number without a separator: "credits" and 3 give "credits3".
std::string GetCurrencyItemAssetName(const std::string& currencyType, int num) {
    return Concat(currencyType, num);
}

// Lower-cases the name before the lookup, so "Credits3" and "credits3" find the same record.
CurrencyIconVO* GetCurrencyIconVO(const std::string& iconType) {
    return Service::StaticDataController->Get<CurrencyIconVO>(Text::ToLower(iconType));
}

CurrencyIconVO* GetCurrencyIconVO(const std::string& iconType, int num) {
    return GetCurrencyIconVO(GetCurrencyItemAssetName(iconType, num));
}

CurrencyIconVO* GetDefaultCurrencyIconVO(const std::string& iconType) {
    return GetCurrencyIconVO(iconType, REWARD_DEFAULT_NUM);
}

// With hideIfInactive the sprite is just shown or hidden and keeps its image and tint. Without it,
// image and tint change and visibility is left alone.
void UpdateUplinkHelper(UXSprite* sprite, bool active, bool hideIfInactive) {
    if (hideIfInactive) {
        sprite->SetVisible(active);
        return;
    }
    sprite->SetSpriteName(active ? "icoVictoryPoint" : "AnimUplinkC");
    sprite->SetColor(active ? UPLINK_ACTIVE_TINT : UPLINK_DISABLED_TINT);
}

Color GetWinResultColor(bool win) {
    return win ? Color::Green() : Color::Red();
}

void SetupFragmentIconSprite(UXSprite* fragmentSprite, int quality) {
    if (fragmentSprite) {
        fragmentSprite->SetVisible(true);
        fragmentSprite->SetSpriteName(Concat("icoDataFragQ", quality));
    }
}

void SetupGeometryForIcon(UXSprite* itemIconSprite, ProjectorConfig* config) {
    itemIconSprite->SetSpriteName(UXSprite::CLEAR_SPRITE_NAME);
    itemIconSprite->IsGeometryProjectorSprite = true;
    // Replaces whatever preference the caller put in config, and has to be set before the config
    // is handed to GenerateProjector.
    config->AnimPreference = AnimationPreference::NoAnimation;
    // The projector goes when its sprite is discarded.
    ProjectorUtils::GenerateProjector(config);
    if (widgets::Widget* widget = itemIconSprite->GetUIWidget()) {
        widget->SetEnabled(false);
    }
}

// The asset name overloads come through here with a CurrencyIconVO, so the config is built for the
// same sprite that is then cleared.
void SetupGeometryForIcon(UXSprite* itemIconSprite, IGeometryVO* data) {
    SetupGeometryForIcon(itemIconSprite, ProjectorUtils::GenerateGeometryConfig(data, itemIconSprite));
}

void SetupGeometryForIcon(UXSprite* itemIconSprite, const std::string& iconAssetName) {
    SetupGeometryForIcon(itemIconSprite, GetCurrencyIconVO(iconAssetName));
}

void SetupGeometryForIcon(UXSprite* itemIconSprite, const std::string& iconAssetName, int num) {
    SetupGeometryForIcon(itemIconSprite, GetCurrencyIconVO(iconAssetName, num));
}

// geom is held by the caller and filled by the first successful call. While it holds a projector,
// a call with another imageName does not replace it, so it has to be emptied to switch characters.
void SetupAnimatedCharacter(UXSprite* charSprite, const std::string& imageName, Ref<GeometryProjector>& geom) {
    if (!charSprite || imageName.empty()) {
        return;
    }
    const auto* troop = Service::StaticDataController->Get<TroopTypeVO>(imageName);
    if (!geom) {
        ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(troop, charSprite);
        config->AnimPreference = AnimationPreference::AnimationAlways;
        geom = ProjectorUtils::GenerateProjector(config);
    }
}

// The quality of the equipment behind an applicable skin wins over the quality from shard
// upgrades. GetApplicableSkin supplies equipmentUid, which is read just when it reports a skin.
int GetItemQuality(IDeployableVO* deployable, const std::vector<std::string>& activeEquipment,
                   DeployableShardUnlockController* shardUnlockCtrl) {
    std::string equipmentUid;
    if (Service::SkinController->GetApplicableSkin(deployable, activeEquipment, equipmentUid)) {
        return ToInt(Service::StaticDataController->Get<EquipmentVO>(equipmentUid)->Quality());
    }
    return shardUnlockCtrl->GetUpgradeQualityForDeployable(deployable);
}

// A null supply leaves the cards as they are. The default card may be null, but the four quality
// cards are required.
void TrySetupItemQualityView(CrateSupplyVO* supplyData, UXElement* unitElement, UXElement* basicElement,
                             UXElement* advancedElement, UXElement* eliteElement, UXElement* defaultElement) {
    if (!supplyData) {
        return;
    }
    const std::optional<ShardQuality> quality = QualityOfSupply(*supplyData);
    // An optional without a value equals no quality, so the four cards hide and the default one
    // shows.
    unitElement->SetVisible(quality == ShardQuality::Unit);
    basicElement->SetVisible(quality == ShardQuality::Basic);
    advancedElement->SetVisible(quality == ShardQuality::Advanced);
    eliteElement->SetVisible(quality == ShardQuality::Elite);
    if (defaultElement) {
        defaultElement->SetVisible(!quality);
    }
}

// cardName is a format pattern that takes the quality number; cards that the grid item lacks are
// skipped.
void HideGridQualityCards(AbstractUXList* grid, const std::string& itemUid, const std::string& cardName) {
    for (const ShardQuality quality : EnumValues<ShardQuality>()) {
        HideIfPresent(grid->GetOptionalSubElement<UXElement>(itemUid, Format(cardName, ToInt(quality))));
    }
}

void HideQualityCards(UXFactory* factory, const std::string& defaultCardName, const std::string& qualityCardFormat) {
    HideIfPresent(factory->GetOptionalElement<UXElement>(defaultCardName));
    for (const ShardQuality quality : EnumValues<ShardQuality>()) {
        HideIfPresent(factory->GetOptionalElement<UXElement>(Format(qualityCardFormat, ToInt(quality))));
    }
}

// Looks for the wanted card first, so a missing one returns null and leaves the others as they
// are.
UXElement* SetCardQuality(UXFactory* uxFactory, AbstractUXList* grid, const std::string& itemUid, int qualityInt,
                          const std::string& cardName) {
    auto* card = grid->GetOptionalSubElement<UXElement>(itemUid, Format(cardName, qualityInt));
    if (!card) {
        return nullptr;
    }
    // This hides the wanted card as well, so SetVisible(true) has to come after it.
    HideGridQualityCards(grid, itemUid, cardName);
    uxFactory->RevertToOriginalNameRecursively(card->Root(), itemUid);
    card->SetVisible(true);
    return card;
}

// Quality 0 stands for the default card: it is shown, the graded ones are hidden and the result is
// null. With 3 the default is hidden and the card for 3 is returned, or null if it does not exist.
UXElement* SetCardQuality(UXFactory* uxFactory, AbstractUXList* grid, const std::string& itemUid, int qualityInt,
                          const std::string& cardName, const std::string& defaultCardName) {
    grid->GetSubElement<UXElement>(itemUid, defaultCardName)->SetVisible(qualityInt == 0);
    if (qualityInt != 0) {
        return SetCardQuality(uxFactory, grid, itemUid, qualityInt, cardName);
    }
    HideGridQualityCards(grid, itemUid, cardName);
    return nullptr;
}

void SetShardProgressBarValue(UXSlider* slider, UXSprite* sprite, float sliderValue) {
    slider->SetValue(sliderValue);
    sprite->SetColor(sliderValue >= 1.0f ? COLOR_SHARD_COMPLETE : COLOR_SHARD_INPROGRESS);
}

CountdownControl* SetLeiExpirationTimerLabel(LimitedEditionItemVO* leiVO, UXLabel* expirationLabel, Lang* lang,
                                             const std::string& prefixStr) {
    expirationLabel->SetTextColor(COLOR_CRATE_EXPIRE_LABEL_NORMAL);
    return StartExpiryCountdown(expirationLabel, prefixStr + lang->Get("CRATE_FLYOUT_LEI_EXPIRATION_TIMER"),
                                leiVO->EndTime(), GameConstants::CRATE_INVENTORY_LEI_EXPIRATION_TIMER_WARNING);
}

// Returns null for a crate that does not expire, as its fixed text needs no countdown; callers
// have to check before using the result.
CountdownControl* SetCrateExpirationTimerLabel(CrateData* crate, UXLabel* expirationLabel, Lang* lang,
                                               const std::string& prefixStr) {
    if (!crate->DoesExpire) {
        expirationLabel->SetText(lang->Get("CRATE_INVENTORY_CRATE_NO_EXPIRATION_TIMER"));
        expirationLabel->SetTextColor(COLOR_CRATE_EXPIRE_LABEL_NORMAL);
        return nullptr;
    }
    return StartExpiryCountdown(expirationLabel, prefixStr + lang->Get("CRATE_INVENTORY_CRATE_EXPIRATION_TIMER"),
                                crate->ExpiresTimeStamp, GameConstants::CRATE_INVENTORY_EXPIRATION_TIMER_WARNING);
}

CountdownControl* SetCrateTargetedOfferTimerLabel(int64_t expiresAt, UXLabel* expirationLabel, Lang* lang,
                                                  const std::string& prefixStr) {
    expirationLabel->SetTextColor(COLOR_CRATE_EXPIRE_LABEL_NORMAL);
    return StartExpiryCountdown(expirationLabel, prefixStr + lang->Get("expires_in"), expiresAt,
                                GameConstants::CRATE_INVENTORY_EXPIRATION_TIMER_WARNING);
}

// Both level limits are inclusive, and a limit of 0 or less is off: with 5 and 8, levels 5 to 8
// pass; with 5 and 0, every level from 5 up does.
bool IsValidRewardItem(PlanetVO* currentPlanetVO, int currentHqLevel, int minHQLevel, int maxHQLevel,
                       const std::vector<std::string>* planets) {
    if ((minHQLevel > 0 && currentHqLevel < minHQLevel) || (maxHQLevel > 0 && currentHqLevel > maxHQLevel)) {
        return false;
    }
    // A null planet or a null list passes. A list that is present but empty rejects a given
    // planet, which is why the crate checks go through PlanetsOrAll.
    return !currentPlanetVO || !planets || Contains(*planets, currentPlanetVO->Uid());
}

bool IsValidCrateReward(CrateFlyoutItemVO* crateFlyoutItemVO, PlanetVO* currentPlanetVO, int currentHqLevel) {
    return crateFlyoutItemVO &&
           IsValidRewardItem(currentPlanetVO, currentHqLevel, crateFlyoutItemVO->MinHQ(), crateFlyoutItemVO->MaxHQ(),
                             PlanetsOrAll(crateFlyoutItemVO->PlanetIds()));
}

bool IsValidCrateReward(CrateSupplyVO* crateSupplyVO, PlanetVO* currentPlanetVO, int currentHqLevel) {
    return crateSupplyVO && IsValidRewardItem(currentPlanetVO, currentHqLevel, crateSupplyVO->MinHQLevel(),
                                              crateSupplyVO->MaxHQLevel(), PlanetsOrAll(crateSupplyVO->PlanetIds()));
}

// An empty ShowParams list means no restriction, so the item shows for every display type; a null
// item shows for none.
bool ShouldDisplayCrateFlyoutItem(CrateFlyoutItemVO* flyoutVO, CrateFlyoutDisplayType displayType) {
    return flyoutVO && (flyoutVO->ShowParams().empty() || Contains(flyoutVO->ShowParams(), displayType));
}

// Returns true when the popup was raised, which takes a waiting compensation crate and more than a
// day since the last showing.
bool ShowCompensationMessage() {
    // Key of a stored preference: under another name, times saved with this one would no longer be
    // found.
    constexpr const char* LAST_VIEW_PREF = "CompensationMsgLastViewTime";
    constexpr uint32_t ONE_DAY = 86400;
    if (Service::CurrentPlayer->Prizes->GetCompensationCrates().empty()) {
        return false;
    }
    // Unsigned on purpose: a stored time in the future counts as long ago.
    const uint32_t now = Service::ServerAPI->ServerTime();
    // The difference wraps: with now at 1000 and a stored 1010 it is 4294967286, so the popup
    // shows. Exactly 86400 still counts as too soon; 86401 does not.
    if (now - Service::SharedPlayerPrefs->GetPref<uint32_t>(LAST_VIEW_PREF) <= ONE_DAY) {
        return false;
    }
    const Lang& lang = *Service::Lang;
    AlertScreen::ShowModal(false, lang.Get("comp_popup_title"), lang.Get("comp_popup_body"), &OnGoToCrates)
        ->SetPrimaryLabelText(lang.Get("comp_popup_cta"));
    // Saved once the popup is raised, without waiting for the player's choice, so declining it
    // also starts the one-day pause.
    Service::SharedPlayerPrefs->SetPref(LAST_VIEW_PREF, Concat(now));
    return true;
}

// Callback of the compensation popup. A result that holds no bool counts as a refusal, like false.
void OnGoToCrates(const Cookie& result, const Cookie&) {
    if (!result.TryAs<bool>().value_or(false)) {
        return;
    }
    Service::TelvaneController->CloseTelvane();
    if (ScreenBase* inventory = Service::UXController->HUD->CreatePrizeInventoryScreen()) {
        Service::ScreenController->AddScreen(inventory);
    }
}

// Tries the two record types in turn; another type gives an empty text, not an error.
std::string GetTooltipTextForUpgradeableVO(IUpgradeableVO* vo) {
    if (const auto* starship = Cast<SpecialAttackTypeVO>(vo)) {
        return LangUtils::GetStarshipDisplayName(starship);
    }
    const auto* troop = Cast<TroopTypeVO>(vo);
    return troop ? LangUtils::GetTroopDisplayName(troop) : std::string();
}

bool ShouldShowUpgradeControls(IDeployableVO* troop) {
    const auto* unit = Cast<TroopTypeVO>(troop);
    const auto* starship = Cast<SpecialAttackTypeVO>(troop);
    const bool isCustom = (unit && unit->InfoUIType() == InfoUIType::Custom) ||
                          (starship && starship->InfoUIType() == InfoUIType::Custom);
    // troop is tested first because UpgradeShardUid is called through it; a null one returns
    // false. A deployable of neither type counts as not custom, so its shard uid decides.
    return troop && !isCustom && !troop->UpgradeShardUid().empty();
}

}  // namespace kelvos::UXUtils
