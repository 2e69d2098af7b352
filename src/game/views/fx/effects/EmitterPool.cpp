/*
 * Lends out particle effects and takes them back in steps: an optional wait, a stop, a second
 * optional wait, then the return to the pool. The base class runs these steps and tracks each
 * return by a ticket in pendingReturns, while the two variants say how their kind of object is
 * stopped and stored. ReturnNow cuts the waits short for one ticket, and Destroy does so for all
 * of them before a variant gives up its pool.
 */
#include "game/views/fx/effects/EmitterPool.h"

#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {

EmitterPool* EmitterPool::CreateEmitterPool(engine::ParticleSystem* emitter, EmitterReturnedToPool onReturned) {
    if (!emitter) {
        return nullptr;
    }
    engine::SceneObject* root = emitter->GetSceneObject()->Root();
    // Counted from the root of the emitter's hierarchy, so an emitter with siblings leads to a
    // pool of whole roots. With a single emitter, only its own scene object is cloned.
    if (MultipleEmittersPool::GetAllEmitters(root).size() > 1) {
        return New<MultipleEmittersPool>(root, std::move(onReturned));
    }
    return New<SingleEmitterPool>(emitter, std::move(onReturned));
}

// With delays of 2 and 3 the emitter stops after 2 and is back in the pool after 5. With both at
// zero everything happens within this call, and the ticket comes back already spent, its
// PooledObject null.
EmitterPoolCookie* EmitterPool::StopEmitterAndReturnToPool(Object* pooledObject, float delayPreEmitterStop,
                                                           float delayPostEmitterStop) {
    if (!pooledObject) {
        return nullptr;
    }
    auto* pending = New<EmitterPoolCookie>();
    pending->PooledObject = pooledObject;
    pending->DelayPostEmitterStop = delayPostEmitterStop;
    // Listed before any step runs, because AfterStopEmitter may be reached at once and takes the
    // ticket off again.
    pendingReturns.emplace_back(pending);
    if (delayPreEmitterStop > 0.0f) {
        pending->TimerId = Service::ViewTimerManager->CreateViewTimer(
            delayPreEmitterStop, false, Bind(this, [this, ticket = Ref(pending)] { BeforeStopEmitter(ticket); }));
    } else {
        BeforeStopEmitter(pending);
    }
    return pending;
}

void EmitterPool::BeforeStopEmitter(EmitterPoolCookie* pending) {
    // Tells ReturnNow, if it comes during the second wait, that the emitter needs no further stop.
    pending->Stopped = true;
    StopEmitter(pending->PooledObject);
    if (pending->DelayPostEmitterStop > 0.0f) {
        pending->TimerId = Service::ViewTimerManager->CreateViewTimer(
            pending->DelayPostEmitterStop, false,
            Bind(this, [this, ticket = Ref(pending)] { AfterStopEmitter(ticket); }));
    } else {
        AfterStopEmitter(pending);
    }
}

void EmitterPool::AfterStopEmitter(EmitterPoolCookie* pending) {
    std::erase(pendingReturns, pending);
    // Cleared before the pool and the callback are called, so a ReturnNow for this ticket from
    // there on does nothing. The local reference keeps the object alive meanwhile.
    const Ref<Object> pooledObject = std::exchange(pending->PooledObject, nullptr);
    ReturnEmitter(pooledObject);
    emitterReturnedToPool(pooledObject);
}

void EmitterPool::ReturnNow(EmitterPoolCookie* pending) {
    if (!pending || !pending->PooledObject) {
        return;
    }
    if (Service::ViewTimerManager) {
        // A timer left running would later carry out its step on a ticket that has no object any
        // more.
        Service::ViewTimerManager->EnsureTimerKilled(pending->TimerId);
    }
    if (!std::exchange(pending->Stopped, true)) {
        StopEmitter(pending->PooledObject);
    }
    AfterStopEmitter(pending);
}

void EmitterPool::Destroy() {
    // The list is swapped out first, since each ReturnNow erases from pendingReturns, which would
    // upset a loop over it.
    for (EmitterPoolCookie* pending : std::exchange(pendingReturns, {})) {
        ReturnNow(pending);
    }
}

SingleEmitterPool::SingleEmitterPool(engine::ParticleSystem* emitterProto, EmitterReturnedToPool onReturned)
    : EmitterPool(std::move(onReturned)) {
    const auto create = [prototype = Ref(emitterProto->GetSceneObject())](ParticleSystemPool*) {
        engine::SceneObject* instance = prototype->Clone();
        instance->SetActive(true);
        return instance->GetComponent<engine::ParticleSystem>();
    };
    // The functions create an instance, destroy it, switch it on when it is taken and switch it
    // off when it is returned.
    emitterPool = New<ParticleSystemPool>(
        Bind(this, create), [](engine::ParticleSystem* emitter) { engine::Destroy(emitter->GetSceneObject()); },
        [](engine::ParticleSystem* emitter) { emitter->GetSceneObject()->SetActive(true); },
        [](engine::ParticleSystem* emitter) { emitter->GetSceneObject()->SetActive(false); });
}

engine::ParticleSystem* SingleEmitterPool::GetEmitter() {
    return emitterPool->GetFromPool();
}

EmitterPoolCookie* SingleEmitterPool::StopEmissionAndReturnToPool(engine::ParticleSystem* emitter,
                                                                  float delayPreEmitterStop,
                                                                  float delayPostEmitterStop) {
    return StopEmitterAndReturnToPool(emitter, delayPreEmitterStop, delayPostEmitterStop);
}

void SingleEmitterPool::StopEmitter(Object* pooledObject) {
    Cast<engine::ParticleSystem>(pooledObject)->Stop();
}

void SingleEmitterPool::ReturnEmitter(Object* pooledObject) {
    auto* emitter = Cast<engine::ParticleSystem>(pooledObject);
    // After Destroy there is no pool to go back to, so a late return destroys the instance. One
    // that the engine has already destroyed is not stored.
    if (!emitterPool) {
        engine::Destroy(emitter->GetSceneObject());
    } else if (engine::IsAlive(emitter)) {
        emitterPool->ReturnToPool(emitter);
    }
}

void SingleEmitterPool::Destroy() {
    // Pending returns are finished while the pool still exists, so their emitters are stored in it
    // and then go with it.
    EmitterPool::Destroy();
    if (emitterPool) {
        std::exchange(emitterPool, nullptr)->Destroy();
    }
}

MultipleEmittersPool::MultipleEmittersPool(engine::SceneObject* emitterRootProto, EmitterReturnedToPool onReturned)
    : EmitterPool(std::move(onReturned)) {
    const auto create = [prototype = Ref(emitterRootProto)](SceneObjectPool*) {
        engine::SceneObject* root = prototype->Clone();
        // The running number gives each clone a name of its own.
        root->SetName(Concat(root->Name(), "_", nextInstanceNumber++));
        // A new clone is handed out silent, and whoever takes it has to start its emitters.
        StopChildEmitters(root);
        return root;
    };
    // No function for taking is passed, although returning switches the root off, so a caller must
    // not count on a root being active.
    emitterRootPool = New<SceneObjectPool>(
        Bind(this, create), [](engine::SceneObject* root) { engine::Destroy(root); }, nullptr,
        [](engine::SceneObject* root) { root->SetActive(false); });
}

engine::SceneObject* MultipleEmittersPool::GetEmitterRoot() {
    return emitterRootPool->GetFromPool();
}

EmitterPoolCookie* MultipleEmittersPool::StopEmissionAndReturnToPool(engine::SceneObject* root,
                                                                     float delayPreEmitterStop,
                                                                     float delayPostEmitterStop) {
    return StopEmitterAndReturnToPool(root, delayPreEmitterStop, delayPostEmitterStop);
}

std::vector<engine::ParticleSystem*> MultipleEmittersPool::GetAllEmitters(engine::SceneObject* root) {
    return root->GetComponentsInChildren<engine::ParticleSystem>(true);
}

void MultipleEmittersPool::StopChildEmitters(engine::SceneObject* root) {
    for (engine::ParticleSystem* emitter : GetAllEmitters(root)) {
        emitter->Stop(false);
    }
}

void MultipleEmittersPool::StopEmitter(Object* pooledObject) {
    StopChildEmitters(Cast<engine::SceneObject>(pooledObject));
}

void MultipleEmittersPool::ReturnEmitter(Object* pooledObject) {
    auto* root = Cast<engine::SceneObject>(pooledObject);
    // As in the single pool, a root that comes back after Destroy is destroyed and not stored.
    if (!emitterRootPool) {
        engine::Destroy(root);
    } else if (engine::IsAlive(root)) {
        emitterRootPool->ReturnToPool(root);
    }
}

void MultipleEmittersPool::Destroy() {
    // This has to come first here too, while emitterRootPool can still take the pending roots.
    EmitterPool::Destroy();
    if (emitterRootPool) {
        std::exchange(emitterRootPool, nullptr)->Destroy();
    }
}

}  // namespace kelvos
