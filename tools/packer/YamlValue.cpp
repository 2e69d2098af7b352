/*
 * Reads YAML text into a tree of immutable values and converts these to the types that the packer
 * asks for. Parse lets yaml-cpp build its nodes, and FromYaml copies them recursively, giving each
 * non-null value the file and line where it stands. A value is a pointer to a shared constant
 * payload, so copying it never copies the tree beneath. The readers build on each other: those
 * with a fallback test for absence first and then rely on a strict one, which ends in Fail when
 * the value does not suit.
 */
#include "packer/YamlValue.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "packer/Arithmetic.h"

namespace kelvos::packer {

struct YamlValue::Payload {
    enum class Kind { Absent, Scalar, List, Mapping };

    // Only the field that belongs to the kind is filled: text for a scalar, items for a list,
    // members for a mapping. The others stay empty, which is why Items and Members can return them
    // for an absent value.
    Kind kind = Kind::Absent;
    Where where;
    bool quoted = false;
    std::string text;
    std::vector<YamlValue> items;
    std::vector<Member> members;
};

namespace {

YamlValue FromYaml(const YAML::Node& yaml, const std::string& file) {
    const Where where{file, yaml.Mark().line + 1};
    if (yaml.IsScalar()) {
        // yaml-cpp gives the tag "!" to a quoted scalar that has no tag of its own, and "?" to a
        // plain one.
        return YamlValue::Scalar(yaml.Scalar(), where, yaml.Tag() == "!");
    }
    if (yaml.IsSequence()) {
        std::vector<YamlValue> items;
        for (const YAML::Node& item : yaml) {
            items.push_back(FromYaml(item, file));
        }
        return YamlValue::OfItems(std::move(items), where);
    }
    // A null such as `key:` becomes an absent value and loses its place. The key itself stays
    // among the members, so Has finds it while operator[] yields a value that tests false.
    if (!yaml.IsMap()) {
        return YamlValue();
    }
    std::vector<YamlValue::Member> members;
    for (const auto& entry : yaml) {
        const std::string& key = entry.first.Scalar();
        if (std::ranges::find(members, key, &YamlValue::Member::first) != members.end()) {
            throw ContentError({file, entry.first.Mark().line + 1}, fmt::format("duplicate name '{}'", key));
        }
        members.emplace_back(key, FromYaml(entry.second, file));
    }
    return YamlValue::OfMembers(std::move(members), where);
}

}  // namespace

YamlValue::YamlValue() {
    static const auto ABSENT = std::make_shared<const Payload>();
    data = ABSENT;
}

YamlValue::YamlValue(Payload data) : data(std::make_shared<const Payload>(std::move(data))) {}

YamlValue YamlValue::Scalar(std::string text, Where where, bool quoted) {
    return YamlValue(Payload{Payload::Kind::Scalar, std::move(where), quoted, std::move(text), {}, {}});
}

YamlValue YamlValue::OfItems(std::vector<YamlValue> items, Where where) {
    return YamlValue(Payload{Payload::Kind::List, std::move(where), false, {}, std::move(items), {}});
}

YamlValue YamlValue::OfMembers(std::vector<Member> members, Where where) {
    return YamlValue(Payload{Payload::Kind::Mapping, std::move(where), false, {}, {}, std::move(members)});
}

YamlValue YamlValue::Parse(const std::string& yaml, const std::string& file) {
    try {
        return FromYaml(YAML::Load(yaml), file);
    } catch (const YAML::Exception& error) {
        throw ContentError({file, error.mark.line + 1}, error.msg);
    }
}

YamlValue::operator bool() const {
    return data->kind != Payload::Kind::Absent;
}

bool YamlValue::IsScalar() const {
    return data->kind == Payload::Kind::Scalar;
}

bool YamlValue::IsQuoted() const {
    return data->quoted;
}

bool YamlValue::IsList() const {
    return data->kind == Payload::Kind::List;
}

bool YamlValue::IsMap() const {
    return data->kind == Payload::Kind::Mapping;
}

const Where& YamlValue::Place() const {
    return data->where;
}

void YamlValue::Fail(const std::string& message) const {
    throw ContentError(data->where, message);
}

const std::vector<YamlValue>& YamlValue::Items() const {
    if (*this && !IsList()) {
        Fail("expected a list");
    }
    return data->items;
}

const std::vector<YamlValue::Member>& YamlValue::Members() const {
    if (*this && !IsMap()) {
        Fail("expected a map of names and values");
    }
    return data->members;
}

std::vector<YamlValue> YamlValue::OneOrMany() const {
    return !*this || IsList() ? data->items : std::vector{*this};
}

bool YamlValue::Has(std::string_view key) const {
    return std::ranges::find(Members(), key, &Member::first) != Members().end();
}

const YamlValue& YamlValue::operator[](std::string_view key) const {
    // An absent value has no members, so lookups can be chained: in value["a"]["b"] a missing "a"
    // yields absent again. A member that is found lives in this value's payload, so the reference
    // must not outlive the last copy of it.
    static const YamlValue ABSENT;
    for (const auto& [name, value] : Members()) {
        if (name == key) {
            return value;
        }
    }
    return ABSENT;
}

const YamlValue& YamlValue::Required(std::string_view key) const {
    const YamlValue& value = (*this)[key];
    if (!value) {
        Fail(fmt::format("'{}' is missing", key));
    }
    return value;
}

void YamlValue::AllowOnly(std::span<const std::string_view> keys) const {
    for (const auto& [name, value] : Members()) {
        // An absent value carries no place, so its error is reported at the map that holds it.
        if (std::ranges::find(keys, name) == keys.end()) {
            (value ? value : *this).Fail(fmt::format("unknown key '{}' (known: {})", name, fmt::join(keys, ", ")));
        }
    }
}

void YamlValue::AllowOnly(std::initializer_list<std::string_view> keys) const {
    AllowOnly(std::span(keys.begin(), keys.size()));
}

const std::string& YamlValue::Text() const {
    if (!IsScalar()) {
        Fail("expected a single value");
    }
    return data->text;
}

std::string YamlValue::Text(std::string_view fallback) const {
    return *this ? Text() : std::string(fallback);
}

float YamlValue::Number() const {
    const std::optional<double> number = Calculate(Text());
    if (!number) {
        Fail(fmt::format("'{}' is not a number", Text()));
    }
    return static_cast<float>(*number);
}

float YamlValue::Number(float fallback) const {
    return *this ? Number() : fallback;
}

int YamlValue::Int() const {
    // lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. The number passes through
    // a float, which holds every whole number exactly only up to 16777216.
    return static_cast<int>(std::lround(Number()));
}

int YamlValue::Int(int fallback) const {
    return *this ? Int() : fallback;
}

bool YamlValue::Flag(bool fallback) const {
    if (!*this) {
        return fallback;
    }
    if (Text() != "true" && Text() != "false") {
        Fail(fmt::format("'{}' is neither true nor false", Text()));
    }
    return Text() == "true";
}

std::vector<float> YamlValue::Numbers() const {
    std::vector<float> numbers;
    for (const YamlValue& item : OneOrMany()) {
        numbers.push_back(item.Number());
    }
    return numbers;
}

std::vector<float> YamlValue::Numbers(size_t count) const {
    // The scalar case must come first, because Items fails on a scalar. With a count of 3, `0.5`
    // gives 0.5, 0.5, 0.5; an absent value has no items and so fails for any count above zero.
    if (IsScalar()) {
        return std::vector<float>(count, Number());
    }
    if (Items().size() != count) {
        Fail(fmt::format("expected {} numbers", count));
    }
    return Numbers();
}

Vec2 YamlValue::AsVec2(Vec2 fallback) const {
    if (!*this) {
        return fallback;
    }
    const std::vector<float> n = Numbers(2);
    return Vec2(n[0], n[1]);
}

Vec3 YamlValue::AsVec3(Vec3 fallback) const {
    if (!*this) {
        return fallback;
    }
    const std::vector<float> n = Numbers(3);
    return Vec3(n[0], n[1], n[2]);
}

Color YamlValue::AsColor(Color fallback) const {
    if (!*this) {
        return fallback;
    }
    std::string_view rest = Text();
    const auto takeTerm = [&rest] {
        const std::string_view term = rest.substr(0, rest.find_first_of("*@"));
        rest.remove_prefix(term.size());
        return term;
    };
    std::optional<Color> color = Color::FromHex(takeTerm());
    while (color && !rest.empty()) {
        const bool setsAlpha = rest.starts_with('@');
        rest.remove_prefix(1);
        const std::optional<double> amount = Calculate(takeTerm());
        const auto factor = static_cast<float>(amount.value_or(0));
        // An alpha outside 0 to 1 is a slip, most often a term cut short at its next '*'.
        if (!amount || (setsAlpha && (factor < 0.0f || factor > 1.0f))) {
            color.reset();
        } else if (setsAlpha) {
            color->a = factor;
        } else {
            // Factors above 1 brighten, and min stops each channel at 1: 0.8 * 1.5 gives 1 rather
            // than 1.2. The alpha is carried over unchanged.
            color = Color(std::min(color->r * factor, 1.0f), std::min(color->g * factor, 1.0f),
                          std::min(color->b * factor, 1.0f), color->a);
        }
    }
    if (!color) {
        Fail(fmt::format("'{}' is not a colour", Text()));
    }
    return *color;
}

}  // namespace kelvos::packer
