/*
 * Fills in the battle part of the HUD: damage stars, loot and medal figures, replay speed, the
 * next battle button, squad war scouting and buff panels. Most methods look widgets up by name
 * through an ElementScope and write values read from the services, while loot labels and the war
 * buttons are held in members. ConfigureWarControls must run before the other war methods, since
 * it binds those buttons and clears the old verdict. UpdateWarAttackState then stores a scouting
 * verdict in the attack button's Tag, and OnWarAttackClicked acts on that stored verdict without
 * asking again.
 */
#include "game/ui/hud/HUD.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/DeployerController.h"
#include "game/battle/LootController.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/board/TeamType.h"
#include "game/combat/buffs/BuffController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/TournamentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/values/HudConfig.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

// Also the highest suffix of the star sprites, which are numbered from 1: SpriteStar1 to
// SpriteStar3.
constexpr int DAMAGE_STAR_COUNT = 3;

struct LootLabel {
    CurrencyType currency;
    const char* name;
};
// BindLootLabels and RefreshLoot walk this table by index in step with the lootLabels member, so a
// new row needs room there too.
constexpr std::array<LootLabel, 3> LOOT_LABELS = {{
    {CurrencyType::Credits, "LabelCurrencyValueOpponent"},
    {CurrencyType::Materials, "LabelMaterialsValueOpponent"},
    {CurrencyType::Contraband, "LabelContrabandValueOpponent"},
}};

// Reads through the current battle without a null check, so callers need a battle to exist.
BattleType CurrentBattleType() {
    return Service::CombatController->GetCurrentBattle()->Type;
}

// Answers whether the team has any buff to show.
bool FillBuffGrid(UXGrid* grid, const std::string& templateName, TeamType team) {
    const std::vector<WarBuffVO*> buffs = Service::BuffController->GetListOfWarBuffsBasedOnTeam(team);
    if (buffs.empty()) {
        return false;
    }
    // Old icons go first because the grid is refilled from index 0 and the clones reuse the same
    // names. An empty buff list returns before this point and leaves the grid as it was, so the
    // caller has to hide the panel.
    grid->Clear();
    grid->SetTemplateItem(templateName);
    for (int index = 0; index < CountOf(buffs); ++index) {
        // The index makes each clone's name unique: the template name followed by 0, 1, 2 and so
        // on.
        auto* icon = Cast<UXSprite>(grid->CloneTemplateItem(Concat(templateName, index)));
        icon->SetSpriteName(buffs[index]->BuffIcon());
        grid->AddItem(icon, index);
    }
    grid->RepositionItems();
    return true;
}

// Shows the tooltip for one team's buffs, but not while the battle is being played, and not when
// the team has no buffs.
void ExplainBuffsOf(TeamType team, UXButton* button, bool rightSide) {
    if (Service::GameStateMachine->IsIn<BattlePlayState>()) {
        return;
    }
    const std::vector<WarBuffVO*> buffs = Service::BuffController->GetListOfWarBuffsBasedOnTeam(team);
    if (!buffs.empty()) {
        Service::UXController->MiscElementsManager->ShowHudBuffToolTip(button, buffs, rightSide);
    }
}

void ShowScoutAttackFailureMessage(SquadWarScoutState state, bool againstPlayer) {
    if (state == SquadWarScoutState::Invalid) {
        // Logging does not end the method. An Invalid state still goes on to the error message
        // below, so the player's tap gets an answer.
        Service::Logger->Error(
            "Attempting to start squad war battle when in invalid scouting state. Only happens if data is "
            "bad/nonexistent");
    }
    // Only a buff base whose destination is unavailable gets the modal that names the planet.
    // Every other refusal, and any refusal against a player, is a short instruction error chosen
    // by state.
    if (state != SquadWarScoutState::DestinationUnavailable || againstPlayer) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(
            Service::Lang->Get(SquadUtils::GetFailureStringIdByScoutState(state, againstPlayer)));
        return;
    }
    // The planet comes from the scouted buff base's own record, as the state says only that the
    // destination is unavailable.
    const std::string buffBaseId = Service::SquadController->WarManager->GetCurrentlyScoutedBuffBaseId();
    const std::string planet =
        LangUtils::GetPlanetDisplayName(Service::StaticDataController->Get<WarBuffVO>(buffBaseId)->PlanetId());
    AlertScreen::ShowModal(false, Service::Lang->Get("WAR_ATTACK_BUFF_BASE_NOT_UNLOCKED_TITLE", planet),
                           Service::Lang->Get("WAR_ATTACK_BUFF_BASE_NOT_UNLOCKED_MESSAGE", planet));
}

}  // namespace

UXElement* HUD::GetDamageStarAnchor() const {
    return damageStarAnchor;
}

UXElement* HUD::GetDamageStarAnimator() const {
    return damageStarAnimator;
}

UXLabel* HUD::GetDamageStarLabel() const {
    return damageStarLabel;
}

void HUD::UpdateDamageValue(int percentage) {
    ElementScope(this).SetText("LabelPercent", Service::Lang->Get("PERCENTAGE", percentage));
}

// Stars fill from the left. With 2 earned, stars 1 and 2 turn white and star 3 black; 0 blackens
// all three. Each call repaints the whole row, so it can lower the count as well as raise it.
void HUD::UpdateDamageStars(int numEarnedStars) {
    for (int star = 1; star <= DAMAGE_STAR_COUNT; ++star) {
        GetElement<UXSprite>(Concat("SpriteStar", star))
            ->SetColor(star <= numEarnedStars ? Color::White() : Color::Black());
    }
}

// A defender begins with every star and loses them.
void HUD::ResetDamageStars() {
    UpdateDamageStars(CurrentBattleType() == BattleType::PveDefend ? DAMAGE_STAR_COUNT : 0);
}

bool HUD::AreBattleStarsVisible() const {
    return damageStarGroup->Visible();
}

void HUD::ShowLootElements() {
    const ElementScope ui(this);
    ui.Show("AvailableLoot");
    // The contraband icon and its label are shown or hidden together, so a player who has not
    // unlocked contraband sees neither.
    ui.Show("SpriteOpponentContraband", Service::CurrentPlayer->IsContrabandUnlocked);
    ui.Show("LabelContrabandValueOpponent", Service::CurrentPlayer->IsContrabandUnlocked);
    if (const LootController* loot = Service::CombatController->LootController) {
        for (const LootLabel& label : LOOT_LABELS) {
            // Writes the total on offer. RefreshLoot later overwrites the same labels with what
            // remains.
            ui.SetText(label.name, Service::Lang->ThousandsSeparated(loot->GetTotalLootAvailable(label.currency)));
        }
    }
}

void HUD::BindLootLabels() {
    const ElementScope ui(this);
    for (size_t i = 0; i < LOOT_LABELS.size(); ++i) {
        lootLabels[i] = ui.Label(LOOT_LABELS[i].name);
    }
}

// Held labels: this runs on every hit that earns loot, where looking each up by name cost more than the text.
void HUD::RefreshLoot() {
    const LootController* loot = Service::CombatController->LootController;
    // With no loot controller there is nothing to count, so the labels keep their last text.
    if (!loot) {
        return;
    }
    // Bound on first use. BindLootLabels fills the whole array in one go, so testing the first
    // entry is enough to tell whether it has run.
    if (!lootLabels.front()) {
        BindLootLabels();
    }
    for (size_t i = 0; i < LOOT_LABELS.size(); ++i) {
        // The fraction is dropped and not rounded, so 99.9 remaining shows as 99.
        const int remaining = TruncateToInt(loot->GetRemainingLoot(LOOT_LABELS[i].currency));
        lootLabels[i]->SetText(Service::Lang->ThousandsSeparated(remaining));
    }
}

void HUD::HideLootElements() {
    const ElementScope ui(this);
    ui.Hide("AvailableLoot");
    for (const LootLabel& label : LOOT_LABELS) {
        // Resets the text as well, so that figures from an earlier battle are not left in the
        // labels.
        ui.SetText(label.name, "0");
    }
}

void HUD::UpdateMedalsAvailable(int gain, int lose) {
    const ElementScope ui(this);
    ui.SetText("LabelMedalsValueOpponent", Service::Lang->ThousandsSeparated(gain));
    ui.SetText("LabelDefeatMedals", Service::Lang->ThousandsSeparated(lose));
}

void HUD::UpdateTournamentRatingBattleDelta(int gain, int lose, const std::string& planetId) {
    const TournamentController* tournaments = Service::TournamentController;
    // Being live is judged on the tournament of the current planet, while planetId below only
    // picks the icon.
    const bool live = tournaments->IsThisTournamentLive(tournaments->CurrentPlanetActiveTournament);
    const ElementScope ui(this);
    ui.Show("TournamentMedals", live);
    ui.Show("TournamentMedalsDefeat", live);
    // Both groups are hidden by now, so their icons and numbers can stay stale until a live
    // tournament shows them again.
    if (!live) {
        return;
    }
    const std::string icon = GameUtils::GetTournamentPointIconName(planetId);
    ui.Sprite("SpriteIcoTournamentMedals")->SetSpriteName(icon);
    ui.Sprite("SpriteIcoTournamentMedalsDefeat")->SetSpriteName(icon);
    // Despite its name, the first of these shows the gain.
    ui.SetText("LabelDefeatTournament", Concat(gain));
    ui.SetText("LabelDefeatTournamentMedals", Concat(lose));
}

void HUD::UpdateCurrentReplaySpeedUI() {
    ElementScope(this).SetText(
        "LabelReplaySpeed",
        Service::Lang->Get("replay_playback_speed", Service::BattlePlaybackController->CurrentPlaybackScale));
}

void HUD::OnReplaySpeedChangeButtonClicked() {
    // The speed has to change first, because the label is built from the controller's current
    // playback scale.
    Service::BattlePlaybackController->FastForward();
    UpdateCurrentReplaySpeedUI();
}

void HUD::ShowReplayTimer() {
    replayTimeLeftLabel->SetVisible(true);
    // Writes the battle's current time left at once, so the label does not appear with old text.
    RefreshReplayTimerView(Service::CombatController->GetCurrentBattle()->TimeLeft);
}

// The counterpart of the disabling in OnNextBattleButtonClicked. A hidden button is left alone.
void HUD::EnableNextBattleButton() {
    if (nextBattleButton->Visible()) {
        nextBattleButton->SetEnabled(true);
    }
}

void HUD::OnNextBattleButtonClicked(UXButton* button) {
    // Comes before every early return, so the deployable selection is dropped even when the player
    // cannot afford the next battle.
    DeselectAllDeployableControlers();
    PvpManager* pvp = Service::PvpManager;
    if (!pvp) {
        return;
    }
    if (!GameUtils::CanAffordCredits(pvp->GetPvpMatchCost())) {
        pvp->HandleNotEnoughCreditsForNextBattle();
        return;
    }
    // Disabled before the purchase starts, so a second tap cannot buy another battle meanwhile.
    // EnableNextBattleButton turns it on again.
    button->SetEnabled(false);
    Service::EventManager->SendEvent(EventId::PvpBattleSkipped);
    // The triggers of the skipped battle are removed before the next one is bought, so they cannot
    // carry over into it.
    Service::CombatTriggerManager->UnregisterAllTriggers();
    pvp->PurchaseNextBattle();
}

void HUD::OnEndBattleButtonClicked(UXButton*) {
    Service::EventManager->SendEvent(EventId::BattleCancelRequested);
}

// Sets up the attack and back buttons for the current HUD config. It runs for configs without war
// scouting too, where it hides those controls and returns early. For scouting, it goes on to fetch
// the verdict and lock the deployables.
void HUD::ConfigureWarControls() {
    const ElementScope ui(this);
    const bool scouting = CurrentHudConfig->Has("WarAttack");
    const bool scoutingPlayer = scouting && CurrentBattleType() == BattleType::PvpAttackSquadWar;

    // Without a tag: the verdict on an earlier target must not outlive it.
    warAttackButton = ui.OnClick("BtnSquadwarAttack", Bind(this, &HUD::OnWarAttackClicked));
    warAttackButton->Tag = nullptr;
    // Visibility must be settled before UpdateWarAttackState runs below, because that method does
    // nothing for a hidden button.
    warAttackButton->SetVisible(scouting && CurrentHudConfig->Has("WarAttackOpponent"));
    warAttackLabel = ui.SetText("LabelBtnSquadwarAttack", Service::Lang->Get("WAR_START_ATTACK"));
    warDoneButton = ui.OnClick("BtnSquadwarBack", Bind(this, &HUD::OnHomeButtonClicked));
    warDoneButton->SetVisible(scouting);
    ui.Show("AvailableUplinks", scoutingPlayer);
    // Ends the registration made by an earlier attack click. It stands before the early return so
    // that leaving scouting drops it as well.
    Service::EventManager->UnregisterObserver(this, EventId::WarAttackCommandFailed);

    if (!scouting) {
        // Scouting locked the deployables; once the attack has started they are unlocked again.
        // Other configs leave them untouched.
        if (CurrentHudConfig->Has("WarAttackStarted")) {
            FullyEnableDeployablControls();
        }
        return;
    }
    // OnWarAttackClicked disables this button, so it has to be enabled again for a new target.
    warDoneButton->SetEnabled(true);
    ui.SetText("LabelBtnSquadwarBack", Service::Lang->Get("WAR_SCOUT_CANCEL"));
    if (scoutingPlayer) {
        ui.SetText("LabelAvailableUplinks", Service::Lang->Get("WAR_SCOUT_POINTS_LEFT"));
        ShowScoutingUplinksAvailable();
    }
    UpdateWarAttackState();
    FullyDisableDeployableControls(false);
    // A beginner's first card is picked for him as the bar is made; a tap on a base that is only scouted would
    // land its troop and begin a battle that the server never heard of.
    DeselectAllDeployableControlers();
    Service::DeployerController->ExitAllDeployModes();
}

void HUD::ShowScoutingUplinksAvailable() {
    const SquadWarParticipantState* opponent = Service::SquadController->WarManager->GetCurrentOpponentState();
    if (!opponent) {
        Service::Logger->Warn("Could not find opponent's squad war data");
        return;
    }
    const int total = GameConstants::WAR_VICTORY_POINTS;
    const int left = opponent->VictoryPointsLeft;
    // The warning does not stop the drawing. The loop still handles such a value: above the total,
    // every uplink gets true, and below zero, none does.
    if (left < 0 || left > total) {
        Service::Logger->Warn("Invalid number of uplinks available");
    }
    for (int uplink = 1; uplink <= total; ++uplink) {
        // The uplinks that are left sit at the end of the row. If the total were 3 with 2 left,
        // the test would be uplink > 1, giving false for the first and true for the second and
        // third.
        UXUtils::UpdateUplinkHelper(GetElement<UXSprite>(Concat("SpriteUplink", uplink)), uplink > total - left, false);
    }
}

// Asks the war manager whether the scouted target can be attacked and puts the answer in the
// button's Tag, its look and the deployable controls. The question depends on the battle type, and
// types other than these two leave everything unchanged.
void HUD::UpdateWarAttackState() {
    if (!warAttackButton || !warAttackButton->Visible()) {
        return;
    }
    const SquadWarManager* war = Service::SquadController->WarManager;
    SquadWarScoutState state;
    if (CurrentBattleType() == BattleType::PvpAttackSquadWar) {
        state = war->CanAttackCurrentlyScoutedOpponent();
    } else if (CurrentBattleType() == BattleType::PveBuffBase) {
        state = war->CanAttackCurrentlyScoutedBuffBase();
    } else {
        return;
    }
    // Stored before the Invalid check, so that a click on the button finds Invalid and not an
    // older verdict.
    warAttackButton->Tag = state;
    if (state == SquadWarScoutState::Invalid) {
        return;
    }
    // Also when it looks disabled, so that a tap can explain the refusal.
    warAttackButton->SetEnabled(true);
    if (state == SquadWarScoutState::AttackAvailable) {
        warAttackButton->VisuallyEnableButton();
        warAttackLabel->SetTextColor(UXUtils::COLOR_ENABLED);
    } else {
        // The button stays enabled and only looks disabled, which lets OnWarAttackClicked receive
        // the tap.
        DisableWarAttacksUI();
    }
}

void HUD::DisableWarAttacksUI() {
    warAttackButton->VisuallyDisableButton();
    warAttackLabel->SetTextColor(UXUtils::COLOR_LABEL_DISABLED);
    FullyDisableDeployableControls(false);
}

void HUD::OnWarAttackClicked(UXButton* button) {
    // An empty Tag counts as Invalid, so a click that comes before any verdict is refused and
    // cannot start an attack.
    const SquadWarScoutState state = button->Tag.TryAs<SquadWarScoutState>().value_or(SquadWarScoutState::Invalid);
    const BattleType type = CurrentBattleType();
    if (state != SquadWarScoutState::AttackAvailable) {
        ShowScoutAttackFailureMessage(state, type == BattleType::PvpAttackSquadWar);
        return;
    }
    // Registered before the attack is started, so a failure reported straight away is still heard.
    Service::EventManager->RegisterObserver(this, EventId::WarAttackCommandFailed);
    // Both buttons stay off while the attack is being started, so the player can neither send it
    // twice nor leave halfway. OnSquadWarAttackResultCallback turns them on again.
    button->SetEnabled(false);
    warDoneButton->SetEnabled(false);
    if (type == BattleType::PvpAttackSquadWar) {
        Service::SquadController->WarManager->StartAttackOnScoutedWarMember();
    } else if (type == BattleType::PveBuffBase) {
        Service::SquadController->WarManager->StartAttackOnScoutedBuffBase();
    }
}

void HUD::OnSquadWarAttackResultCallback(const Cookie&, const Cookie&) {
    // ConfigureWarControls binds both buttons together, so this one test covers the back button as
    // well.
    if (warAttackButton) {
        warAttackButton->SetEnabled(true);
        warDoneButton->SetEnabled(true);
    }
}

void HUD::ConfigureBuffPanels() {
    const ElementScope ui(this);
    // Settles one panel and answers whether it ended up visible with icons in it. A panel needs
    // both a config that asks for it and a team that has buffs.
    const auto showPanel = [&](const char* wantedBy, const char* panel, const char* grid, const char* icon,
                               TeamType team) {
        // Shown first: the grid measures its template.
        const bool wanted = CurrentHudConfig->Has(wantedBy);
        ui.Show(panel, wanted);
        // When the panel is not wanted, the short circuit leaves the grid alone and no buffs are
        // looked up.
        const bool filled = wanted && FillBuffGrid(ui.Grid(grid), icon, team);
        // Hides the panel again if it was shown for measuring but the team turned out to have no
        // buffs.
        ui.Show(panel, filled);
        return filled;
    };
    const bool hasOwnBuffs = showPanel("BuffsYoursSquadWars", "PanelBuffsYoursSquadWars", "GridBuffsYoursSquadWars",
                                       "SpriteBuffsYoursSquadWars", TeamType::Attacker);
    // Only the player's own panel has a caption here, so only its result is kept.
    ui.ShowText("LabelBuffsYoursSquadWars", Service::Lang->Get("WAR_BATTLE_CURRENT_ADVANTAGES"), hasOwnBuffs);
    showPanel("BuffsOpponentsSquadWars", "PanelBuffsOpponentSquadWars", "GridBuffsOpponentSquadWars",
              "SpriteBuffOpponentSquadWars", TeamType::Defender);
}

void HUD::OnYourBuffsButtonClicked(UXButton* button) {
    ExplainBuffsOf(TeamType::Attacker, button, true);
}

void HUD::OnOpponentBuffsButtonClicked(UXButton* button) {
    ExplainBuffsOf(TeamType::Defender, button, false);
}

}  // namespace kelvos
