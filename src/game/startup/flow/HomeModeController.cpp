/*
 * Follows the game state and switches the support view and the kobit display to match it. Each
 * state change runs OnGameStateChanged, which decides separately on two things: whether a wish to
 * edit is heard, and whether the home machinery is on. The other two events reach OnEvent only
 * while their registration from there is in force.
 */
#include "game/startup/flow/HomeModeController.h"

#include "game/board/EntityController.h"
#include "game/board/systems/HomeViewSystems.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/entities/SystemBase.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"

namespace kelvos {

HomeModeController::HomeModeController() {
    Service::HomeModeController = this;
    Service::EventManager->RegisterObserver(this, EventId::GameStateChanged);
}

EatResponse HomeModeController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::GameStateChanged) {
        OnGameStateChanged();
    } else if (id == EventId::UserWantedEditBaseState) {
        // The cookie's flag is handed on to the new edit state.
        Service::GameStateMachine->SetState(New<EditBaseState>(cookie.As<bool>()));
    } else if (cookie == Cookie(InventoryStorage::INVENTORY_KOBITS)) {
        // What remains is an inventory update; its cookie names the resource, and those other than
        // kobits are ignored.
        Service::UXController->HUD->UpdateKobitCount();
    }
    return EatResponse::NotEaten;
}

void HomeModeController::OnGameStateChanged() {
    const GameStateMachine* states = Service::GameStateMachine;
    // Editing can be asked for only from home. In the edit states the machinery below stays on,
    // but this event is no longer heard.
    if (states->IsIn<HomeState>()) {
        Service::EventManager->RegisterObserver(this, EventId::UserWantedEditBaseState);
    } else {
        Service::EventManager->UnregisterObserver(this, EventId::UserWantedEditBaseState);
    }

    if (states->IsIn<HomeState>() || states->IsIn<EditBaseState>() || states->IsIn<BaseLayoutToolState>()) {
        SwitchOn();
    } else {
        SwitchOff();
    }
}

void HomeModeController::SwitchOn() {
    constexpr int32_t SUPPORT_VIEW_PRIORITY = 2080;
    Service::EventManager->RegisterObserver(this, EventId::InventoryResourceUpdated);
    Enabled = true;
    // Going from home to editing and back comes through here each time without a SwitchOff
    // between, so the system is added only if it is not there yet.
    if (!Service::EntityController->IsViewSystemSet<SupportViewSystem>()) {
        Service::EntityController->AddViewSystem(New<SupportViewSystem>(), SUPPORT_VIEW_PRIORITY,
                                                 SystemSchedulingPatterns::SUPPORT_RENDER);
    }
    // Kobit changes are not heard while switched off, so the count is brought up to date here.
    Service::UXController->HUD->UpdateKobitCount();
}

// This also runs for states entered before home was ever reached, when nothing has been switched
// on yet.
void HomeModeController::SwitchOff() {
    Service::EventManager->UnregisterObserver(this, EventId::InventoryResourceUpdated);
    Enabled = false;
    Service::EntityController->RemoveViewSystem<SupportViewSystem>();
}

}  // namespace kelvos
