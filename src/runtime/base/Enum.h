#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declares an enum class whose members know their names, at namespace scope:
//     KELVOS_ENUM(TeamType, Attacker = 1, Defender);
// An explicit value is a decimal or hexadecimal literal, or the name of an earlier member.
#define KELVOS_ENUM(Name, ...)                                             \
    enum class Name : int32_t;                                             \
    [[maybe_unused]] inline const ::kelvos::EnumNames& NamesOfEnum(Name) { \
        static const ::kelvos::EnumNames names(#__VA_ARGS__);              \
        return names;                                                      \
    }                                                                      \
    enum class Name : int32_t { __VA_ARGS__ }

namespace kelvos {

// The members of one enumeration, read from the text of its declaration.
class EnumNames {
public:
    struct Member {
        std::string_view name;
        int32_t value;
    };

    explicit EnumNames(std::string_view declaration);

    std::string NameOf(int32_t value) const;
    std::optional<int32_t> ValueOf(std::string_view name) const;
    bool Has(int32_t value) const;
    const std::vector<Member>& Members() const { return members; }

private:
    std::vector<Member> members;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { NamesOfEnum(value); };

template <class E>
    requires std::is_enum_v<E>
constexpr int32_t ToInt(E value) {
    return static_cast<int32_t>(value);
}

// The member's name, or the number of a value that has no member.
template <NamedEnum E>
std::string ToString(E value) {
    return NamesOfEnum(value).NameOf(ToInt(value));
}

// The member of exactly this name. Data cells go through the more lenient StringUtils::ParseEnum.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<int32_t> value = NamesOfEnum(E{}).ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
bool IsMember(E value) {
    return NamesOfEnum(value).Has(ToInt(value));
}

// Every member, in the order of declaration.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumNames::Member& member : NamesOfEnum(E{}).Members()) {
        values.push_back(static_cast<E>(member.value));
    }
    return values;
}

}  // namespace kelvos
