#pragma once

#include "runtime/engine/animation/ParticleSystem.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {
class ParticleSystem;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// Objects that wait to be used again, the longest-waiting first. Only the creating callback is required.
template <class T>
class ObjectPool : public Object {
public:
    using CreateDelegate = Delegate<T*(ObjectPool*)>;
    using ElementDelegate = Delegate<void(T*)>;

    explicit ObjectPool(CreateDelegate create, ElementDelegate destroy = nullptr, ElementDelegate activate = nullptr,
                        ElementDelegate deactivate = nullptr)
        : create(create), destroy(destroy), activate(activate), deactivate(deactivate) {}

    // How many elements wait in the pool.
    int32_t Count() const { return CountOf(pool); }

    void EnsurePoolCapacity(int32_t wanted) {
        for (int32_t missing = wanted - Capacity; missing > 0; --missing) {
            ReturnToPool(CreateNew());
        }
    }

    virtual T* CreateNew() {
        ++Capacity;
        return create(this);
    }

    virtual void ReturnToPool(T* element) {
        deactivate(element);
        pool.push_back(element);
    }

    // A fresh element is handed out without the activating callback.
    virtual T* GetFromPool(bool allowBeyondCapacity = true) {
        if (pool.empty()) {
            if (!allowBeyondCapacity) {
                throw std::runtime_error("No more pool objects available");
            }
            return CreateNew();
        }
        T* element = TakeOldest();
        activate(element);
        return element;
    }

    // Destroys the waiting elements, if the pool knows how.
    void ClearOutPool() {
        while (destroy && !pool.empty()) {
            destroy(TakeOldest());
        }
    }

    void Destroy() {
        ClearOutPool();
        pool.clear();
        create = nullptr;
        destroy = activate = deactivate = nullptr;
    }

    // How many elements this pool has made so far.
    int32_t Capacity = 0;

private:
    T* TakeOldest() {
        T* element = pool.front();
        pool.pop_front();
        return element;
    }

    std::deque<Ref<T>> pool;
    CreateDelegate create;
    ElementDelegate destroy;
    ElementDelegate activate;
    ElementDelegate deactivate;
};

using SceneObjectPool = ObjectPool<engine::SceneObject>;
using ParticleSystemPool = ObjectPool<engine::ParticleSystem>;

}  // namespace kelvos
