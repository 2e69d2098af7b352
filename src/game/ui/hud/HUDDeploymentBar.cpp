/*
 * Runs the bar of unit cards from which the player deploys in battle. SetupDeployableTroops makes
 * one card for each available unit, plus one for the squad's troops, and files their controls in
 * deployableTroops by uid. Tapping a card calls the handler for its kind, which finds the control
 * through the checkbox's tag, selects it through TrySelectCard and puts DeployerController into
 * the matching placement mode. Battle events then come back through the count, hero and disable
 * methods, until CleanupDeployableTroops empties the bar. The last methods time the prestige
 * effects of the cards and of the player's info panel.
 */
#include "game/ui/hud/HUD.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleDeploymentData.h"
#include "game/battle/BattleType.h"
#include "game/battle/CountMap.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/DeployerController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/combat/troops/TroopAbilityController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/values/GeometryTag.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/FactionDecal.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/DeployableTroopControl.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"

namespace kelvos {
namespace {

constexpr const char* CARD_TEMPLATE = "TroopTemplate";

// A card has two sets of parts. The provided ones mark a unit that the battle itself supplies.
struct CardPartNames {
    const char* dimmer;
    const char* background;
    const char* count;
    const char* level;
    const char* qualityFrame;
    const char* defaultFrame;
};
constexpr CardPartNames STANDARD_CARD = {"SpriteTroopDim",  "SpriteTroopBkg",   "LabelQuantity",
                                         "LabelTroopLevel", "TroopFrameBgQ{0}", "TroopFrameBgDefault"};
constexpr CardPartNames PROVIDED_CARD = {"SpriteProvidedTroopDim",  "SpriteProvidedTroopBkg", "LabelProvidedQuantity",
                                         "LabelProvidedTroopLevel", "ProvidedFrameQ{0}",      "ProvidedFrameDefault"};

// The colour goes through the cost colouring, with a count of zero treated like a price that
// cannot be paid.
void ShowCardCount(UXLabel* label, int count) {
    label->SetText(Concat(count));
    label->SetTextColor(UXUtils::GetCostColor(label, count != 0, false));
}

// A creature is deployed once, by the special attack that carries it.
CountMap OneOfEachCreature(const BattleDeploymentData::CreatureMap& creatures) {
    CountMap counts;
    // Only the keys matter here; OnCreatureCheckboxSelected looks the carrier up again when the
    // card is tapped.
    for (const auto& [uid, carrier] : creatures) {
        counts[uid] = 1;
    }
    return counts;
}

// Sets up the two links that the rest of the bar follows: the card's tag leads to its checkbox,
// and the checkbox's tag holds the uid under which the control is filed.
UXCheckbox* SetUpCardCheckbox(UXElement* card, const ElementScope& ui, UXCheckboxSelectedDelegate onSelected) {
    UXCheckbox* checkbox = ui.Checkbox("CheckboxTroop");
    checkbox->Tag = ui.Uid();
    checkbox->OnSelected = std::move(onSelected);
    checkbox->Selected(false);
    card->Tag = checkbox;
    return checkbox;
}

// An effect's clip finds its parts by their names in the template.
UXElement* TakeCardEffect(UXFactory* factory, const ElementScope& ui, const std::string& name) {
    // The effect has to be found through the scope before its names are reverted, because the
    // scope looks for the names that belong to this card.
    UXElement* effect = ui.Element(name);
    factory->RevertToOriginalNameRecursively(effect->Root(), ui.Uid());
    effect->SetVisible(false);
    return effect;
}

GeometryProjector* ProjectOntoCard(IDeployableVO* unit, UXSprite* frame) {
    ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(unit, frame);
    // The skin service answers by putting the equipped skin into the configuration.
    Service::EventManager->SendEvent(EventId::ButtonCreated,
                                     New<GeometryTag>(unit, config, Service::CombatController->GetCurrentBattle()));
    config->AnimPreference = AnimationPreference::AnimationPreferred;
    return ProjectorUtils::GenerateProjector(config);
}

// Picks the message for a tap on a disabled hero card, the most specific reason first. A hero
// already deployed, whose count is 0 and whose ability is cooling down, gets the cooldown message
// and not the one for a spent hero.
const char* ExplainDisabledHero(const DeployableTroopControl* card) {
    if (card->AbilityState == HeroAbilityState::InUse) {
        return "HERO_ABILITY_ACTIVE";
    }
    if (card->AbilityState == HeroAbilityState::CoolingDown) {
        return "HERO_ABILITY_COOLDOWN";
    }
    if (card->DisableDueToBuildingDestruction) {
        return "HERO_TRAINER_DESTROYED";
    }
    // With nothing left of this hero the card itself is spent; with one still left, the card is
    // disabled because another hero was deployed.
    const bool spent = Service::CombatController->GetPlayerDeployableHeroCount(card->AssociatedUid) < 1;
    return spent ? "CANNOT_DEPLOY_THIS_HERO" : "CANNOT_DEPLOY_MULTIPLE_HEROES";
}

TroopTypeVO* TroopOfCard(const DeployableTroopControl* card) {
    return Service::StaticDataController->Get<TroopTypeVO>(card->AssociatedUid);
}

void DisableForLostBuilding(DeployableTroopControl* card) {
    // The flag outlives the call so that the tap handlers can name the destroyed building as the
    // reason.
    card->DisableDueToBuildingDestruction = true;
    card->Disable();
}

}  // namespace

// Can be called again during a battle: the panel is shown each time, but cards are made only while
// the grid is empty.
void HUD::SetupDeployableTroops() {
    SetTroopsPanelVisible(true);
    const GameStateMachine* states = Service::GameStateMachine;
    // On the step from battle start to play the bar is left exactly as it is.
    if (states->PreviousStateType().Is<BattleStartState>() && states->IsIn<BattlePlayState>()) {
        return;
    }
    // Cards from an earlier call are kept with their counts and states, and only laid out again.
    // Returning here also avoids registering the observer a second time.
    if (troopGrid->Count() > 0) {
        troopGrid->RepositionItems();
        return;
    }
    troopGrid->SetVisible(true);
    troopGrid->SetTemplateItem(CARD_TEMPLATE);
    deployableTroops.clear();
    Service::EventManager->RegisterObserver(this, EventId::BattleLoadEnd);

    const BattleController* battle = Service::CombatController;
    const BattleDeploymentData* seeded = battle->GetCurrentBattle()->SeededPlayerDeployableData;
    // A battle that supplies no units gets an empty record, so the calls below need no null check
    // and mark no card as provided.
    if (!seeded) {
        seeded = New<BattleDeploymentData>();
    }
    const CountMap none;
    CreateDeployableControls(battle->GetAllPlayerDeployableTroops(), seeded->TroopData.value_or(none), CardKind::Troop);
    CreateDeployableControls(battle->GetAllPlayerDeployableSpecialAttacks(), seeded->SpecialAttackData.value_or(none),
                             CardKind::Starship);
    CreateDeployableControls(battle->GetAllPlayerDeployableHeroes(), seeded->HeroData.value_or(none), CardKind::Hero);
    CreateDeployableControls(battle->GetAllPlayerDeployableChampions(), seeded->ChampionData.value_or(none),
                             CardKind::Champion);
    CreateDeployableControls(OneOfEachCreature(battle->GetAllPlayerDeployableCreatures()),
                             seeded->CreatureData ? OneOfEachCreature(*seeded->CreatureData) : none,
                             CardKind::Creature);
    // The squad's card is made after the unit cards, but its place in the bar comes from its order
    // value.
    if (battle->CanPlayerDeploySquadTroops()) {
        CreateSquadDeployableControl();
    }
    AutoSelectFirstCard();
    troopGrid->RepositionItems();
}

// Take deployables of A: 3, B: 0 and C: 2, with C seeded. A gets a standard card showing 3, C a
// provided card showing 2, and B no card. Being seeded depends on the uid being present, not on
// the seeded number.
void HUD::CreateDeployableControls(const UnitCounts& deployables, const UnitCounts& seeded, CardKind kind) {
    for (const auto& [uid, count] : deployables) {
        if (count > 0) {
            CreateDeployableControl(uid, count, seeded.contains(uid), kind);
        }
    }
    troopGrid->Scroll(0);
}

// Makes one card in three stages: clone the template and collect its parts, dress them for the
// unit, then file the control and add the card to the grid. The uid names the clone, tags its
// checkbox and keys the control, so the three must stay the same.
void HUD::CreateDeployableControl(const std::string& uid, int count, bool provided, CardKind kind) {
    struct KindTraits {
        void (HUD::*onSelected)(UXCheckbox*, bool);
        const char* background;
    };
    // In the order of CardKind.
    static constexpr std::array<KindTraits, 5> TRAITS = {{
        {&HUD::OnTroopCheckboxSelected, "troop_bkg"},
        {&HUD::OnSpecialAttackCheckboxSelected, "starship_bkg"},
        {&HUD::OnHeroCheckboxSelected, "hero_bkg"},
        {&HUD::OnChampionCheckboxSelected, "champion_bkg"},
        {&HUD::OnCreatureCheckboxSelected, "troop_bkg"},
    }};
    // The kind is used as an index, so a new CardKind needs its row at the same position in the
    // table.
    const KindTraits& traits = TRAITS[ToInt(kind)];
    const CardPartNames& names = provided ? PROVIDED_CARD : STANDARD_CARD;

    IDeployableVO* unit = nullptr;
    // Special attacks have static data of their own; the other four kinds, creatures included, are
    // looked up as troops.
    if (kind == CardKind::Starship) {
        unit = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(uid);
    } else {
        unit = Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
    }
    // Checked before cloning, so a uid without static data leaves no half-made card in the grid.
    if (!unit) {
        return;
    }

    UXElement* card = troopGrid->CloneTemplateItem(uid);
    const ElementScope ui(this, uid);
    const DeployableTroopControl::Parts parts{
        .checkbox = SetUpCardCheckbox(card, ui, Bind(this, traits.onSelected)),
        .countLabel = ui.Label(names.count),
        .dimmer = ui.Sprite(names.dimmer),
        .abilityGlow = TakeCardEffect(this, ui, "HeroAbilityActive"),
        .abilityReadyFx = TakeCardEffect(this, ui, "HeroReady"),
        .equipmentFx = TakeCardEffect(this, ui, "EquipmentFX"),
        .geometry = ProjectOntoCard(unit, ui.Sprite("SpriteTroop")),
    };
    // The template holds both frames and shows the standard one unless told otherwise.
    // IsElementProvidedTroop later relies on the visibility set here.
    if (provided) {
        ui.Hide("StandardFrame");
        ui.Show("ProvidedFrame");
        parts.checkbox->SetAnimationAndSprite(ui.Sprite("SpriteProvidedSelected"));
    }
    ui.Sprite(names.background)->SetSpriteName(traits.background);
    if (kind == CardKind::Hero || kind == CardKind::Champion) {
        FactionDecal::UpdateDeployableDecal(uid, troopGrid, unit);
    }
    ui.Hide("SpriteSquad");
    ui.Show("WidgetTroopPrestige", unit->Prestige());
    const std::string level = LangUtils::GetLevelText(unit);
    ui.SetText(names.level, level);
    // A unit without a level text loses the plate too, which would otherwise show empty.
    ui.Show("SpriteTroopLevelPlate", !level.empty());
    parts.countLabel->Tag = uid;
    ShowCardCount(parts.countLabel, count);
    const int quality = UXUtils::GetItemQuality(unit, Service::CurrentPlayer->ActiveArmory->Equipment,
                                                Service::DeployableShardUnlockController);
    UXUtils::SetCardQuality(this, troopGrid, uid, quality, names.qualityFrame, names.defaultFrame);

    // The last two arguments become the flags by which DisableHeroDeploys, OnHeroDeployed and
    // DisableSpecialAttacks pick out their cards.
    deployableTroops[uid] =
        New<DeployableTroopControl>(parts, uid, unit, kind == CardKind::Hero, kind == CardKind::Starship);
    card->InitAnimator();
    if (unit->Prestige()) {
        UXUtils::ResetElementForAnimator(this, card, ui.Element("ParticleGroupPrestige"), uid);
    }
    // The grid sorts by the unit's own order, so the sequence in which the kinds are created does
    // not settle the layout.
    troopGrid->AddItem(card, unit->Order());
}

// The squad's troops are deployed together, so one card with a count of 1 stands for all of them.
// It has no unit behind it: the control gets a null deployable, and code that reads Deployable
// must allow for that.
void HUD::CreateSquadDeployableControl() {
    UXElement* card = troopGrid->CloneTemplateItem(SQUAD_TROOPS_ID);
    const ElementScope ui(this, SQUAD_TROOPS_ID);
    const DeployableTroopControl::Parts parts{
        .checkbox = SetUpCardCheckbox(card, ui, Bind(this, &HUD::OnSquadTroopsCheckboxSelected)),
        .countLabel = ui.Label(STANDARD_CARD.count),
        .dimmer = ui.Sprite(STANDARD_CARD.dimmer),
    };
    // There is no unit to project and no hero ability, so these parts are hidden and left out of
    // the control's parts.
    ui.HideAll({"HeroAbilityActive", "HeroReady", "EquipmentFX", "SpriteTroop"});
    ui.Show("WidgetTroopPrestige", SquadUtils::DoesCurrentPlayerHavePrestigeDonatedTroop());
    ui.Sprite(STANDARD_CARD.background)->SetSpriteName("troop_bkg");

    UXSprite* symbol = ui.Sprite("SpriteSquad");
    symbol->SetVisible(true);
    parts.checkbox->SetTweenTarget(symbol);
    // Without a current squad the symbol keeps the sprite of the template.
    if (const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad()) {
        symbol->SetSpriteName(squad->Symbol);
    }
    parts.countLabel->Tag = SQUAD_TROOPS_ID;
    ShowCardCount(parts.countLabel, 1);

    deployableTroops[SQUAD_TROOPS_ID] = New<DeployableTroopControl>(parts, SQUAD_TROOPS_ID, nullptr, false, false);
    // With no unit to take an order from, the card gets a value just below the list's limit.
    troopGrid->AddItem(card, AbstractUXList::ORDER_LIMIT - 1);
}

// Beginners find a card in hand; for everybody else a stray tap must not start the battle.
void HUD::AutoSelectFirstCard() {
    const int threshold = GameConstants::AUTOSELECT_DISABLE_HQTHRESHOLD;
    // With a threshold of 5, a highest HQ of level 4 still gets a card selected and level 5 does
    // not. A threshold below 1 switches the limit off, so that everybody gets one.
    const bool beginner = threshold < 1 || Service::BuildingLookupController->GetHighestLevelHQ() < threshold;
    if (!beginner || troopGrid->Count() == 0) {
        return;
    }
    // A checkbox made in this frame does not report its changes yet.
    auto* checkbox = troopGrid->GetItem(0)->Tag.As<UXCheckbox>();
    checkbox->Selected(true);
    // Called by hand so that the handler runs and placement mode starts together with the mark on
    // the card.
    checkbox->OnSelected(checkbox, true);
}

// Undoes SetupDeployableTroops. With the grid empty again, the next setup builds new cards instead
// of laying out the old ones.
void HUD::CleanupDeployableTroops() {
    troopGrid->Clear();
    troopGrid->HideScrollArrows();
    troopGrid->SetVisible(false);
    SetTroopsPanelVisible(false);
    // The map is emptied first, so FindCard no longer returns a control while the controls stop
    // observing.
    for (const auto& [uid, card] : std::exchange(deployableTroops, {})) {
        card->StopObserving();
    }
    // The control belongs to a card that has just been removed, and a later selection would
    // otherwise try to switch its checkbox off.
    battleControlsSelectedCheckbox = nullptr;
    // The pending timers carry grid items as their cookies and must not fire once those are
    // cleared.
    for (uint32_t timerId : std::exchange(prestigeAnimTimers, {})) {
        Service::ViewTimerManager->KillViewTimer(timerId);
    }
}

// The panel scrolls the cards, and would catch touches meant for what lies under it even while empty.
void HUD::SetTroopsPanelVisible(bool visible) {
    if (engine::SceneObject* panel = troopGrid->GetParent()) {
        panel->SetActive(visible);
    }
}

void HUD::UpdateDeployInstructionLabel() {
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // A null battle makes show false, which is what allows the type to be read below without
    // another check.
    const bool show = Service::CurrentPlayer->CampaignProgress->FueInProgress && battle && !deployableTroops.empty();
    deployInstructionsLabel->SetVisible(show);
    if (show) {
        const bool defending = battle->Type == BattleType::PveDefend;
        deployInstructionsLabel->SetText(
            Service::Lang->Get(defending ? "DEPLOY_DEFENSE_INSTRUCTIONS" : "DEPLOY_INSTRUCTIONS"));
    }
}

// A card keeps no flag for being provided; the answer is whether its provided frame is visible.
// Elements that are not checkboxes, or carry no uid, give false.
bool HUD::IsElementProvidedTroop(UXElement* element) {
    const auto uid = Cast<UXCheckbox>(element) ? element->Tag.TryAs<std::string>() : std::nullopt;
    const UXElement* frame = uid ? troopGrid->GetOptionalSubElement<UXElement>(*uid, "ProvidedFrame") : nullptr;
    return frame && frame->Visible();
}

// Gives null for a uid without a card, as happens when the unit's count was zero at setup.
DeployableTroopControl* HUD::FindCard(const std::string& uid) const {
    return GetOr(deployableTroops, uid);
}

// Null when the checkbox was turned off, or is not a card's.
DeployableTroopControl* HUD::FindSelectedCard(UXCheckbox* checkbox, bool selected) const {
    // Because a switched-off checkbox gives null, the handlers ignore deselection and act only on
    // the card that was turned on.
    return selected ? FindCard(checkbox->Tag.TryAs<std::string>().value_or("")) : nullptr;
}

// The pattern of the card handlers: find the control, try to select it, and enter placement mode
// only if that worked. The string is the message shown if the card is disabled.
void HUD::OnTroopCheckboxSelected(UXCheckbox* checkbox, bool selected) {
    DeployableTroopControl* card = FindSelectedCard(checkbox, selected);
    if (card && TrySelectCard(card, "TROOP_INVALID")) {
        Service::DeployerController->EnterTroopPlacementMode(TroopOfCard(card));
    }
}

void HUD::OnSpecialAttackCheckboxSelected(UXCheckbox* checkbox, bool selected) {
    DeployableTroopControl* card = FindSelectedCard(checkbox, selected);
    // The message is chosen before it is known whether it will be needed; TrySelectCard uses it
    // only for a disabled card.
    if (card &&
        TrySelectCard(card, card->DisableDueToBuildingDestruction ? "STARSHIP_TRAINER_DESTROYED" : "TROOP_INVALID")) {
        Service::DeployerController->EnterSpecialAttackPlacementMode(
            Service::StaticDataController->Get<SpecialAttackTypeVO>(card->AssociatedUid));
    }
}

// A hero card has two uses. Before deployment a tap selects it for placement; once the hero is on
// the field with a prepared ability, a tap sets the ability off instead.
void HUD::OnHeroCheckboxSelected(UXCheckbox* checkbox, bool selected) {
    DeployableTroopControl* card = FindSelectedCard(checkbox, selected);
    if (!card) {
        return;
    }
    // This check comes before TrySelectCard, because the card is enabled in this state too and
    // would otherwise go into deploy mode a second time.
    if (card->Enabled && card->AbilityState == HeroAbilityState::Prepared) {
        card->UseHeroAbility();
        Service::TroopAbilityController->UserActivateAbility(card->HeroEntityID);
    } else if (TrySelectCard(card, ExplainDisabledHero(card))) {
        Service::DeployerController->EnterHeroDeployMode(TroopOfCard(card));
    } else {
        // Reached when the card is disabled, after TrySelectCard has already shown the reason to
        // the player.
        Service::EventManager->SendEvent(EventId::HeroNotActivated, TroopOfCard(card));
    }
}

void HUD::OnChampionCheckboxSelected(UXCheckbox* checkbox, bool selected) {
    DeployableTroopControl* card = FindSelectedCard(checkbox, selected);
    if (card &&
        TrySelectCard(card, card->DisableDueToBuildingDestruction ? "SQUAD_CENTER_DESTROYED" : "TROOP_INVALID")) {
        Service::DeployerController->EnterChampionDeployMode(TroopOfCard(card));
    }
}

void HUD::OnCreatureCheckboxSelected(UXCheckbox* checkbox, bool selected) {
    DeployableTroopControl* card = FindSelectedCard(checkbox, selected);
    if (!card) {
        return;
    }
    // A creature is placed together with the special attack that carries it, so both records are
    // needed. The carrier is looked up by the creature's uid and comes back empty if there is
    // none.
    const std::string carrierUid =
        GetOr(Service::CombatController->GetAllPlayerDeployableCreatures(), card->AssociatedUid);
    // A disabled card without a carrier is not logged. It goes on to TrySelectCard, which shows
    // the message and returns false, so the empty uid is not looked up.
    if (card->Enabled && carrierUid.empty()) {
        Service::Logger->ErrorFormat("Special attack not found for deployable creature: {0}", card->AssociatedUid);
    } else if (TrySelectCard(card, "TROOP_INVALID")) {
        Service::DeployerController->EnterCreaturePlacementMode(
            TroopOfCard(card), Service::StaticDataController->Get<SpecialAttackTypeVO>(carrierUid));
    }
}

void HUD::OnSquadTroopsCheckboxSelected(UXCheckbox* checkbox, bool selected) {
    DeployableTroopControl* card = FindSelectedCard(checkbox, selected);
    if (card && TrySelectCard(card, "TROOP_INVALID")) {
        Service::DeployerController->EnterSquadTroopPlacementMode();
    }
}

// The one gate for selecting a card by tap. On false the player has been told why and the former
// selection put back, so callers must not enter a placement mode.
bool HUD::TrySelectCard(DeployableTroopControl* control, const std::string& errorStringId) {
    if (!control->Enabled) {
        OnDisabledDeployableControlSelected(control, errorStringId);
        return false;
    }
    SelectCheckbox(control);
    return true;
}

void HUD::SelectCheckbox(DeployableTroopControl* control) {
    // Within one radio group the checkboxes see to this themselves.
    const int group = control->TroopCheckbox->RadioGroup();
    // With card A of group 1 selected, choosing B of group 2 switches A off here; if B is in group
    // 1 too, its radio group does it.
    if (group != battleControlsSelectedGroup && battleControlsSelectedCheckbox) {
        battleControlsSelectedCheckbox->TroopCheckbox->Selected(false);
    }
    // Despite its name this member holds the card's control, not the checkbox. Control and group
    // are stored together, since the next call compares against both.
    battleControlsSelectedCheckbox = control;
    battleControlsSelectedGroup = group;
}

// The tap has already moved the mark to the disabled card, so the mark goes back to the former
// card, provided that one can still be used, and comes off the tapped one.
void HUD::OnDisabledDeployableControlSelected(DeployableTroopControl* control, const std::string& errorStringId) {
    if (battleControlsSelectedCheckbox && battleControlsSelectedCheckbox->Enabled) {
        battleControlsSelectedCheckbox->TroopCheckbox->Selected(true);
    }
    control->TroopCheckbox->Selected(false);
    Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(Service::Lang->Get(errorStringId));
}

void HUD::DeselectAllDeployableControlers() {
    for (const auto& [uid, card] : deployableTroops) {
        card->TroopCheckbox->Selected(false);
    }
}

// This and the four methods below differ only in which count they ask the battle for; the number
// is read afresh, not counted down here.
void HUD::UpdateTroopCount(const std::string& uid) {
    UpdateDeployableCount(uid, Service::CombatController->GetPlayerDeployableTroopCount(uid));
}

void HUD::UpdateSpecialAttackCount(const std::string& uid) {
    UpdateDeployableCount(uid, Service::CombatController->GetPlayerDeployableSpecialAttackCount(uid));
}

void HUD::UpdateHeroCount(const std::string& uid) {
    UpdateDeployableCount(uid, Service::CombatController->GetPlayerDeployableHeroCount(uid));
}

void HUD::UpdateChampionCount(const std::string& uid) {
    UpdateDeployableCount(uid, Service::CombatController->GetPlayerDeployableChampionCount(uid));
}

void HUD::UpdateCreatureCount(const std::string& uid) {
    UpdateDeployableCount(uid, Service::CombatController->GetPlayerDeployableCreatureCount(uid));
}

// A uid without a card is ignored. The last unit disables its card; a count above zero changes
// only the number and leaves the enabled state alone.
void HUD::UpdateDeployableCount(const std::string& uid, int count) {
    DeployableTroopControl* card = FindCard(uid);
    if (!card) {
        return;
    }
    ShowCardCount(card->TroopCountLabel, count);
    if (count == 0) {
        card->Disable();
    }
}

// Moves the hero cards on after a deployment. Say A and B are available and A has a manual
// ability: A's card becomes the button for that ability, and B's is disabled unless the battle
// allows several heroes.
void HUD::OnHeroDeployed(SmartEntity* entity) {
    if (!entity || !entity->TroopComp) {
        return;
    }
    const std::string deployedUid = entity->TroopComp->TroopType->Uid();
    const TroopAbilityVO* ability = entity->TroopComp->AbilityVO;
    // Has to run before the loop: a count of zero disables the card, and PrepareHeroAbility must
    // come after that to have the last word on its state.
    UpdateHeroCount(deployedUid);

    const bool moreHeroesAllowed = Service::CombatController->GetCurrentBattle()->MultipleHeroDeploysAllowed;
    for (const auto& [uid, card] : deployableTroops) {
        if (!card->IsHero) {
            continue;
        }
        // An automatic ability needs no button, so such a card is treated like those of the other
        // heroes.
        if (uid == deployedUid && ability && !ability->Auto()) {
            card->PrepareHeroAbility();
        } else if (card->Enabled && !moreHeroesAllowed) {
            card->Disable();
        }
    }
    // The selected card has been used up. Forgetting it keeps a later tap on a disabled card from
    // marking it again.
    battleControlsSelectedCheckbox = nullptr;
}

// Goes further than Disable alone: with the checkbox off as well, a tap no longer reaches the
// handlers, so no explanation appears.
void HUD::FullyDisableDeployableControls(bool hideTroopCounts) {
    for (const auto& [uid, card] : deployableTroops) {
        card->Disable(hideTroopCounts);
        card->TroopCheckbox->SetEnabled(false);
    }
}

// Reverses both steps of FullyDisableDeployableControls.
void HUD::FullyEnableDeployablControls() {
    for (const auto& [uid, card] : deployableTroops) {
        card->TroopCheckbox->SetEnabled(true);
        card->Enable();
    }
}

void HUD::DisableHeroDeploys() {
    for (const auto& [uid, card] : deployableTroops) {
        // Dormant is the state before deployment. Heroes already on the field keep their cards, so
        // a prepared ability can still be used after the building is lost.
        if (card->IsHero && card->AbilityState == HeroAbilityState::Dormant) {
            DisableForLostBuilding(card);
        }
    }
}

// Does nothing in a battle where no squad card was made.
void HUD::DisableSquadDeploy() {
    if (DeployableTroopControl* card = FindCard(SQUAD_TROOPS_ID)) {
        DisableForLostBuilding(card);
    }
}

void HUD::DisableSpecialAttacks() {
    for (const auto& [uid, card] : deployableTroops) {
        // Decided by the flag given at creation, so troop, hero, champion and creature cards are
        // left alone.
        if (card->IsStarship) {
            DisableForLostBuilding(card);
        }
    }
}

// The prestige cards shine one after another, from left to right.
void HUD::SchedulePrestigeCardShine() {
    constexpr float PRESTIGE_TROOP_ANIM_DELAY = 0.2f;
    for (int index = 0; index < troopGrid->Count(); ++index) {
        UXElement* item = troopGrid->GetItem(index);
        // Passing true makes this a plain lookup from the checkbox to its control; the card need
        // not be selected.
        const DeployableTroopControl* card = FindSelectedCard(item->Tag.As<UXCheckbox>(), true);
        // The squad card has no unit and is passed over here, even if it shows the prestige
        // widget.
        if (!card || !card->Deployable || !card->Deployable->Prestige()) {
            continue;
        }
        // The index counts all cards, so plain ones leave gaps in the sequence. With a step of 0.1
        // s, prestige cards at positions 0 and 3 shine after 0.2 s and 0.5 s.
        const float delay = static_cast<float>(index) * GameConstants::BATTLE_TROOP_CARD_FLOURISH_STEP_DELAY +
                            PRESTIGE_TROOP_ANIM_DELAY;
        prestigeAnimTimers.push_back(
            Service::ViewTimerManager->CreateViewTimer(delay, false, Bind(this, &HUD::OnPrestigeAnimDelay), item));
    }
}

void HUD::OnPrestigeAnimDelay(uint32_t timerId, const Cookie& card) {
    // The timer has fired and does not repeat, so its id leaves the list and cleanup kills only
    // those still pending.
    RemoveFirst(prestigeAnimTimers, timerId);
    card.As<UXElement>()->SetTrigger("ShowPrestige");
}

// Sets a flag that stays up until CelebratePrestige clears it.
void HUD::DelayPrestigeInfoSwitch() {
    delayPrestigeInfoSwitch = true;
}

void HUD::SchedulePrestigeCelebration() {
    constexpr float DELAY_SECONDS = 1.0f;
    // The id is never cleared: there is only one step into prestige.
    if (prestigeCelebrationTimer == 0) {
        // Zero means that no timer was ever made, so further calls, before or after the
        // celebration, change nothing.
        prestigeCelebrationTimer =
            Service::ViewTimerManager->CreateViewTimer(DELAY_SECONDS, false, Bind(this, &HUD::CelebratePrestige));
    }
}

// Lowers the delay flag before switching the panel, then sets both booleans, because the animator
// keeps the standard and prestige looks as separate values.
void HUD::CelebratePrestige() {
    delayPrestigeInfoSwitch = false;
    playerPrestigeBGGroup->SetVisible(true);
    playerInfoAnim->SetTrigger("Celebrate");
    playerInfoAnim->SetBoolean("IsStandard", false);
    playerInfoAnim->SetBoolean("IsPrestige", true);
}

}  // namespace kelvos
