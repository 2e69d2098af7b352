/*
 * Shows upgrade flags by adding itself to the view systems, and takes them down by removing
 * itself. Update only keeps the flags in place; the hiding is driven by events and by one timer
 * that serves two stages. The first stage waits out the display time, and the second lasts as long
 * as the fade and ends in Hide. Opening the feed stops whichever stage is running and cancels the
 * fade, and closing it starts the wait anew.
 */
#include "game/board/systems/UpgradeFlagRenderSystem.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SystemPriority.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/entities/Game.h"
#include "game/core/entities/NodeList.h"
#include "game/core/time/TimerManager.h"
#include "game/player/GameConstants.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/UpgradeFlagManager.h"

namespace kelvos {

namespace {

const NodeList<UpgradeFlagViewNode>& UpgradeFlagNodes() {
    return *Service::EntityController->GetNodeList<UpgradeFlagViewNode>();
}

}  // namespace

UpgradeFlagRenderSystem::UpgradeFlagRenderSystem(bool autoHide) : autoHide(autoHide) {
    // Without auto-hide no event is observed, so no fade starts unless EnableAutoHide is called
    // from outside.
    if (autoHide) {
        Service::EventManager->RegisterObserver(this, {EventId::TelvaneOpened, EventId::WorldInTransitionComplete});
    }
}

void UpgradeFlagRenderSystem::RemoveFromGame(Game*) {
    // A removed system must not start timers that would remove its successor's flags.
    Service::EventManager->UnregisterObserver(
        this, {EventId::TelvaneOpened, EventId::TelvaneClosed, EventId::WorldInTransitionComplete});
    KillFadeTimer();
    for (const UpgradeFlagViewNode* node : UpgradeFlagNodes()) {
        node->UpgradeFlagView->TeardownElements();
    }
}

void UpgradeFlagRenderSystem::Update(float) {
    for (const UpgradeFlagViewNode* node : UpgradeFlagNodes()) {
        node->UpgradeFlagView->UpdateLocation();
    }
}

EatResponse UpgradeFlagRenderSystem::OnEvent(EventId id, const Cookie&) {
    // Each of the three counts only once.
    Service::EventManager->UnregisterObserver(this, id);
    if (id == EventId::WorldInTransitionComplete) {
        StartLoginAutoHideTimer();
    } else if (id == EventId::TelvaneOpened) {
        DisableAutoHide();
        // Observed only from here on, so that a closing counts only after an opening.
        Service::EventManager->RegisterObserver(this, EventId::TelvaneClosed);
    } else if (id == EventId::TelvaneClosed) {
        EnableAutoHide();
    }
    return EatResponse::NotEaten;
}

void UpgradeFlagRenderSystem::Show(bool checkReadiness) {
    // When the flags are switched off, nothing is loaded and the system is not added.
    if (!GameConstants::UPGRADE_FLAG_ENABLED) {
        return;
    }
    Service::UXController->UpgradeFlagManager->LoadUpgrades(checkReadiness);
    Service::EntityController->AddViewSystem(this, SystemPriority::UPGRADE_FLAG_RENDER,
                                             SystemSchedulingPatterns::UpgradeFlagRender());
}

void UpgradeFlagRenderSystem::Hide() {
    Service::EntityController->RemoveViewSystem(this);
}

// Does not look at autoHide, unlike the login timer, so a call makes the flags fade on a system
// built without it as well.
void UpgradeFlagRenderSystem::EnableAutoHide() {
    StartFadeTimer(GameConstants::UPGRADE_FLAG_POST_INFONET_DURATION, &UpgradeFlagRenderSystem::OnFadeStart);
}

void UpgradeFlagRenderSystem::DisableAutoHide() {
    // The timer must go along with the fade, or its second stage would still end in Hide and
    // remove flags that are fully shown again.
    KillFadeTimer();
    FadeCancel();
}

void UpgradeFlagRenderSystem::StartLoginAutoHideTimer() {
    if (autoHide) {
        StartFadeTimer(GameConstants::UPGRADE_FLAG_LOGIN_DISPLAY_DURATION, &UpgradeFlagRenderSystem::OnFadeStart);
    }
}

void UpgradeFlagRenderSystem::StartFadeTimer(float seconds, void (UpgradeFlagRenderSystem::*onElapsed)()) {
    // Both stages share one timer id, so a pending timer has to be killed before its id is
    // overwritten; otherwise it could no longer be stopped.
    KillFadeTimer();
    fadeTimerId = Service::ViewTimerManager->CreateViewTimer(seconds, false, Bind(this, onElapsed));
}

void UpgradeFlagRenderSystem::KillFadeTimer() {
    Service::ViewTimerManager->EnsureTimerKilled(fadeTimerId);
}

void UpgradeFlagRenderSystem::OnFadeStart() {
    for (const UpgradeFlagViewNode* node : UpgradeFlagNodes()) {
        node->UpgradeFlagView->FadeOut(GameConstants::UPGRADE_FLAG_FADE_OUT_DURATION);
    }
    // The timer runs for the same time as the fade, so the system is removed when the flags have
    // faded and not before.
    StartFadeTimer(GameConstants::UPGRADE_FLAG_FADE_OUT_DURATION, &UpgradeFlagRenderSystem::OnFadeEnd);
}

void UpgradeFlagRenderSystem::OnFadeEnd() {
    Hide();
}

void UpgradeFlagRenderSystem::FadeCancel() {
    for (const UpgradeFlagViewNode* node : UpgradeFlagNodes()) {
        node->UpgradeFlagView->FadeOutCancel();
    }
}

}  // namespace kelvos
