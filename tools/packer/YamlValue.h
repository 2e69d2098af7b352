#pragma once

#include "packer/Diagnostics.h"

namespace kelvos::packer {

// One immutable YAML value that remembers where it was written. Copies are cheap.
// Every reader throws a ContentError at that place when the value is not what was asked for; the
// readers that take a fallback return it for an absent value.
class YamlValue {
public:
    using Member = std::pair<std::string, YamlValue>;

    YamlValue();  // absent
    static YamlValue Scalar(std::string text, Where where, bool quoted = false);
    static YamlValue OfItems(std::vector<YamlValue> items, Where where);
    static YamlValue OfMembers(std::vector<Member> members, Where where);

    // `file` is the name used in messages. A key written twice in one map is a mistake.
    static YamlValue Parse(const std::string& yaml, const std::string& file);

    explicit operator bool() const;  // false when absent, or written as `~` or nothing
    bool IsScalar() const;
    bool IsQuoted() const;
    bool IsList() const;
    bool IsMap() const;
    const Where& Place() const;
    [[noreturn]] void Fail(const std::string& message) const;

    const std::vector<YamlValue>& Items() const;              // none when absent
    const std::vector<Member>& Members() const;               // none when absent; in written order
    std::vector<YamlValue> OneOrMany() const;                 // a list's items, or the single value
    bool Has(std::string_view key) const;                     // true also for a key without a value
    const YamlValue& operator[](std::string_view key) const;  // absent when there is no such member
    const YamlValue& Required(std::string_view key) const;
    // Catches misspelt keys.
    void AllowOnly(std::span<const std::string_view> keys) const;
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    const std::string& Text() const;
    std::string Text(std::string_view fallback) const;
    float Number() const;  // may be written as arithmetic: `3*4+1`
    float Number(float fallback) const;
    int Int() const;
    int Int(int fallback) const;
    bool Flag(bool fallback = false) const;
    std::vector<float> Numbers() const;
    std::vector<float> Numbers(size_t count) const;  // a single number is repeated
    Vec2 AsVec2(Vec2 fallback = {}) const;
    Vec3 AsVec3(Vec3 fallback = {}) const;
    // `rrggbb` or `rrggbbaa`, with or without `#`; `*0.8` after it darkens, `@0.5` sets the alpha.
    Color AsColor(Color fallback = Color(1, 1, 1, 1)) const;

private:
    struct Payload;

    explicit YamlValue(Payload data);

    std::shared_ptr<const Payload> data;
};

}  // namespace kelvos::packer
