/*
 * Brings one trained unit aboard the shuttle at its starport. The end of the walk, the shuttle,
 * the asset loads and the unit's view can become ready in varying order, so their callbacks lead
 * to TryShowEffect, which returns until all conditions hold and then calls Board. Board starts the
 * slide, the fade and a timer; the end of the fade destroys the unit, and the end of the timer
 * reports through onFinished and clears the rest in Cleanup. The card is optional: a failed load
 * or missing particle system turns showFullEffect off, and the unit boards without it.
 */
#include "game/views/world/life/TransportTroopEffect.h"

#include "game/board/EntityFactory.h"
#include "game/board/SmartEntity.h"
#include "game/board/grid/Board.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/animation/Anim.h"
#include "game/core/animation/AnimController.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/player/values/GeometryTag.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/ViewFader.h"
#include "game/views/world/WorldViewUtils.h"
#include "game/views/world/life/ShuttleAnim.h"
#include "game/views/world/life/ShuttleController.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Gives null both for a missing child and for a child without a particle system, so callers need
// one test.
engine::ParticleSystem* ParticlesOfChild(engine::SceneObject* effect, const char* name) {
    engine::SceneObject* child = effect->FindDescendant(name);
    return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

void LogMissingParticles(const char* name) {
    Service::Logger->ErrorFormat("Transport troop effect error: Particle system {0} not found in {1}", name,
                                 TransportTroopEffect::EFFECT_ASSET);
}

}  // namespace

TransportTroopEffect::TransportTroopEffect(SmartEntity* troopEntity, TroopTypeVO* troopVO, SmartEntity* starportEntity,
                                           ViewFader* entityFader, FinishedDelegate onFinished, bool showFullEffect)
    : troopVO(troopVO),
      troopEntity(troopEntity),
      starportEntity(starportEntity),
      entityFader(entityFader),
      onFinished(std::move(onFinished)),
      showFullEffect(showFullEffect) {
    if (showFullEffect) {
        LoadAssets();
    }
    ShuttleAnim* present = Service::ShuttleController->GetShuttleForStarport(starportEntity);
    // A shuttle in another state is not taken here; ShuttleAnimStateChanged delivers it once it
    // turns Idle.
    if (present && present->State() == ShuttleState::Idle) {
        shuttle = present;
    } else {
        Service::EventManager->RegisterObserver(this, EventId::ShuttleAnimStateChanged);
    }
    // Observed in either case, because the starport can be moved or replaced while the unit is
    // still walking.
    Service::EventManager->RegisterObserver(this, {EventId::BuildingMovedOnBoard, EventId::BuildingReplaced});
}

void TransportTroopEffect::LoadAssets() {
    // A TroopID of "Rifle" would give "unittransport_event_troop_Rifle".
    const std::string textureUid = TROOP_ASSET + troopVO->TroopID();
    auto* card = Service::StaticDataController->GetOptional<TextureVO>(textureUid);
    if (!card) {
        Service::Logger->WarnFormat("Transport troop effect error: {0} not found in TextureData", textureUid);
        // Turned off before any load starts, so TryShowEffect waits for no assets.
        showFullEffect = false;
        return;
    }
    // A skin may replace the picture.
    auto* tag = New<GeometryTag>(troopVO, card->AssetName());
    // Must come before the load, which reads the asset name back from the tag.
    Service::EventManager->SendEvent(EventId::TextureCreated, tag);
    const AssetFailureDelegate onFailure = Bind(this, &TransportTroopEffect::OnLoadFailed);
    Service::AssetManager->Load(troopHandle, tag->assetName, Bind(this, &TransportTroopEffect::OnTroopCardLoaded),
                                onFailure);
    Service::AssetManager->Load(effectHandle, EFFECT_ASSET, Bind(this, &TransportTroopEffect::OnEffectLoaded),
                                onFailure);
}

void TransportTroopEffect::OnTroopCardLoaded(engine::EngineObject* asset, const Cookie&) {
    troopCardTexture = Cast<engine::Texture>(asset);
    // Keeping the old value in the test means a failure of the other load is not undone here.
    showFullEffect = showFullEffect && troopCardTexture;
    TryShowEffect();
}

void TransportTroopEffect::OnEffectLoaded(engine::EngineObject* asset, const Cookie&) {
    effectObj = WorldViewUtils::Instantiate(asset);
    if (!effectObj) {
        OnLoadFailed();
        return;
    }
    effectObj->SetActive(false);
    troopCardPS = ParticlesOfChild(effectObj, TROOP_CARD_PARTICLE_SYSTEM);
    shuttleGlowPS = ParticlesOfChild(effectObj, SHUTTLE_GLOW_PARTICLE_SYSTEM);
    // The null test must come first, since the right side calls through troopCardPS. The material
    // matters because ShowCard copies it to carry the portrait.
    if (!troopCardPS || !SceneUtils::HasRendererMaterial(troopCardPS->GetComponent<engine::Renderer>())) {
        LogMissingParticles(TROOP_CARD_PARTICLE_SYSTEM);
        showFullEffect = false;
    }
    if (!shuttleGlowPS) {
        LogMissingParticles(SHUTTLE_GLOW_PARTICLE_SYSTEM);
        showFullEffect = false;
    }
    TryShowEffect();
}

void TransportTroopEffect::OnLoadFailed() {
    showFullEffect = false;
    // A unit that has already arrived may have been waiting only for this asset, so the conditions
    // are tested again.
    TryShowEffect();
}

void TransportTroopEffect::OnTroopReachedPathEnd() {
    // The exchange returns the old value, so a second call stops here and the unit is not added to
    // the starport twice.
    if (std::exchange(pathReached, true)) {
        return;
    }
    StorageSpreadUtils::AddTroopToStarportVisually(starportEntity, troopVO);
    TryShowEffect();
}

EatResponse TransportTroopEffect::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ShuttleAnimStateChanged) {
        auto* changed = cookie.As<ShuttleAnim>();
        // Shuttles of other starports raise this event too, so both the state and the starport
        // must match.
        if (changed->State() == ShuttleState::Idle && changed->Starport == starportEntity) {
            shuttle = changed;
            Service::EventManager->UnregisterObserver(this, id);
            TryShowEffect();
        }
    } else if (id == EventId::TroopViewReady) {
        if (cookie.As<EntityViewParams>()->Entity == troopEntity) {
            Service::EventManager->UnregisterObserver(this, id);
            TryShowEffect();
        }
    } else if (id == EventId::BuildingMovedOnBoard) {
        if (cookie.TryAs<SmartEntity>() == starportEntity) {
            // Boarding aims at this shuttle's position, so after a move it is fetched afresh, by
            // the next idle event or by TryShowEffect if that runs sooner.
            shuttle = nullptr;
            Service::EventManager->RegisterObserver(this, EventId::ShuttleAnimStateChanged);
        }
    } else if (auto* replacement = cookie.As<SmartEntity>();
               !starportEntity->StarportComp && replacement->StarportComp) {
        // The old starport has lost its StarportComp and the new entity has one, which tells this
        // replacement from that of another kind of building. From here on, onFinished reports the
        // new starport.
        starportEntity = replacement;
        shuttle = Service::ShuttleController->GetShuttleForStarport(replacement);
    }
    return EatResponse::NotEaten;
}

bool TransportTroopEffect::ShuttleReadyForShowEffect() const {
    // The center is tested as well as the shuttle because Board reads its position.
    return shuttle && IsAlive(shuttle->CenterOfMass);
}

void TransportTroopEffect::TryShowEffect() {
    // Cleanup clears troopEntity, so a call that arrives after the boarding has ended stops here.
    if (!troopEntity) {
        Service::Logger->Error("TryShowEffect with Null troopEntity");
        return;
    }
    if (boarding) {
        return;
    }
    if (!ShuttleReadyForShowEffect()) {
        shuttle = Service::ShuttleController->GetShuttleForStarport(starportEntity);
    }
    if (!ShuttleReadyForShowEffect()) {
        Service::EventManager->RegisterObserver(this, EventId::ShuttleAnimStateChanged);
        return;
    }
    // With showFullEffect off this is true at once. With it on, a loaded texture without the
    // effect instance still gives false.
    const bool assetsReady = !showFullEffect || (troopCardTexture && effectObj);
    if (!assetsReady || !pathReached) {
        return;
    }
    if (troopEntity->SceneObjectViewComp) {
        Board();
    } else {
        // Without a view there is no model to slide; the handler of this event comes back to
        // TryShowEffect.
        Service::EventManager->RegisterObserver(this, EventId::TroopViewReady);
    }
}

void TransportTroopEffect::Board() {
    // Set before the event goes out, so a call to TryShowEffect from one of its observers cannot
    // start a second boarding.
    boarding = true;
    Service::EventManager->SendEvent(EventId::TroopLoadingIntoStarport, troopEntity);
    engine::SceneObject* model = WorldViewUtils::ModelOf(troopEntity);
    if (!entityFader || !model) {
        // Nothing can be animated, so the boarding is reported at once, without a timer.
        Finish();
        return;
    }
    const Vec3 shuttleCenter = shuttle->CenterOfMass->Position();
    animPosition = New<AnimPosition>(model, POSITION_TWEEN_TIME, shuttleCenter);
    Service::AnimController->Animate(animPosition);
    entityFader->FadeOut(troopEntity.Get(), 0, FADE_OUT_TIME, nullptr,
                         Bind(this, &TransportTroopEffect::OnFadeOutComplete));
    const AssetMeshData* meshData = WorldViewUtils::MeshDataOf(model);
    if (meshData && meshData->ShadowObject) {
        meshData->ShadowObject->SetActive(false);
    }
    // This timer, not the fade, ends the boarding: 2.0 seconds against a fade of 0.3 leave the
    // card about 1.7 seconds more.
    timerId = Service::ViewTimerManager->CreateViewTimer(EFFECT_DURATION, false,
                                                         Bind(this, &TransportTroopEffect::OnEffectTimer));
    if (showFullEffect) {
        ShowCard(shuttleCenter);
    }
}

void TransportTroopEffect::ShowCard(Vec3 shuttleCenter) {
    // A shuttle center of (10, 5, 20) puts the effect at (10, 1.2, 20).
    effectObj->SetPosition({shuttleCenter.x, EFFECT_POS_Y, shuttleCenter.z});
    effectObj->SetActive(true);
    // The portrait goes on a copy, so other users of the effect's material keep their texture.
    // Cleanup destroys the copy.
    troopCardMaterial = SceneUtils::EnsureMaterialCopy(troopCardPS->GetComponent<engine::Renderer>());
    troopCardMaterial->SetMainTexture(troopCardTexture);
    troopCardPS->Play();
    shuttleGlowPS->Play();
    shuttle->PulseOutline();
}

void TransportTroopEffect::StopSliding() {
    if (animPosition) {
        // The field is emptied before the call, so a nested StopSliding finds nothing left to
        // complete.
        Service::AnimController->CompleteAndRemoveAnim(std::exchange(animPosition, nullptr));
    }
}

void TransportTroopEffect::OnFadeOutComplete() {
    // The fade can outlast the boarding when the world is reset meanwhile.
    if (!troopEntity) {
        return;
    }
    // The slide moves the unit's model, so it must end before the entity is destroyed.
    StopSliding();
    Service::EntityFactory->DestroyEntity(troopEntity, true, false);
}

void TransportTroopEffect::OnEffectTimer() {
    timerId = 0;
    Finish();
}

void TransportTroopEffect::Finish() {
    // The report must come first, since Cleanup clears both entities and the delegate itself.
    onFinished(troopEntity, starportEntity);
    Cleanup();
}

void TransportTroopEffect::Cleanup() {
    // OnEvent reads through starportEntity, so observing has to stop before that is cleared below.
    Service::EventManager->UnregisterObserver(this, {EventId::ShuttleAnimStateChanged, EventId::TroopViewReady,
                                                     EventId::BuildingMovedOnBoard, EventId::BuildingReplaced});
    // A timer left running would call Finish again with onFinished already null.
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    StopSliding();
    engine::Destroy(std::exchange(effectObj, nullptr));
    SceneUtils::DestroyMaterial(std::exchange(troopCardMaterial, nullptr));
    Service::AssetManager->Release(troopHandle);
    Service::AssetManager->Release(effectHandle);
    troopEntity = nullptr;
    starportEntity = nullptr;
    shuttle = nullptr;
    onFinished = nullptr;
}

}  // namespace kelvos
