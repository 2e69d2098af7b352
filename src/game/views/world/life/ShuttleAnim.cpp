/*
 * Plays a ship's states one after another, each as the clip of the same name, and tells observers
 * of every change. EnqueueState starts a state at once when no clip is being timed; otherwise the
 * end of the running clip fetches the next one. Frame updates run only during timed clips, and
 * keep the shadow and the dust under the ship. Pulses of the outline have timers of their own,
 * apart from the queue.
 */
#include "game/views/world/life/ShuttleAnim.h"

#include "game/board/SmartEntity.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/animation/Anim.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/startup/assets/AssetManager.h"
#include "game/views/world/ShaderSwappedAsset.h"
#include "game/views/world/life/ShadowAnim.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

void PlayDustOf(engine::SceneObject* effect) {
    if (auto* particles = IsAlive(effect) ? effect->GetComponent<engine::ParticleSystem>() : nullptr) {
        particles->Play();
    }
}

}  // namespace

ShuttleAnim::ShuttleAnim(SmartEntity* starport) : Starport(starport) {}

void ShuttleAnim::EnqueueState(ShuttleState next) {
    states.push_back(next);
    // A nonzero id means that a clip is still being timed, and its end will fetch this state.
    if (timerId == 0) {
        DequeueState();
    }
}

void ShuttleAnim::DequeueState() {
    // Without a model the queue is dropped, not kept, so states have to be queued again once the
    // clip player is set.
    if (!Anim) {
        Stop();
        return;
    }
    while (!states.empty()) {
        state = states.front();
        states.pop_front();
        if (state == ShuttleState::None) {
            return;
        }
        PlayDust();
        Anim->Play(ToString(state));
        Service::EventManager->SendEvent(EventId::ShuttleAnimStateChanged, this);
        // An observer may have removed the shuttle, or begun another state.
        if (!Anim || timerId != 0) {
            return;
        }
        // All clips of a ship are equally long, so the first one tells the wait.
        const float wait = state != ShuttleState::Idle && Anim->ClipCount() > 0 ? Anim->States().front()->Length() : 0;
        // Idle has no wait, so a lift-off queued behind it starts in the same pass. When nothing
        // follows, Idle stays the current state without a timer.
        if (wait > 0) {
            Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
            timerId =
                Service::ViewTimerManager->CreateViewTimer(wait, false, Bind(this, &ShuttleAnim::OnAnimationFinished));
            return;
        }
    }
}

void ShuttleAnim::PlayDust() {
    if (state == ShuttleState::LiftOff) {
        PlayDustOf(TakeOffEffect);
    } else if (state == ShuttleState::Landing) {
        const float delay = IsContrabandShuttle ? CONTRABAND_EFFECT_DELAY : EFFECT_DELAY;
        Service::ViewTimerManager->EnsureTimerKilled(dustTimerId);
        // The effect is looked up when the timer fires, so dust that finishes loading during the
        // delay is still played.
        dustTimerId =
            Service::ViewTimerManager->CreateViewTimer(delay, false, Bind(this, [this] { PlayDustOf(LandingEffect); }));
    }
}

void ShuttleAnim::OnAnimationFinished() {
    // Has to come before the dequeuing, which takes a nonzero id after its event as a sign that an
    // observer began another state.
    timerId = 0;
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    DequeueState();
}

// Leaves the landing dust and the outline timers running; Unload ends those as well.
void ShuttleAnim::Stop() {
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    if (Anim) {
        Anim->Stop();
    }
    states.clear();
    state = ShuttleState::None;
}

void ShuttleAnim::Unload() {
    Stop();
    Service::ViewTimerManager->EnsureTimerKilled(dustTimerId);
    for (const uint32_t id : std::exchange(outlineTimerIds, {})) {
        Service::ViewTimerManager->KillViewTimer(id);
    }
    // The outline goes before the model it was set up on, and the objects go before the asset
    // handles they came from. The shadow material is a copy made for this ship, so it is destroyed
    // by itself.
    if (shuttleOutline) {
        std::exchange(shuttleOutline, nullptr)->Cleanup();
    }
    SceneUtils::DestroyMaterial(std::exchange(ShadowMaterial, nullptr));
    for (Ref<engine::SceneObject>* owned : {&GameObj, &LandingEffect, &TakeOffEffect}) {
        engine::Destroy(std::exchange(*owned, nullptr));
    }
    for (AssetHandle* handle : {&MainHandle, &LandingHandle, &TakeoffHandle}) {
        Service::AssetManager->Release(*handle);
    }
    Anim = nullptr;
    CenterOfMass = nullptr;
    ShadowSceneObject = nullptr;
}

void ShuttleAnim::PulseOutline() {
    if (!shuttleOutline) {
        shuttleOutline = New<OutlinedAsset>();
        shuttleOutline->Init(GameObj);
        shuttleOutline->SetOutlineWidth(OUTLINE_WIDTH);
    }
    // Pulses may overlap and share one outline. With pulses at 0 and 0.2 seconds the timers end at
    // 0.3 and 0.5, and the outline goes at 0.5.
    outlineTimerIds.push_back(
        Service::ViewTimerManager->CreateViewTimer(OUTLINE_DURATION, false, Bind(this, &ShuttleAnim::OnOutlineTimer)));
}

void ShuttleAnim::OnOutlineTimer(uint32_t id, const Cookie&) {
    RemoveFirst(outlineTimerIds, id);
    if (outlineTimerIds.empty()) {
        std::exchange(shuttleOutline, nullptr)->RemoveOutline();
    }
}

void ShuttleAnim::OnViewFrameTime(float) {
    ShadowAnim::PlaceShadow(CenterOfMass, ShadowSceneObject, ShadowMaterial, ShadowAnim::SHADOW_POS_Y);
    ShadowAnim::PlaceUnder(CenterOfMass, LandingEffect, ShadowAnim::SHADOW_POS_Y);
    ShadowAnim::PlaceUnder(CenterOfMass, TakeOffEffect, ShadowAnim::SHADOW_POS_Y);
}

}  // namespace kelvos
