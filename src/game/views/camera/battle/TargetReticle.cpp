/*
 * Marks targets on the board with pooled reticles that shrink and turn into place.
 * TargetIdentifier answers an event by taking a reticle from the pool, starting a timer that will
 * return it, and aiming it. Each TargetReticle loads its own model and may be aimed before that
 * arrives: SetTarget then keeps the entity for later, whereas SetWorldTarget lets the request go.
 * Once aimed, a reticle is animated by frame callbacks until the lock-on is over.
 */
#include "game/views/camera/battle/TargetReticle.h"

#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/SizeComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/combat/attack/ShooterController.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/Units.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr const char* RETICLE_ASSET = "tac_reticle_quad";

}  // namespace

TargetReticle::TargetReticle(int32_t number) : name(Concat("TargetReticle ", number)) {
    // Reticles last as long as the game, so the handle is never given back.
    AssetHandle handle = AssetHandle::Invalid;
    const auto onFail = [] { Service::Logger->Error("Failed to load target reticle"); };
    Service::AssetManager->Load(handle, RETICLE_ASSET, Bind(this, &TargetReticle::OnLoad), onFail);
}

void TargetReticle::OnLoad(engine::EngineObject* asset, const Cookie&) {
    auto* model = Cast<engine::SceneObject>(asset);
    // Without a model View stays null, and the reticle can still pass through the pool without
    // showing anything.
    if (!model) {
        return;
    }
    View = InstanceOfAsset(model, RETICLE_ASSET);
    View->SetName(name);
    View->SetActive(false);
    if (pendingTarget) {
        // View is set by now, so this call aims the reticle instead of storing the target again.
        SetTarget(std::exchange(pendingTarget, nullptr));
    }
}

void TargetReticle::SetTarget(SmartEntity* entity) {
    if (!View) {
        // Only the latest target is kept while the model loads.
        pendingTarget = entity;
    } else if (entity->TransformComp && entity->SizeComp) {
        const Vec3 size = entity->SizeComp->ToVector3();
        SetWorldTarget(entity->TransformComp->CenterX(), entity->TransformComp->CenterZ(), size.x, size.z);
    }
}

void TargetReticle::SetWorldTarget(float boardX, float boardZ, float width, float depth) {
    constexpr float ELEVATION = 0.01f;
    constexpr float SIZE_OVER_TARGET = 1.4f;
    if (!View) {
        return;
    }
    View->SetPosition({Units::BoardToWorldX(boardX), ELEVATION, Units::BoardToWorldZ(boardZ)});
    // The longer side decides, so the mark stays square: a target of 2 by 3 cells gets 3 * 1.4 =
    // 4.2 cells. Converting a length this way relies on BoardToWorldX being a pure scale without
    // an offset.
    reticleScale = Units::BoardToWorldX(std::max(width, depth)) * SIZE_OVER_TARGET;
    View->SetActive(true);
    StartLockon();
}

void TargetReticle::Deactivate() {
    // A target that is still waiting for the model would otherwise show for good.
    pendingTarget = nullptr;
    if (View) {
        View->SetActive(false);
    }
}

void TargetReticle::StartLockon() {
    age = 0.0f;
    // Applied at once, so the mark does not appear for a frame in the pose its last use left
    // behind.
    ApplyLockon();
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void TargetReticle::OnViewFrameTime(float dt) {
    age += dt;
    if (age >= std::max(LOCKON_SPIN_DURATION, LOCKON_SCALE_DURATION)) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    // Also runs on the last frame, after unregistering, so that the mark ends exactly at its final
    // size and angle.
    ApplyLockon();
}

void TargetReticle::ApplyLockon() {
    // At 0.15 seconds the scale is halfway from 3 to 1, so 2, and the angle is 180 * 0.7 = 126
    // degrees. The scale is done at 0.3 seconds but the spin at 0.5, so Lerp is given fractions
    // above 1 and has to hold its end value.
    View->SetLocalScale(Vec3::One() * (reticleScale * Lerp(LOCKON_SCALE_FACTOR, 1.0f, age / LOCKON_SCALE_DURATION)));
    View->SetEulerAngles({0.0f, Lerp(LOCKON_ROTATION, 0.0f, age / LOCKON_SPIN_DURATION), 0.0f});
}

// The pool is handed Deactivate as a callback, which is why DeactivateTargetReticle merely returns
// the reticle.
TargetIdentifier::TargetIdentifier()
    : ObjectPool([](ObjectPool* pool) { return New<TargetReticle>(pool->Capacity); }, nullptr, nullptr,
                 [](TargetReticle* reticle) { reticle->Deactivate(); }) {
    constexpr int32_t INITIAL_RETICLES = 10;
    Service::EventManager->RegisterObserver(
        this, {EventId::TroopAcquiredFirstTarget, EventId::SpecialAttackDeployed, EventId::CreatureDeployed});
    // Creating reticles up front also requests their models early, which matters to MarkLanding,
    // whose marks are lost if the model is not there.
    EnsurePoolCapacity(INITIAL_RETICLES);
}

EatResponse TargetIdentifier::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::TroopAcquiredFirstTarget) {
        MarkFirstTarget(cookie.As<SmartEntity>());
    } else {
        // The two remaining events both carry a SpecialAttack. Registering for another event needs
        // a branch of its own here.
        MarkLanding(cookie.As<SpecialAttack>());
    }
    return EatResponse::NotEaten;
}

void TargetIdentifier::MarkLanding(const SpecialAttack* attack) {
    // Moves the mark from the cell's corner to its middle: cell 10 becomes 10.5.
    const float x = static_cast<float>(attack->TargetBoardX) + STARSHIP_RETICLE_OFFSET;
    const float z = static_cast<float>(attack->TargetBoardZ) + STARSHIP_RETICLE_OFFSET;
    const float size = attack->VO->ReticleScale();
    ShowReticleFor(attack->VO->ReticleDuration())->SetWorldTarget(x, z, size, size);
}

void TargetIdentifier::MarkFirstTarget(SmartEntity* troop) {
    // A troop without a team component counts as an attacker.
    const bool attacks = !troop->TeamComp || troop->TeamComp->TeamType == TeamType::Attacker;
    const bool targetsItself = troop->TroopComp && troop->TroopComp->TroopShooterVO->TargetSelf();
    if (!attacks || targetsItself || !troop->ShooterComp) {
        return;
    }
    // The target is looked up first, so no reticle is taken from the pool when there is none.
    if (SmartEntity* target = Service::ShooterController->GetPrimaryTarget(troop)) {
        ShowReticleFor(RETICLE_LIFE_TIME)->SetTarget(target);
    }
}

TargetReticle* TargetIdentifier::ShowReticleFor(float seconds) {
    TargetReticle* reticle = GetFromPool();
    // The timer starts before the caller aims the reticle, and it runs even if the model never
    // arrives. A negative duration is treated as zero.
    Service::ViewTimerManager->CreateViewTimer(std::max(seconds, 0.0f), false,
                                               Bind(this, &TargetIdentifier::DeactivateTargetReticle), reticle);
    return reticle;
}

void TargetIdentifier::DeactivateTargetReticle(uint32_t, const Cookie& reticle) {
    ReturnToPool(reticle.As<TargetReticle>());
}

}  // namespace kelvos
