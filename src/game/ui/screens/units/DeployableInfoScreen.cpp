/*
 * Drives the screen of one unit or starship: it works out whether the shown level can be
 * researched, sets buttons, price and countdown to match, and starts or buys out the research
 * contract. `Select` fixes the shown level and the next one, `GetResearchState` turns them into
 * flags, and `Redraw` passes those flags to the parts that write the layout, the statistics panel
 * included. Browsing, a completed contract and a countdown that runs out each end in `Redraw`, so
 * new state belongs in that path. The contract watcher feeds the countdown, while the event
 * observer registered on load reacts to the completion itself.
 */
#include "game/ui/screens/units/DeployableInfoScreen.h"

#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/player/ContractTO.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/controls/ScreenUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ContractWatcher.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/units/TroopUpgradeScreen.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

// Everything about the unit's next research that decides which controls show.
struct DeployableInfoScreen::ResearchState {
    // The level that the research would give. For a unit that is still locked this is its first.
    IDeployableVO* target = nullptr;
    // False at the highest level that players can reach. `target` is then null, and the flags from
    // `requirementsMet` down keep their defaults, except that `unlocked` is still filled in.
    bool hasNextLevel = false;
    bool offersResearch = false;
    bool eventOnly = false;
    bool unlocked = false;
    bool requirementsMet = false;
    // The target names an upgrade shard. `hasShards` is also true where it names none, so that
    // flag reads as "shards are no obstacle".
    bool paidInShards = false;
    bool hasShards = false;
    // The watched lab is working on `target`, not merely on some other unit.
    bool running = false;

    // An event unit that has not been won yet has nothing to upgrade, even if a next level exists.
    bool Upgradable() const { return offersResearch && (!eventOnly || unlocked); }
    // Enables the shard button and, for event units, silences the requirement text.
    bool ShardResearchReady() const { return hasShards && requirementsMet; }
};

// The tag must not be null, because `Select` reads its unit. The watcher is bound here but is
// first asked for a contract in `OnCreated`, which is before the layout need be loaded;
// `UpdateContractTimers` checks that for itself.
DeployableInfoScreen::DeployableInfoScreen(TroopUpgradeTag* selectedTroop, std::vector<Ref<TroopUpgradeTag>> troopList,
                                           bool showUpgradeControls, SmartEntity* selectedBuilding)
    : SelectedBuildingScreen("gui_troop_info", selectedBuilding),
      showUpgradeControls(showUpgradeControls),
      troopList(std::move(troopList)),
      research(New<ContractWatcher>(Bind(this, &DeployableInfoScreen::UpdateContractTimers))) {
    // The parameter hides the member of the same name; the member stays unset until `Select`
    // assigns it.
    Select(selectedTroop);
}

void DeployableInfoScreen::OnCreated() {
    SelectedBuildingScreen::OnCreated();
    if (showUpgradeControls) {
        research->CheckActiveContract(selectedBuilding);
    }
}

// Looks up the same unit one level higher, so 4 for a unit at 3. The result can be a level that
// players cannot reach; pass it through `IsNotMaxLevel` before offering it.
IDeployableVO* DeployableInfoScreen::GetNextDeployable(IDeployableVO* unit) {
    return Cast<IDeployableVO>(ScreenHelpers::CatalogOf(unit)->GetByLevel(unit, unit->Lvl() + 1));
}

IDeployableVO* DeployableInfoScreen::GetPrevDeployable(IDeployableVO* unit) {
    return Cast<IDeployableVO>(ScreenHelpers::CatalogOf(unit)->GetByLevel(unit, unit->Lvl() - 1));
}

// Null counts as the end of the levels, so a lookup result can be passed in unchecked.
bool DeployableInfoScreen::IsNotMaxLevel(IDeployableVO* level) {
    return level && level->PlayerFacing();
}

// At the top level the unlock rules are not asked, and both texts name the maximum level.
// Otherwise `CanDeployableBeUpgraded` fills both texts through its last two arguments, and its
// answer becomes `ReqMet`.
TroopUpgradeTag* DeployableInfoScreen::MakeResearchTag(IDeployableVO* current, IDeployableVO* next) {
    auto* tag = New<TroopUpgradeTag>(current, false);
    tag->IsMaxLevel = !IsNotMaxLevel(next);
    if (tag->IsMaxLevel) {
        tag->RequirementText = Service::Lang->Get("MAX_LEVEL");
        tag->ShortRequirementText = tag->RequirementText;
    } else {
        tag->ReqMet = Service::UnlockController->CanDeployableBeUpgraded(current, next, tag->RequirementText,
                                                                         tag->ShortRequirementText);
    }
    return tag;
}

// Keeps the tag, the shown level and the next level in step; change none of them alone. It does
// not draw, so a caller on a loaded screen must follow it with `Redraw`.
void DeployableInfoScreen::Select(TroopUpgradeTag* tag) {
    selectedTroop = tag;
    currentLevel = tag->Troop;
    // A level that players cannot reach is no next level.
    IDeployableVO* above = GetNextDeployable(currentLevel);
    nextLevel = IsNotMaxLevel(above) ? above : nullptr;
}

// The parent is hidden, not closed, so that the back button can bring it back. The values -1 and 1
// on the browse buttons are the steps that `OnPrevOrNextButtonClicked` reads from the tag.
void DeployableInfoScreen::OnScreenLoaded() {
    SelectedBuildingScreen::OnScreenLoaded();
    ToggleParentScreenVisibility(false);
    InitButtons();

    const bool canBrowse = troopList.size() > 1;
    ui.OnClick("BtnTroopPrev", Bind(this, &DeployableInfoScreen::OnPrevOrNextButtonClicked), -1)->SetVisible(canBrowse);
    ui.OnClick("BtnTroopNext", Bind(this, &DeployableInfoScreen::OnPrevOrNextButtonClicked), 1)->SetVisible(canBrowse);
    CurrentBackButton = ui.OnClick("BtnBack", Bind(this, &DeployableInfoScreen::OnBackButtonClicked));
    // Read after `OnClick` has bound the handler, so that the delegate is the one of this screen.
    CurrentBackDelegate = CurrentBackButton->OnClicked;
    ui.OnClick("BtnFinish", Bind(this, &DeployableInfoScreen::OnFinishClicked));
    ui.OnClick("ButtonPrimaryAction", Bind(this, &DeployableInfoScreen::OnPurchaseClicked));
    ui.OnClick("BtnNormal", Bind(this, &DeployableInfoScreen::OnPurchaseClicked));
    // The cached layout may still have the champion's caption here.
    ui.SetText("LabelTrainingTime", lang->Get("s_TrainingTime"));

    Redraw();
    // Paired with the unregistering in `OnDestroyElement`.
    Service::EventManager->RegisterObserver(this, EventId::ContractCompleted);
}

void DeployableInfoScreen::SetupPerksButton() {
    ui.Hide("btnPerks");
}

DeployableInfoScreen::ResearchState DeployableInfoScreen::GetResearchState() const {
    UnlockController* unlocks = Service::UnlockController;
    ResearchState state;
    state.hasNextLevel = nextLevel != nullptr;
    state.offersResearch = state.hasNextLevel && showUpgradeControls;
    state.eventOnly = unlocks->RequiresUnlockByEventReward(currentLevel);
    state.unlocked = unlocks->IsMinLevelUnlocked(currentLevel);
    if (!state.hasNextLevel) {
        return state;
    }
    // A locked event unit must first be gained at its own level: locked at level 1 the target is
    // level 1, once unlocked it is level 2. Requirements, shards and price all refer to this
    // target.
    state.target = state.eventOnly && !state.unlocked ? currentLevel : nextLevel;
    state.requirementsMet = unlocks->CanDeployableBeUpgraded(currentLevel, state.target);
    state.paidInShards = !state.target->UpgradeShardUid().empty();
    state.hasShards = !state.paidInShards ||
                      Service::DeployableShardUnlockController->DoesUserHaveUpgradeShardRequirement(state.target);
    state.running = research->IsProducing(state.target->Uid());
    return state;
}

void DeployableInfoScreen::Redraw() {
    if (!IsLoaded()) {
        return;
    }
    // Hidden before anything else, because the picture and statistics steps below show some of
    // these again where they apply. Further down, this call would wipe out their marks.
    ui.HideAll({"IconUpgrade", "ItemStatus", "PerkEffectTrainingCost", "PerkEffectTrainingTime"});
    SetupTroopImage();

    const ResearchState state = GetResearchState();
    RedrawRequirement(state);
    RedrawResearchControls(state);

    auto* troop = Cast<TroopTypeVO>(currentLevel);
    if (troop) {
        RefreshTroopView(troop, InfoLevel(state));
    } else {
        RefreshStarshipView(Cast<SpecialAttackTypeVO>(currentLevel), InfoLevel(state));
    }
    SetupLeftTableAltAbilityItem(troop ? troop->UniqueAbilityDescVO() : nullptr);
}

// Ordinary units show the text while they are locked, or while offered research has an unmet
// requirement. Event units replace that rule: there must be a next level and something still
// lacking, and the unit must be locked or the screen opened without upgrade controls.
void DeployableInfoScreen::RedrawRequirement(const ResearchState& state) {
    bool shown = (state.offersResearch && !selectedTroop->ReqMet) || !state.unlocked;
    if (state.eventOnly) {
        shown = !state.ShardResearchReady() && state.hasNextLevel && (!state.unlocked || !showUpgradeControls);
    }
    ui.ShowText("LabelRequirement",
                state.eventOnly ? selectedTroop->ShortRequirementText : selectedTroop->RequirementText,
                shown && !state.running);
}

// `labBusy` means that the lab works on anything, `state.running` that it works on this target.
// With another unit in the lab the time row disappears, but the currency button keeps its place.
void DeployableInfoScreen::RedrawResearchControls(const ResearchState& state) {
    const bool labBusy = research->ActiveContract() != nullptr;
    ui.Show("ContainerUpgradeTime", state.Upgradable() && state.unlocked && (!labBusy || state.running));
    ui.SetText("LabelUpgradeTimeStatic", lang->Get(state.running ? "s_TimeRemaining" : "s_upgradeTime"));
    ui.Show("BtnFinish", state.running);

    UXButton* currencyButton = ui.Button("ButtonPrimaryAction");
    currencyButton->SetVisible(state.Upgradable() && !state.running && !state.eventOnly);
    currencyButton->SetEnabled(selectedTroop->ReqMet);
    // A busy lab greys the button but leaves it tappable, so that the tap can say why.
    if (labBusy || !selectedTroop->ReqMet) {
        currencyButton->VisuallyDisableButton();
    } else {
        currencyButton->VisuallyEnableButton();
    }

    UXButton* shardButton = ui.Button("BtnNormal");
    shardButton->SetVisible(!state.running &&
                            ((state.Upgradable() && state.eventOnly) || (state.offersResearch && state.paidInShards)));
    shardButton->VisuallyEnableButton();
    shardButton->SetEnabled(state.ShardResearchReady());
    ui.SetText("LabelNormalIntro", lang->Get("LABEL_REWARD_UPGRADE"));

    // Countdown and price write the same time label, so just one of them may run. With no target
    // either, the old texts stay, but the time row and both purchase buttons have been hidden
    // above.
    if (state.running) {
        ShowResearchCountdown();
    } else if (state.target) {
        ShowUpgradePrice(state.target);
    }
}

void DeployableInfoScreen::ShowUpgradePrice(IUpgradeableVO* level) {
    ui.SetText("LabelUpgradeTime", GameUtils::GetTimeLabelFromSeconds(level->UpgradeTime()));
    UXUtils::SetupSingleCostElement(this, "Cost", level->UpgradeCredits(), level->UpgradeMaterials(),
                                    level->UpgradeContraband(), 0, 0, false);
}

// A unit that costs no shards has `hasShards` set and gets All. With a shard price, a locked unit
// gives AskOnly with enough shards and None without; an unlocked one gives All with enough and
// InfoOnly without. Any answer but None implies a next level, and the statistics panel relies on
// that.
DeployableInfoUIType DeployableInfoScreen::InfoLevel(const ResearchState& state) {
    if (!state.offersResearch) {
        return DeployableInfoUIType::None;
    }
    if (state.paidInShards && !state.unlocked && state.hasShards) {
        return DeployableInfoUIType::AskOnly;
    }
    if (state.paidInShards && state.unlocked && !state.hasShards) {
        return DeployableInfoUIType::InfoOnly;
    }
    return state.unlocked || state.hasShards ? DeployableInfoUIType::All : DeployableInfoUIType::None;
}

// The watcher reports on whatever the lab is doing, which may be another unit's research, hence
// the uid test.
void DeployableInfoScreen::UpdateContractTimers() {
    if (!IsLoaded() || !nextLevel || !research->IsProducing(nextLevel->Uid())) {
        return;
    }
    // The watcher is stopped first, so that `Redraw` no longer finds the research running and
    // leaves the countdown.
    if (research->ActiveContract()->GetRemainingTimeForView() < 1) {
        research->DisableTimers();
        Redraw();
    } else {
        ShowResearchCountdown();
    }
}

void DeployableInfoScreen::ShowResearchCountdown() {
    Contract* contract = research->ActiveContract();
    ui.SetText("LabelUpgradeTime", GameUtils::GetTimeLabelFromSeconds(contract->GetRemainingTimeForView()));
    UXUtils::SetupCostElements(this, "FinishCost", "", 0, 0, 0, ContractUtils::GetCrystalCostToFinishContract(contract),
                               !selectedTroop->ReqMet);
}

EatResponse DeployableInfoScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ContractCompleted && !IsClosing()) {
        OnContractCompleted(cookie.As<ContractEventData>()->Contract);
    }
    return SelectedBuildingScreen::OnEvent(id, cookie);
}

// The watcher is refreshed first, then the selection, then the drawing, since `Redraw` reads both.
// Only a research contract moves a unit up a level.
void DeployableInfoScreen::OnContractCompleted(Contract* contract) {
    if (!ScreenHelpers::AffectsResearch(contract)) {
        return;
    }
    if (showUpgradeControls) {
        research->CheckActiveContract(selectedBuilding);
    }
    if (contract->ContractTO->ContractType == ContractType::Research) {
        FollowResearchedLevel(contract->ProductUid);
    }
    uiWasRefreshed = true;
    Redraw();
}

// Moves the unit whose research has ended up one level, here and in the list that is browsed.
void DeployableInfoScreen::FollowResearchedLevel(const std::string& researchedUid) {
    // Answers the same tag unless the research led to exactly its next level. If level 3 is held
    // and level 4 was researched, the result is a new tag for 4 with the requirements for 5.
    const auto follow = [&researchedUid](TroopUpgradeTag* tag) {
        IDeployableVO* next = GetNextDeployable(tag->Troop);
        return next && next->Uid() == researchedUid ? MakeResearchTag(next, GetNextDeployable(next)) : tag;
    };
    for (Ref<TroopUpgradeTag>& tag : troopList) {
        tag = follow(tag);
    }
    // The selection gets a new tag of its own, not the one now in the list, so units must be
    // compared by `Troop` and not by tag.
    Select(follow(selectedTroop));
}

// Serves both the currency button and the shard button. If currency is short, a dialog takes over
// and the start is left to its callback.
void DeployableInfoScreen::OnPurchaseClicked(UXButton*) {
    if (!CanStartResearch()) {
        return;
    }
    const std::string context = ScreenHelpers::UnitPurchaseContext(nextLevel, "research");
    if (!PayMeScreen::ShowIfNotEnoughCurrency(nextLevel->UpgradeCredits(), nextLevel->UpgradeMaterials(),
                                              nextLevel->UpgradeContraband(), context,
                                              Bind(this, &DeployableInfoScreen::OnPayMeForCurrencyResult))) {
        StartUpgrading();
    }
}

// An occupied lab and a missing lab each show an error. A missing next level or a closing screen
// fails silently.
bool DeployableInfoScreen::CanStartResearch() const {
    // The service is asked, because the countdown lets go of a contract a moment before it is delivered.
    if (ScreenHelpers::CurrentContract(selectedBuilding)) {
        ScreenHelpers::ShowError("UPGRADE_CONTRACT_ACTIVE");
        return false;
    }
    if (!selectedBuilding) {
        ScreenHelpers::ShowError("UPGRADE_RESEARCH_CENTER_ACTIVE");
        return false;
    }
    return nextLevel && !IsClosing();
}

// Things can change while the dialog is open, so the lab and the screen are checked again once the
// currency is settled.
void DeployableInfoScreen::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie) && CanStartResearch()) {
        StartUpgrading();
    }
}

void DeployableInfoScreen::StartUpgrading() {
    if (auto* troop = Cast<TroopTypeVO>(nextLevel)) {
        Service::ISupportController->StartTroopUpgrade(troop, selectedBuilding);
    } else {
        Service::ISupportController->StartStarshipUpgrade(Cast<SpecialAttackTypeVO>(nextLevel), selectedBuilding);
    }
    CloseFromResearchScreen();
}

void DeployableInfoScreen::OnFinishClicked() {
    if (Contract* contract = research->ActiveContract()) {
        ScreenHelpers::ConfirmFinishNow(selectedBuilding, ContractUtils::GetCrystalCostToFinishContract(contract),
                                        Bind(this, &DeployableInfoScreen::FinishContract));
    }
}

// The buyout depends on the crystals having been spent. A declined dialog or a failed payment
// leaves the contract running and the screen open.
void DeployableInfoScreen::FinishContract(const Cookie& result, const Cookie&) {
    Contract* contract = research->ActiveContract();
    if (result && ContractUtils::SpendCrystalsToFinishContract(contract)) {
        Service::ISupportController->BuyOutCurrentBuildingContract(selectedBuilding, true);
        CloseFromResearchScreen();
    }
}

// The building's id is the modal result for this screen and for the upgrade screen, so
// `selectedBuilding` must not be null here.
void DeployableInfoScreen::CloseFromResearchScreen() {
    const uint32_t buildingId = selectedBuilding->ID;
    Close(buildingId);
    if (auto* lab = Service::ScreenController->GetHighestLevelScreen<TroopUpgradeScreen>()) {
        lab->Close(buildingId);
    }
    RefreshResearchContextButtons();
}

void DeployableInfoScreen::RefreshResearchContextButtons() {
    SmartEntity* selected = Service::BuildingController->SelectedBuilding();
    if (selected && selected->BuildingComp->BuildingType->Type() == BuildingType::TroopResearch) {
        Service::UXController->HUD->ShowContextButtons(selected);
    }
}

// The shown unit is found by its level record; if it is not in the list, -1 is passed on as its
// position. The list has at least two entries here, as the buttons are hidden otherwise.
void DeployableInfoScreen::OnPrevOrNextButtonClicked(UXButton* button) {
    const auto shown =
        std::ranges::find_if(troopList, [this](TroopUpgradeTag* tag) { return tag->Troop == currentLevel; });
    const int index = shown == troopList.end() ? -1 : static_cast<int>(shown - troopList.begin());
    Select(troopList[ScreenHelpers::BrowseIndex(index, button->Tag.As<int>(), CountOf(troopList))]);
    Redraw();
}

void DeployableInfoScreen::ToggleParentScreenVisibility(bool visible) {
    if (ClosableScreen* parent = ScreenUtils::GetDeployableInfoParentScreen()) {
        parent->SetVisibilityAndRefresh(visible, uiWasRefreshed);
    }
}

// The flag must be cleared before `Close`, or the parent that was just brought back would be
// closed as well.
void DeployableInfoScreen::OnBackButtonClicked() {
    ToggleParentScreenVisibility(true);
    shouldCloseParent = false;
    Close({});
}

void DeployableInfoScreen::Close(const Cookie& modalResult) {
    if (IsClosing()) {
        return;
    }
    // Cleared first: the parent's result callback may close every screen, this one included.
    if (std::exchange(shouldCloseParent, false)) {
        wantsTransition = true;
        if (ClosableScreen* parent = ScreenUtils::GetDeployableInfoParentScreen()) {
            parent->Close({});
        }
    }
    SelectedBuildingScreen::Close(modalResult);
}

void DeployableInfoScreen::OnDestroyElement() {
    Service::EventManager->UnregisterObserver(this, EventId::ContractCompleted);
    research->Destroy();
    ScreenHelpers::DestroyProjector(troopImage);
    ScreenHelpers::ClearList(planetsUnlockGrid);
    troopList.clear();
    SelectedBuildingScreen::OnDestroyElement();
}

// `Redraw` does not show these three rows again, so hiding them once also lasts while browsing.
void CreatureInfoScreen::OnScreenLoaded() {
    DeployableInfoScreen::OnScreenLoaded();
    ui.HideAll({"UnitCapacity", "TrainingCost", "TrainingTime"});
}

}  // namespace kelvos
