/*
 * Holds a JSON value as a variant and builds, searches, converts and writes it. Numbers are kept
 * as their digits, parsed only when a To function asks and dumped unchanged. Find, Items and
 * Members are lenient and give null or an empty list for a value of the wrong kind, while At,
 * AsArray, AsObject and AsBool throw JsonReadError. Read joins Find to a conversion, so an absent
 * member is no error but a malformed one throws.
 */
#include "game/staticdata/json/Json.h"

#include "game/staticdata/json/JsonParser.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {
namespace {

// Counted in bytes of the dumped form, quotation marks and escapes included.
constexpr size_t MAX_QUOTED_JSON_LENGTH = 40;

[[noreturn]] void ThrowNotA(const Json& value, std::string_view expected) {
    // Containers are not quoted: they may carry a secret, and the message gets
    // logged.
    std::string found = value.IsObject()  ? "an object"
                        : value.IsArray() ? "an array"
                                          : value.Dump().substr(0, MAX_QUOTED_JSON_LENGTH);
    throw JsonReadError(fmt::format("Expected {} in JSON but found {}", expected, found));
}

// Numbers and strings take the same path, since AsString gives the characters of either: 7 and "7"
// both convert to 7. Null counts as 0 and a boolean as 0 or 1 before any parsing. An array or
// object reaches parse as an empty text.
template <class T>
T ConvertJsonNumber(const Json& value, std::optional<T> (*parse)(std::string_view), std::string_view expected) {
    if (value.IsNull()) {
        return 0;
    }
    if (value.IsBool()) {
        return value.AsBool() ? 1 : 0;
    }
    const std::optional<T> number = parse(value.AsString());
    if (!number) {
        ThrowNotA(value, expected);
    }
    return *number;
}

template <class T>
bool ReadJsonMember(const Json& object, std::string_view key, T& target, T (Json::*convert)() const) {
    // An absent key leaves the target as it was, so callers can set a default beforehand. A member
    // that is null counts as present: it overwrites the default, with 0 for a number, and gives
    // true.
    const Json* member = object.Find(key);
    if (member == nullptr) {
        return false;
    }
    // The conversion finishes before the assignment, so the target keeps its old value if it
    // throws.
    target = (member->*convert)();
    return true;
}

}  // namespace

// The digits are stored as given, without a check here; text that is no number shows up only when
// a To function parses it.
Json Json::Number(std::string digits) {
    Json number;
    number.value.emplace<NumberText>(NumberText{std::move(digits)});
    return number;
}

Json Json::Number(int64_t number) {
    return Number(std::to_string(number));
}

Json Json::Parse(std::string_view text) {
    return JsonParser(text).Parse();
}

const Json* Json::Find(std::string_view key) const {
    // A linear search in stored order, so the first of two equal keys would win.
    for (const Member& member : Members()) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

const Json& Json::operator[](std::string_view key) const {
    // Static because a reference is returned and must outlive the call. It has no members, so a
    // chained lookup such as json["a"]["b"] stays valid when "a" is missing.
    static const Json ABSENT;
    const Json* member = Find(key);
    return member != nullptr ? *member : ABSENT;
}

const Json& Json::At(std::string_view key) const {
    const Json* member = Find(key);
    if (member == nullptr) {
        throw JsonReadError(fmt::format("The JSON key \"{}\" is missing", key));
    }
    return *member;
}

const Json::Array& Json::Items() const {
    static const Array NO_ITEMS;
    return IsArray() ? std::get<Array>(value) : NO_ITEMS;
}

const Json::MemberList& Json::Members() const {
    static const MemberList NO_MEMBERS;
    return IsObject() ? std::get<MemberList>(value) : NO_MEMBERS;
}

const Json::Array& Json::AsArray() const {
    if (!IsArray()) {
        ThrowNotA(*this, "an array");
    }
    return Items();
}

const Json::MemberList& Json::AsObject() const {
    if (!IsObject()) {
        ThrowNotA(*this, "an object");
    }
    return Members();
}

bool Json::AsBool() const {
    if (!IsBool()) {
        ThrowNotA(*this, "a boolean");
    }
    return std::get<bool>(value);
}

// Never throws: a null, a boolean, an array or an object gives the empty text. Callers that must
// tell these from a real empty string have to test the kind first, as AsOptionalString does.
const std::string& Json::AsString() const {
    static const std::string NO_TEXT;
    if (const auto* number = std::get_if<NumberText>(&value)) {
        return number->digits;
    }
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : NO_TEXT;
}

std::optional<std::string> Json::AsOptionalString() const {
    return IsString() ? std::optional(AsString()) : std::nullopt;
}

int32_t Json::ToInt() const {
    return ConvertJsonNumber(*this, ParseInt, "a 32-bit integer");
}

uint32_t Json::ToUInt() const {
    return ConvertJsonNumber(*this, ParseUInt, "an unsigned 32-bit integer");
}

int64_t Json::ToLong() const {
    return ConvertJsonNumber(*this, ParseInt64, "a 64-bit integer");
}

float Json::ToFloat() const {
    return ConvertJsonNumber(*this, ParseFloat, "a number");
}

double Json::ToDouble() const {
    return ConvertJsonNumber(*this, ParseDouble, "a number");
}

bool Json::ToBool() const {
    if (IsNull()) {
        return false;
    }
    const std::optional<bool> word = ParseBool(AsString());
    // AsBool is the fallback for what ParseBool does not read: it answers for a real boolean and
    // throws for anything else, such as an unknown word.
    return word ? *word : AsBool();
}

// Spells a boolean "True" or "False", as TextOf does for cells, and not in the lower case that
// DumpTo writes. Null gives an empty text.
std::string Json::ToText() const {
    if (IsBool()) {
        return AsBool() ? "True" : "False";
    }
    if (IsArray() || IsObject()) {
        ThrowNotA(*this, "a text");
    }
    return AsString();
}

// Lenient throughout: a value that is no array gives an empty list, and an item without text, such
// as a boolean, gives an empty string rather than being skipped.
std::vector<std::string> Json::ToStrings() const {
    std::vector<std::string> texts;
    for (const Json& item : Items()) {
        texts.push_back(item.AsString());
    }
    return texts;
}

OrderedMap<std::string, int32_t> Json::ToIntMap() const {
    OrderedMap<std::string, int32_t> numbers;
    for (const auto& [key, member] : Members()) {
        // Stricter than ToStrings: a value that is no object gives an empty map, but one member
        // that is no 32-bit integer throws and no map is returned.
        numbers[key] = member.ToInt();
    }
    return numbers;
}

bool Json::Read(std::string_view key, int32_t& target) const {
    return ReadJsonMember(*this, key, target, &Json::ToInt);
}

bool Json::Read(std::string_view key, uint32_t& target) const {
    return ReadJsonMember(*this, key, target, &Json::ToUInt);
}

bool Json::Read(std::string_view key, int64_t& target) const {
    return ReadJsonMember(*this, key, target, &Json::ToLong);
}

bool Json::Read(std::string_view key, float& target) const {
    return ReadJsonMember(*this, key, target, &Json::ToFloat);
}

bool Json::Read(std::string_view key, double& target) const {
    return ReadJsonMember(*this, key, target, &Json::ToDouble);
}

bool Json::Read(std::string_view key, bool& target) const {
    return ReadJsonMember(*this, key, target, &Json::ToBool);
}

bool Json::Read(std::string_view key, std::string& target) const {
    return ReadJsonMember(*this, key, target, &Json::ToText);
}

Json& Json::Set(std::string_view key, Json member) {
    if (!IsObject()) {
        // Whatever the value held before, such as an array or a text, is discarded here to make it
        // an object.
        value.emplace<MemberList>();
    }
    MemberList& members = std::get<MemberList>(value);
    const auto existing = std::ranges::find(members, key, &Member::first);
    if (existing != members.end()) {
        // Replacing in place keeps the member's position, and with it the order in which Dump
        // writes the members.
        existing->second = std::move(member);
    } else {
        members.emplace_back(key, std::move(member));
    }
    return *this;
}

Json& Json::Push(Json item) {
    if (!IsArray()) {
        // As in Set, a value of another kind is discarded and becomes an empty array first.
        value.emplace<Array>();
    }
    std::get<Array>(value).push_back(std::move(item));
    return *this;
}

std::string Json::Dump() const {
    std::string text;
    DumpTo(text);
    return text;
}

// Nested values append to the same string, so no level builds a copy of its children's text.
void Json::DumpTo(std::string& text) const {
    if (IsNull()) {
        text += "null";
    } else if (IsBool()) {
        text += AsBool() ? "true" : "false";
    } else if (IsNumber()) {
        text += AsString();
    } else if (IsString()) {
        Serializer::AppendQuoted(text, AsString());
    } else if (IsArray()) {
        text += '[';
        for (const char* separator = ""; const Json& item : Items()) {
            // The exchange gives the empty text for the first item and a comma for each later one,
            // so no comma trails.
            text += std::exchange(separator, ",");
            item.DumpTo(text);
        }
        text += ']';
    } else {
        text += '{';
        for (const char* separator = ""; const auto& [key, member] : Members()) {
            text += std::exchange(separator, ",");
            Serializer::AppendQuoted(text, key);
            text += ':';
            member.DumpTo(text);
        }
        text += '}';
    }
}

bool Json::operator==(const Json& other) const {
    // Values of different kinds are unequal, so the number 7 differs from the string "7" although
    // ToInt reads both as 7.
    return value == other.value;
}

}  // namespace kelvos
