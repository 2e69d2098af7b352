#pragma once

namespace kelvos {

// A JSON value was not what its reader required: a missing key, a wrong kind, a
// malformed number.
class JsonReadError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a JSON tree. Members keep their order and numbers keep the text
// they were written with, so a number also counts as a string and a string of
// digits converts like a number.
//
// The To... conversions read null as zero or as the empty text and throw
// JsonReadError for what they cannot convert. The As... accessors do not
// convert.
class Json {
public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using MemberList = std::vector<Member>;

    Json() = default;
    explicit Json(bool flag) : value(flag) {}
    explicit Json(const char* text) : value(std::string(text)) {}
    explicit Json(std::string text) : value(std::move(text)) {}
    explicit Json(Array items) : value(std::move(items)) {}
    explicit Json(MemberList members) : value(std::move(members)) {}

    static Json Number(std::string digits);
    static Json Number(int64_t number);

    // Null for malformed text, and for an object without members. Never throws;
    // see JsonParser.
    static Json Parse(std::string_view text);

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsNumber() const { return std::holds_alternative<NumberText>(value); }
    bool IsString() const { return std::holds_alternative<std::string>(value) || IsNumber(); }
    bool IsArray() const { return std::holds_alternative<Array>(value); }
    bool IsObject() const { return std::holds_alternative<MemberList>(value); }

    // True also for a member that is present and null.
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // Null pointer when the key is absent or this is not an object.
    const Json* Find(std::string_view key) const;
    // An optional member: the null value when it is absent.
    const Json& operator[](std::string_view key) const;
    // A required member: throws when it is absent.
    const Json& At(std::string_view key) const;

    // Empty when the value is of another kind.
    const Array& Items() const;
    const MemberList& Members() const;
    size_t Size() const { return Items().size() + Members().size(); }

    // These throw when the value is of another kind.
    const Array& AsArray() const;
    const MemberList& AsObject() const;
    bool AsBool() const;

    // The text of a string or a number; empty (or nothing) for every other kind.
    const std::string& AsString() const;
    std::optional<std::string> AsOptionalString() const;

    int32_t ToInt() const;
    uint32_t ToUInt() const;
    int64_t ToLong() const;
    float ToFloat() const;
    double ToDouble() const;
    // Also accepts null (false) and the strings "true" and "false" in any letter
    // case.
    bool ToBool() const;
    // Booleans give "True" and "False".
    std::string ToText() const;

    // AsString of every item, and ToInt of every member; empty when the value is
    // of another kind.
    std::vector<std::string> ToStrings() const;
    OrderedMap<std::string, int32_t> ToIntMap() const;

    // Converts a member into `target` when it is present, and tells whether it
    // was.
    bool Read(std::string_view key, int32_t& target) const;
    bool Read(std::string_view key, uint32_t& target) const;
    bool Read(std::string_view key, int64_t& target) const;
    bool Read(std::string_view key, float& target) const;
    bool Read(std::string_view key, double& target) const;
    bool Read(std::string_view key, bool& target) const;
    bool Read(std::string_view key, std::string& target) const;

    // For building trees. A value of another kind first becomes an empty object
    // or array.
    Json& Set(std::string_view key, Json member);
    Json& Push(Json item);

    // The value as compact JSON text.
    std::string Dump() const;

    bool operator==(const Json& other) const;

private:
    struct NumberText {
        std::string digits;
        bool operator==(const NumberText&) const = default;
    };

    void DumpTo(std::string& text) const;

    std::variant<std::monostate, bool, NumberText, std::string, Array, MemberList> value;
};

}  // namespace kelvos
