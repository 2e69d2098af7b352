/*
 * Keeps the score of the battle being fought and decides when it is over. Nearly everything it
 * learns goes into one CurrentBattle object, which the getters read from. Two streams drive it:
 * clock calls that move the time on, and events that arrive at OnEvent and are handed to a private
 * handler. Deaths, damage, stars and loot are recorded there and passed on to the HUD or sent out
 * as further events. A battle ends either at once or with a delay, depending on which rule was
 * met.
 */
#include "game/battle/BattleController.h"

#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/LootController.h"
#include "game/battle/LootData.h"
#include "game/battle/defense/DefensiveBattleController.h"
#include "game/battle/record/BattleAttributes.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/battle/record/BattleRecord.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/battle/triggers/DefendedBuildingCombatTrigger.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/combat/conditions/VictoryConditionController.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/CameraShake.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/battle/BattleMessageView.h"
#include "game/views/camera/battle/VictoryStarAnimation.h"

namespace kelvos {

namespace {

constexpr const char* BATTLE_MESSAGE_LABEL_NAME = "BattleMessage";

// Attackers within this many cells of a fallen building look for a better target.
constexpr int32_t BUILDING_DESTRUCTION_RANGE = 8;

// The ground shakes when a building wider than this falls, and harder for the second size.
constexpr int32_t MEDIUM_SHAKE_FOOTPRINT = 1;
constexpr int32_t LARGE_SHAKE_FOOTPRINT = 3;

}  // namespace

// Puts itself into Service and registers for the events it needs from the start. The list is
// shorter than the switch in OnEvent: EntityKilled and LootEarnedUpdated, for example, are handled
// there but not registered here, and a case runs only while its event is registered.
BattleController::BattleController() {
    Service::CombatController = this;
    for (const EventId id :
         {EventId::TroopNotPlacedInvalidArea, EventId::TroopPlacedInsideBuildingError,
          EventId::TroopPlacedInsideShieldError, EventId::TroopNotPlacedInvalidTroop, EventId::TroopPlacedOnBoard,
          EventId::VictoryConditionSuccess, EventId::VictoryConditionFailure, EventId::BattleEndRecorded,
          EventId::ApplicationQuit, EventId::ApplicationPauseToggled}) {
        Service::EventManager->RegisterObserver(this, id);
    }
    battleMessageView = New<BattleMessageView>(BATTLE_MESSAGE_LABEL_NAME);
    CameraShakeObj = New<CameraShake>(Bind(this, &BattleController::OnCameraShake));
    // Made at once, because the getters and handlers read currentBattle without a null check.
    currentBattle = New<CurrentBattle>();
    seededRemaining = BattleDeploymentData::CreateEmpty();
}

CurrentBattle* BattleController::GetCurrentBattle() const {
    return currentBattle;
}

uint32_t BattleController::Now() const {
    return currentBattle->TimePassed;
}

// Covers both kinds of squad war fight, the attack on a rival's base and the one on a buff base.
// Use the narrower test below where only the latter is meant.
bool BattleController::IsSquadWarsBattle() const {
    return currentBattle->Type == BattleType::PvpAttackSquadWar || IsSquadWarsBuffBaseBattle();
}

bool BattleController::IsSquadWarsBuffBaseBattle() const {
    return currentBattle->Type == BattleType::PveBuffBase;
}

// False in a PveFue battle and in any replay, whatever the type of the battle replayed.
bool BattleController::AllowTroopSpend() const {
    return currentBattle->Type != BattleType::PveFue && !currentBattle->IsReplay;
}

bool BattleController::WasLastBattleWon() const {
    return currentBattle->Won;
}

// The trigger manager is given the new total, not the step, so the addition has to come first.
void BattleController::UpdateBattleTime(uint32_t dt) {
    currentBattle->TimePassed += dt;
    Service::CombatTriggerManager->UpdateCurrentTime(currentBattle->TimePassed);
}

// Takes one unit off the clock per call, so the rate of the calls sets the speed of the countdown.
// The HUD's warning look begins when the time left equals BATTLE_WARNING_TIME, not one unit later.
void BattleController::CheckTimeLeft() {
    const int32_t timeLeft = --currentBattle->TimeLeft;
    HUD* hud = Service::UXController->HUD;
    hud->RefreshTimerView(timeLeft, timeLeft <= GameConstants::BATTLE_WARNING_TIME);
    if (currentBattle->IsReplay) {
        const int32_t recordedTimeLeft =
            Service::BattlePlaybackController->CurrentBattleRecord->BattleAttributes->TimeLeft;
        // The timer takes off the time that the recorded battle had left at its end.
        hud->RefreshReplayTimerView(timeLeft);
        // Strictly less, so the replay still plays the recorded last unit: with 40 left in the
        // record it goes on at 40 and ends at 39. A record that ran down to 0 ends through the
        // check below instead.
        if (timeLeft < recordedTimeLeft) {
            EndBattleRightAway();
        }
    }
    if (timeLeft <= 0) {
        EndBattleWithDelay();
    }
}

// Walls, blockers and traps count as nothing, so destroying them does not raise the damage
// percentage. A building without a health component counts as 0 too.
int32_t BattleController::GetHealth(BuildingType type, const HealthComponent* health) {
    if (type == BuildingType::Wall || type == BuildingType::Blocker || type == BuildingType::Trap) {
        return 0;
    }
    return health ? health->Health : 0;
}

int32_t BattleController::SumBuildingHealth() {
    int32_t total = 0;
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        total += GetHealth(building->BuildingComp->BuildingType->Type(), building->HealthComp);
    }
    return total;
}

// Sums the health afresh from the board, so the percentage is right at the moment of the call. The
// handlers that end a battle on a victory or failure condition call it first for that reason.
void BattleController::UpdateHealth() {
    UpdateCurrentHealth(SumBuildingHealth());
}

// An unchanged sum stops here, which spares the HUD and the observers of DamagePercentUpdated a
// repeated value.
void BattleController::UpdateCurrentHealth(int32_t health) {
    if (health != currentBattle->CurrentHealth) {
        currentBattle->CurrentHealth = health;
        UpdateDamagePercentage();
    }
}

void BattleController::UpdateDamagePercentage() {
    // Held in 64 bits because the difference is multiplied by 100 before the division: 30,000,000
    // health would give 3,000,000,000, too much for 32 bits. The division cuts off the fraction,
    // so 3000 health reduced to 1001 shows as 66, and 100 is not reached while any counted health
    // is left. A base with no health to lose stays at 0.
    const int64_t initial = currentBattle->InitialHealth;
    const auto percent =
        static_cast<int32_t>(initial == 0 ? 0 : (initial - currentBattle->CurrentHealth) * 100 / initial);
    currentBattle->DamagePercent = percent;
    Service::UXController->HUD->UpdateDamageValue(percent);
    Service::EventManager->SendEvent(EventId::DamagePercentUpdated, percent);
}

// Dead troops alone do not end the battle; it goes on while more attackers can still arrive.
void BattleController::OnAllTroopsDead() {
    if (NoAttackersToCome()) {
        EndBattleWithDelay();
    }
}

// A defence has none once its waves are clear. Its replay sends no waves, only the recorded troops, which have
// all come once every action has had its turn, whatever the player still holds. An attack has none once the
// player has nothing left to deploy.
bool BattleController::NoAttackersToCome() const {
    const DefensiveBattleController* defense = Service::DefensiveController;
    // A live defence is asked first, so neither the replay rule nor the player's own troops play a
    // part in it.
    if (defense->Active()) {
        return defense->AllWavesClear;
    }
    if (currentBattle->IsReplay && currentBattle->Type == BattleType::PveDefend) {
        return Service::BattlePlaybackController->AllActionsCarriedOut();
    }
    return AllPlayerTroopsDeployed();
}

// During a live defence the loss of the buildings does not end the battle here; that is left to
// the victory conditions and to the waves.
void BattleController::OnAllNonCorruptedBuildingsDestroyed() {
    if (!Service::DefensiveController->Active()) {
        EndBattleWithDelay();
    }
}

// The id decides what type the cookie holds, so each case must read it as the sender packed it.
// The answer is NotEaten for every event, which leaves it to the other observers as well.
EatResponse BattleController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::ApplicationPauseToggled:
            // The cookie is true when the game is paused and false when it resumes, so only the
            // pause can forfeit.
            ForfeitPvpIf(cookie.As<bool>() && GameConstants::PVP_LOSE_ON_PAUSE);
            break;
        case EventId::ApplicationQuit:
            ForfeitPvpIf(GameConstants::PVP_LOSE_ON_QUIT);
            break;
        case EventId::EntityKilled:
            OnEntityKilled(cookie.As<SmartEntity>());
            break;
        case EventId::TroopPlacedOnBoard:
            battleMessageView->HideImmediately();
            break;
        case EventId::TroopNotPlacedInvalidArea:
            ShowDeployError(Units::BoardToWorldVec(cookie.As<IntPosition>()), "AREA_INVALID");
            break;
        case EventId::TroopNotPlacedInvalidTroop:
            // This event carries a world position already; the other placement errors carry a
            // board cell that has to be converted.
            ShowDeployError(cookie.As<Vec3>(), "TROOP_INVALID");
            break;
        case EventId::TroopPlacedInsideShieldError:
            ShowDeployError(Units::BoardToWorldVec(cookie.As<IntPosition>()), "INVALID_DEPLOY_SHIELD");
            break;
        case EventId::TroopPlacedInsideBuildingError:
            ShowDeployError(Units::BoardToWorldVec(cookie.As<IntPosition>()), "INVALID_DEPLOY_BUILDING");
            break;
        case EventId::SquadTroopsDeployedByPlayer:
            OnSquadTroopsDeployed();
            break;
        case EventId::BattleEndRecorded:
            OnBattleEndRecorded();
            break;
        case EventId::BattleCancelRequested:
            AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get("CONFIRM_END_BATTLE"),
                                   Bind(this, &BattleController::OnAlertModalResult));
            break;
        case EventId::LootEarnedUpdated:
            UpdateCurrencyInventory();
            break;
        case EventId::VictoryConditionSuccess:
            OnVictoryConditionSuccess();
            break;
        case EventId::VictoryConditionFailure:
            OnVictoryConditionFailure(cookie.As<ConditionVO>());
            break;
        case EventId::DefenderTriggeredInBattle:
            OnDefenderTriggered(cookie.As<DefenderTroopDeployedData>());
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Applies to type Pvp alone. A squad war attack has a type of its own and is not forfeited by a
// pause or by quitting.
void BattleController::ForfeitPvpIf(bool lost) {
    if (lost && BattleInProgress && currentBattle->Type == BattleType::Pvp) {
        CancelBattleRightAway();
    }
}

void BattleController::ShowDeployError(const Vec3& worldPosition, const std::string& stringId) {
    battleMessageView->Show(worldPosition, true, Service::Lang->Get(stringId));
}

void BattleController::OnAlertModalResult(const Cookie& result, const Cookie&) {
    // An empty result leaves the battle running. Otherwise the observers hear BattleCanceled
    // before the cancelling itself begins.
    if (result) {
        Service::EventManager->SendEvent(EventId::BattleCanceled);
        CancelBattle();
    }
}

// Buildings are tested first, so an entity with a building component is never counted as a unit. A
// troop needs a team as well, since the count is kept by side.
void BattleController::OnEntityKilled(SmartEntity* entity) {
    if (entity->BuildingComp) {
        PerformShakeEffect(entity);
        RecordBuildingDestroyed(entity);
    } else if (entity->TroopComp && entity->TeamComp) {
        RecordUnitKilled(entity);
    }
}

// The longer side decides: a 1x1 building causes no shake, a 2x3 one the medium shake, and a 4x2
// one the large shake.
void BattleController::PerformShakeEffect(SmartEntity* entity) {
    const BuildingTypeVO* type = entity->BuildingComp->BuildingType;
    const int32_t footprint = std::max(type->SizeX(), type->SizeY());
    if (footprint > LARGE_SHAKE_FOOTPRINT) {
        CameraShakeObj->Shake(CameraShake::DURATION_LARGE, CameraShake::MAGNITUDE_LARGE);
    } else if (footprint > MEDIUM_SHAKE_FOOTPRINT) {
        CameraShakeObj->Shake(CameraShake::DURATION_MEDIUM, CameraShake::MAGNITUDE_MEDIUM);
    }
}

// The shake only hands over an offset through this callback; storing it on the main camera is what
// makes it count.
void BattleController::OnCameraShake(Vec3 offset) {
    Service::CameraManager->MainCamera()->CurrentCameraShakeOffset = offset;
}

// Records each building key once, with the building's type uid. An empty or repeated key is logged
// and changes nothing in the record, and a trap is registered only on the first report.
void BattleController::RecordBuildingDestroyed(SmartEntity* entity) {
    const std::string& key = entity->BuildingComp->BuildingTO->Key;
    if (key.empty()) {
        Service::Logger->Error("Received dead building with invalid BuildingTO Key!");
    } else if (currentBattle->DeadBuildingKeys.contains(key)) {
        Service::Logger->ErrorFormat("Entity {0} reported dead twice to LootController.", key);
    } else {
        currentBattle->DeadBuildingKeys[key] = entity->BuildingComp->BuildingType->Uid();
        if (entity->TrapComp) {
            TryRegisterTriggeredTrap(entity);
        }
    }
    // Stands outside the checks above, so nearby troops look for new targets even if the key was
    // refused.
    if (const TransformComponent* transform = entity->TransformComp) {
        Service::TargetingController->UpdateNearbyTroops(BUILDING_DESTRUCTION_RANGE, transform->X, transform->Z);
    }
}

void BattleController::RecordUnitKilled(SmartEntity* entity) {
    const std::string& uid = entity->TroopComp->TroopType->Uid();
    const bool attacked = entity->TeamComp->TeamType == TeamType::Attacker;
    // The condition picks one of the two maps, and a uid seen for the first time starts from 0
    // before it is raised to 1.
    ++(attacked ? currentBattle->AttackingUnitsKilled : currentBattle->DefendingUnitsKilled)[uid];
    // A defender from the squad building is counted twice on purpose of the two tallies: once
    // among the defending units and once here.
    if (Contains(defenderGuildTroopsDeployed, entity)) {
        ++currentBattle->DefenderGuildTroopsDestroyed[uid];
    }
}

// Remembers troops that came out of a squad building, so that RecordUnitKilled can tell them from
// other defenders. It has to hear of the troop before its death, or the squad's tally misses it.
void BattleController::OnDefenderTriggered(DefenderTroopDeployedData* data) {
    const BuildingComponent* building = data->OwnerEntity->BuildingComp;
    if (building && building->BuildingType->Type() == BuildingType::Squad) {
        defenderGuildTroopsDeployed.push_back(data->TroopEntity);
    }
}

void BattleController::OnVictoryConditionSuccess() {
    // One star is enough to win; further stars only raise the count.
    currentBattle->Won = true;
    const int32_t stars = CountOf(Service::VictoryConditionController->Successes);
    // With the last star nothing is left to gain, so the battle ends. The health is summed first
    // so that the final damage percentage is up to date.
    if (stars == MAX_STARS) {
        UpdateHealth();
        EndBattleWithDelay();
    }
    // With the stars hidden there is no animation and no StarEarned event either, though the win
    // is still recorded. A second star shows the text "STAR_MESSAGE_2".
    if (Service::UXController->HUD->AreBattleStarsVisible()) {
        starAnimations.emplace_back(
            New<VictoryStarAnimation>(stars, Service::Lang->Get(Concat("STAR_MESSAGE_", stars))));
        PumpStarAnimations();
        Service::EventManager->SendEvent(EventId::StarEarned, stars);
    }
}

// Tells two failures apart. The battle's own failure condition loses it outright and clears the
// stars; any other failed condition matters only in a PveDefend battle, where it costs one star,
// and the battle ends when none is left.
void BattleController::OnVictoryConditionFailure(ConditionVO* condition) {
    const VictoryConditionController* conditions = Service::VictoryConditionController;
    if (condition == conditions->FailureConditionVO()) {
        currentBattle->FailedConditionUid = condition->Uid();
        Service::UXController->HUD->UpdateDamageStars(0);
        UpdateHealth();
        EndBattleWithDelay();
    } else if (currentBattle->Type == BattleType::PveDefend) {
        const int32_t starsLeft = MAX_STARS - CountOf(conditions->Failures);
        Service::UXController->HUD->UpdateDamageStars(starsLeft);
        if (starsLeft == 0) {
            EndBattleWithDelay();
        }
    }
}

// Plays the queued animations one after another. The flag turns away a call made while one is
// running, so two stars earned close together do not overlap.
void BattleController::PumpStarAnimations() {
    if (starAnimating || starAnimations.empty()) {
        return;
    }
    starAnimating = true;
    starAnimations.front()->Start(Bind(this, &BattleController::OnStarAnimationComplete));
}

void BattleController::OnStarAnimationComplete() {
    // The finished animation stays at the front while it plays and leaves only now. It must go
    // before the next pump, which would otherwise start it again.
    starAnimations.pop_front();
    starAnimating = false;
    PumpStarAnimations();
}

// Pays newly earned loot into the player's inventory while the battle is still on. A defence and a
// replay earn the player nothing, so they leave before anything is touched.
void BattleController::UpdateCurrencyInventory() {
    if (currentBattle->Type == BattleType::PveDefend || currentBattle->IsReplay) {
        return;
    }
    auto* loot = New<LootData>(LootController->GetLootDelta(CurrencyType::Credits),
                               LootController->GetLootDelta(CurrencyType::Materials),
                               LootController->GetLootDelta(CurrencyType::Contraband));
    Inventory* inventory = Service::CurrentPlayer->Inventory;
    // What the inventory returns is added to the discarded totals, which grow over the whole
    // battle.
    currentBattle->LootCreditsDiscarded += inventory->ModifyCredits(loot->Credits);
    currentBattle->LootMaterialsDiscarded += inventory->ModifyMaterials(loot->Materials);
    currentBattle->LootContrabandDiscarded += inventory->ModifyContraband(loot->Contraband);
    Service::EventManager->SendEvent(EventId::LootCollected, loot);
    // Reset only after the amounts have been copied and paid in; without it the next
    // LootEarnedUpdated would pay the same loot again.
    for (const CurrencyType currency : {CurrencyType::Credits, CurrencyType::Materials, CurrencyType::Contraband}) {
        LootController->ResetLastLootEarned(currency);
    }
}

}  // namespace kelvos
