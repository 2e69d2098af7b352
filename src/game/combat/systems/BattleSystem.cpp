/*
 * Keeps the battle's books once per step. Pending abilities are processed before the clock
 * advances, then the buildings are totalled and the attacker's remaining forces looked up, and
 * only then is the battle controller told the results. Squad troops waiting to spawn are handled
 * last. A separate accumulator limits how often battle sounds may repeat.
 */
#include "game/combat/systems/BattleSystem.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/combat/troops/SquadTroopAttackController.h"
#include "game/combat/troops/TroopAbilityController.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/entities/Game.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/fx/audio/AudioManager.h"

namespace kelvos {

void BattleSystem::AddToGame(Game*) {
    audioResetDeltaMax = HardwareProfile::IsLowEndDevice() ? LARGE_AUDIO_RESET_DELTA : SMALL_AUDIO_RESET_DELTA;
    // Starts full, so that the first step resets the sound flags at once.
    audioResetDeltaAccumulator = audioResetDeltaMax;
}

void BattleSystem::RemoveFromGame(Game*) {
    Service::AudioManager->ResetBattleAudioFlags();
}

void BattleSystem::Update(uint32_t dt) {
    BattleController* battle = Service::CombatController;
    // Before the clock moves, so that an activation is recorded with the time of the tap.
    Service::TroopAbilityController->ProcessPendingAbilities();
    battle->UpdateBattleTime(dt);
    UpdateAudioFlags(dt);

    int32_t totalHealth = 0;
    bool allCorrupted = true;
    for (const BuildingNode* node : *Service::EntityController->GetNodeList<BuildingNode>()) {
        const int32_t health = BattleController::GetHealth(node->BuildingComp->BuildingType->Type(), node->HealthComp);
        // Buildings without health do not count against corruption. One destroyed building and one
        // corrupted building with 500 health leave this true and the total at 500.
        allCorrupted = allCorrupted && (health <= 0 || node->Owner()->CorruptionComp);
        totalHealth += health;
    }
    // Looked up before anything is reported, so that the calls below cannot change the answer.
    const bool attackerIsSpent = !HasAttackerAnythingInPlay();

    battle->UpdateCurrentHealth(totalHealth);
    // The flag is also true for a base with no buildings or none standing; the health test keeps
    // that case out.
    if (totalHealth > 0 && allCorrupted) {
        battle->OnAllNonCorruptedBuildingsDestroyed();
    }
    if (attackerIsSpent) {
        battle->OnAllTroopsDead();
    }
    const TeamType squadTeam = battle->GetCurrentBattle()->IsRaidDefense() ? TeamType::Defender : TeamType::Attacker;
    Service::SquadTroopAttackController->UpdateSquadTroopSpawnQueue(squadTeam);
}

// Each kind of battle sound plays once between two resets.
void BattleSystem::UpdateAudioFlags(uint32_t dt) {
    // The step that resets adds no time. With a limit of 33 and steps of 20 the sum goes 20, 40,
    // and the third step resets it.
    if (audioResetDeltaAccumulator < audioResetDeltaMax) {
        audioResetDeltaAccumulator += dt;
        return;
    }
    Service::AudioManager->ResetBattleAudioFlags();
    audioResetDeltaAccumulator = 0;
}

bool BattleSystem::HasAttackerAnythingInPlay() {
    for (const TroopNode* node : *Service::EntityController->GetNodeList<TroopNode>()) {
        // Healers cannot keep an attack going by themselves, so they are passed over here, as are
        // the dead.
        if (node->TeamComp->TeamType == TeamType::Attacker && !node->HealthComp->IsDead() &&
            !node->TroopComp->TroopType->IsHealer()) {
            return true;
        }
    }
    return Service::SpecialAttackController->HasUnexpendedSpecialAttacks();
}

}  // namespace kelvos
