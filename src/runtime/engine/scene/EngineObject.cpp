/*
 * Names and numbers engine objects and destroys them, at once or at the next flush. Destroy only
 * queues an object; FlushDestroyed empties the queue and hands each entry to DestroyImmediate.
 */
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::engine {

namespace {

std::vector<Ref<EngineObject>>& DoomedObjects() {
    static std::vector<Ref<EngineObject>> doomed;
    return doomed;
}

}  // namespace

EngineObject::EngineObject(std::string name) : name(std::move(name)) {}

EngineObject::EngineObject(const EngineObject& other) : Object(other), name(other.name) {}

void EngineObject::SetName(std::string value) {
    name = std::move(value);
}

int32_t EngineObject::NextInstanceId() {
    static int32_t lastId = 0;
    return ++lastId;
}

void Destroy(EngineObject* object) {
    if (IsAlive(object)) {
        DoomedObjects().emplace_back(object);
    }
}

void DestroyImmediate(EngineObject* object) {
    if (IsAlive(object)) {
        // Set before Dismantle, so that hooks see the object as destroyed and a nested call does
        // nothing.
        object->destroyed = true;
        object->Dismantle();
    }
}

void FlushDestroyed() {
    // Destroying one object may doom others.
    while (!DoomedObjects().empty()) {
        // An object queued twice is dismantled once, since the second call finds it no longer
        // alive.
        for (const Ref<EngineObject>& object : std::exchange(DoomedObjects(), {})) {
            DestroyImmediate(object);
        }
    }
}

}  // namespace kelvos::engine
