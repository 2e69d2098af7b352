/*
 * Carries one attacking ship's display from its approach to its removal. The constructor sets view
 * timers for shadow and dust, then asks for the ship's model; once that arrives, OnShipLoaded
 * poses it, collects its muzzles and requests the dust effects and the carried object where the
 * type needs them. Loads and timers run independently, so a step whose object has not arrived does
 * less or nothing. ReleaseDropoff and LandDropoff pass the carried object from ship to projectile
 * to ground. Destroy stops the timers and removes the ship, while the carried object fades out by
 * itself.
 */
#include "game/combat/specialattacks/SpecialAttackView.h"

#include "game/combat/damage/Bullet.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/world/WorldPreloader.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/views/camera/battle/ProjectileView.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/ViewFader.h"
#include "game/views/world/life/LandingTakeOffEffectAnim.h"
#include "game/views/world/life/ShadowAnim.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr const char* FLY_CLIP = "Fly";
constexpr const char* ATTACHED_SHADOW_TRIGGER = "Stored";
constexpr const char* FALLING_SHADOW_TRIGGER = "Drop";
constexpr const char* GROUND_SHADOW_TRIGGER = "Idle";
constexpr const char* LANDING_EFFECT = "fx_landing_lrg";
constexpr const char* TAKEOFF_EFFECT = "fx_takeoff_lrg";
constexpr const char* ATTACHMENT_LOCATOR = "locator_attach";

// A ship's shadow lasts this many times as long as its approach.
constexpr float SHADOW_LIFE_FACTOR = 3.0f;

// Seconds.
constexpr float DETACH_FADE_OUT_DELAY = 1.0f;
constexpr float DETACH_FADE_OUT_TIME = 2.0f;
// The landing delays count from the creation of the view, not from the arrival of the model, and
// the take-off delay counts from the landing. Dust therefore rises at 3 and 5 seconds, or at 1 and
// 3 for a hauler.
constexpr float LANDING_EFFECT_DELAY = 3.0f;
constexpr float LANDING_EFFECT_DELAY_HAULER = 1.0f;
constexpr float TAKEOFF_EFFECT_DELAY = 2.0f;

void SetParticlesPlaying(engine::SceneObject* effect, bool playing) {
    // An effect is null until its asset has loaded; a landing that comes sooner simply raises no
    // dust.
    if (!effect) {
        return;
    }
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>()) {
        if (playing) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
}

// The slot says which field of the animator receives the effect, so landing and take-off dust
// share one loader.
void LoadDustEffect(LandingTakeOffEffectAnim* animator, AssetHandle& handle, const char* assetName,
                    Ref<engine::SceneObject> LandingTakeOffEffectAnim::* slot) {
    const auto onLoaded = [animator, slot](engine::EngineObject* asset, const Cookie&) {
        // The animator gets a copy of its own, which Destroy can remove without touching the
        // loaded asset.
        animator->*slot = AssetManager::CloneSceneObject(Cast<engine::SceneObject>(asset));
        // Kept still until OnLanding or OnTakeOff starts it.
        SetParticlesPlaying(animator->*slot, false);
    };
    Service::AssetManager->Load(handle, assetName, Bind(animator, onLoaded));
}

}  // namespace

SpecialAttackView::SpecialAttackView(SpecialAttack* attack, int32_t roll, int32_t heading, float speed)
    : attack(attack),
      type(attack->VO),
      targetWorldPos(attack->TargetWorldPos),
      roll(roll),
      heading(heading),
      speed(speed) {
    // This must come before LoadShip: a preloaded ship arrives within that call, and OnShipLoaded
    // sets up shadow and dust only if the shadow animator already exists.
    if (type->IsDropship() || type->HasDropoff()) {
        ScheduleLanding();
    }
    LoadShip();
}

void SpecialAttackView::LoadShip() {
    if (const WorldPreloadAsset* preloaded = Service::WorldPreloader->GetPreloadedAsset(type->AssetName())) {
        // The handle goes into the same field that a fresh load would fill, so Destroy releases it
        // in either case.
        handle = preloaded->Handle;
        OnShipLoaded(preloaded->GameObj);
        return;
    }
    const auto onLoaded = [this](engine::EngineObject* asset, const Cookie&) {
        OnShipLoaded(Cast<engine::SceneObject>(asset));
    };
    Service::AssetManager->Load(handle, type->AssetName(), Bind(this, onLoaded));
}

void SpecialAttackView::OnShipLoaded(engine::SceneObject* ship) {
    // Without a model the view stays empty: no dust or carried object is requested, and
    // GetGunLocator answers null.
    if (!ship) {
        return;
    }
    StarshipSceneObject = ship;
    ship->SetActive(true);
    if (shadowAnimator) {
        shadowAnimator->EnsureShadowAnimSetup(ship);
        LoadEffects();
    }
    if (type->HasDropoff()) {
        const auto onLoaded = [this](engine::EngineObject* asset, const Cookie&) {
            OnDropoffLoaded(Cast<engine::SceneObject>(asset));
        };
        Service::AssetManager->Load(attachmentHandle, type->DropoffAttachedAssetName(), Bind(this, onLoaded));
    }
    OrientShip();

    if (const auto* meshData = ship->GetComponent<AssetMeshData>()) {
        gunLocators = meshData->GunLocatorObjects;
    }
    // Shots still need a place to start from, so a ship without muzzles fires from its own origin.
    if (gunLocators.empty()) {
        Service::Logger->ErrorFormat("SpecialAttack gun locator game objects are not set in meta: {0}", type->Uid());
        gunLocators.emplace_back(ship);
    }
    // A speed set while the model was loading was only stored, since there were no clips to apply
    // it to. It takes effect here.
    SetSpeed(speed);
    if (auto* player = ship->GetComponent<engine::ClipPlayer>()) {
        player->Play(FLY_CLIP);
    }
}

void SpecialAttackView::OrientShip() {
    const Quat rolled = Quat::AngleAxis(static_cast<float>(roll), Vec3::Forward());
    StarshipSceneObject->SetRotation(rolled * Quat::AngleAxis(static_cast<float>(heading), Vec3::Up()));
    // Only x and z come from the target; the model keeps the height it was loaded with.
    StarshipSceneObject->SetPosition({targetWorldPos.x, StarshipSceneObject->Position().y, targetWorldPos.z});
}

void SpecialAttackView::LoadEffects() {
    effectAnimator = New<LandingTakeOffEffectAnim>(StarshipSceneObject);
    LoadDustEffect(effectAnimator, effectAnimator->LandingHandle, LANDING_EFFECT,
                   &LandingTakeOffEffectAnim::LandingEffect);
    LoadDustEffect(effectAnimator, effectAnimator->TakeoffHandle, TAKEOFF_EFFECT,
                   &LandingTakeOffEffectAnim::TakeOffEffect);
}

// Stores the speed even when there is no ship yet, and otherwise applies it to every clip, so that
// a later clip runs at the same rate.
void SpecialAttackView::SetSpeed(float newSpeed) {
    speed = newSpeed;
    const auto* player = StarshipSceneObject ? StarshipSceneObject->GetComponent<engine::ClipPlayer>() : nullptr;
    if (!player) {
        return;
    }
    for (engine::ClipState* state : player->States()) {
        state->Speed = speed;
    }
}

engine::SceneObject* SpecialAttackView::GetGunLocator() {
    if (gunLocators.empty()) {
        return nullptr;
    }
    // The index moves before it is read and wraps at the end: three muzzles are used in the order
    // 1, 2, 0, and a single one is always 0.
    shotIndex = (shotIndex + 1) % gunLocators.size();
    return gunLocators[shotIndex];
}

void SpecialAttackView::OnDropoffLoaded(engine::SceneObject* dropoff) {
    StarshipDetachableSceneObject = dropoff;
    if (!dropoff) {
        return;
    }
    detachableObjectShadowAnimator = New<ShadowAnim>(dropoff);
    detachableObjectShadowAnimator->PlayShadowAnim(true);
    engine::SceneObject* locator = StarshipSceneObject->FindDescendant(ATTACHMENT_LOCATOR);
    // A model without the locator carries the object at its own origin.
    dropoff->SetParent(locator ? locator : StarshipSceneObject.Get());
    dropoff->SetLocalPosition({});
    dropoff->SetLocalRotation(Quat::Identity());
    PlayDropoffShadow(ATTACHED_SHADOW_TRIGGER);
}

// Callers must have checked that the carried object exists. A model without a player, or without
// this clip, keeps the shadow it has.
void SpecialAttackView::PlayDropoffShadow(const std::string& clip) {
    auto* player = StarshipDetachableSceneObject->GetComponent<engine::ClipPlayer>();
    if (player && player->State(clip)) {
        player->Play(clip);
    }
}

void SpecialAttackView::ReleaseDropoff(Bullet* bullet) {
    // The bullet's own view was held back, so that the object can be hung on it here.
    ProjectileView* carrier = Service::ProjectileViewManager->SpawnProjectile(bullet);
    // Checked only after the spawn, so that the projectile gets its view even when the carried
    // object has not loaded.
    if (!StarshipDetachableSceneObject || !carrier) {
        return;
    }
    StarshipDetachableSceneObject->SetParent(carrier->GetTransform());
    PlayDropoffShadow(FALLING_SHADOW_TRIGGER);
}

void SpecialAttackView::LandDropoff() {
    engine::SceneObject* dropoff = StarshipDetachableSceneObject;
    if (!dropoff) {
        return;
    }
    PlayDropoffShadow(GROUND_SHADOW_TRIGGER);
    dropoff->SetParent(nullptr);
    // Sets the object on the ground at height 0, below the point where the projectile left it. It
    // has to be detached first, or it would go on following its carrier.
    dropoff->SetPosition({dropoff->Position().x, 0.0f, dropoff->Position().z});
}

void SpecialAttackView::ScheduleLanding() {
    // There is no model yet; OnShipLoaded hands it over through EnsureShadowAnimSetup.
    shadowAnimator = New<ShadowAnim>(nullptr);
    shadowAnimator->PlayShadowAnim(true);
    const bool isHauler = type->IsDropship() && type->HasDropoff();
    After(isHauler ? LANDING_EFFECT_DELAY_HAULER : LANDING_EFFECT_DELAY, Bind(this, &SpecialAttackView::OnLanding));
    // The type gives milliseconds and the timers take seconds. An approach of 4000 becomes 4
    // seconds, and the shadow is switched off after 12.
    const float approachSeconds = static_cast<float>(type->AnimationDelay()) / 1000.0f;
    After(SHADOW_LIFE_FACTOR * approachSeconds, Bind(this, [this] { shadowAnimator->PlayShadowAnim(false); }));
}

void SpecialAttackView::OnLanding() {
    // The animator is made when the ship loads, so it is missing if the landing time comes first.
    // Take-off is not scheduled then, which is why OnTakeOff can use the animator without a check.
    if (!effectAnimator) {
        Service::Logger->WarnFormat("DropShip SpecialAttack EffectAnimator is null: {0}", type->Uid());
        return;
    }
    Service::ViewTimeEngine->RegisterFrameTimeObserver(effectAnimator);
    SetParticlesPlaying(effectAnimator->LandingEffect, true);
    After(TAKEOFF_EFFECT_DELAY, Bind(this, &SpecialAttackView::OnTakeOff));
}

void SpecialAttackView::OnTakeOff() {
    SetParticlesPlaying(effectAnimator->TakeOffEffect, true);
    Service::EventManager->SendEvent(EventId::SpecialAttackDropshipFlyingAway, attack.Get());
    // The animator needs frame time only between landing and take-off. Destroy unregisters it as
    // well, for a view that is removed in between.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(effectAnimator);
}

// Starts a timer that fires once and notes its id, so that Destroy can stop whatever is still
// waiting. New delayed steps should go through here.
void SpecialAttackView::After(float seconds, Delegate<void(uint32_t, const Cookie&)> callback) {
    viewTimers.push_back(Service::ViewTimerManager->CreateViewTimer(seconds, false, std::move(callback)));
}

void SpecialAttackView::Destroy() {
    // Timers go first, so that no landing or take-off step runs on a ship that is being taken
    // apart. The exchange leaves the list empty.
    for (const uint32_t timer : std::exchange(viewTimers, {})) {
        Service::ViewTimerManager->KillViewTimer(timer);
    }
    // Must precede the removal of the ship, because an object that was never dropped is still its
    // child and has to be detached to outlast it.
    FadeOutDropoff();
    if (shadowAnimator) {
        shadowAnimator->PlayShadowAnim(false);
    }
    if (effectAnimator) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(effectAnimator);
        engine::Destroy(effectAnimator->LandingEffect);
        engine::Destroy(effectAnimator->TakeOffEffect);
        Service::AssetManager->Release(effectAnimator->LandingHandle);
        Service::AssetManager->Release(effectAnimator->TakeoffHandle);
    }
    // The muzzles belong to the ship's model, so the references are dropped along with it.
    gunLocators.clear();
    engine::Destroy(StarshipSceneObject);
    StarshipSceneObject = nullptr;
    Service::AssetManager->Release(handle);
}

// The carried object outlives the ship by about three seconds: one of waiting and two of fading.
// Its asset handle is released only after the object is gone, or at once if there is no object.
void SpecialAttackView::FadeOutDropoff() {
    if (!StarshipDetachableSceneObject) {
        Service::AssetManager->Release(attachmentHandle);
        return;
    }
    StarshipDetachableSceneObject->SetParent(nullptr);
    const auto onFaded = [this] {
        detachableObjectShadowAnimator->PlayShadowAnim(false);
        engine::Destroy(StarshipDetachableSceneObject);
        StarshipDetachableSceneObject = nullptr;
        Service::AssetManager->Release(attachmentHandle);
    };
    dropoffFader = New<ViewFader>();
    dropoffFader->FadeOut(StarshipDetachableSceneObject.Get(), DETACH_FADE_OUT_DELAY, DETACH_FADE_OUT_TIME, nullptr,
                          Bind(this, onFaded));
}

}  // namespace kelvos
