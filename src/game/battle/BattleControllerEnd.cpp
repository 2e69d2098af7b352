/*
 * Ends a battle in two stages. EndBattle settles the result and takes the fight apart: timers,
 * observers, systems, conditions and triggers. TryFinallyEnd then moves the game to its end state
 * once EndBattle has run, the report has been answered and the delay has passed; three flags hold
 * these facts, and whichever comes last completes the end. If the battle's id is not known yet,
 * EndBattle does no more than freeze the game and block input, and HandleMissionStarted calls it
 * again when the id arrives.
 */
#include "game/battle/BattleController.h"

#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/LootController.h"
#include "game/battle/defense/DefensiveBattleController.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/board/EntityController.h"
#include "game/board/components/StateComponent.h"
#include "game/combat/conditions/AbstractCondition.h"
#include "game/combat/conditions/VictoryConditionController.h"
#include "game/combat/damage/ShieldController.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/combat/systems/AreaTriggerSystem.h"
#include "game/combat/systems/AttackSystem.h"
#include "game/combat/systems/BattleSystem.h"
#include "game/combat/systems/TargetingSystems.h"
#include "game/combat/troops/SquadTroopAttackController.h"
#include "game/combat/troops/TeamController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/core/entities/Game.h"
#include "game/core/entities/SystemBase.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/world/WorldController.h"
#include "game/views/camera/input/UserInputInhibitor.h"

namespace kelvos {

void BattleController::EndBattleWithDelay() {
    if (!BattleInProgress) {
        return;
    }
    EndBattle();
    // The constant is scaled by 1000 for the timer, so 2 becomes 2000. The timer is set even if
    // EndBattle had to wait for the id, so the later retry can call EndBattle alone.
    const auto delay = static_cast<uint32_t>(GameConstants::BATTLE_END_DELAY * 1000);
    Service::SimTimerManager->CreateSimTimer(delay, false,
                                             Bind(this, &BattleController::OnEndBattleDelayTimerFinished));
}

void BattleController::EndBattleRightAway() {
    if (BattleInProgress) {
        // Skipping the delay does not skip the answer: TryFinallyEnd still holds back until the
        // report is answered. If EndBattle had to wait for the id, the delay's flag stays set for
        // the retry.
        EndBattle();
        OnEndBattleDelayTimerFinished();
    }
}

void BattleController::CancelBattle() {
    // Must be set before the end begins, as CountEarnedStars reads it: a canceled defense earns 0
    // stars, while a canceled attack keeps those it has.
    currentBattle->Canceled = true;
    EndBattleWithDelay();
}

void BattleController::CancelBattleRightAway() {
    currentBattle->Canceled = true;
    EndBattleRightAway();
}

void BattleController::EndBattle() {
    // A client battle needs no id. For the others this return comes before anything is changed,
    // with BattleInProgress still true, so the whole method can run again later.
    if (currentBattle->Type != BattleType::ClientBattle && currentBattle->RecordID.empty()) {
        WaitForBattleId();
        return;
    }
    BattleEndProcessing = true;
    if (AllowTroopSpend()) {
        // The last spend call of the battle, made before the timer that repeats it is killed
        // below.
        CallDeployableSpendCommand();
    }
    BattleInProgress = false;
    KillAllCorruptedEntities();
    // Must come before CancelCurrentConditions, because the stars are counted from the conditions'
    // present state.
    UpdateCurrentBattleResult();

    Service::SimTimerManager->EnsureTimerKilled(battleTimer);
    Service::SimTimerManager->EnsureTimerKilled(spendTroopTimer);
    for (const EventId id : {EventId::BattleCancelRequested, EventId::LootEarnedUpdated,
                             EventId::SquadTroopsDeployedByPlayer, EventId::DefenderTriggeredInBattle}) {
        Service::EventManager->UnregisterObserver(this, id);
    }
    if (currentBattle->IsReplay) {
        // A replay awaits no answer, so just the delay still holds up TryFinallyEnd.
        gotBattleEndResponse = true;
    }
    RemoveBattleSystems();
    IdleAllEntities();
    Service::VictoryConditionController->CancelCurrentConditions();
    Service::CombatTriggerManager->Enable(false);
    Service::CombatTriggerManager->UnregisterAllTriggers();
    Service::DefensiveController->EndEncounter();
    Service::ShieldController->StopAllEffects();
    Service::EventManager->SendEvent(EventId::BattleEndProcessing, currentBattle->IsReplay);
}

void BattleController::WaitForBattleId() {
    // Simulation time stands still until HandleMissionStarted sets the scale back to 1 and allows
    // input again.
    Service::SimTimeEngine->ScaleTime(0);
    Service::UserInputInhibitor->DenyAll();
    // A battle against a player should have had its id since initialization. A mission gets its id
    // with the answer to its start, so waiting is normal there.
    if (currentBattle->Type == BattleType::Pvp) {
        Service::Logger->Error("No Battle Record ID () Set by EndBattle.");
    }
    waitingToSendBattleEndCommand = true;
}

void BattleController::KillAllCorruptedEntities() {
    Service::TeamController->KillAllCorruptedEntities();
    UpdateHealth();
}

// Adds the reported successes to the active conditions that hold but are not among them. With one
// success, and two active conditions of which one is that success and the other is satisfied, the
// result is 2. A failed condition makes it 0 whatever else was reached.
int32_t BattleController::CountEarnedStars() const {
    const bool gaveUpDefending = currentBattle->Type == BattleType::PveDefend && currentBattle->Canceled;
    if (gaveUpDefending || !currentBattle->FailedConditionUid.empty()) {
        return 0;
    }
    const VictoryConditionController* conditions = Service::VictoryConditionController;
    int32_t stars = CountOf(conditions->Successes);
    // A condition to keep something never reports its success; it just still holds.
    for (const AbstractCondition* condition : conditions->ActiveConditions) {
        if (!Contains(conditions->Successes, condition->GetConditionVo()->Uid()) && condition->IsConditionSatisfied()) {
            ++stars;
        }
    }
    return std::min(stars, MAX_STARS);
}

void BattleController::UpdateCurrentBattleResult() {
    CurrentBattle* battle = currentBattle;
    battle->EarnedStars = CountEarnedStars();
    battle->Won = battle->EarnedStars > 0;
    if (battle->IsReplay) {
        // A replay keeps the loot figures that TakeLootFrom copied from its data, and gives the
        // player no stars.
        return;
    }
    // This moves the last of the loot into the inventory, and so settles what was discarded.
    LootController->RefreshEarnedLoot();
    battle->LootCreditsDeducted = LootController->GetLootEarned(CurrencyType::Credits);
    battle->LootMaterialsDeducted = LootController->GetLootEarned(CurrencyType::Materials);
    battle->LootContrabandDeducted = LootController->GetLootEarned(CurrencyType::Contraband);
    // Deducted is what the defender loses, earned is what the attacker could keep: 1000 looted
    // with 200 discarded leaves 800.
    battle->LootCreditsEarned = battle->LootCreditsDeducted - battle->LootCreditsDiscarded;
    battle->LootMaterialsEarned = battle->LootMaterialsDeducted - battle->LootMaterialsDiscarded;
    battle->LootContrabandEarned = battle->LootContrabandDeducted - battle->LootContrabandDiscarded;
    // The tutorial's battle has no mission either, but it is reported to no server, which would never count its stars.
    if (battle->Won && battle->IsPvP() && battle->Type != BattleType::PveFue) {
        Service::CurrentPlayer->AddRelocationStars(battle->EarnedStars);
    }
}

void BattleController::RemoveBattleSystems() {
    Game* game = Service::EntityController;
    const std::array<SimSystemBase*, 5> systems = {
        game->GetSimSystem<TargetingSystem>(), game->GetSimSystem<HealerTargetingSystem>(),
        game->GetSimSystem<AreaTriggerSystem>(), game->GetSimSystem<AttackSystem>(),
        game->GetSimSystem<BattleSystem>()};
    // All five are looked up before the first is removed, so one missing system leaves the others
    // in place too.
    if (Contains(systems, nullptr)) {
        Service::Logger->Error("EndBattle() - attemptimg to remove systems that doesn't exist.");
        return;
    }
    for (SimSystemBase* system : systems) {
        game->RemoveSimSystem(system);
    }
}

void BattleController::IdleAllEntities() {
    for (Entity* entity : Service::EntityController->GetAllEntities()) {
        auto* state = entity->Get<StateComponent>();
        if (!state) {
            // An entity without a state is logged and passed over, and the loop goes on. Dying
            // entities keep their state, so that a death under way is not turned back into Idle.
            GameUtils::LogComponentsAsError("Stateless Entity encountered", entity);
        } else if (state->CurState() != EntityState::Dying) {
            state->SetCurState(EntityState::Idle);
        }
    }
}

void BattleController::OnEndBattleDelayTimerFinished() {
    completedBattleEndDelayTimer = true;
    TryFinallyEnd();
}

void BattleController::TryFinallyEnd() {
    // An end that had to wait for the battle's id may have set more than one delay timer.
    if (!BattleEndProcessing || !gotBattleEndResponse || !completedBattleEndDelayTimer) {
        return;
    }
    Service::SpecialAttackController->DestroyAll();
    Service::SquadTroopAttackController->Reset();
    defenderGuildTroopsDeployed.clear();
    // Clearing this makes a further call return at the check above, so the state is changed once
    // per battle.
    BattleEndProcessing = false;
    if (Service::GameStateMachine->IsIn<BattlePlaybackState>()) {
        Service::GameStateMachine->SetState(New<BattleEndPlaybackState>(IsSquadWarsBattle()));
    } else {
        Service::GameStateMachine->SetState(New<BattleEndState>(IsSquadWarsBattle()));
    }
}

void BattleController::Clear() {
    Service::WorldController->ResetWorld();
    DeinitializeLoot();
}

}  // namespace kelvos
