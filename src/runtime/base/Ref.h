#pragma once

#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/base/Object.h"

namespace kelvos {
namespace detail {

[[noreturn]] void ThrowEmptyHandle(const char* signature);

// What Ref and Weak share. Only making one from a plain pointer needs T to be complete.
//
// An empty handle names EmptyHeader rather than no header, so that reading one is a single test of
// the header: handles are read far more often than they are copied or dropped.
template <class T, bool HOLDS>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : pointer(target), header(HeaderOf(target)) { Acquire(); }
    Handle(const Handle& other) : pointer(other.pointer), header(other.header) { Acquire(); }
    Handle(Handle&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), header(std::exchange(other.header, &EmptyHeader)) {}
    template <class U, bool OTHER_HOLDS>
    explicit Handle(const Handle<U, OTHER_HOLDS>& other) : pointer(other.Get()), header(other.header) {
        Acquire();
    }
    ~Handle() {
        if (header != &EmptyHeader) {
            HOLDS ? header->DropHolder() : header->DropHandle();
        }
    }

    Handle& operator=(Handle other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(header, other.header);
        return *this;
    }

    T* Get() const {
        if (!header->object) {
            return nullptr;
        }
        // A handle whose object lives was made from a pointer to it. Saying so lets `if (handle)`
        // compile to the one test above.
        if (!pointer) {
            __builtin_unreachable();
        }
        return pointer;
    }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!header->object) [[unlikely]] {
            ThrowEmptyHandle(__PRETTY_FUNCTION__);
        }
        return pointer;
    }

private:
    template <class, bool>
    friend class Handle;

    void Acquire() {
        if (header != &EmptyHeader) {
            HOLDS ? header->AddHolder() : header->AddHandle();
        }
    }

    T* pointer = nullptr;
    ObjectHeader* header = &EmptyHeader;
};

}  // namespace detail

template <class T>
class Link;

// Keeps an Object alive. Converts to and from a plain pointer; `->` on an empty one throws.
template <class T>
class Ref : public detail::Handle<T, true> {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : detail::Handle<T, true>(target) {}
    template <class U, bool HOLDS>
        requires std::is_convertible_v<U*, T*>
    Ref(const detail::Handle<U, HOLDS>& other) : detail::Handle<T, true>(other) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Link<U>& link) : Ref(link.Get()) {}
};

// Names an Object without keeping it alive, and reads empty once it is gone.
template <class T>
class Weak : public detail::Handle<T, false> {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : detail::Handle<T, false>(target) {}
    template <class U, bool HOLDS>
        requires std::is_convertible_v<U*, T*>
    Weak(const detail::Handle<U, HOLDS>& other) : detail::Handle<T, false>(other) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Link<U>& link) : Weak(link.Get()) {}
};

// A Ref with its plain pointer beside it, for the fields that the simulation reads many times a step:
// an entity's components and a node's links. A held object is destructed while it is held only
// when the whole world is, which ends the holder too; so a Link read by anyone but a destructor
// answers what its Ref would, without reading the object's header. Destructors only release.
template <class T>
class Link {
public:
    Link& operator=(T* target) {
        held = target;
        pointer = target;
        return *this;
    }

    T* Get() const { return pointer; }
    operator T*() const { return pointer; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!pointer) [[unlikely]] {
            detail::ThrowEmptyHandle(__PRETTY_FUNCTION__);
        }
        return pointer;
    }

private:
    Ref<T> held;
    T* pointer = nullptr;
};

namespace detail {

// Whether a U* becomes a T* by static_cast: U is a base of T, neither virtual nor ambiguous.
template <class T, class U>
concept DowncastsStatically = requires(U* pointer) { static_cast<T*>(pointer); };

}  // namespace detail

// The same object as a T, or null if it is none.
//
// Nothing derives from a final class, so an object is one exactly when its own type is that class:
// one comparison of type_info addresses (each type has one in this executable), where a
// dynamic_cast walks the class hierarchy and compares names. Casts to components, entities and
// scene parts run thousands of times a frame.
template <class T, class U>
T* Cast(U* pointer) {
    if constexpr (std::is_final_v<T> && std::is_polymorphic_v<U> && detail::DowncastsStatically<T, U>) {
        return pointer && &typeid(*pointer) == &typeid(T) ? static_cast<T*>(pointer) : nullptr;
    } else {
        return dynamic_cast<T*>(pointer);
    }
}
template <class T, class U, bool HOLDS>
T* Cast(const detail::Handle<U, HOLDS>& handle) {
    return Cast<T>(handle.Get());
}
template <class T, class U>
T* Cast(const Link<U>& link) {
    return Cast<T>(link.Get());
}

// Turns a temporary list into one that can be stored, and back.
template <class T>
std::vector<Ref<T>> ToRefs(const std::vector<T*>& pointers) {
    return {pointers.begin(), pointers.end()};
}
template <class T>
std::vector<T*> ToPointers(const std::vector<Ref<T>>& refs) {
    return {refs.begin(), refs.end()};
}

}  // namespace kelvos

// A Ref can be the key of a map; see OrderedMap for one that may be walked.
template <class T>
struct std::hash<kelvos::Ref<T>> {
    size_t operator()(const kelvos::Ref<T>& ref) const { return std::hash<T*>()(ref.Get()); }
};
