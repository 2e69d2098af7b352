/*
 * Lets the player pick the creature a trap captures, follows the countdown and sells its early end
 * for crystals. SetSelectedBuilding gathers the trap and the candidate creatures; OnScreenLoaded
 * builds a card for each and selects the trap's own. After that, a new selection, a started
 * capture and a finished one all end in UpdateAll, which derives the layout again in UpdateData
 * and redraws from it. A capture passes an optional warning and a currency check before
 * StartCapture.
 */
#include "game/ui/screens/armory/TrapCreatureSwapScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

namespace {

// One row of the creature's statistics. The first row is its name, which has no number.
struct CreatureStat {
    const char* titleId;
    // Null for the name row, where Of yields 0 and TextOf falls back to the display name.
    int32_t (TroopTypeVO::*value)() const;

    int Of(TroopTypeVO* creature) const { return value ? (creature->*value)() : 0; }
    std::string TextOf(TroopTypeVO* creature) const {
        return value ? Service::Lang->ThousandsSeparated(Of(creature)) : LangUtils::GetTroopDisplayName(creature);
    }
};

// The position in this table, counted from 1, is the suffix of the row's labels: speed is fourth,
// so it fills LabelSingleKey4 and LabelComparisonKey4.
constexpr CreatureStat CREATURE_STATS[] = {
    {"creature_screen_species", nullptr},
    {"creature_screen_health", &TroopTypeVO::Health},
    {"creature_screen_damage", &TroopTypeVO::DPS},
    {"creature_screen_speed", &TroopTypeVO::MaxSpeed},
};

// A negative number brings its own minus sign, so only a gain gets an explicit plus: 1200 against
// 1000 gives +200, 800 against 1000 gives -200, and equal values give an empty text.
std::string CreatureStatChange(int gain) {
    if (gain == 0) {
        return "";
    }
    return Service::Lang->Get(gain > 0 ? "creature_screen_stat_increase" : "creature_screen_stat_decrease",
                              Concat(gain > 0 ? "+" : "", gain));
}

}  // namespace

TrapCreatureSwapScreen::TrapCreatureSwapScreen(SmartEntity* selectedBuilding)
    : SelectedBuildingScreen("gui_champion", selectedBuilding) {}

// The base class call comes first because buildingInfo, read below, belongs to it. buildingKey has
// to be set before UpdateData, which looks up both the trap's data and its contract by it.
void TrapCreatureSwapScreen::SetSelectedBuilding(SmartEntity* building) {
    SelectedBuildingScreen::SetSelectedBuilding(building);
    if (!building) {
        return;
    }
    trapVO = Service::StaticDataController->Get<TrapTypeVO>(buildingInfo->TrapUid());
    buildingKey = ScreenHelpers::BuildingKey(building);
    PopulateCreatureList();
    UpdateData();
}

// Each upgrade group contributes at most one creature, at the level the player has unlocked for
// it. Prestige creatures are offered only by a prestige trap, which lists the ordinary ones as
// well.
void TrapCreatureSwapScreen::PopulateCreatureList() {
    CurrentPlayer* player = Service::CurrentPlayer;
    TroopUpgradeCatalog* catalog = Service::TroopUpgradeCatalog;
    for (const std::string& group : catalog->AllUpgradeGroups()) {
        const int level = player->UnlockedLevels->Troops->GetLevel(group);
        TroopTypeVO* troop = catalog->GetByLevel(group, level);
        if (troop && troop->PlayerFacing() && troop->Type() == TroopType::Creature &&
            troop->Faction() == player->Faction() && troop->Lvl() == level &&
            (!troop->Prestige() || buildingInfo->Prestige())) {
            creaturesList.emplace_back(troop);
        }
    }
}

Contract* TrapCreatureSwapScreen::FindCaptureContract() const {
    const std::vector<Contract*> contracts =
        Service::ISupportController->FindAllCreatureContractsForBuilding(buildingKey);
    return contracts.empty() ? nullptr : contracts.front();
}

// Has to run before the other Update methods, which branch on the layout chosen here. Capturing,
// Expended and Ready all imply a creature in the trap, so code under those layouts can use
// associatedCreatureVO and the trap data without a null check.
void TrapCreatureSwapScreen::UpdateData() {
    associatedCreatureTrapData = Service::CurrentPlayer->GetCreatureTrapForBuilding(buildingKey);
    associatedCreatureContract = FindCaptureContract();
    TroopTypeVO* inTrap =
        associatedCreatureTrapData
            ? Service::StaticDataController->GetOptional<TroopTypeVO>(associatedCreatureTrapData->ChampionUid)
            : nullptr;
    associatedCreatureVO = inTrap ? inTrap : highlightedCreatureVO.Get();

    // FirstUse covers an empty trap and also one that holds a creature while the stored preference
    // is below 2. Past that, the ready flag wins over a contract: with both present the layout is
    // Ready, not Capturing.
    if (!inTrap || Service::SharedPlayerPrefs->GetPref<int>(TUTORIAL_PREF) < TUTORIAL_DONE) {
        layout = Layout::FirstUse;
    } else if (associatedCreatureTrapData->Ready) {
        layout = Layout::Ready;
    } else {
        layout = associatedCreatureContract ? Layout::Capturing : Layout::Expended;
    }
}

int TrapCreatureSwapScreen::CaptureSecondsLeft() const {
    return associatedCreatureContract ? associatedCreatureContract->GetRemainingTimeForView() : 0;
}

// Computed from the seconds left at the moment of the call, so the price follows the countdown. It
// reads associatedCreatureVO, which must be set.
int TrapCreatureSwapScreen::FinishNowPrice() const {
    return GameUtils::SecondsToCrystalsForBuilding(CaptureSecondsLeft(), associatedCreatureVO->Prestige());
}

// The cards must exist before one can be selected, and the selection must be made before UpdateAll
// compares it with the trap's creature.
void TrapCreatureSwapScreen::OnScreenLoaded() {
    if (!selectedBuilding) {
        DestroyScreen();
        return;
    }
    InitElements();
    InitButtons();
    UpdateGrid();
    SelectInitialGridItem();
    UpdateAll();
}

void TrapCreatureSwapScreen::InitElements() {
    ui.SetText("LabelTitle", lang->Get("creature_screen_title"));
    ui.SetText("LabelSelect", lang->Get("creature_screen_grid_title"));
    ui.SetText("LabelItemInfo", lang->Get("creature_screen_image_info"));
    ui.SetText("LabelChampionCaptureStatus", lang->Get("creature_screen_status_capturing_extended"));
    ui.Hide("BtnChampionCurrentInfo");
    int row = 1;
    for (const CreatureStat& stat : CREATURE_STATS) {
        ui.SetText(Concat("LabelSingleKey", row), lang->Get(stat.titleId));
        ui.SetText(Concat("LabelComparisonKey", row), lang->Get(stat.titleId));
        ++row;
    }
}

// This layout has no perks title, so it goes past that step of the building screens.
void TrapCreatureSwapScreen::InitButtons() {
    ClosableScreen::InitButtons();
    ui.OnClick("BtnChampionAction", Bind(this, &TrapCreatureSwapScreen::OnActionButtonClicked));
    ui.OnClick("BtnInstantBuy", Bind(this, &TrapCreatureSwapScreen::OnInstantButtonClicked));
    ui.SetText("CostInstantBuyValue", lang->Get("BUILDING_UPGRADE_INSTANT"));
    ui.Hide("WidgetInstantBuySpecial");
}

void TrapCreatureSwapScreen::UpdateAll() {
    UpdateData();
    UpdateImage();
    UpdateStats();
    UpdateInstantBuyButton();
}

void TrapCreatureSwapScreen::UpdateGrid() {
    creatureGrid = ui.Grid("GridChampion", "TemplateChampionCard");
    for (TroopTypeVO* creature : creaturesList) {
        AddCreatureCard(creature);
    }
    creatureGrid->RepositionItems();
}

// The creature's uid names both the cloned card and the scope in which its child elements are
// found, so the clone comes first. The tag carries the creature and its unlock state on to
// Highlight.
void TrapCreatureSwapScreen::AddCreatureCard(TroopTypeVO* creature) {
    BuildingTypeVO* requirement = nullptr;
    const bool unlocked = Service::UnlockController->IsUnlocked(creature, UnlockController::BUILDING, requirement);
    auto* item = Cast<UXCheckbox>(creatureGrid->CloneTemplateItem(creature->Uid()));
    auto* tag = New<TroopTrainingTag>(creature, unlocked);
    item->Tag = tag;
    item->OnSelected = Bind(this, &TrapCreatureSwapScreen::OnCreaturePressed);

    const ElementScope card = ui.Item(creature->Uid());
    // The building text needs a locked creature with a known requirement that is not unlocked by
    // an event; other locked creatures get the shard text. For an unlocked creature the label is
    // hidden.
    const bool lockedByBuilding = !unlocked && !creature->UnlockedByEvent() && requirement;
    card.ShowText("LabelItemRequirement",
                  lockedByBuilding ? LangUtils::GetBuildingRequirementString(requirement)
                                   : LangUtils::GetShardLockedDeployableString(creature),
                  !unlocked);
    card.Show("WidgetChampionFlagPrestige", creature->Prestige());
    card.ShowText("LabelChampionLevel", LangUtils::GetLevelText(creature), !creature->Prestige());
    card.Show("WidgetChampionBuildTime", unlocked);
    // The time comes from the trap, so each card shows the same duration whichever creature it
    // offers.
    tag->CostLabel = card.SetText("LabelChampionBuildTime", GameUtils::GetTimeLabelFromSeconds(trapVO->RearmTime()));
    card.ShowText("LabelChampionName", LangUtils::GetTroopDisplayName(creature), unlocked);
    ScreenHelpers::SetupSkinnedIcon(creature, card.Sprite("SpriteChampionImage"));
    card.OnClick("BtnItemInfoChampion", Bind(this, &TrapCreatureSwapScreen::OnCreatureInfoClicked), tag);
    creatureGrid->AddItem(item, creature->Order());
}

// Under FirstUse nothing is preselected, so the highlight stays empty until the player picks a
// card. The same holds when no card matches the uid of the trap's creature.
void TrapCreatureSwapScreen::SelectInitialGridItem() {
    if (layout == Layout::FirstUse) {
        return;
    }
    for (UXElement* item : creatureGrid->GetElementList()) {
        if (item->Tag.As<TroopTrainingTag>()->Troop->Uid() == associatedCreatureVO->Uid()) {
            Cast<UXCheckbox>(item)->Selected(true);
            Highlight(item);
        }
    }
}

void TrapCreatureSwapScreen::Highlight(UXElement* item) {
    const auto* tag = item->Tag.As<TroopTrainingTag>();
    highlightedCreatureVO = Cast<TroopTypeVO>(tag->Troop);
    highlightedIsUnlocked = tag->ReqMet;
}

// The highlight is stored before UpdateAll because, with an empty trap, UpdateData copies it into
// associatedCreatureVO. A deselection is ignored and leaves the last highlight in place.
void TrapCreatureSwapScreen::OnCreaturePressed(UXCheckbox* item, bool selected) {
    if (selected) {
        Highlight(item);
        UpdateAll();
    }
}

void TrapCreatureSwapScreen::UpdateImage() {
    const bool hasCreature = layout != Layout::FirstUse;
    const bool countsDown = layout == Layout::Capturing && CaptureSecondsLeft() > 0;
    ui.Show("LabelItemInfo", !hasCreature);
    ui.Show("SpriteTroopImageBkgDim", layout != Layout::Ready);
    ui.Show("SpriteUpgradeClock", countsDown);
    ui.ShowText("LabelUpgradeTime", GameUtils::GetTimeLabelFromSeconds(CaptureSecondsLeft()), countsDown);
    // Ticks are wanted only while a countdown is visible. When it has run out, the UpdateAll in
    // OnViewClockTime comes through here and unregisters, so the completion step is not repeated
    // every second.
    if (countsDown) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    } else {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
    if (!hasCreature) {
        ui.HideAll({"WidgetFlagChampionCurrentPrestige", "LabelChampionCurrentLevel", "SpriteChampionCurrent",
                    "LabelSpeciesCurrent", "ChampionCurrentStatus"});
        return;
    }

    TroopTypeVO* creature = associatedCreatureVO;
    const char* status = layout == Layout::Ready ? "ready" : (layout == Layout::Capturing ? "capturing" : "expended");
    ui.ShowText("ChampionCurrentStatus", lang->Get(Concat("creature_screen_status_", status)));
    ui.ShowText("LabelSpeciesCurrent", LangUtils::GetTroopDisplayName(creature));
    ui.ShowText("LabelChampionCurrentLevel", LangUtils::GetLevelText(creature), !creature->Prestige());
    ui.Show("WidgetFlagChampionCurrentPrestige", creature->Prestige());
    UXSprite* image = ui.Sprite("SpriteChampionCurrent");
    image->SetVisible(true);
    // The old projector is released before the field is overwritten; otherwise each update would
    // leave another one behind.
    ScreenHelpers::DestroyProjector(currentImage);
    currentImage =
        ScreenHelpers::Project(ScreenHelpers::SkinnedUnitConfig(creature, image), AnimationPreference::NoAnimation);
}

// Chooses between one column of statistics and a comparison. Take a trap that is ready with
// creature A: highlighting A hides the action button, while highlighting an unlocked B offers a
// swap and shows both columns. Once A is expended, highlighting A offers a capture again.
void TrapCreatureSwapScreen::UpdateStats() {
    const bool firstUse = layout == Layout::FirstUse;
    const bool same = highlightedCreatureVO && highlightedCreatureVO == associatedCreatureVO;
    const bool canCapture =
        highlightedCreatureVO && highlightedIsUnlocked && (firstUse || !same || layout == Layout::Expended);
    ui.Show("BtnChampionAction", canCapture);
    ui.SetText("LabelChampionAction",
               lang->Get(firstUse || same ? "creature_screen_action_capture" : "creature_screen_action_swap"));
    ui.Show("LabelChampionCaptureStatus", layout == Layout::Capturing && same);

    const bool showsStats = firstUse ? associatedCreatureVO : highlightedCreatureVO;
    const bool compares = !firstUse && !same;
    ui.Show("ItemInfo", showsStats);
    ui.Show("WidgetSingleInfo", !compares);
    ui.Show("WidgetComparisonInfo", compares);
    if (showsStats && compares) {
        UpdateComparisonStats();
    } else if (showsStats) {
        UpdateSingleStats();
    }
}

// Reading only associatedCreatureVO is enough, because a single column is drawn just for first use
// or when both creatures are the same.
void TrapCreatureSwapScreen::UpdateSingleStats() {
    int row = 1;
    for (const CreatureStat& stat : CREATURE_STATS) {
        ui.SetText(Concat("LabelSingleSpeciesCurrent", row++), stat.TextOf(associatedCreatureVO));
    }
}

// The difference is highlighted minus associated, so a plus means the new pick is higher. For the
// name row both sides count as 0, which leaves its delta label blank.
void TrapCreatureSwapScreen::UpdateComparisonStats() {
    int row = 1;
    for (const CreatureStat& stat : CREATURE_STATS) {
        ui.SetText(Concat("LabelComparisonSpeciesCurrent", row), stat.TextOf(associatedCreatureVO));
        ui.SetText(Concat("LabelComparisonSpeciesSelected", row), stat.TextOf(highlightedCreatureVO));
        ui.SetText(Concat("LabelComparisonSpeciesDelta", row),
                   CreatureStatChange(stat.Of(highlightedCreatureVO) - stat.Of(associatedCreatureVO)));
        ++row;
    }
}

void TrapCreatureSwapScreen::UpdateInstantBuyButton() {
    ui.Show("BtnInstantBuy", layout == Layout::Capturing);
    if (layout == Layout::Capturing) {
        ui.SetText("CostInstantBuyLabel", Concat(FinishNowPrice()));
    }
}

// The contract updates its remaining time before anything reads it, as both the label and the
// crystal price depend on it.
void TrapCreatureSwapScreen::OnViewClockTime(float) {
    if (associatedCreatureContract) {
        associatedCreatureContract->UpdateRemainingTime();
    }
    if (CaptureSecondsLeft() > 0) {
        ui.SetText("LabelUpgradeTime", GameUtils::GetTimeLabelFromSeconds(CaptureSecondsLeft()));
        UpdateInstantBuyButton();
        return;
    }
    // The flag is updated before UpdateAll, because UpdateData picks the layout from it.
    associatedCreatureTrapData->UpdateReadyFlag(true);
    UpdateAll();
}

void TrapCreatureSwapScreen::OnCreatureInfoClicked(UXButton* button) {
    std::vector<Ref<TroopUpgradeTag>> browseList;
    for (const UXElement* item : creatureGrid->GetElementList()) {
        browseList.emplace_back(item->Tag.As<TroopUpgradeTag>());
    }
    GameUtils::ShowDeployableInfoScreen(button->Tag.As<TroopUpgradeTag>(), browseList, false,
                                        Service::BuildingLookupController->GetAvailableTroopResearchLab());
}

// A running capture or a creature that stands ready would be given up, so either case asks first.
// With nothing to lose the flow goes straight on, passing true in place of the player's answer.
void TrapCreatureSwapScreen::OnActionButtonClicked() {
    const bool givesUpACreature =
        FindCaptureContract() || (associatedCreatureTrapData && associatedCreatureTrapData->Ready);
    if (givesUpACreature) {
        AlertScreen::ShowModal(false, lang->Get("ALERT"), lang->Get("creature_screen_swap_alert"),
                               Bind(this, &TrapCreatureSwapScreen::FinishStartCapture));
    } else {
        FinishStartCapture(true, {});
    }
}

// An empty result means the alert was declined. When credits or materials for the rearm are short,
// the pay screen takes over and the capture starts from its callback instead of from here.
void TrapCreatureSwapScreen::FinishStartCapture(const Cookie& result, const Cookie&) {
    if (!result) {
        return;
    }
    const std::string context = ScreenHelpers::UnitPurchaseContext(highlightedCreatureVO, "capture");
    if (!PayMeScreen::ShowIfNotEnoughCurrency(trapVO->RearmCreditsCost(), trapVO->RearmMaterialsCost(), 0, context,
                                              Bind(this, &TrapCreatureSwapScreen::OnPayMeForCurrencyResult))) {
        StartCapture();
    }
}

void TrapCreatureSwapScreen::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        StartCapture();
    }
}

void TrapCreatureSwapScreen::StartCapture() {
    // An alert or pay screen may have been open in between, so by now this screen can be closing
    // or the building can have lost its component.
    if (IsClosing() || !selectedBuilding->BuildingComp) {
        return;
    }
    // Read before the capture starts, because the trap's data may name the new creature
    // afterwards. The log entry has the form new|previous, with the word null when the trap had no
    // data.
    const std::string previousUid = associatedCreatureTrapData ? associatedCreatureTrapData->ChampionUid : "null";
    Service::ISupportController->StartCreatureCapture(highlightedCreatureVO, selectedBuilding);
    // The layout still describes the trap before this capture. The preference has to be stored
    // before UpdateAll, or UpdateData would choose FirstUse once more.
    if (layout == Layout::FirstUse) {
        Service::SharedPlayerPrefs->SetPref(TUTORIAL_PREF, Concat(TUTORIAL_DONE));
    }
    Service::BILoggingController->TrackGameAction("UI_base", "creature",
                                                  Concat(highlightedCreatureVO->Uid(), "|", previousUid), "", 1);
    UpdateAll();
}

void TrapCreatureSwapScreen::OnInstantButtonClicked() {
    // Looked up again before a price is quoted, so a capture that has ended meanwhile opens no
    // dialog.
    associatedCreatureContract = FindCaptureContract();
    if (CaptureSecondsLeft() > 0) {
        ScreenHelpers::ConfirmFinishNow(selectedBuilding, FinishNowPrice(),
                                        Bind(this, &TrapCreatureSwapScreen::FinishInstantCapture));
    }
}

// Time passes while the dialog is open, so the seconds left and the price are worked out again on
// confirmation. The conditions run left to right: crystals are spent last, and only while there is
// still time to buy out.
void TrapCreatureSwapScreen::FinishInstantCapture(const Cookie& result, const Cookie&) {
    if (result && CaptureSecondsLeft() > 0 && GameUtils::SpendCrystals(FinishNowPrice())) {
        Service::ISupportController->BuyOutCurrentBuildingContract(selectedBuilding, true);
        Service::EventManager->SendEvent(EventId::CreatureCaptured);
        UpdateAll();
    }
}

void TrapCreatureSwapScreen::OnDestroyElement() {
    // The time engine calls this screen for as long as it is registered, so it withdraws before
    // its elements are torn down.
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    ScreenHelpers::DestroyProjector(currentImage);
    ScreenHelpers::ClearList(creatureGrid);
    SelectedBuildingScreen::OnDestroyElement();
}

}  // namespace kelvos
