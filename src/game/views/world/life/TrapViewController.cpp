/*
 * Keeps the look of traps in step with the game: the animator layer for home or battle, the
 * contents and the animation state. Events trigger the refreshes, and the game state tells whether
 * the viewer is an attacker or a visitor. State changes pass through a queue in each view:
 * SetTrapViewState fills it, and OnViewFrameTime plays one state per view and frame, observing
 * frames only while it finds states to play.
 */
#include "game/views/world/life/TrapViewController.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/views/TrapViewComponent.h"
#include "game/combat/traps/TrapController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/views/world/EntityViewManager.h"
#include "game/views/world/EntityViewParams.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// `secret` is the view of an attacker, who sees a trap only once it has fired.
bool AreTrapContentsShown(const TrapComponent* trap, bool inBattle, bool secret) {
    switch (trap->CurrentState()) {
        case TrapState::Spent:
            // An attacker sees a spent trap that was Active just before, but not one that went
            // from Armed to Spent. The defender sees both.
            return !secret || trap->PreviousState == TrapState::Active;
        case TrapState::Armed:
            return !secret;
        case TrapState::Active:
            return true;
        case TrapState::Destroyed:
            // Shown to both sides, but only during a battle.
            return inBattle;
        case TrapState::CreatureDestroyed:
            break;
    }
    return false;
}

void ReloadTrapModel(SmartEntity* trap) {
    Service::EntityViewManager->UnloadEntityAsset(trap);
    Service::EntityViewManager->LoadEntityAsset(trap);
}

}  // namespace

TrapViewController::TrapViewController() {
    Service::TrapViewController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::BuildingViewReady, EventId::EquipmentActivated, EventId::EquipmentDeactivated,
               EventId::WorldInTransitionComplete, EventId::WorldOutTransitionComplete, EventId::CreatureCaptured});
}

EatResponse TrapViewController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::WorldInTransitionComplete:
            // Stays false for an attacker or a visitor, so BuildingViewReady refreshes no trap
            // state for them.
            shouldUpdateTrapState = !ShouldHideTrapLayer();
            break;
        case EventId::WorldOutTransitionComplete:
            shouldUpdateTrapState = false;
            break;
        case EventId::BuildingViewReady:
            if (shouldUpdateTrapState) {
                RefreshTrapState(cookie.As<EntityViewParams>()->Entity);
            }
            break;
        case EventId::CreatureCaptured:
            RefreshCreatureTrapView(TrapState::Armed);
            break;
        default:
            // Reached when equipment is activated or deactivated.
            RefreshTrapViews();
            break;
    }
    return EatResponse::NotEaten;
}

bool TrapViewController::InBattle() {
    const GameStateMachine* states = Service::GameStateMachine;
    return states->IsIn<BattleStartState>() || states->IsIn<BattlePlayState>() || states->IsIn<BattlePlaybackState>() ||
           states->IsIn<BattleEndState>();
}

bool TrapViewController::ShouldHideTrapLayer() {
    // A battle alone is not enough: a player who is defending keeps the home layer.
    const bool attacking =
        InBattle() && !TrapUtils::IsCurrentPlayerInDefensiveBattle(Service::GameStateMachine->CurrentState());
    return attacking || GameUtils::IsVisitingBase();
}

void TrapViewController::UpdateTrapVisibility(SmartEntity* entity) {
    TrapViewComponent* view = entity->TrapViewComp;
    if (!view || !view->Anim || !entity->TrapComp) {
        return;
    }
    const bool hidden = ShouldHideTrapLayer();
    // Exactly one of the two layers has weight 1: battle for attackers and visitors, home
    // otherwise.
    view->Anim->SetLayerWeight(TRAP_LAYER_HOME, hidden ? 0 : 1);
    view->Anim->SetLayerWeight(TRAP_LAYER_BATTLE, hidden ? 1 : 0);
    const bool visiting = GameUtils::IsVisitingBase();
    if (engine::SceneObject* contents = view->Contents()) {
        // A visitor sees no contents, not even those of an Active trap.
        contents->SetActive(!visiting && AreTrapContentsShown(entity->TrapComp, InBattle(), hidden));
    }
}

void TrapViewController::SetTrapViewState(TrapViewComponent* view, TrapState state) {
    if (!view) {
        return;
    }
    // With an empty queue the state shows at once, yet it is queued as well. Armed and then
    // Active, set in one frame, give Armed now and the queue [Armed, Active]. The next frame plays
    // Armed again, the one after it Active, so Active does not overwrite Armed before a frame has
    // passed.
    if (view->PendingStates.empty() && view->Anim) {
        view->Anim->SetInteger(TRAP_ANIM_STATE, ToInt(state));
    }
    view->PendingStates.push_back(state);
    RegisterObservers();
}

void TrapViewController::RegisterObservers() {
    // The flag keeps the controller from registering twice while it is already observing.
    if (!std::exchange(observing, true)) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    }
}

void TrapViewController::OnViewFrameTime(float) {
    // Assumed done until a view plays a state. The frame that empties the last queue still sets
    // this to true, so it is the following frame that unregisters.
    observing = false;
    for (TrapNode* node : *Service::BuildingLookupController->TrapNodeList) {
        TrapViewComponent* view = node->Owner()->TrapViewComp;
        if (view && view->Anim && !view->PendingStates.empty()) {
            view->Anim->SetInteger(TRAP_ANIM_STATE, ToInt(view->PendingStates.front()));
            view->PendingStates.erase(view->PendingStates.begin());
            observing = true;
        }
    }
    if (!observing) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void TrapViewController::RefreshTrapState(SmartEntity* entity) {
    if (TrapComponent* trap = entity->TrapComp) {
        // The animator is set up before the state is applied to it. The state passed next is the
        // one the trap already has.
        Service::EntityViewManager->SetupTrapAnim(entity);
        Service::TrapController->SetTrapState(trap, trap->CurrentState(), true);
    }
}

void TrapViewController::RefreshTrapViews() {
    for (SmartEntity* entity : TrapUtils::GetAllTraps()) {
        TrapComponent* trap = entity->TrapComp;
        const bool wasSkinned = trap->HasAddonsChanged();
        // Addons are cleared first so that observers of the event below can put on those that
        // apply now.
        trap->ResetAddons();
        Service::EventManager->SendEvent(EventId::TrapViewAboutToBeRefreshed, trap);
        // Only a flip reloads the model: false before and true after does, true both times does
        // not.
        if (trap->HasAddonsChanged() != wasSkinned) {
            ReloadTrapModel(entity);
        }
    }
}

void TrapViewController::RefreshCreatureTrapView(TrapState state) {
    for (SmartEntity* entity : TrapUtils::GetAllTraps()) {
        if (entity->TrapComp->Type->EventType() == TrapEventType::CreatureSpecialAttack) {
            // The state and addons are set before the reload, so the model is loaded with the new
            // values in place.
            entity->TrapComp->SetCurrentState(state);
            entity->TrapComp->ResetAddons();
            ReloadTrapModel(entity);
            // Only the first trap of this type is refreshed.
            return;
        }
    }
}

}  // namespace kelvos
