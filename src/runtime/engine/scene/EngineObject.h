#pragma once

namespace kelvos::engine {

// What scene objects, components and assets share: a name, an id, and being destroyed.
//
// Destroying is apart from freeing: handles stay valid, and calls on a destroyed object are harmless.
// A destroyed mesh, material or plain texture still serves whatever already uses it.
class EngineObject : public Object {
public:
    EngineObject() = default;
    explicit EngineObject(std::string name);

    virtual const std::string& Name() const { return name; }
    virtual void SetName(std::string value);
    // Unique, and rising in the order of creation.
    int32_t InstanceId() const { return instanceId; }
    bool IsDestroyed() const { return destroyed; }

protected:
    // A copy is alive and has an id of its own.
    EngineObject(const EngineObject& other);

    // Runs once; IsAlive is already false.
    virtual void Dismantle() {}

private:
    friend void DestroyImmediate(EngineObject* object);

    static int32_t NextInstanceId();

    std::string name;
    int32_t instanceId = NextInstanceId();
    bool destroyed = false;
};

// False for null and for a destroyed object.
inline bool IsAlive(const EngineObject* object) {
    return object && !object->IsDestroyed();
}

// Destroys at the end of this frame; until then the object is alive. Null is ignored.
void Destroy(EngineObject* object);
void DestroyImmediate(EngineObject* object);
// Carries out the pending calls of Destroy. For the main loop.
void FlushDestroyed();

}  // namespace kelvos::engine
