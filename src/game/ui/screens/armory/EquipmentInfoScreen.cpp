/*
 * Shows one piece of equipment at one level, with its picture, shard progress, planets, buff
 * values and a main button that depends on where the screen was opened. Select sets the shown
 * level together with the one after it, and Redraw rebuilds the elements from that pair, so a new
 * selection needs a Redraw to become visible. In the lab a ContractWatcher holds the running
 * contract and its timer refreshes the countdown. When a research contract completes, the
 * selection and the browsed list move up a level. Close decides whether the parent screen comes
 * back or closes too.
 */
#include "game/ui/screens/armory/EquipmentInfoScreen.h"

#include "game/board/ArmoryController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/shared/ArmoryRules.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/ScreenUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ContractWatcher.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/armory/ArmoryScreen.h"
#include "game/ui/screens/units/TroopUpgradeScreen.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

namespace {

// Gives null past the end of the list, so a next level with fewer effects or buffs leaves the
// caller without a counterpart instead of reading out of range. With two uids, index 1 looks up
// the second and index 2 gives null.
template <class Record>
Record* RecordAt(const StringList& uids, size_t index) {
    return index < uids.size() ? Service::StaticDataController->Get<Record>(uids[index]) : nullptr;
}

// A buff has a value per armor type; this is the one of whatever the effect improves.
ArmorType ArmorTypeImprovedBy(EquipmentEffectVO* effect) {
    // The armor type is read from the lowest level of the group. A group that the catalog lacks
    // gives Invalid, without asking for a level of it.
    const auto armorOf = [](const auto& catalog, const std::string& group) {
        return catalog.HasUpgradeGroup(group) ? catalog.GetMinLevel(group)->ArmorType() : ArmorType::Invalid;
    };
    // Buildings go before troops, and only the first id of a list counts: an effect that lists
    // both takes the armor type of its first building.
    if (!effect->AffectedBuildingIds().empty()) {
        return armorOf(*Service::BuildingUpgradeCatalog, effect->AffectedBuildingIds().front());
    }
    if (!effect->AffectedTroopIds().empty()) {
        return armorOf(*Service::TroopUpgradeCatalog, effect->AffectedTroopIds().front());
    }
    return ArmorType::Invalid;
}

}  // namespace

// The watcher is tied to UpdateContractTimers here but is given no building until OnCreated.
// Select comes last and fills in the next level as well, so both levels are known before the
// screen loads.
EquipmentInfoScreen::EquipmentInfoScreen(EquipmentVO* selectedEquipment, std::vector<Ref<EquipmentVO>> equipmentList,
                                         SmartEntity* selectedBuilding, bool forResearchLab, bool forArmoryScreen)
    : SelectedBuildingScreen("gui_troop_info", selectedBuilding),
      equipmentList(std::move(equipmentList)),
      forResearchLab(forResearchLab),
      forArmoryScreen(forArmoryScreen),
      research(New<ContractWatcher>(Bind(this, &EquipmentInfoScreen::UpdateContractTimers))) {
    Select(selectedEquipment);
}

// Only the lab starts the watcher. The other modes learn about running research from the support
// controller, as IsResearchingNextLevel shows.
void EquipmentInfoScreen::OnCreated() {
    SelectedBuildingScreen::OnCreated();
    if (forResearchLab) {
        research->CheckActiveContract(selectedBuilding);
    }
}

// Sets both levels together, since changing the selection alone would leave the next level of the
// previous piece behind. A null next level is read as the maximum level throughout the screen.
// Nothing is drawn here, because the constructor calls this before the layout is loaded.
void EquipmentInfoScreen::Select(EquipmentVO* equipment) {
    selectedEquipment = equipment;
    nextEquipmentVoUpgrade = Service::EquipmentUpgradeCatalog->GetNextLevel(equipment);
}

bool EquipmentInfoScreen::IsOwned() const {
    return ArmoryUtils::IsEquipmentOwned(Service::CurrentPlayer, selectedEquipment);
}

// A contract is known by the uid of the level it produces, so the question is asked about the next
// level and not the shown one. The lab asks its watcher; elsewhere the watcher follows no
// building, so the support controller is searched by product. At the maximum level the answer is
// false.
bool EquipmentInfoScreen::IsResearchingNextLevel() const {
    if (!nextEquipmentVoUpgrade) {
        return false;
    }
    const std::string& uid = nextEquipmentVoUpgrade->Uid();
    return forResearchLab ? research->IsProducing(uid)
                          : Service::ISupportController->FindFirstContractWithProductUid(uid) != nullptr;
}

void EquipmentInfoScreen::OnScreenLoaded() {
    SelectedBuildingScreen::OnScreenLoaded();
    // Remembered so that Close can bring back this very screen.
    hiddenParent = ScreenUtils::GetDeployableInfoParentScreen();
    ToggleParentScreenVisibility(false);
    InitButtons();

    const bool canBrowse = equipmentList.size() > 1;
    // The tags -1 and 1 are the steps that the shared click handler takes through the list. With
    // no list or a single item both buttons stay hidden, which keeps that handler from indexing an
    // empty list.
    ui.OnClick("BtnTroopPrev", Bind(this, &EquipmentInfoScreen::OnPrevOrNextButtonClicked), -1)->SetVisible(canBrowse);
    ui.OnClick("BtnTroopNext", Bind(this, &EquipmentInfoScreen::OnPrevOrNextButtonClicked), 1)->SetVisible(canBrowse);
    CurrentBackButton = ui.OnClick("BtnBack", Bind(this, &EquipmentInfoScreen::OnBackButtonClicked));
    // Copied from the button wired just above, so the back action of the screen and a tap on the
    // button do the same. The order of the two lines matters.
    CurrentBackDelegate = CurrentBackButton->OnClicked;
    ui.OnClick("BtnNormal", Bind(this, &EquipmentInfoScreen::OnMainButtonClicked));
    ui.OnClick("BtnFinish", Bind(this, &EquipmentInfoScreen::OnFinishClicked));

    // The layout is that of the unit info screen, and these are about units.
    ui.HideAll({"WidgetFlagPrestige", "MovementSpeed", "Range", "UnitCapacity", "TrainingTime", "TrainingCost",
                "InfoRow3alt", "ButtonPrimaryAction"});
    // OnDestroyElement removes this registration again.
    Service::EventManager->RegisterObserver(this, EventId::ContractCompleted);
    Redraw();
}

void EquipmentInfoScreen::SetupPerksButton() {
    ui.Hide("btnPerks");
}

void EquipmentInfoScreen::Redraw() {
    SetupImage();
    SetProgressBarElements();
    ui.SetText("LabelTroopInfo", lang->Get(selectedEquipment->EquipmentDescription()));
    PopulateAvailablePlanetsPanel();
    DisplayBarsForEquipmentBuffs();
    SetupLeftTable();

    // Everything that depends on the mode is hidden first, and the branch below shows what applies
    // now. Otherwise a button or requirement from the previous selection would stay. With neither
    // flag set they all remain hidden.
    ui.HideAll({"ContainerUpgradeTime", "BtnFinish", "BtnNormal", "LabelRequirement"});
    // This title is the default. The lab replaces it with the upgrade title when the next level
    // can be researched or a contract is running.
    SetTitleText("BUILDING_INFO", selectedEquipment->Lvl());
    if (forResearchLab) {
        SetUpResearchLabScreenInfo();
    } else if (forArmoryScreen) {
        SetUpArmoryScreenInfo();
    }
}

// The layout has a card for each quality, with the number in the element names: quality 3 uses
// TroopImageQ3 and LabelQualityQ3. All cards are hidden first, because browsing can lead from one
// quality to another.
void EquipmentInfoScreen::SetupImage() {
    const int quality = ToInt(selectedEquipment->Quality());
    UXUtils::HideQualityCards(this, "TroopImage", "TroopImageQ{0}");
    ui.Show(Concat("TroopImageQ", quality));
    ui.Show(Concat("SpriteTroopImageBkgGridQ", quality));
    ui.Hide(Concat("LabelQuantityOwnQ", quality));
    ui.SetText(Concat("LabelQualityQ", quality), LangUtils::GetShardQuality(selectedEquipment->Quality()));
    ui.SetText(Format("LabelQualityQ{0}Level", quality), LangUtils::GetLevelText(selectedEquipment));
    SetupFragmentSprite(quality);

    // Each Redraw passes here, so the projector of the previous picture is destroyed before the
    // member is overwritten.
    ScreenHelpers::DestroyProjector(equipmentImage);
    ProjectorConfig* config = ProjectorUtils::GenerateEquipmentConfig(
        selectedEquipment, ui.Sprite(Concat("SpriteTroopSelectedItemImageQ", quality)), true);
    equipmentImage = ScreenHelpers::Project(config, AnimationPreference::AnimationPreferred);
}

void EquipmentInfoScreen::SetTitleText(const std::string& titleId, int level) {
    ui.SetText("DialogBldgUpgradeTitle", lang->Get(titleId, lang->Get(selectedEquipment->EquipmentName()), level));
}

// The result is zero or negative once the player has enough: a cost of 50 gives 20 with 30 shards
// in hand and -10 with 60. ResearchRequirementText relies on the sign for the next level.
int EquipmentInfoScreen::CalculateFragmentsNeededForUnlock(int cost) const {
    return cost - Service::CurrentPlayer->GetShards(selectedEquipment->EquipmentID());
}

void EquipmentInfoScreen::SetProgressBarElements() {
    UXSlider* bar = ui.Slider("pBarFrag");
    bar->SetVisible(!IsResearchingNextLevel());
    ui.HideAll({"ItemStatus", "IconUpgrade"});
    // The maximum level is dealt with first, because the code below reads the next level. The bar
    // stays visible but empty.
    if (!nextEquipmentVoUpgrade) {
        ui.SetText("LabelProgress", lang->Get("MAX_LEVEL"));
        bar->SetValue(0.0f);
        return;
    }
    if (IsResearchingNextLevel()) {
        return;
    }

    const int have = Service::CurrentPlayer->GetShards(selectedEquipment->EquipmentID());
    // A piece that is not owned yet collects shards for its own level, an owned one for the next
    // level.
    const int need = (IsOwned() ? nextEquipmentVoUpgrade : selectedEquipment)->UpgradeShards();
    ui.SetText("LabelProgress", lang->Get("FRACTION", have, need));
    // A cost of zero has no fraction to show, so it is logged and the bar keeps the value it had.
    if (need == 0) {
        ScreenHelpers::LogZeroShardCost(nextEquipmentVoUpgrade->Uid());
    } else {
        UXUtils::SetShardProgressBarValue(bar, ui.Sprite("SpritepBarFrag"), ScreenHelpers::Fraction(have, need));
    }
    // With 30 of 50 shards the icon is hidden and the text says that 20 are missing; from 50 on,
    // the icon appears and the text invites to upgrade. The lab leaves the text out, as it has its
    // own requirement label.
    if (IsOwned()) {
        ui.Show("IconUpgrade", have >= need);
        ui.ShowText("ItemStatus",
                    have < need ? lang->Get("EQUIPMENT_UPGRADE_LOCKED", need - have) : lang->Get("ARMORY_UPGRADE_CTA"),
                    !forResearchLab);
    }
}

void EquipmentInfoScreen::PopulateAvailablePlanetsPanel() {
    ui.Show("PanelPlanetAvailability");
    ui.SetText("LabelPlanetAvailability", lang->Get("RESEARCH_LAB_ACTIVE_PLANETS"));
    planetsGrid = ui.Grid("GridPlanetAvailability", "TemplatePlanet");
    // The grid is filled anew on each Redraw, so the planets of the previous selection have to go
    // first.
    planetsGrid->Clear();
    for (const std::string& uid : selectedEquipment->PlanetIDs()) {
        const auto* planet = Service::StaticDataController->Get<PlanetVO>(uid);
        // The planet uid doubles as the name of the cloned item, and the two lines below use it to
        // find the label and texture of that clone.
        planetsGrid->AddItem(planetsGrid->CloneTemplateItem(uid), planet->Order());
        ui.Item(uid).SetText("LabelAvailablePlanet", LangUtils::GetPlanetDisplayName(planet));
        ui.Item(uid).Texture("TextureAvailablePlanet")->LoadTexture(planet->LeaderboardButtonTexture());
    }
    planetsGrid->RepositionItemsFrameDelayed();
}

// Rows are numbered across all effects, one per buff, up to MAX_EFFECT_BARS. If two effects have
// two buffs each, the first effect takes rows 1 and 2 and the second is not shown.
void EquipmentInfoScreen::DisplayBarsForEquipmentBuffs() {
    // The next level lists its effects, and each effect its buffs, in the same order.
    const StringList& effects = selectedEquipment->EffectUids();
    // Only an owned piece is compared with the next level, since any other has to be unlocked at
    // its present level first.
    const bool comparesNext = nextEquipmentVoUpgrade && IsOwned();
    int bar = 1;
    for (size_t i = 0; i < effects.size() && bar <= MAX_EFFECT_BARS; ++i) {
        auto* effect = RecordAt<EquipmentEffectVO>(effects, i);
        const auto* nextEffect =
            comparesNext ? RecordAt<EquipmentEffectVO>(nextEquipmentVoUpgrade->EffectUids(), i) : nullptr;
        const int armor = ToInt(ArmorTypeImprovedBy(effect));
        for (size_t j = 0; j < effect->BuffUids().size() && bar <= MAX_EFFECT_BARS; ++j) {
            const auto* buff = RecordAt<BuffTypeVO>(effect->BuffUids(), j);
            const auto* nextBuff = nextEffect ? RecordAt<BuffTypeVO>(nextEffect->BuffUids(), j) : nullptr;
            // Without a counterpart in the next level the current value is passed twice. The
            // difference is then 0, and SetupBar shows no gain.
            SetupBar(bar++, GetBuffString(buff->Modify()), buff->Values()[armor],
                     (nextBuff ? nextBuff : buff)->Values()[armor]);
        }
    }
    // The counter now stands at the first unused row. After two buffs it is 3, so the third bar is
    // hidden; with no buffs all three are.
    for (; bar <= BAR_COUNT; ++bar) {
        ui.Hide(Concat("pBar", bar));
    }
}

// Other kinds of buff get an empty label, which makes SetupBar hide the row. Such a row still uses
// up a number, so it counts towards the limit of the caller.
std::string EquipmentInfoScreen::GetBuffString(BuffModify modify) {
    if (modify == BuffModify::Damage) {
        return Service::Lang->Get("DAMAGE", "");
    }
    return modify == BuffModify::MaxHealth ? Service::Lang->Get("HEALTH", "") : "";
}

// A percentage has no maximum to fill a bar towards, so only the texts of the row show.
void EquipmentInfoScreen::SetupBar(int index, const std::string& label, int current, int next) {
    const auto percentText = [this](int value) {
        return lang->Get("perkEffect_descMod_PosPct", lang->ThousandsSeparated(value));
    };
    ui.Show(Concat("pBar", index), !label.empty());
    for (const char* pattern : {"Widget{0}Prestige", "pBarCurrent{0}", "pBarNext{0}", "SpritepBarBkg{0}"}) {
        ui.Hide(Format(pattern, index));
    }
    ui.SetText(Concat("LabelpBar", index), label);
    ui.SetText(Format("LabelpBar{0}Current", index), percentText(current));
    // The gain is the difference and not the new value: from 20 to 25 it reads 5 percent. It
    // appears only in the lab and only for an increase.
    ui.ShowText(Format("LabelpBar{0}Next", index), percentText(next - current), forResearchLab && current < next);
}

void EquipmentInfoScreen::SetupLeftTable() {
    for (int row = 0; row < LEFT_ROW_COUNT; ++row) {
        ui.Hide(Concat("InfoRow", row));
    }
    // An empty value keeps its row hidden, so equipment without an affected unit loses row 0 while
    // the capacity stays in row 1. The rows beyond these two remain hidden by the loop above.
    const auto setRow = [this](int row, const char* titleId, const std::string& value) {
        ui.Show(Concat("InfoRow", row), !value.empty());
        ui.SetText(Concat("InfoTitle", row), lang->Get(titleId));
        ui.SetText(Concat("InfoDetail", row), value);
    };
    setRow(0, "EQUIPMENT_INFO_AFFECTED_UNIT", GetAffectedUnit());
    setRow(1, "EQUIPMENT_INFO_CAPACITY", Concat(selectedEquipment->Size()));
}

// Returns the first name it meets. Troops go before starships and starships before buildings, but
// only within one effect: if the first effect names a building and the second a troop, the
// building is returned. An empty result hides the row in SetupLeftTable.
std::string EquipmentInfoScreen::GetAffectedUnit() const {
    for (const std::string& uid : selectedEquipment->EffectUids()) {
        const auto* effect = Service::StaticDataController->Get<EquipmentEffectVO>(uid);
        if (!effect->AffectedTroopIds().empty()) {
            return LangUtils::GetTroopDisplayNameFromTroopID(effect->AffectedTroopIds().front());
        }
        if (!effect->AffectedSpecialAttackIds().empty()) {
            return LangUtils::GetStarshipDisplayNameFromAttackID(effect->AffectedSpecialAttackIds().front());
        }
        if (!effect->AffectedBuildingIds().empty()) {
            return lang->Get(LangUtils::NAME_PREFIX_BUILDING + effect->AffectedBuildingIds().front());
        }
    }
    return "";
}

UXButton* EquipmentInfoScreen::ShowMainButton(const std::string& captionId, bool enabled) {
    UXButton* button = ui.Button("BtnNormal");
    button->SetVisible(true);
    // An earlier draw may have greyed this same button for a busy lab, so its look is restored
    // before the real state is set. The button is returned so that the caller can still change its
    // look.
    button->VisuallyEnableButton();
    button->SetEnabled(enabled);
    ui.SetText("LabelNormalIntro", lang->Get(captionId));
    return button;
}

void EquipmentInfoScreen::ShowUpgradeTime(const std::string& captionId, int seconds) {
    ui.Show("ContainerUpgradeTime");
    ui.SetText("LabelUpgradeTimeStatic", lang->Get(captionId));
    ui.SetText("LabelUpgradeTime", GameUtils::GetTimeLabelFromSeconds(seconds));
}

// The cases exclude each other and their order matters: maximum level, requirement not met, this
// level under way, lab busy with something else, ready to start.
void EquipmentInfoScreen::SetUpResearchLabScreenInfo() {
    EquipmentVO* next = nextEquipmentVoUpgrade;
    if (!next) {
        ui.ShowText("LabelRequirement", lang->Get("MAX_LEVEL"));
        return;
    }
    const bool labBusy = research->ActiveContract() != nullptr;
    // Requirements count only while the lab is idle. With a contract running they are passed over,
    // so that a level under way gets its countdown and any other piece gets the greyed button.
    if (!labBusy && !Service::ArmoryController->IsEquipmentUpgradeable(selectedEquipment, next)) {
        ShowMainButton("LABEL_REWARD_UPGRADE", false);
        ui.ShowText("LabelRequirement", ResearchRequirementText());
        return;
    }

    SetTitleText("BUILDING_UPGRADE", next->Lvl());
    if (IsResearchingNextLevel()) {
        ui.Show("BtnFinish");
        ShowResearchCountdown();
    } else if (labBusy) {
        // Grey but tappable, so that the tap can say why.
        ShowMainButton("LABEL_REWARD_UPGRADE", true)->VisuallyDisableButton();
    } else {
        ShowMainButton("LABEL_REWARD_UPGRADE", true);
        ShowUpgradeTime("s_upgradeTime", next->UpgradeTime());
    }
}

// Names one obstacle at a time: the building, then the unlocking, then the shards for the next
// level. An owned piece that needs 40 shards and has 25 reports 15. An empty string means that
// none of the three applies. The next level must exist, which the caller has checked.
std::string EquipmentInfoScreen::ResearchRequirementText() const {
    EquipmentVO* next = nextEquipmentVoUpgrade;
    const auto* building = Service::StaticDataController->GetOptional<BuildingTypeVO>(next->BuildingRequirement());
    if (building && !ArmoryUtils::IsBuildingRequirementMet(next)) {
        return LangUtils::GetEquipmentRequirementString(building);
    }
    if (!IsOwned()) {
        return lang->Get("EQUIPMENT_LOCKED", CalculateFragmentsNeededForUnlock(selectedEquipment->UpgradeShards()));
    }
    const int missing = CalculateFragmentsNeededForUnlock(next->UpgradeShards());
    return missing > 0 ? lang->Get("EQUIPMENT_UPGRADE_LOCKED", missing) : "";
}

void EquipmentInfoScreen::SetUpArmoryScreenInfo() {
    CurrentPlayer* player = Service::CurrentPlayer;
    // Switching off is offered without asking the activation rules, which matter only for
    // switching on.
    if (IsOwned() && ArmoryUtils::IsEquipmentActive(player, selectedEquipment)) {
        ShowMainButton("ARMORY_DEACTIVATE", true);
        return;
    }
    // As the server switches it on.
    std::string obstacle;
    switch (Rules::CanActivateEquipment(GameRules::Content(), GameRules::HoldingsOf(player),
                                        selectedEquipment->EquipmentID())
                .why) {
        case Rules::Why::Ok:
            break;
        case Rules::Why::WrongPlanet:
            obstacle =
                lang->Get("ARMORY_INVALID_EQUIPMENT_PLANET", LangUtils::GetPlanetDisplayName(player->PlanetId()));
            break;
        case Rules::Why::NoRoom:
            obstacle = lang->Get("ARMORY_NOT_ENOUGH_CAPACITY");
            break;
        // Any other refusal is shown as equipment that is still locked, with the shards missing
        // for its own level.
        default:
            obstacle =
                lang->Get("EQUIPMENT_LOCKED", CalculateFragmentsNeededForUnlock(selectedEquipment->UpgradeShards()));
            break;
    }
    // One string drives both elements: the button works only if no obstacle was found, and
    // otherwise the label names it.
    ShowMainButton("ARMORY_ACTIVATE", obstacle.empty());
    ui.ShowText("LabelRequirement", obstacle);
}

void EquipmentInfoScreen::UpdateContractTimers() {
    // A timer call is of no use before the layout is loaded, or when the player has browsed to a
    // piece that is not being researched.
    if (!IsLoaded() || !IsResearchingNextLevel()) {
        return;
    }
    // The timers stop before the redraw once less than a second is left. The shown level does not
    // change yet; that happens in OnEvent when the contract is reported as completed.
    if (research->ActiveContract()->GetRemainingTimeForView() < 1) {
        research->DisableTimers();
        Redraw();
    } else {
        ShowResearchCountdown();
    }
}

// Runs for the first draw and again on timer calls. Time and price are read from the same contract
// each time, so they stay in step.
void EquipmentInfoScreen::ShowResearchCountdown() {
    Contract* contract = research->ActiveContract();
    ShowUpgradeTime("s_TimeRemaining", contract->GetRemainingTimeForView());
    const bool locked = !ArmoryUtils::IsBuildingRequirementMet(nextEquipmentVoUpgrade);
    UXUtils::SetupCostElements(this, "FinishCost", "", 0, 0, 0, ContractUtils::GetCrystalCostToFinishContract(contract),
                               locked);
}

EatResponse EquipmentInfoScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ContractCompleted && !IsClosing()) {
        const Contract* contract = cookie.As<ContractEventData>()->Contract;
        if (contract->ContractTO->ContractType == ContractType::Research) {
            // The watcher looks at the building again before the redraw, so the buttons are chosen
            // by what runs there now. Outside the lab it is given no building.
            research->CheckActiveContract(forResearchLab ? selectedBuilding.Get() : nullptr);
            FollowResearchedLevel(contract->ProductUid);
            Redraw();
        }
    }
    // The base class gets the event in every case, including the completions handled above.
    return SelectedBuildingScreen::OnEvent(id, cookie);
}

// Moves the equipment whose research has ended up one level, here and in the list that is browsed.
void EquipmentInfoScreen::FollowResearchedLevel(const std::string& researchedUid) {
    // An item moves only if its next level is exactly the one that was finished. When level 3 of a
    // piece is done, its level 2 entry becomes level 3 and the other items stay as they are.
    const auto follow = [&researchedUid](EquipmentVO* equipment) {
        EquipmentVO* next = Service::EquipmentUpgradeCatalog->GetNextLevel(equipment);
        return next && next->Uid() == researchedUid ? next : equipment;
    };
    for (Ref<EquipmentVO>& equipment : equipmentList) {
        equipment = follow(equipment);
    }
    // The selection follows the same rule as the list, so that browsing can still find it there.
    // Select also looks up the new next level.
    Select(follow(selectedEquipment));
}

// StartResearch closes the screens itself, and only on success, so the lab leaves early. In the
// armory a tap switches the piece on or off by its present state and then goes back.
void EquipmentInfoScreen::OnMainButtonClicked() {
    if (forResearchLab) {
        StartResearch();
        return;
    }
    if (ArmoryUtils::IsEquipmentActive(Service::CurrentPlayer, selectedEquipment)) {
        Service::ArmoryController->DeactivateEquipment(selectedEquipment->EquipmentID());
    } else {
        Service::ArmoryController->ActivateEquipment(selectedEquipment->EquipmentID());
    }
    OnBackButtonClicked();
}

// A tap on the greyed button ends up here too and gets an error. A running contract and a missing
// building are both ruled out before research is started.
void EquipmentInfoScreen::StartResearch() {
    // The service is asked, because the countdown lets go of a contract a moment before it is delivered.
    if (ScreenHelpers::CurrentContract(selectedBuilding)) {
        ScreenHelpers::ShowError("UPGRADE_CONTRACT_ACTIVE");
    } else if (!selectedBuilding) {
        ScreenHelpers::ShowError("UPGRADE_RESEARCH_CENTER_ACTIVE");
    } else {
        Service::ISupportController->StartEquipmentUpgrade(nextEquipmentVoUpgrade, selectedBuilding);
        CloseFromResearchScreen();
    }
}

// The price is worked out at the moment of the tap, and FinishContract runs with the answer to the
// question. Without an active contract the tap does nothing.
void EquipmentInfoScreen::OnFinishClicked() {
    if (Contract* contract = research->ActiveContract()) {
        ScreenHelpers::ConfirmFinishNow(selectedBuilding, ContractUtils::GetCrystalCostToFinishContract(contract),
                                        Bind(this, &EquipmentInfoScreen::FinishContract));
    }
}

void EquipmentInfoScreen::FinishContract(const Cookie& result, const Cookie&) {
    Contract* contract = research->ActiveContract();
    // An empty result means that the player declined. It is tested first, so nothing is spent in
    // that case, and the contract is bought out only if the spending succeeded.
    if (result && ContractUtils::SpendCrystalsToFinishContract(contract)) {
        Service::ISupportController->BuyOutCurrentBuildingContract(selectedBuilding, true);
        CloseFromResearchScreen();
    }
}

// The building is held in a local for the steps that follow the closing of this screen. Its id is
// handed on as the result, and its context buttons are shown last.
void EquipmentInfoScreen::CloseFromResearchScreen() {
    SmartEntity* building = selectedBuilding;
    Close(building->ID);
    if (auto* lab = Service::ScreenController->GetHighestLevelScreen<TroopUpgradeScreen>()) {
        lab->Close(building->ID);
    }
    Service::UXController->HUD->ShowContextButtons(building);
}

// The tag of the button is the step, and BrowseIndex turns it into a position in the list. Redraw
// has to follow, since Select changes no element.
void EquipmentInfoScreen::OnPrevOrNextButtonClicked(UXButton* button) {
    const int index = IndexOf(equipmentList, selectedEquipment.Get());
    Select(equipmentList[ScreenHelpers::BrowseIndex(index, button->Tag.As<int>(), CountOf(equipmentList))]);
    Redraw();
}

void EquipmentInfoScreen::ToggleParentScreenVisibility(bool visible) {
    // The reference is weak, so a parent that is gone reads as null. One that is closing is left
    // alone, or it would be shown again on its way out.
    if (hiddenParent && !hiddenParent->IsClosing()) {
        hiddenParent->SetVisibilityAndRefresh(visible, false);
    }
}

void EquipmentInfoScreen::OnBackButtonClicked() {
    // Clearing the flag makes Close keep the parent and show it again. A Close that does not come
    // through here finds it still set and closes the armory or lab as well.
    shouldCloseParent = false;
    Close({});
}

void EquipmentInfoScreen::Close(const Cookie& modalResult) {
    // A second call ends here, so the parent is neither closed nor shown twice.
    if (IsClosing()) {
        return;
    }
    // The flag is cleared as it is read, before the parent is closed, so this branch runs at most
    // once. Transitions are turned on only here, when the parent goes along.
    if (std::exchange(shouldCloseParent, false)) {
        wantsTransition = true;
        if (auto* armory = Service::ScreenController->GetHighestLevelScreen<ArmoryScreen>()) {
            armory->Close({});
        } else if (auto* lab = Service::ScreenController->GetHighestLevelScreen<TroopUpgradeScreen>()) {
            lab->Close({});
        }
    }
    // Whichever screen was hidden for this one comes back, unless it is closing too.
    ToggleParentScreenVisibility(true);
    SelectedBuildingScreen::Close(modalResult);
}

void EquipmentInfoScreen::OnDestroyElement() {
    // Events are cut off first, then the watcher, the picture and the grid go, and the base class
    // comes last.
    Service::EventManager->UnregisterObserver(this, EventId::ContractCompleted);
    research->Destroy();
    ScreenHelpers::DestroyProjector(equipmentImage);
    ScreenHelpers::ClearList(planetsGrid);
    equipmentList.clear();
    SelectedBuildingScreen::OnDestroyElement();
}

}  // namespace kelvos
