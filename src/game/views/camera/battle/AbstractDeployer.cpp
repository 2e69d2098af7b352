/*
 * Turns the press, drag and release of one finger on the world into a deployment. BeginMode and
 * ExitMode bracket the time in which input is observed, and between them OnPress records where the
 * finger went down, OnDrag notes whether it moved, and OnRelease leads to Deploy when the press
 * was a plain tap. The three share currentWorldPosition, pressScreenPosition and dragged. The
 * remaining methods are helpers for placing units in the current battle.
 */
#include "game/views/camera/battle/AbstractDeployer.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/TroopComponent.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/CameraUtils.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/economy/rules/Units.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/camera/CameraShake.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/fx/effects/FXManager.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

void AbstractDeployer::BeginMode() {
    // Clears what an earlier mode left behind, so that its press cannot be completed in this one.
    ResetPress();
    Service::UserInputManager->RegisterObserver(this, UserInputLayer::World);
}

void AbstractDeployer::ExitMode() {
    ResetPress();
    Service::UserInputManager->UnregisterObserver(this, UserInputLayer::World);
}

void AbstractDeployer::ResetPress() {
    currentWorldPosition = Vec3::Zero();
    // An empty value means that no accepted press is under way.
    pressScreenPosition.reset();
    dragged = false;
}

EatResponse AbstractDeployer::OnPress(int32_t id, engine::SceneObject*, Vec2 screenPosition, Vec3 groundPosition) {
    // A refused press records nothing, so the drags that follow it count as dragged.
    if (id == FINGER_ID && Service::UserInputInhibitor->IsDeployAllowed()) {
        currentWorldPosition = groundPosition;
        pressScreenPosition = screenPosition;
        dragged = false;
        OnFingerPressed();
    }
    return EatResponse::NotEaten;
}

EatResponse AbstractDeployer::OnDrag(int32_t id, engine::SceneObject*, Vec2 screenPosition, Vec3 groundPosition) {
    if (id != FINGER_ID) {
        return EatResponse::NotEaten;
    }
    // Once true, this stays true until the next accepted press or a reset, even if the finger
    // returns to its start. The test for a missing press must come before the last one, which
    // dereferences it.
    dragged = dragged || !pressScreenPosition || CameraUtils::HasDragged(screenPosition, *pressScreenPosition);
    return OnFingerDragged(groundPosition);
}

EatResponse AbstractDeployer::OnRelease(int32_t id) {
    if (id == FINGER_ID) {
        // Clears the press when the scope ends, even on an exception. OnFingerReleased runs before
        // that and can still read it.
        const ScopeGuard forgetPress([this] { pressScreenPosition.reset(); });
        OnFingerReleased();
    }
    return EatResponse::NotEaten;
}

EatResponse AbstractDeployer::OnScroll(float, Vec2) {
    return EatResponse::NotEaten;
}

EatResponse AbstractDeployer::OnFingerDragged(Vec3) {
    // OnDrag passes this answer on, so by default a drag is left to others.
    return EatResponse::NotEaten;
}

void AbstractDeployer::OnFingerReleased() {
    if (IsNotDraggedAndReleasingOwnPress()) {
        Deploy();
    }
}

bool AbstractDeployer::IsBattleAcceptingUnits() {
    return !Service::SimTimeEngine->IsPaused() && !Service::CombatController->BattleEndProcessing;
}

bool AbstractDeployer::CheckAnyLeft(int32_t count) const {
    // More than a query: each call with nothing left sends the event, so ask once per attempt to
    // place a unit.
    if (count <= 0) {
        Service::EventManager->SendEvent(EventId::TroopNotPlacedInvalidTroop, currentWorldPosition);
    }
    return count > 0;
}

TeamType AbstractDeployer::PlayerTeam() {
    // Needs a current battle, as the result is dereferenced directly.
    return Service::CombatController->GetCurrentBattle()->Type == BattleType::PveDefend ? TeamType::Defender
                                                                                        : TeamType::Attacker;
}

IntPosition AbstractDeployer::DeployPosition() const {
    // Built from the last accepted press; after ResetPress it would convert the zero vector.
    return Units::WorldToBoardIntDeployPosition(currentWorldPosition);
}

void AbstractDeployer::PlaySpawnEffect(SmartEntity* entity) {
    const std::string& effectUid = entity->TroopComp->TroopType->SpawnEffectUid();
    // A troop type without an effect also gets no camera shake.
    if (effectUid.empty()) {
        return;
    }
    const std::string& assetName = Service::StaticDataController->Get<EffectsTypeVO>(effectUid)->AssetName();
    // The entity's ID in the name keeps the effects of different units apart: ID 42 gives
    // "SpawnEffect42".
    Service::FXManager->CreateAndAttachFXToEntity(entity, assetName, Concat("SpawnEffect", entity->ID));
    Service::CombatController->CameraShakeObj->Shake(CameraShake::DURATION_MEDIUM, CameraShake::MAGNITUDE_MEDIUM);
}

}  // namespace kelvos
