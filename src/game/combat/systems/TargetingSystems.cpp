/*
 * Shares out target searches so that a step pays for few of them. Each pass asks troops in turn
 * until one takes the search, and the side asked first alternates from step to step. Healers
 * follow the same scheme with a separate flag. When an entity changes sides, shooters aiming at it
 * lose their target.
 */
#include "game/combat/systems/TargetingSystems.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/combat/attack/TroopAttackController.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/entities/Game.h"

namespace kelvos {

namespace {

using TargetingStep = bool (TargetingController::*)(SmartEntity*);

// Offers the step's one search to each troop of the list, newest first; answers whether one took it.
template <class TNode>
bool RunTargetingPass(TargetingStep step = &TargetingController::UpdateNode) {
    TargetingController* targeting = Service::TargetingController;
    for (const TNode* node = Service::EntityController->GetNodeList<TNode>()->Tail(); node; node = node->Previous()) {
        if ((targeting->*step)(node->Owner())) {
            return true;
        }
    }
    return false;
}

template <class TFirstNode, class TSecondNode>
bool RunTargetingPasses() {
    // The second list is asked only when nobody in the first took the search.
    return RunTargetingPass<TFirstNode>() || RunTargetingPass<TSecondNode>();
}

template <class TNode>
void DropTargetsAimedAt(const SmartEntity* entity) {
    for (SmartEntity* shooter : EntitiesOf(Service::EntityController->GetNodeList<TNode>())) {
        if (ShooterComponent* weapon = shooter->ShooterComp; weapon && weapon->Target() == entity) {
            // Called while the weapon still holds its old target; the target is cleared
            // afterwards.
            Service::TroopAttackController->RefreshTarget(shooter);
            weapon->SetTarget(nullptr);
        }
    }
}

}  // namespace

void TargetingSystem::AddToGame(Game*) {
    // Every game begins with the attackers' turn, so the order of searches does not depend on the
    // one before.
    defendersFirst = false;
    Service::EventManager->RegisterObserver(this, EventId::EntitySwitchedTeam);
}

void TargetingSystem::RemoveFromGame(Game*) {
    Service::EventManager->UnregisterObserver(this, EventId::EntitySwitchedTeam);
}

void TargetingSystem::Update(uint32_t) {
    if (defendersFirst) {
        RunTargetingPasses<DefensiveTroopNode, OffensiveTroopNode>();
    } else if (!RunTargetingPasses<OffensiveTroopNode, DefensiveTroopNode>()) {
        // Wall breaking gets only what is left over: a step in which attackers come first and no
        // troop of either side took the search.
        RunTargetingPass<OffensiveTroopNode>(&TargetingController::UpdateWallBreakingTroops);
    }
    // Flips whether or not anyone searched, so attackers lead on the first, third and fifth steps.
    defendersFirst = !defendersFirst;

    // Turrets do not share the single search; each of them is checked on every step.
    for (const TurretNode* node : *Service::EntityController->GetNodeList<TurretNode>()) {
        Service::TargetingController->StopSearchIfTargetFound(node->ShooterComp);
    }
}

EatResponse TargetingSystem::OnEvent(EventId, const Cookie& cookie) {
    // A cookie that holds no such entity is ignored.
    if (const SmartEntity* turncoat = cookie.TryAs<SmartEntity>()) {
        DropTargetsAimedAt<OffensiveTroopNode>(turncoat);
        DropTargetsAimedAt<DefensiveTroopNode>(turncoat);
        DropTargetsAimedAt<TurretNode>(turncoat);
    }
    return EatResponse::NotEaten;
}

void HealerTargetingSystem::Update(uint32_t) {
    if (defendersFirst) {
        RunTargetingPasses<DefensiveHealerNode, OffensiveHealerNode>();
    } else {
        RunTargetingPasses<OffensiveHealerNode, DefensiveHealerNode>();
    }
    defendersFirst = !defendersFirst;
}

}  // namespace kelvos
