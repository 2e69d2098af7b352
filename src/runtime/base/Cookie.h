#pragma once

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/base/TypeId.h"

namespace kelvos {
namespace detail {

inline constexpr size_t COOKIE_VALUE_BYTES = 24;

template <class T>
concept CookieNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Bools, enums, TypeIds and small plain structs such as Vec3, each a kind of its own.
template <class T>
concept CookieValue = std::is_same_v<T, bool> || std::is_enum_v<T> ||
                      (std::is_class_v<T> && std::is_trivially_copyable_v<T> && sizeof(T) <= COOKIE_VALUE_BYTES &&
                       !std::is_same_v<T, std::string_view>);

}  // namespace detail

// Whatever travels with an event or a callback: nothing, an integer, a real, a text, a small value
// or an Object. Only a long text allocates. For a class or interface T the casts give T*.
class Cookie {
public:
    Cookie() = default;
    Cookie(std::nullptr_t) {}
    Cookie(const char* value);
    Cookie(std::string_view value) : Cookie(std::string(value)) {}
    Cookie(std::string value);

    template <detail::CookieNumber T>
    Cookie(T value) {
        Store<Widest<T>>(value);
    }
    template <detail::CookieValue T>
    Cookie(const T& value) {
        Store(value);
    }
    template <class T>
        requires std::is_class_v<T>
    Cookie(T* value) : object(detail::ToObject(value)) {}
    template <class T, bool HOLDS>
    Cookie(const detail::Handle<T, HOLDS>& value) : Cookie(value.Get()) {}
    template <class T>
    Cookie(const Link<T>& value) : Cookie(value.Get()) {}

    bool IsNothing() const { return !valueType && !object; }
    // "Is there anything?", so a cookie that holds false or 0 is true.
    explicit operator bool() const { return !IsNothing(); }

    template <class T>
    bool Is() const {
        if constexpr (std::is_polymorphic_v<T>) {
            return TryAs<T>() != nullptr;
        } else {
            return valueType.Is<Widest<T>>();
        }
    }

    // T* or null for a class, std::optional<T> for a value.
    template <class T>
    auto TryAs() const {
        if constexpr (std::is_polymorphic_v<T>) {
            return Cast<T>(object);
        } else {
            return Is<T>() ? std::optional<T>(Load<T>()) : std::nullopt;
        }
    }

    // Throws if the cookie holds something else. Nothing reads as a null pointer or an empty text.
    template <class T>
    auto As() const {
        constexpr bool MAY_BE_NOTHING = std::is_polymorphic_v<T> || std::is_same_v<T, std::string>;
        if (!Is<T>() && !(MAY_BE_NOTHING && IsNothing())) {
            ThrowMismatch(TypeId::Of<T>());
        }
        if constexpr (std::is_polymorphic_v<T>) {
            return Cast<T>(object);
        } else {
            return Load<T>();
        }
    }

    // The value's type, or the object's own class; empty for nothing.
    TypeId HeldType() const { return valueType ? valueType : TypeId::Of(object); }

    // Values compare by content, objects by identity.
    bool operator==(const Cookie& other) const;

private:
    template <class T>
    using Widest =
        std::conditional_t<detail::CookieNumber<T>, std::conditional_t<std::is_integral_v<T>, int64_t, double>, T>;

    template <class T>
    void Store(const T& value) {
        valueType = TypeId::Of<T>();
        std::memcpy(bytes.data(), &value, sizeof(T));
    }

    template <class T>
    T Load() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return text;
        } else {
            static_assert(detail::CookieNumber<T> || detail::CookieValue<T>, "this travels in a named Object");
            Widest<T> value{};
            std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof(value));
            return static_cast<T>(value);
        }
    }

    [[noreturn]] void ThrowMismatch(TypeId wanted) const;

    TypeId valueType;
    std::array<std::byte, detail::COOKIE_VALUE_BYTES> bytes{};
    std::string text;
    Ref<Object> object;
};

}  // namespace kelvos
