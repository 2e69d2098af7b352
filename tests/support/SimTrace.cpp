/*
 * Writes a text trace of each battle, with a line for every entity that has health and a position.
 * Calls to Attach notice when a battle starts or ends; at the start a file is opened and the trace
 * registers with the simulation clock, and at the end it unregisters. Between the two, OnSimTime
 * hands each new battle time to WriteStep.
 */
#include "support/SimTrace.h"

#include <unistd.h>

#include "game/battle/BattleController.h"
#include "game/board/EntityController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/player/Building.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

// Over the whole program, as a reload makes a new trace.
int32_t tracedBattles = 0;

}  // namespace

const char* SimTrace::Folder() {
    // Null when the variable is not set.
    return std::getenv("KELVOS_SIM_TRACE");
}

SimTrace::SimTrace(std::string folder) : folder(std::move(folder)) {}

// Listed once the battle runs, after the battle's own systems and its playback, so that each line shows a step
// as the step left it, in a battle as in its replay.
void SimTrace::Attach() {
    const BattleController* battle = Service::CombatController;
    const bool running = battle && battle->BattleInProgress;
    SimTimeEngine* clock = Service::SimTimeEngine;
    // The exchange sets the flag and yields its former value, so only the first call during a
    // battle begins a trace.
    if (running && !std::exchange(inBattle, true) && clock) {
        BeginBattle();
        clock->RegisterSimTimeObserver(this);
        // Remembered so that the observer is removed from the clock that took it, even if the
        // service holds another by then.
        attachedTo = clock;
    } else if (!running && std::exchange(inBattle, false) && attachedTo) {
        attachedTo->UnregisterSimTimeObserver(this);
        attachedTo = nullptr;
    }
}

void SimTrace::OnSimTime(uint32_t) {
    const BattleController* battle = Service::CombatController;
    // Several ticks at one battle time write a single step. As lastTime starts at 0, nothing is
    // written for time 0.
    if (battle && battle->BattleInProgress && battle->Now() != lastTime) {
        lastTime = battle->Now();
        WriteStep(lastTime);
    }
}

void SimTrace::BeginBattle() {
    const bool replay = Service::GameStateMachine && Service::GameStateMachine->IsIn<BattlePlaybackState>();
    // Tests run side by side, each program in a process of its own.
    const std::string name =
        Concat(folder, "/", getpid(), "-", ++tracedBattles, replay ? "-replay" : "-battle", ".trace");
    // Assigning a new stream closes the file of the battle before.
    out = std::ofstream(name);
    lastTime = 0;
    firstId.reset();
}

void SimTrace::WriteStep(uint32_t battleTime) {
    std::vector<SmartEntity*> entities;
    for (Entity* entity : Service::EntityController->GetAllEntities()) {
        auto* smart = Cast<SmartEntity>(entity);
        if (smart && smart->HealthComp && smart->TransformComp) {
            entities.push_back(smart);
        }
    }
    // Sorting makes the lines independent of the controller's order and puts the lowest ID first.
    std::ranges::stable_sort(entities, [](const SmartEntity* a, const SmartEntity* b) { return a->ID < b->ID; });
    // The base is taken at the first step that has an entity and kept for the battle, even when
    // that entity is gone. With a lowest ID of 41, entity 44 is written as 3 throughout.
    if (!firstId && !entities.empty()) {
        firstId = entities.front()->ID;
    }
    for (const SmartEntity* entity : entities) {
        // A building goes by its key, a troop by its type's uid, and other entities by their class
        // name.
        const std::string kind = entity->BuildingComp ? entity->BuildingComp->BuildingTO->Key
                                 : entity->TroopComp  ? entity->TroopComp->TroopType->Uid()
                                                      : TypeId::Of(entity).Name();
        out << battleTime << ' ' << entity->ID - *firstId << ' ' << kind << ' ' << entity->TransformComp->X << ' '
            << entity->TransformComp->Z << ' ' << entity->HealthComp->Health << '\n';
    }
}

}  // namespace kelvos
