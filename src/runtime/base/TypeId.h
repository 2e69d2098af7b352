#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "runtime/base/Ref.h"

namespace kelvos {

// A type as a value, for tables keyed by class and for "which state was it?". Empty by default.
class TypeId {
public:
    TypeId() = default;

    template <class T>
    static TypeId Of() {
        return TypeId(&typeid(T));
    }
    // The object's own, most derived type; empty for null.
    template <class T>
    static TypeId Of(const T* object) {
        return object ? TypeId(&typeid(*object)) : TypeId();
    }
    template <class T, bool HOLDS>
    static TypeId Of(const detail::Handle<T, HOLDS>& handle) {
        return Of(handle.Get());
    }

    // Exactly T.
    template <class T>
    bool Is() const {
        return *this == Of<T>();
    }
    // T or anything derived from it.
    template <class T>
    bool IsA() const {
        return IsA(Of<T>());
    }
    bool IsA(TypeId base) const;
    // Whether this type or one of its bases has the name, as Name() gives it.
    bool IsNamed(std::string_view name) const;
    // The base class, interfaces aside; empty if there is none.
    TypeId Base() const;

    // Without namespaces: "HomeState".
    std::string Name() const;
    size_t Hash() const { return std::hash<const void*>()(info); }

    explicit operator bool() const { return info != nullptr; }
    // The game is one executable, in which each type has one type_info.
    bool operator==(const TypeId&) const = default;

private:
    explicit TypeId(const std::type_info* info) : info(info) {}

    const std::type_info* info = nullptr;
};

}  // namespace kelvos

template <>
struct std::hash<kelvos::TypeId> {
    size_t operator()(kelvos::TypeId type) const { return type.Hash(); }
};
