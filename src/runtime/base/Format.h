#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/base/Enum.h"
#include "runtime/base/TypeId.h"

namespace kelvos {

class DateTime;

// One argument of a composite format. A function that takes a list of them accepts any mix of
// texts, numbers, bools, enums, TypeIds and dates.
class FormatArg {
public:
    FormatArg(std::nullptr_t) {}
    FormatArg(const char* text) : value(std::string(text ? text : "")) {}
    FormatArg(std::string text) : value(std::move(text)) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(char character) : value(std::string(1, character)) {}
    FormatArg(float number) : value(number) {}
    FormatArg(double number) : value(number) {}
    FormatArg(TypeId type) : value(type.Name()) {}
    FormatArg(const DateTime& date);

    template <std::integral T>
    FormatArg(T number) {
        if constexpr (std::is_same_v<T, bool>) {
            value = std::string(number ? "True" : "False");
        } else if constexpr (std::is_signed_v<T>) {
            value = static_cast<int64_t>(number);
        } else {
            value = static_cast<uint64_t>(number);
        }
    }
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E member) {
        if constexpr (NamedEnum<E>) {
            value = kelvos::ToString(member);
        } else {
            value = static_cast<int64_t>(member);
        }
    }
    template <class T>
    FormatArg(const std::optional<T>& optional) : FormatArg(optional ? FormatArg(*optional) : FormatArg(nullptr)) {}

    // The style is what follows the colon of a placeholder.
    std::string Render(std::string_view style = {}) const;

private:
    struct Ticks {
        int64_t count;
    };

    std::variant<std::string, int64_t, uint64_t, float, double, Ticks> value;
};

// Gives nothing if the format is malformed or names an argument that is not there.
std::optional<std::string> TryFormatList(std::string_view format, std::span<const FormatArg> args);
// Gives the format itself in that case, which shows the mistake without losing the message.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
std::string ConcatList(std::span<const FormatArg> args);

// The composite format of the string tables: "{0}", "{0,4}", "{0,-4}", "{{" and "}}". Numbers take
// the styles D8, F1, N0, X4, P0 and pictures such as "00", "0.##" and "#,##0"; dates take a pattern.
// Without a style a float shows 7 digits, a double 15, and a bool "True" or "False".
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::initializer_list<FormatArg> list = {FormatArg(args)...};
    return FormatList(format, list);
}

// The arguments one after another, each as "{0}" shows it.
template <class... Args>
std::string Concat(const Args&... args) {
    const std::initializer_list<FormatArg> list = {FormatArg(args)...};
    return ConcatList(list);
}

}  // namespace kelvos
