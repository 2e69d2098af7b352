/*
 * Loads a ring asset, scales its white particle system to the range of a shooter or trap, and
 * attaches it to that entity's view. Loading is asynchronous, so a show that comes before the
 * asset is kept in pendingEntity and replayed by the load callback. While the ring is attached,
 * govc names the view that holds it, and hiding or destroying goes through that reference.
 */
#include "game/views/world/editing/RadiusView.h"

#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

RadiusView::RadiusView(const std::string& assetName) {
    Service::AssetManager->RegisterPreloadableAsset(assetName);
    Service::AssetManager->Load(handle, assetName, Bind(this, &RadiusView::OnRingLoaded));
}

void RadiusView::OnRingLoaded(engine::EngineObject* asset, const Cookie&) {
    // Set before SetupAssetOnLoad, because FindRing may clear it again when a child has no
    // particle system.
    ready = true;
    radiusSceneObject = WorldViewUtils::Instantiate(asset);
    if (radiusSceneObject) {
        SetupAssetOnLoad();
        radiusSceneObject->SetActive(false);
    }
    if (SmartEntity* entity = std::exchange(pendingEntity, nullptr)) {
        ShowHighlight(entity);
    }
}

void RadiusView::SetupAssetOnLoad() {
    whiteRingParticles = FindRing("fx_radius_white");
    redRingParticles = FindRing("fx_radius_red");
    topRingParticles = FindRing("fx_radius_top");
}

engine::ParticleSystem* RadiusView::FindRing(const std::string& childName) {
    engine::SceneObject* child = radiusSceneObject->FindChild(childName);
    auto* particles = child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
    if (child && !particles) {
        ready = false;
        Service::Logger->Error("The incorrect assetbundle has been loaded for 'fx_radius_ring'");
    }
    return particles;
}

void RadiusView::ShowHighlight(SmartEntity* entity) {
    constexpr Vec3 ABOVE_GROUND(0, 0.06f, 0);
    if (!ready) {
        // Only the latest request is kept: showing A and then B before the load ends shows B, and
        // a null entity cancels the wait.
        pendingEntity = entity;
        return;
    }
    if (!entity) {
        Service::Logger->Error("RadiusView.ShowHighlight: Entity = null");
        return;
    }
    if (!entity->SceneObjectViewComp) {
        return;
    }
    if (!IsAlive(radiusSceneObject)) {
        Service::Logger->Error("RadiusView.ShowHighlight: radiusSceneObject = null");
        return;
    }
    radiusSceneObject->SetActive(true);
    if (!SetupParticlesOnShow(entity)) {
        radiusSceneObject->SetActive(false);
        return;
    }
    govc = entity->SceneObjectViewComp;
    govc->AttachSceneObject(RADIUS_KEY, radiusSceneObject, ABOVE_GROUND, true, false);
}

bool RadiusView::SetupParticlesOnShow(SmartEntity* entity) {
    // False makes ShowHighlight switch the ring off again and attach nothing. A shooter's range
    // wins over a trap's when both components are present.
    if (!entity->ShooterComp && !entity->TrapComp) {
        return false;
    }
    const uint32_t range = entity->ShooterComp ? entity->ShooterComp->ShooterVO->MaxAttackRange()
                                               : TrapUtils::GetTrapAttackRadius(entity->TrapComp->Type);
    SetupParticleSystemWithRange(whiteRingParticles, static_cast<float>(range), PREWARM_DURATION);
    return true;
}

void RadiusView::SetupParticleSystemWithRange(engine::ParticleSystem* particles, float range, float prewarm) {
    if (!particles) {
        return;
    }
    // A range of 0 switches off just this particle object. A range of 10 gives a StartSize of 10 *
    // 8.7 = 87.
    particles->GetSceneObject()->SetActive(range > 0);
    if (range > 0) {
        particles->StartSize = range * PARTICLE_SCALE;
        particles->Simulate(prewarm);
        particles->Play();
    }
}

void RadiusView::HideHighlight() {
    // Cleared even when nothing is attached, so that a load which ends later does not show a ring
    // already dismissed.
    pendingEntity = nullptr;
    if (govc) {
        std::exchange(govc, nullptr)->DetachSceneObject(RADIUS_KEY);
        radiusSceneObject->SetActive(false);
    }
}

void RadiusView::Destroy() {
    // The ring must leave the view before it is destroyed, and the asset handle is released last,
    // after its instance is gone.
    HideHighlight();
    engine::Destroy(std::exchange(radiusSceneObject, nullptr));
    Service::AssetManager->Release(handle);
}

}  // namespace kelvos
