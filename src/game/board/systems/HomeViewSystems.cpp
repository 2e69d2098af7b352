/*
 * Drives two kinds of display over home buildings, each with its own clocks fed by dt. Generators
 * are handled in passes at least a second apart, which update their accrued currency and, on some
 * passes, their fill state. Contract views follow their building every frame, while their
 * remaining time is redrawn less often. Entering the game forces a full refresh of the contract
 * views, and leaving it takes both kinds of display down.
 */
#include "game/board/systems/HomeViewSystems.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/core/entities/Game.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/views/fx/effects/StorageEffects.h"

namespace kelvos {

void GeneratorSystem::AddToGame(Game* game) {
    for (const GeneratorViewNode* node : *game->GetNodeList<GeneratorViewNode>()) {
        node->GeneratorView->SetEnabled(true);
    }
}

void GeneratorSystem::RemoveFromGame(Game* game) {
    for (const GeneratorViewNode* node : *game->GetNodeList<GeneratorViewNode>()) {
        // The button must be hidden first, because ShowCollectButton does nothing once the view is
        // disabled.
        node->GeneratorView->ShowCollectButton(false);
        node->GeneratorView->SetEnabled(false);
    }
}

void GeneratorSystem::Update(float dt) {
    timeSinceViewUpdate += dt;
    timeSinceFullnessUpdate += dt;
    if (timeSinceViewUpdate < VIEW_UPDATE_TIME) {
        return;
    }
    timeSinceViewUpdate = 0.0f;
    // Fullness is tested only on frames that passed the gate above, so it waits for the next pass.
    // With a dt of 0.4 the passes come every 1.2 seconds and the fill state follows at 6.0, not at
    // 5.
    const bool updateFullness = timeSinceFullnessUpdate >= FULLNESS_UPDATE_TIME;
    if (updateFullness) {
        timeSinceFullnessUpdate = 0.0f;
    }

    for (const GeneratorViewNode* node : *Service::EntityController->GetNodeList<GeneratorViewNode>()) {
        SmartEntity* generator = node->Owner();
        if (Service::PostBattleRepairController->IsEntityInRepair(generator)) {
            continue;
        }
        // Repeating this on each pass also enables generators that joined the list after AddToGame
        // or were skipped while in repair.
        node->GeneratorView->SetEnabled(true);
        Service::ICurrencyController->UpdateGeneratorAccruedCurrency(generator);
        if (updateFullness) {
            Service::StorageEffects->UpdateFillState(generator, node->BuildingComp->BuildingType);
        }
    }
}

void SupportViewSystem::AddToGame(Game*) {
    accumulatedDt = 0.0f;
    requireViewRefresh = true;
}

void SupportViewSystem::RemoveFromGame(Game* game) {
    for (const SupportViewNode* node : *game->GetNodeList<SupportViewNode>()) {
        node->SupportView->TeardownElements();
    }
}

void SupportViewSystem::Update(float dt) {
    accumulatedDt += dt;
    const bool updateTimers = accumulatedDt >= TIMER_UPDATE_TIME;
    for (SupportViewNode* node : *Service::EntityController->GetNodeList<SupportViewNode>()) {
        if (updateTimers) {
            UpdateTimer(node);
        }
        node->SupportView->UpdateLocation();
    }
    if (updateTimers) {
        accumulatedDt = 0.0f;
        // Cleared only after the loop, so that the forced refresh reaches every node of the pass.
        requireViewRefresh = false;
    }
}

void SupportViewSystem::UpdateTimer(SupportViewNode* node) const {
    const Contract* contract = Service::ISupportController->FindCurrentContract(node->BuildingComp->BuildingTO->Key);
    if (!contract) {
        return;
    }
    const int32_t secondsLeft = contract->GetRemainingTimeForView();
    // With no whole second left the view is refreshed on each timer pass and gets no time. With 30
    // seconds left it gets the time alone, or a refresh and then the time if one was forced.
    if (secondsLeft < 1 || requireViewRefresh) {
        node->SupportView->Refresh();
    }
    if (secondsLeft >= 1) {
        node->SupportView->UpdateTime(secondsLeft, contract->TotalTime, requireViewRefresh);
    }
}

}  // namespace kelvos
