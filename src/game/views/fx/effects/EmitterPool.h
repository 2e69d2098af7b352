#pragma once

#include "game/core/containers/ObjectPool.h"
#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

// One pooled effect on its way back: first it is stopped, later it is returned.
class EmitterPoolCookie final : public Object {
public:
    Ref<Object> PooledObject;  // Empty once it is back.
    float DelayPostEmitterStop = 0.0f;
    uint32_t TimerId = 0;
    bool Stopped = false;
};

// Reuses the instances of one particle effect.
class EmitterPool : public Object {
public:
    // Gets a particle system from a single-emitter pool, an effect's root from the other kind.
    using EmitterReturnedToPool = Delegate<void(Object* poolObject)>;

    // The kind follows from how many particle systems the whole effect has. Null for null.
    static EmitterPool* CreateEmitterPool(engine::ParticleSystem* emitter, EmitterReturnedToPool onReturned);

    // Does at once what is left of a scheduled return; nothing when it is over.
    void ReturnNow(EmitterPoolCookie* pending);
    // Completes every scheduled return first.
    virtual void Destroy();

protected:
    explicit EmitterPool(EmitterReturnedToPool onReturned) : emitterReturnedToPool(std::move(onReturned)) {}

    // A delay of 0 or less is no wait at all.
    EmitterPoolCookie* StopEmitterAndReturnToPool(Object* pooledObject, float delayPreEmitterStop,
                                                  float delayPostEmitterStop);
    virtual void StopEmitter(Object* pooledObject) = 0;
    virtual void ReturnEmitter(Object* pooledObject) = 0;

private:
    void BeforeStopEmitter(EmitterPoolCookie* pending);
    void AfterStopEmitter(EmitterPoolCookie* pending);

    EmitterReturnedToPool emitterReturnedToPool;
    std::vector<Ref<EmitterPoolCookie>> pendingReturns;
};

// For an effect that is one particle system.
class SingleEmitterPool final : public EmitterPool {
public:
    SingleEmitterPool(engine::ParticleSystem* emitterProto, EmitterReturnedToPool onReturned);

    engine::ParticleSystem* GetEmitter();
    // Null for null.
    EmitterPoolCookie* StopEmissionAndReturnToPool(engine::ParticleSystem* emitter, float delayPreEmitterStop,
                                                   float delayPostEmitterStop);
    void Destroy() override;

private:
    void StopEmitter(Object* pooledObject) override;
    void ReturnEmitter(Object* pooledObject) override;

    Ref<ObjectPool<engine::ParticleSystem>> emitterPool;
};

// For an effect whose root holds several particle systems.
class MultipleEmittersPool final : public EmitterPool {
public:
    MultipleEmittersPool(engine::SceneObject* emitterRootProto, EmitterReturnedToPool onReturned);

    // The caller switches it on.
    engine::SceneObject* GetEmitterRoot();
    EmitterPoolCookie* StopEmissionAndReturnToPool(engine::SceneObject* root, float delayPreEmitterStop,
                                                   float delayPostEmitterStop);
    void Destroy() override;

    // Inactive ones too.
    static std::vector<engine::ParticleSystem*> GetAllEmitters(engine::SceneObject* root);
    static void StopChildEmitters(engine::SceneObject* root);
    static void StaticReset() { nextInstanceNumber = 0; }

private:
    void StopEmitter(Object* pooledObject) override;
    void ReturnEmitter(Object* pooledObject) override;

    static inline int32_t nextInstanceNumber = 0;

    Ref<ObjectPool<engine::SceneObject>> emitterRootPool;
};

}  // namespace kelvos
