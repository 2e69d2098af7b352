/*
 * Parses YAML into a tree of read-only values and reads them as texts, numbers, vectors and
 * colours. FromYaml copies the yaml-cpp tree and notes file and line in each value, so that a
 * failed reading can throw a ContentError pointing there. Copies of a Node share one constant Data
 * block. A missing key yields an absent Node, for which the readers with a fallback return that
 * fallback.
 */
#include "packer/Node.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "packer/Arithmetic.h"

namespace kelvos::packer {

// Only the fields that suit `kind` are filled. The others stay empty, which lets an absent node
// pass for an empty list or map.
struct Node::Data {
    enum class Kind { Absent, Scalar, List, Map };

    Kind kind = Kind::Absent;
    Where where;
    bool quoted = false;
    std::string text;
    std::vector<Node> items;
    std::vector<Member> members;
};

namespace {

Node FromYaml(const YAML::Node& yaml, const std::string& file) {
    // yaml-cpp counts lines from 0, messages from 1.
    const Where where{file, yaml.Mark().line + 1};
    if (yaml.IsScalar()) {
        // yaml-cpp gives quoted scalars the tag `!`, which is how `"2+1"` is told apart from a
        // plain `2+1`.
        return Node::Scalar(yaml.Scalar(), where, yaml.Tag() == "!");
    }
    if (yaml.IsSequence()) {
        std::vector<Node> items;
        for (const YAML::Node& item : yaml) {
            items.push_back(FromYaml(item, file));
        }
        return Node::List(std::move(items), where);
    }
    // A null, such as a key with nothing after it, becomes an absent node and loses its place.
    if (!yaml.IsMap()) {
        return Node();
    }
    std::vector<Node::Member> members;
    for (const auto& entry : yaml) {
        const std::string& key = entry.first.Scalar();
        if (std::ranges::find(members, key, &Node::Member::first) != members.end()) {
            throw ContentError({file, entry.first.Mark().line + 1}, fmt::format("duplicate name '{}'", key));
        }
        members.emplace_back(key, FromYaml(entry.second, file));
    }
    return Node::Map(std::move(members), where);
}

}  // namespace

Node::Node() {
    // All absent nodes share one block, so creating one allocates nothing after the first time.
    static const auto ABSENT = std::make_shared<const Data>();
    data = ABSENT;
}

Node::Node(Data data) : data(std::make_shared<const Data>(std::move(data))) {}

Node Node::Scalar(std::string text, Where where, bool quoted) {
    return Node(Data{Data::Kind::Scalar, std::move(where), quoted, std::move(text), {}, {}});
}

Node Node::List(std::vector<Node> items, Where where) {
    return Node(Data{Data::Kind::List, std::move(where), false, {}, std::move(items), {}});
}

Node Node::Map(std::vector<Member> members, Where where) {
    return Node(Data{Data::Kind::Map, std::move(where), false, {}, {}, std::move(members)});
}

Node Node::Parse(const std::string& yaml, const std::string& file) {
    try {
        return FromYaml(YAML::Load(yaml), file);
    } catch (const YAML::Exception& error) {
        // An error without a position has line -1 in yaml-cpp, which becomes 0, the file as a
        // whole. A ContentError from FromYaml is not a YAML::Exception and passes through
        // unchanged.
        throw ContentError({file, error.mark.line + 1}, error.msg);
    }
}

Node::operator bool() const {
    return data->kind != Data::Kind::Absent;
}

bool Node::IsScalar() const {
    return data->kind == Data::Kind::Scalar;
}

bool Node::IsQuoted() const {
    return data->quoted;
}

bool Node::IsList() const {
    return data->kind == Data::Kind::List;
}

bool Node::IsMap() const {
    return data->kind == Data::Kind::Map;
}

const Where& Node::Place() const {
    return data->where;
}

void Node::Fail(const std::string& message) const {
    throw ContentError(data->where, message);
}

const std::vector<Node>& Node::Items() const {
    if (*this && !IsList()) {
        Fail("expected a list");
    }
    return data->items;
}

const std::vector<Node::Member>& Node::Members() const {
    if (*this && !IsMap()) {
        Fail("expected a map of names and values");
    }
    return data->members;
}

std::vector<Node> Node::OneOrMany() const {
    // An absent node gives an empty list, and a single value or map a list of one.
    return !*this || IsList() ? data->items : std::vector{*this};
}

// True as well for a key written without a value, for which operator[] returns an absent node.
bool Node::Has(std::string_view key) const {
    return std::ranges::find(Members(), key, &Member::first) != Members().end();
}

const Node& Node::operator[](std::string_view key) const {
    // Static, because a reference to it is returned.
    static const Node ABSENT;
    for (const auto& [name, value] : Members()) {
        if (name == key) {
            return value;
        }
    }
    return ABSENT;
}

const Node& Node::Required(std::string_view key) const {
    const Node& value = (*this)[key];
    // Rejects a key without a value just like a missing one.
    if (!value) {
        Fail(fmt::format("'{}' is missing", key));
    }
    return value;
}

void Node::AllowOnly(std::span<const std::string_view> keys) const {
    for (const auto& [name, value] : Members()) {
        if (std::ranges::find(keys, name) == keys.end()) {
            (value ? value : *this).Fail(fmt::format("unknown key '{}' (known: {})", name, fmt::join(keys, ", ")));
        }
    }
}

void Node::AllowOnly(std::initializer_list<std::string_view> keys) const {
    AllowOnly(std::span(keys.begin(), keys.size()));
}

const std::string& Node::Text() const {
    if (!IsScalar()) {
        Fail("expected a single value");
    }
    return data->text;
}

std::string Node::Text(std::string_view fallback) const {
    return *this ? Text() : std::string(fallback);
}

float Node::Number() const {
    const std::optional<double> number = Calculate(Text());
    if (!number) {
        Fail(fmt::format("'{}' is not a number", Text()));
    }
    return static_cast<float>(*number);
}

float Node::Number(float fallback) const {
    return *this ? Number() : fallback;
}

int Node::Int() const {
    // Rounds to the nearest integer, halves away from zero: 2.5 gives 3.
    return static_cast<int>(std::lround(Number()));
}

int Node::Int(int fallback) const {
    return *this ? Int() : fallback;
}

bool Node::Flag(bool fallback) const {
    if (!*this) {
        return fallback;
    }
    if (Text() != "true" && Text() != "false") {
        Fail(fmt::format("'{}' is neither true nor false", Text()));
    }
    return Text() == "true";
}

std::vector<float> Node::Numbers() const {
    std::vector<float> numbers;
    for (const Node& item : OneOrMany()) {
        numbers.push_back(item.Number());
    }
    return numbers;
}

// A single value stands for all components: `2` with a count of 3 gives 2, 2, 2. A list must have
// exactly `count` items.
std::vector<float> Node::Numbers(size_t count) const {
    if (IsScalar()) {
        return std::vector<float>(count, Number());
    }
    if (Items().size() != count) {
        Fail(fmt::format("expected {} numbers", count));
    }
    return Numbers();
}

Vec2 Node::AsVec2(Vec2 fallback) const {
    if (!*this) {
        return fallback;
    }
    const std::vector<float> n = Numbers(2);
    return Vec2(n[0], n[1]);
}

Vec3 Node::AsVec3(Vec3 fallback) const {
    if (!*this) {
        return fallback;
    }
    const std::vector<float> n = Numbers(3);
    return Vec3(n[0], n[1], n[2]);
}

Color Node::AsColor(Color fallback) const {
    if (!*this) {
        return fallback;
    }
    std::string_view rest = Text();
    // Takes the text up to the next operator, or all that is left, and leaves the operator at the
    // front of `rest`.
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
        if (!amount) {
            // Clearing the colour ends the loop and leads to the error below.
            color.reset();
        } else if (setsAlpha) {
            color->a = factor;
        } else {
            // Brightening stops at 1, so 0.8 times 2 gives 1. Alpha is not scaled.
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
