#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace kelvos {

class Object;

namespace detail {

// The counts of one Object. It outlives the object, so a late handle reads empty and never dangles.
struct ObjectHeader {
    Object* object = nullptr;  // null once the object is destructed
    uint32_t holders = 0;      // Refs
    uint32_t handles = 0;      // Refs, Weaks, the object itself and the collector's list
    uint32_t index = 0;        // place in the list of all objects
    bool listed = false;       // made by New, hence the collector's to free
    bool queued = false;       // waiting for the end of the frame
    bool engineOwned = false;

    void AddHandle() { ++handles; }
    void DropHandle() {
        if (--handles == 0) {
            Free();
        }
    }
    void AddHolder() {
        ++holders;
        ++handles;
    }
    void DropHolder() {
        if (--holders == 0) {
            QueueForCollection();
        }
        DropHandle();
    }

    void QueueForCollection();
    void Free();
};

// The header of every empty handle. It names no object, and no handle counts on it.
inline constinit ObjectHeader EmptyHeader{};

struct ObjectAccess;

}  // namespace detail

// The base of everything with an identity. Made by New, held by Ref, and freed at the end of the
// frame in which its last holder let go, so a plain pointer is good for the rest of the frame.
class Object {
public:
    Object();
    virtual ~Object();

    // Lets this object survive a change of the main scene. For the runtime's own objects only.
    void MarkEngineOwned() { objectHeader->engineOwned = true; }

    // Frees every object that nobody holds. The main loop calls it between frames.
    static void CollectUnheld();
    // Destructs every object that is not the engine's own, held or not, which also ends cycles.
    static void DestructAll();
    // Objects that exist or that a handle still names; a level that rises shows a leak.
    static size_t LiveCount();

protected:
    // A copy has an identity of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }

    // Runs on the finished object, so virtual calls dispatch. An override calls its base's first.
    virtual void OnCreated() {}

private:
    friend struct detail::ObjectAccess;

    detail::ObjectHeader* objectHeader;
};

namespace detail {

struct ObjectAccess {
    static ObjectHeader* HeaderOf(const Object& object) { return object.objectHeader; }
    static void Adopt(Object& object);
};

[[noreturn]] void ThrowNotAnObject();

// The Object behind a pointer to a class or to one of its interfaces.
template <class T>
Object* ToObject(T* pointer) {
    static_assert(sizeof(T) > 0, "include the header of this class");
    if constexpr (std::is_base_of_v<Object, T>) {
        return const_cast<Object*>(static_cast<const Object*>(pointer));
    } else {
        const Object* object = dynamic_cast<const Object*>(pointer);
        if (pointer && !object) {
            ThrowNotAnObject();
        }
        return const_cast<Object*>(object);
    }
}

// EmptyHeader for null.
template <class T>
ObjectHeader* HeaderOf(T* pointer) {
    return pointer ? ObjectAccess::HeaderOf(*ToObject(pointer)) : &EmptyHeader;
}

}  // namespace detail

// Makes an object. Unless a Ref takes hold of it, it lasts until the end of the frame.
template <class T, class... Args>
T* New(Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>, "New makes Objects; everything else is a value");
    T* object = new T(std::forward<Args>(args)...);
    detail::ObjectAccess::Adopt(*object);
    return object;
}

}  // namespace kelvos
