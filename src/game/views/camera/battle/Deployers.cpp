/*
 * Holds the deployers for heroes, champions, special attacks, creatures and squad troops. Entering
 * a mode stores what is to be placed and calls BeginMode; the base class then calls Deploy on a
 * tap. Deploy first asks whether the battle accepts units and whether any are left, and then hands
 * over to a spawning controller. Except for squad troops, a spawner's null result ends the attempt
 * quietly, while a success is reported to the BattleController before the event goes out, so
 * observers of the event run after the battle has been told.
 */
#include "game/views/camera/battle/Deployers.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/grid/BoardCell.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/combat/troops/SquadTroopAttackController.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/economy/rules/Units.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

bool HeroDeployer::EnterMode(TroopTypeVO* troopType) {
    // ExitMode does not clear CurrentTroopType, so a later entry passes through here even when the
    // mode was already left. That also sets CanDeploy again.
    if (CurrentTroopType) {
        ExitMode();
    }
    CurrentTroopType = troopType;
    BeginMode();
    return true;
}

void HeroDeployer::ExitMode() {
    // Within this class, only leaving the mode allows another hero after one has been placed.
    CanDeploy = true;
    AbstractDeployer::ExitMode();
}

void HeroDeployer::Deploy() {
    BattleController& battle = *Service::CombatController;
    TroopTypeVO* type = CurrentTroopType;
    // CanDeploy limits the mode to one hero: taps after a successful landing end here, before the
    // count is looked up.
    if (!CanDeploy || !IsBattleAcceptingUnits()) {
        return;
    }
    if (!CheckAnyLeft(battle.GetPlayerDeployableHeroCount(type->Uid()))) {
        // Spends the mode although nothing was placed, so that further taps do not repeat the
        // message that none are left.
        CanDeploy = false;
        return;
    }

    IntPosition position = DeployPosition();
    if (battle.GetCurrentBattle()->IsRaidDefense()) {
        // Judged as an attacker's place, although the hero defends: recorded battles rely on it.
        SmartEntity* spawnBuilding = nullptr;
        BoardCell* cell = nullptr;
        if (!Service::TroopController->FinalizeSafeBoardPosition(
                type, spawnBuilding, position, cell, TeamType::Attacker, TroopSpawnMode::Unleashed, false)) {
            // CanDeploy is still true here, so the player can tap another place without entering
            // the mode again.
            Service::EventManager->SendEvent(EventId::TroopNotPlacedInvalidArea, position);
            return;
        }
    }
    const TeamType team = PlayerTeam();
    if (SmartEntity* hero = Service::TroopController->SpawnHero(type, team, position, false)) {
        // Cleared only once a hero exists; a spawn that fails leaves the mode ready for another
        // tap.
        CanDeploy = false;
        PlaySpawnEffect(hero);
        battle.OnHeroDeployed(type->Uid(), team, position);
        Service::EventManager->SendEvent(EventId::HeroDeployed, hero);
    }
}

bool ChampionDeployer::EnterMode(TroopTypeVO* troopType) {
    if (currentTroopType) {
        ExitMode();
    }
    currentTroopType = troopType;
    BeginMode();
    return true;
}

// There is no flag like the hero's CanDeploy: each tap places another champion for as long as the
// count allows. The type is used unchecked, so a mode must have been entered with one.
void ChampionDeployer::Deploy() {
    BattleController& battle = *Service::CombatController;
    TroopTypeVO* type = currentTroopType;
    if (!IsBattleAcceptingUnits() || !CheckAnyLeft(battle.GetPlayerDeployableChampionCount(type->Uid()))) {
        return;
    }
    const TeamType team = PlayerTeam();
    const IntPosition position = DeployPosition();
    if (SmartEntity* champion = Service::TroopController->SpawnChampion(type, team, position)) {
        PlaySpawnEffect(champion);
        battle.OnChampionDeployed(type->Uid(), team, position);
        Service::EventManager->SendEvent(EventId::ChampionDeployed, champion);
    }
}

bool SpecialAttackDeployer::EnterPlacementMode(SpecialAttackTypeVO* specialAttackType) {
    if (currentSpecialAttackType) {
        ExitMode();
    }
    currentSpecialAttackType = specialAttackType;
    BeginMode();
    return true;
}

void SpecialAttackDeployer::ExitMode() {
    AbstractDeployer::ExitMode();
    // With the type gone, EnterPlacementMode knows that there is no mode to leave first. Deploy
    // needs the type, so it must not run again before the next entry.
    currentSpecialAttackType = nullptr;
}

void SpecialAttackDeployer::Deploy() {
    BattleController& battle = *Service::CombatController;
    SpecialAttackTypeVO* type = currentSpecialAttackType;
    if (!IsBattleAcceptingUnits() || !CheckAnyLeft(battle.GetPlayerDeployableSpecialAttackCount(type->Uid()))) {
        return;
    }
    const TeamType team = PlayerTeam();
    // The strike gets the exact point of the tap, while the battle is told the board position
    // derived from it. Units take DeployPosition instead.
    const Vec3 target = currentWorldPosition;
    if (SpecialAttack* attack = Service::SpecialAttackController->DeploySpecialAttack(type, team, target, true)) {
        battle.OnSpecialAttackDeployed(type->Uid(), team, Units::WorldToBoardIntPosition(target));
        Service::EventManager->SendEvent(EventId::SpecialAttackDeployed, attack);
    }
}

bool CreatureDeployer::EnterPlacementMode(TroopTypeVO* linkedUnit, SpecialAttackTypeVO* carrier) {
    if (linkedUnit || currentSpecialAttackType) {
        ExitMode();
    }
    // Stored only after the possible ExitMode above, which clears both fields. The creature is
    // what is counted and reported; the carrier is the special attack that is launched.
    currentLinkedUnit = linkedUnit;
    currentSpecialAttackType = carrier;
    BeginMode();
    return true;
}

void CreatureDeployer::ExitMode() {
    AbstractDeployer::ExitMode();
    currentSpecialAttackType = nullptr;
    currentLinkedUnit = nullptr;
}

void CreatureDeployer::Deploy() {
    BattleController& battle = *Service::CombatController;
    const TroopTypeVO* creature = currentLinkedUnit;
    SpecialAttackTypeVO* carrier = currentSpecialAttackType;
    // The count is looked up only when there is a creature, since it needs its id. Without one,
    // control goes on to the check below, which logs an error instead of telling the player that
    // none are left.
    if (!IsBattleAcceptingUnits() ||
        (creature && !CheckAnyLeft(battle.GetPlayerDeployableCreatureCount(creature->Uid())))) {
        return;
    }
    if (!creature || !carrier) {
        Service::Logger->Error("Could not deploy creature, no creature selected");
        return;
    }
    const TeamType team = PlayerTeam();
    const Vec3 target = currentWorldPosition;
    if (SpecialAttack* attack = Service::SpecialAttackController->DeploySpecialAttack(carrier, team, target, true)) {
        // The attack is launched as the carrier's and learns its creature only here, so the link
        // is not yet set while DeploySpecialAttack runs. It is set before the battle and the
        // event's observers hear of the attack.
        attack->LinkedUnit = creature->Uid();
        battle.OnCreatureDeployed(creature->Uid(), carrier->Uid(), team, Units::WorldToBoardIntPosition(target));
        Service::EventManager->SendEvent(EventId::CreatureDeployed, attack);
    }
}

bool SquadTroopDeployer::EnterPlacementMode() {
    // The only mode here that can refuse to be entered; BeginMode is then not called.
    if (Service::SquadTroopAttackController->Spawning) {
        return false;
    }
    BeginMode();
    return true;
}

void SquadTroopDeployer::Deploy() {
    SquadTroopAttackController& squadTroops = *Service::SquadTroopAttackController;
    // Spawning is tested again because it may have begun since the mode was entered. A refusal is
    // silent, and this deployer itself reports nothing to the battle and sends no event.
    if (!squadTroops.Spawning && IsBattleAcceptingUnits() && Service::CombatController->CanPlayerDeploySquadTroops()) {
        squadTroops.DeploySquadTroops(DeployPosition());
    }
}

}  // namespace kelvos
