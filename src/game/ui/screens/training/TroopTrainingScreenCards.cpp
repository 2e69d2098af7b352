/*
 * Builds the cards of trainable units and turns taps and holds on them into training contracts.
 * Unit records are first sieved by faction, building, type and researched level, then the filter
 * picks which of them get a card. A card's button leads through its item to a tag holding the
 * unit, and the handlers work from that tag. A purchase passes the checks for room, samples and
 * heroes, then payment, and ends as a contract handed to the queue. The eligible lists must be
 * filled before the grids, since the cards are made from them.
 */
#include "game/ui/screens/training/TroopTrainingScreen.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/core/Service.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/GameUtilsInterface.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/HoldRepeater.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/training/TroopTrainingFilterView.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

// Starship screens share the troop names, so both sets must offer the same roles. Some entries are
// stems that other code extends: the cost name gets "Label", the level name "Plate" and the
// prestige name "Unavailable", so renaming one means renaming the derived elements in the layout
// too. The sets are static, which keeps the returned reference valid after the call.
const TroopTrainingScreen::CardNames& TroopTrainingScreen::Names() const {
    static const CardNames TROOP_CARD = {
        .item = "TroopItemTemplate",
        .button = "ButtonTroopItemCard",
        .infoButton = "BtnInfo",
        .image = "SpriteTroopItemImage",
        .level = "LabelTroopLevel",
        .cost = "Cost",
        .requirement = "LabelRequirement",
        .dimmer = "SpriteDim",
        .prestige = "WidgetTroopItemPrestige",
        .perkEffect = "PerkEffectTroop",
        .defaultBackground = "CardDefault",
        .qualityBackground = "CardQ{0}",
    };
    static const CardNames HERO_CARD = {
        .item = "HeroTemplate",
        .button = "ButtonHeroItemCard",
        .infoButton = "HeroBtnInfo",
        .image = "SpriteHeroItemImage",
        .level = "LabelHeroLevel",
        .cost = "CostHero",
        .requirement = "LabelLockedHero",
        .dimmer = "SpriteDimHero",
        .prestige = "WidgetHeroPrestige",
        .perkEffect = "PerkEffectHero",
        .defaultBackground = "CardHeroDefault",
        .qualityBackground = "CardHeroQ{0}",
    };
    return IsHeroScreen() ? HERO_CARD : TROOP_CARD;
}

// Gives null for a null item or for a tag of another type. The grid searches below dereference the
// result unchecked, so items put in these grids must carry a TroopTrainingTag.
TroopTrainingTag* TroopTrainingScreen::TagOf(UXElement* item) {
    return item ? item->Tag.TryAs<TroopTrainingTag>() : nullptr;
}

// Takes two hops: the button's tag is its card item, and the item's tag holds the unit.
// BindCardButtons sets up the first hop for unit cards and BindRemoveButton does so for queue
// items.
TroopTrainingTag* TroopTrainingScreen::TagOfButton(UXButton* button) {
    return TagOf(button->Tag.TryAs<UXElement>());
}

// Matches by upgrade group, so a card is found whichever level of the unit it shows.
UXElement* TroopTrainingScreen::FindCardOfGroup(UXGrid* grid, const std::string& upgradeGroup) {
    for (UXElement* item : grid->GetElementList()) {
        if (TagOf(item)->Troop->UpgradeGroup() == upgradeGroup) {
            return item;
        }
    }
    return nullptr;
}

// Matches the exact record, so a card showing another level of the same unit is not found.
TroopTrainingTag* TroopTrainingScreen::FindTagOfUnit(UXGrid* grid, const std::string& unitUid) {
    for (UXElement* item : grid->GetElementList()) {
        if (TagOf(item)->Troop->Uid() == unitUid) {
            return TagOf(item);
        }
    }
    return nullptr;
}

// Starships add no role to eligibleTroopRoles, because just records that cast to TroopTypeVO have
// one. The sample lists are set up last, when the eligible units are already known.
void TroopTrainingScreen::InitEligibleDeployables() {
    std::vector<IDeployableVO*> candidates;
    if (IsStarshipScreen()) {
        Append(candidates, Service::StaticDataController->GetAll<SpecialAttackTypeVO>());
    } else {
        Append(candidates, Service::StaticDataController->GetAll<TroopTypeVO>());
    }
    for (IDeployableVO* unit : candidates) {
        if (!UnitIsEligibleForThisScreen(unit)) {
            continue;
        }
        eligibleDeployables.emplace_back(unit);
        if (const auto* troop = Cast<TroopTypeVO>(unit)) {
            eligibleTroopRoles.insert(troop->TroopRole());
        }
    }
    InitSampleLists();
}

bool TroopTrainingScreen::UnitIsEligibleForThisScreen(IDeployableVO* unit) const {
    // Drops records without a real level or size, those not meant for players, and units of
    // another faction than the building's.
    if (unit->Lvl() < 1 || unit->Size() < 1 || !unit->PlayerFacing() || unit->Faction() != buildingInfo->Faction()) {
        return false;
    }
    // A prestige unit needs a prestige building, but a prestige building does not turn regular
    // units away. The type test is skipped for starships, since it rejects whatever is not a
    // TroopTypeVO and would leave that screen empty.
    if ((unit->Prestige() && !buildingInfo->Prestige()) || (!IsStarshipScreen() && !DoesTroopTypeMatch(unit))) {
        return false;
    }
    // Picks the researched level out of a unit's records. With level 4 researched, the level 4
    // record passes while levels 3 and 5 fail, so the unit does not turn up once per level.
    const int unlockedLevel = ScreenHelpers::ResearchedLevel(unit);
    return unit->Lvl() == unlockedLevel || IsPrestigeUnlockWithNonMaxPrestige(unit, unlockedLevel);
}

bool TroopTrainingScreen::DoesTroopTypeMatch(IDeployableVO* unit) const {
    const auto* troop = Cast<TroopTypeVO>(unit);
    if (!troop) {
        return false;
    }
    switch (deliveryType) {
        case DeliveryType::Infantry:
            return troop->Type() == TroopType::Infantry;
        case DeliveryType::Vehicle:
            return troop->Type() == TroopType::Vehicle;
        case DeliveryType::Mercenary:
            return troop->Type() == TroopType::Mercenary;
        case DeliveryType::Hero:
            return troop->Type() == TroopType::Hero;
        // Delivery types without a case of their own accept a troop of any type.
        default:
            return true;
    }
}

// A regular building keeps offering the top regular level of a unit whose prestige level is researched.
bool TroopTrainingScreen::IsPrestigeUnlockWithNonMaxPrestige(IDeployableVO* unit, int unlockedLevel) const {
    AbstractUpgradeCatalog* catalog = ScreenHelpers::CatalogOf(unit);
    // Say a unit has 10 regular levels and its prestige level is 11. Once 11 is researched, the
    // plain level test would pass just record 11, which a regular building rejects if it is a
    // prestige record. This test lets record 10 through, so the unit does not vanish from the
    // building.
    return !buildingInfo->Prestige() && unlockedLevel == catalog->GetPrestigeLevel(unit) &&
           unit->Lvl() == catalog->GetMaxNonPrestigeLevel(unit);
}

bool TroopTrainingScreen::PassesFilter(IDeployableVO* unit) const {
    const auto* troop = Cast<TroopTypeVO>(unit);
    // A unit that is no troop, such as a starship, has no role and passes under any tab.
    return currentTab == TroopTab::All || !troop || GameUtils::ConvertTroopRoleToTab(troop->TroopRole()) == currentTab;
}

// Creates the three grids before filling the main one, as UpdateAllTroopButtonStates walks them
// without a null check. The hero screen hides both the troop and the starship containers.
void TroopTrainingScreen::InitTroopItemGrids() {
    const bool showsTroops = !IsHeroScreen() && !IsStarshipScreen();
    for (const char* name : {"TroopSelect", "TroopScroll", "SpriteUnitClassContainer"}) {
        ui.Show(name, showsTroops);
    }
    for (const char* name : {"StarshipSelect", "StarshipScroll"}) {
        ui.Show(name, IsStarshipScreen());
    }

    troopItemGrid = ui.Grid(showsTroops ? "TroopGrid" : (IsHeroScreen() ? "HeroGrid" : "StarshipGrid"), Names().item);
    primarySubmenuGrid = ui.Grid("GridSubmenuPrimary", Names().item);
    specialSubmenuGrid = ui.Grid("GridSubmenuSpecial", Names().item);
    // A drag scrolls the list, so a hold that began on a card must stop training units.
    troopItemGrid->OnDrag = Bind(this, &TroopTrainingScreen::KillRepeatTimers);
    specialSubmenuGrid->OnDrag = troopItemGrid->OnDrag;

    FillTroopItemGrid();
    FilloutSpecialSampleGrid();
    filterView->SetFilterButtonEnabledState(true);
}

void TroopTrainingScreen::FillTroopItemGrid() {
    // Counts the units before the filter is applied, which makes it an upper bound that keeps the
    // cards on one line. With 12 units and 3 samples the limit is 15, even if the filter leaves 4
    // cards.
    troopItemGrid->SetMaxItemsPerLine(CountOf(eligibleSamples) + CountOf(eligibleDeployables));
    for (IDeployableVO* unit : eligibleDeployables) {
        // A unit whose group also has samples gets no card of its own here. It is remembered by
        // group instead, and this happens before the filter test, so the map does not depend on
        // the chosen tab.
        if (sampleUpgradeGroups.contains(unit->UpgradeGroup())) {
            sampleTrainingMap[unit->UpgradeGroup()] = unit;
        } else if (PassesFilter(unit)) {
            troopItemGrid->AddItem(CreateUnitTrainingCard(unit, troopItemGrid, false), unit->Order());
        }
    }
    for (IDeployableVO* sample : eligibleSamples) {
        if (PassesFilter(sample)) {
            troopItemGrid->AddItem(CreateSampleUnitItem(sample, false, troopItemGrid), sample->Order());
        }
    }
    troopItemGrid->RepositionItemsFrameDelayed({}, REPOSITION_FRAMES);
    troopItemGrid->SetIsScrollable(true);
}

// Passes only if the unit is unlocked and this very building is good enough for it. When the
// building falls short, `requirement` names the building that is needed, which the card turns into
// its locked text. It may still be null on failure, so callers must test it.
bool TroopTrainingScreen::MeetsRequirement(IDeployableVO* unit, const BuildingTypeVO* trainer,
                                           BuildingTypeVO*& requirement) {
    if (!Service::UnlockController->IsUnlocked(unit, UnlockController::BUILDING, requirement)) {
        return false;
    }
    if (unit->BuildingRequirement().empty()) {
        return true;
    }
    // Some building of the base is good enough; it must also be true of this one.
    BuildingTypeVO* needed = Service::BuildingLookupController->GetMinBuildingRequirement(unit);
    // If the unit needs level 5 and this building of the same type is level 3, the test fails and
    // level 5 is reported. A null `needed` sets no further demand.
    if (needed && (needed->Type() != trainer->Type() || needed->Lvl() > trainer->Lvl())) {
        requirement = needed;
        return false;
    }
    return true;
}

// The card, its cost colour and the purchase take their price from here, so a perk's multiplier
// shows up in all three alike. MultiplyCurrency works on the fields of the local copy, not on the
// unit's record.
TroopTrainingScreen::Price TroopTrainingScreen::PriceOf(IDeployableVO* unit) const {
    Price price{unit->Credits(), unit->Materials(), unit->Contraband()};
    GameUtils::MultiplyCurrency(Service::PerkManager->GetContractCostMultiplier(buildingInfo), price.credits,
                                price.materials, price.contraband);
    return price;
}

// Clones the template under the unit's uid and fills it, but leaves adding the item to the caller.
// The order matters: the item needs its tag before BindCardButtons writes the button into it, and
// the tag needs its label and dimmer before UpdateTroopButtonEnabled uses them.
UXElement* TroopTrainingScreen::CreateUnitTrainingCard(IDeployableVO* unit, UXGrid* grid, bool isInSubmenu) {
    const CardNames& names = Names();
    BuildingTypeVO* requirement = nullptr;
    auto* tag = New<TroopTrainingTag>(unit, MeetsRequirement(unit, buildingInfo, requirement));
    tag->IsInSubmenu = isInSubmenu;

    UXElement* item = grid->CloneTemplateItem(unit->Uid());
    item->Tag = tag;
    const ElementScope card = ui.Item(unit->Uid());
    card.Hide(ForKind("Sample"));
    card.Hide(ForKind("SampleAmount"));

    // True for a regular unit shown although its prestige version is unlocked. Exactly one of
    // three things is then visible: the prestige badge for a prestige unit, the "Unavailable"
    // badge in this case, or the level with its plate otherwise.
    const bool missesPrestige = !unit->Prestige() && GameUtils::HasPrestigeUnlockedForDeployable(unit, deliveryType);
    card.Show(names.prestige, unit->Prestige());
    card.Show(names.prestige + "Unavailable", missesPrestige);
    const bool showsLevel = !unit->Prestige() && !missesPrestige;
    card.ShowText(names.level, LangUtils::GetLevelText(unit), showsLevel);
    card.Show(names.level + "Plate", showsLevel);

    const Price price = PriceOf(unit);
    UXUtils::SetupCostElements(this, names.cost, card.Uid(), price.credits, price.materials, price.contraband, 0,
                               false);
    tag->CostLabel = card.Label(names.cost + "Label");
    tag->Dimmer = card.Sprite(names.dimmer);
    SetupTroopItemVisuals(unit, grid, card.Uid());

    std::string lockedText;
    // A unit unlocked by an event shows its shard text even when a building requirement is known
    // as well. If the requirement is met, or nothing is known about it, the text is cleared.
    if (!tag->ReqMet && unit->UnlockedByEvent()) {
        lockedText = LangUtils::GetShardLockedDeployableString(unit);
    } else if (!tag->ReqMet && requirement) {
        lockedText = LangUtils::GetBuildingRequirementString(requirement);
    }
    card.SetText(names.requirement, lockedText);

    BindCardButtons(card, item, true);
    UpdateTroopButtonEnabled(tag);
    ShowPerkEffect(card, tag->ReqMet && Service::PerkManager->IsPerkAppliedToBuilding(buildingInfo));
    return item;
}

void TroopTrainingScreen::ShowPerkEffect(const ElementScope& card, bool visible) {
    // Card layouts may lack this element, and a card without it simply shows no effect.
    UXElement* effect = card.OptionalElement(Names().perkEffect);
    if (!effect) {
        return;
    }
    effect->SetVisible(visible);
    auto* clips = effect->Root()->GetComponent<engine::ClipPlayer>();
    if (visible && clips) {
        // The clip finds what it moves by the template's names.
        RevertToOriginalNameRecursively(effect->Root(), card.Uid());
        clips->Play();
    }
}

void TroopTrainingScreen::SetupTroopItemVisuals(IDeployableVO* unit, UXGrid* grid, const std::string& itemUid) {
    const CardNames& names = Names();
    ScreenHelpers::Project(ScreenHelpers::SkinnedUnitConfig(unit, ui.Item(itemUid).Sprite(names.image)),
                           AnimationPreference::NoAnimation);

    // Here the shard's quality wins over the skin's, unlike on the army's cards.
    int quality = Service::DeployableShardUnlockController->GetUpgradeQualityForDeployable(unit);
    if (quality < 1) {
        quality = ScreenHelpers::ArmyCardQuality(unit);
    }
    if (UXElement* background =
            UXUtils::SetCardQuality(this, grid, itemUid, quality, names.qualityBackground, names.defaultBackground)) {
        background->SkipBoundsCalculations(true);
    }
}

// With `trainsOnPress` the button gets press and release handlers but no click handler, because
// OnTroopItemButtonPressed attaches that one itself. Without it, a plain click goes to the sample
// submenu handler and holding does nothing. The item must already carry its tag.
void TroopTrainingScreen::BindCardButtons(const ElementScope& card, UXElement* item, bool trainsOnPress) {
    card.OnClick(Names().infoButton, Bind(this, &TroopTrainingScreen::OnTroopItemInfoClicked), item);
    UXButton* button = card.Button(Names().button);
    button->Tag = item;
    TagOf(item)->TroopButton = button;
    if (trainsOnPress) {
        button->OnPressed = Bind(this, &TroopTrainingScreen::OnTroopItemButtonPressed);
        button->OnReleased = Bind(this, &TroopTrainingScreen::KillRepeatTimers);
    } else {
        button->OnClicked = Bind(this, &TroopTrainingScreen::OnSampleSubmenuButtonClicked);
    }
}

// Samples go straight to the army, which does its own test for room. Only heroes are kept here.
bool TroopTrainingScreen::TakesQueueSpace(TroopTrainingTag* tag) const {
    // A regular unit takes queue space on any screen. A sample does so on the hero screen only,
    // and a special sample only if it is a hero; a unit flagged as both must meet both conditions.
    return !(tag->IsSampleUnit && !IsHeroScreen()) && !(tag->IsSpecialSampleUnit && !tag->IsHero);
}

// Dims the card when there is no room, the requirement is unmet or the samples have run out.
// Dimming does not disable the button: a tap on a full queue still reaches TrainUnit, which then
// explains the refusal.
void TroopTrainingScreen::UpdateTroopButtonEnabled(TroopTrainingTag* tag) {
    const int size = tag->Troop->Size();
    bool trainable = true;
    if (TakesQueueSpace(tag) && (IsHeroScreen() || tag->IsHero)) {
        trainable = size <= trainingSpaceTotal && trainingSpace <= buildingInfo->Storage();
    } else if (TakesQueueSpace(tag)) {
        // With 18 of 20 places taken, a unit of size 2 still fits, while one of size 3 would need
        // 21 and is dimmed.
        trainable = trainingSpace + size <= trainingSpaceTotal;
    }
    const bool dimmed = !trainable || !tag->ReqMet || IsOutOfSamples(tag);
    tag->Dimmer->SetVisible(dimmed);

    // The price is worked out again on each update, so its colour follows the player's current
    // balance.
    if (!tag->IsSampleUnit) {
        const Price price = PriceOf(tag->Troop);
        UXUtils::UpdateCostColor(tag->CostLabel, nullptr, price.credits, price.materials, price.contraband, 0, 0,
                                 false);
        // The price stands over the dimmer, to stay readable.
        UXUtils::ShadeCost(this, Names().cost, tag->Troop->Uid(), dimmed);
    }
}

void TroopTrainingScreen::UpdateAllTroopButtonStates() {
    // The submenus are included because they can show the same units as the main grid and must dim
    // along with it.
    for (UXGrid* grid : {troopItemGrid, primarySubmenuGrid, specialSubmenuGrid}) {
        for (UXElement* item : grid->GetElementList()) {
            UpdateTroopButtonEnabled(TagOf(item));
        }
    }
}

// Tells a tap from a hold. A tap ends in the click handler and trains one unit, while a hold
// trains through the repeater, whose first run removes the click handler. The lambda keeps a Ref,
// so the tag outlives its card if the grid is rebuilt during the hold.
void TroopTrainingScreen::OnTroopItemButtonPressed(UXButton* button) {
    const Ref<TroopTrainingTag> tag = TagOfButton(button);
    if (!tag->IsInSubmenu && !tag->IsSampleUnit) {
        HideSubmenu();
    }
    // A locked unit gets neither a repeat nor a fresh click handler from this press.
    if (!tag->ReqMet) {
        return;
    }
    tag->AutoQueuing = true;
    OnItemButtonPressed(Bind(this, [this, tag] {
        // Letting go after a hold is no tap.
        tag->TroopButton->OnClicked = nullptr;
        TrainUnit(tag);
    }));
    // Attached again on each press, since an earlier hold may have removed it.
    button->OnClicked = Bind(this, &TroopTrainingScreen::OnTroopItemButtonClicked);
}

void TroopTrainingScreen::OnItemButtonPressed(Delegate<void()> repeatedAction) {
    // One hold at a time: a second button pressed meanwhile does not replace the running action.
    if (!holdRepeater->IsRunning()) {
        Service::BuildingController->CancelEditModeTimer();
        holdRepeater->Start(std::move(repeatedAction));
    }
}

void TroopTrainingScreen::KillRepeatTimers() {
    holdRepeater->Stop();
}

void TroopTrainingScreen::OnTroopItemButtonClicked(UXButton* button) {
    KillRepeatTimers();
    TrainUnit(TagOfButton(button));
}

// The player has at most one of each hero, in the queue or in the army.
bool TroopTrainingScreen::IsHeroRefused(IDeployableVO* unit) const {
    auto* hero = Cast<TroopTypeVO>(unit);
    if (!hero || hero->Type() != TroopType::Hero) {
        return false;
    }
    // Refuses without a message. The queue and the army are compared by upgrade group, so owning
    // the hero at another level counts too.
    return housingSpace + hero->Size() > housingSpaceTotal || FindQueueEntry(hero->UpgradeGroup()) ||
           GameUtils::GetDeployableCountForUpgradeGroupTroop(hero) > 0;
}

// Runs for taps and for each repeat of a hold, so it tests everything again: an earlier repeat may
// have used up the room or the last sample.
void TroopTrainingScreen::TrainUnit(TroopTrainingTag* tag) {
    const int size = tag->Troop->Size();
    // The first test catches a unit larger than the whole queue, the second a queue that is too
    // full. With a storage of 20 and 18 taken, size 3 gives 21 and is refused.
    if (TakesQueueSpace(tag) && (trainingSpaceTotal < size || buildingInfo->Storage() < trainingSpace + size)) {
        ScreenHelpers::ShowError(Texts().noRoom);
        return;
    }
    if (IsOutOfSamples(tag)) {
        ScreenHelpers::ShowError("training_out_of_samples_error");
        return;
    }
    if (IsHeroRefused(tag->Troop)) {
        return;
    }

    if (tag->IsSampleUnit) {
        wasLastItemSample = true;
        ConsumeSampleUnit(tag);
        // Using a sample makes no contract, but it may change whether the head of the queue still
        // has room, so that is tested again.
        RefreshBlockedContract();
    } else {
        PurchaseTroopTraining(tag);
    }
    // A second copy of a hero would be refused, so there is no reason to keep the submenu open.
    if (IsHeroScreen() && activeGridState == TrainingScreenGridState::PrimarySubmenuGridActive) {
        HideSubmenu();
    }
}

void TroopTrainingScreen::PurchaseTroopTraining(TroopTrainingTag* tag) {
    // Set before the payment check because the answer may arrive later through the callback, which
    // has no other way to learn what was being bought.
    confirmingTraining = tag;
    const Price price = PriceOf(tag->Troop);
    const std::string context = ScreenHelpers::UnitPurchaseContext(tag->Troop, "train");
    if (PayMeScreen::ShowIfNotEnoughCurrency(price.credits, price.materials, price.contraband, context,
                                             Bind(this, &TroopTrainingScreen::OnPayMeForCurrencyResult))) {
        // The hold ends here, or it would go on trying to buy while the payment screen is open.
        KillRepeatTimers();
    } else {
        ConfirmTraining();
    }
}

void TroopTrainingScreen::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    // The screen may be closing by the time the answer arrives, in which case nothing is trained.
    // The tag is cleared afterwards either way, so a refused payment leaves no pending purchase.
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie) && confirmingTraining && !IsClosing()) {
        ConfirmTraining();
    }
    confirmingTraining = nullptr;
}

// The result can be null, which ConfirmTraining treats as a unit that did not start.
Contract* TroopTrainingScreen::StartContract(IDeployableVO* unit) {
    ISupportController* support = Service::ISupportController;
    if (IsStarshipScreen()) {
        return support->StartStarshipMobilization(Cast<SpecialAttackTypeVO>(unit), selectedBuilding);
    }
    if (IsHeroScreen()) {
        return support->StartHeroMobilization(Cast<TroopTypeVO>(unit), selectedBuilding);
    }
    return support->StartTroopTrainContract(Cast<TroopTypeVO>(unit), selectedBuilding);
}

void TroopTrainingScreen::ConfirmTraining() {
    // Takes the pending tag and clears it in one step, so one purchase cannot be confirmed twice.
    // A tag must be pending, as it is dereferenced at once.
    IDeployableVO* unit = std::exchange(confirmingTraining, nullptr)->Troop;
    Contract* contract = StartContract(unit);
    // Nothing was queued, so a hold must not keep trying; the redraw brings the cards back in line
    // with the real state.
    if (!contract) {
        KillRepeatTimers();
        RefreshView();
        return;
    }
    HandleContract(contract);

    // Shown once, as the flag is then set: the player trained the regular version of a unit whose
    // prestige version is unlocked.
    if (!prestigeBuildingMessageShown && !unit->Prestige() &&
        GameUtils::HasPrestigeUnlockedForDeployable(unit, deliveryType)) {
        prestigeBuildingMessageShown = true;
        ScreenHelpers::ShowError(Texts().prestigeHint);
    }
    RefreshView();
    SetTrigger(CAPACITY_FLOURISH);
}

void TroopTrainingScreen::OnTroopItemInfoClicked(UXButton* button) {
    TroopTrainingTag* tag = TagOfButton(button);
    std::vector<Ref<TroopUpgradeTag>> browseList;
    // Browsing follows the grid the player is looking at. The list is collected before the submenu
    // is hidden, while that grid is still the active one.
    for (UXElement* item : GetActiveTrainingGrid()->GetElementList()) {
        browseList.emplace_back(TagOf(item));
    }
    GameUtils::ShowDeployableInfoScreen(tag, browseList, false,
                                        Service::BuildingLookupController->GetAvailableTroopResearchLab());

    if (activeGridState != TrainingScreenGridState::MainGridActive) {
        // Read before HideSubmenu and stored after it, together with the tag, so that the submenu
        // that was open is still known once it has been hidden.
        const TrainingScreenGridState openSubmenu = activeGridState;
        HideSubmenu();
        cachedActiveGridState = openSubmenu;
        cachedTroopTag = tag;
    }
}

}  // namespace kelvos
