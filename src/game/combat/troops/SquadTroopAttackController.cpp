/*
 * Brings a squad's donated troops into battle one at a time. A deployment fills the queue, sorts
 * it and checks the chosen spot; if that passes, Spawning is set. UpdateSquadTroopSpawnQueue then
 * starts the first timer, and each timer that places its troop starts the next until the queue is
 * empty.
 */
#include "game/combat/troops/SquadTroopAttackController.h"

#include "game/battle/BattleController.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/Units.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/fx/effects/FXManager.h"

namespace kelvos {

namespace {

constexpr float SQUAD_FLAG_DEGREES = -90.0f;

// Equal sizes go by uid: a battle and its replay list the troops in different orders.
bool CompareTroops(const Ref<TroopTypeVO>& a, const Ref<TroopTypeVO>& b) {
    return a->SizeX() != b->SizeX() ? a->SizeX() > b->SizeX() : a->Uid() < b->Uid();
}

}  // namespace

SquadTroopAttackController::SquadTroopAttackController() {
    Service::SquadTroopAttackController = this;
}

// Drops what is left of an earlier deployment. The timer must go too, or it would fire into the
// newly filled queue.
void SquadTroopAttackController::Reset() {
    Service::SimTimerManager->EnsureTimerKilled(currentTimerId);
    spawnQueue.clear();
    Spawning = false;
}

void SquadTroopAttackController::DeploySquadTroops(IntPosition boardPos) {
    CountMap troops;
    for (const auto& donated : Service::SquadController->StateManager->Troops) {
        // Several donations of one troop are added up: 3 and 2 of the same uid become 5.
        troops[donated->TroopUid] += donated->GetTotalAmount();
    }
    DeploySquadTroops(boardPos, troops);
}

void SquadTroopAttackController::DeploySquadTroops(IntPosition boardPos, const CountMap& troops) {
    Reset();
    spawnPosition = boardPos;
    for (const auto& [uid, count] : troops) {
        // The queue holds one entry per troop. A negative count would turn into a huge number in
        // the cast, so it is kept out here.
        if (count > 0) {
            spawnQueue.insert(spawnQueue.end(), static_cast<size_t>(count),
                              Service::StaticDataController->Get<TroopTypeVO>(uid));
        }
    }
    OnDeploy();
}

void SquadTroopAttackController::OnDeploy() {
    if (spawnQueue.empty()) {
        return;
    }
    std::ranges::stable_sort(spawnQueue, CompareTroops);
    currentOffsetIndex = 0;
    const TroopTypeVO* largest = spawnQueue.front();
    // The sort has put the largest troop in front, so the spot is tested for the widest one. On
    // refusal Spawning stays false, and the filled queue lies idle until the next Reset.
    if (!Service::TroopController->ValidateAttackerTroopPlacement(spawnPosition, largest->SizeX(), true)) {
        return;
    }
    // This waits until the spot is accepted, so a refused deployment does not start the battle.
    EnsureBattlePlayState();
    Spawning = true;
    PlaceSquadFlag(largest->Faction());
    Service::EventManager->SendEvent(EventId::SquadTroopsDeployedByPlayer, spawnPosition);
    Service::CombatController->SendSquadDeployedCommand(spawnPosition.x, spawnPosition.z);
}

void SquadTroopAttackController::PlaceSquadFlag(FactionType faction) const {
    const std::string& asset = faction == FactionType::Empire ? GameConstants::SQUAD_TROOP_DEPLOY_FLAG_EMPIRE_ASSET
                                                              : GameConstants::SQUAD_TROOP_DEPLOY_FLAG_ROVUZ_ASSET;
    const Vec3 position = Units::BoardToWorldVec({spawnPosition.x - 1, spawnPosition.z});
    Service::FXManager->CreateFXAtPosition(asset, position, Quat::AngleAxis(SQUAD_FLAG_DEGREES, Vec3::Up()));
}

void SquadTroopAttackController::UpdateSquadTroopSpawnQueue(TeamType team) {
    // A timer id of 0 means that none has been set, which keeps repeated calls from starting a
    // second timer beside the first.
    if (Spawning && !spawnQueue.empty() && currentTimerId == 0) {
        CreateSpawnTimer(team);
    }
}

void SquadTroopAttackController::CreateSpawnTimer(TeamType team) {
    const auto stagger = static_cast<uint32_t>(GameConstants::SQUAD_TROOP_DEPLOY_STAGGER);
    // The team travels with the timer as its cookie, so OnSpawnTimer can pass it on to the next
    // one.
    currentTimerId = Service::SimTimerManager->CreateSimTimer(
        stagger, false, Bind(this, &SquadTroopAttackController::OnSpawnTimer), team);
}

void SquadTroopAttackController::OnSpawnTimer(uint32_t, const Cookie& team) {
    const auto teamType = team.As<TeamType>();
    // A troop that finds no room holds up the rest for good: the spent timer's id stays.
    if (!Service::TroopController->DeployTroopWithOffset(spawnQueue.front(), currentOffsetIndex, spawnPosition, false,
                                                         teamType)) {
        return;
    }
    // The troop leaves the queue just after it has been placed, so a failed placement loses
    // nobody.
    spawnQueue.pop_front();
    if (spawnQueue.empty()) {
        Spawning = false;
    } else {
        CreateSpawnTimer(teamType);
    }
}

}  // namespace kelvos
