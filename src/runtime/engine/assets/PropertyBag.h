#pragma once

namespace kelvos::engine {

// Named values, as everything in a bundle is described. Reading is forgiving: a value that is absent
// or of another kind gives the fallback.
//
// Bools and integers are stored as numbers; vectors and colours as lists of numbers; bytes as text.
class PropertyBag {
public:
    using Numbers = std::vector<float>;
    using Texts = std::vector<std::string>;
    using Bags = std::vector<PropertyBag>;
    // A single nested bag is a list of one. The order of the kinds is part of the bundle format.
    using Value = std::variant<double, std::string, Numbers, Texts, Bags>;
    struct Entry;

    PropertyBag();
    PropertyBag(const PropertyBag&);
    PropertyBag(PropertyBag&&) noexcept;
    PropertyBag& operator=(const PropertyBag&);
    PropertyBag& operator=(PropertyBag&&) noexcept;
    ~PropertyBag();

    // Each replaces an earlier value of the key, and returns the bag for chaining.
    PropertyBag& Set(std::string_view key, double number);
    PropertyBag& Set(std::string_view key, std::string text);
    PropertyBag& Set(std::string_view key, Vec2 vector);
    PropertyBag& Set(std::string_view key, Vec3 vector);
    PropertyBag& Set(std::string_view key, Vec4 vector);
    PropertyBag& Set(std::string_view key, Color color);
    PropertyBag& Set(std::string_view key, const Gradient& gradient);
    PropertyBag& Set(std::string_view key, Numbers numbers);
    PropertyBag& Set(std::string_view key, Texts texts);
    PropertyBag& Set(std::string_view key, PropertyBag bag);
    PropertyBag& Set(std::string_view key, Bags bags);
    PropertyBag& SetValue(std::string_view key, Value value);
    // Appends to the key's list of bags.
    PropertyBag& Add(std::string_view key, PropertyBag bag);
    // Makes room for that many keys at once.
    void Reserve(size_t count);

    bool Has(std::string_view key) const { return ValueOf(key) != nullptr; }
    const Value* ValueOf(std::string_view key) const;
    const std::vector<Entry>& Entries() const { return entries; }

    bool GetBool(std::string_view key, bool fallback = false) const;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetText(std::string_view key, std::string_view fallback = {}) const;
    // The text itself, for bytes too large to copy; it lasts as long as the bag is left unchanged. Empty when
    // absent or of another kind.
    std::string_view GetTextView(std::string_view key) const;
    // A single number fills every component; a short list leaves the rest at the fallback's.
    Vec2 GetVec2(std::string_view key, Vec2 fallback = {}) const;
    Vec3 GetVec3(std::string_view key, Vec3 fallback = {}) const;
    Vec4 GetVec4(std::string_view key, Vec4 fallback = {}) const;
    // Three or four numbers from 0 to 1, or a text "#RRGGBB" or "#RRGGBBAA".
    Color GetColor(std::string_view key, Color fallback = Color::White()) const;
    // Five numbers per key: time, red, green, blue, alpha.
    Gradient GetGradient(std::string_view key) const;
    // A single number or text reads as a list of one.
    Numbers GetNumbers(std::string_view key) const;
    Texts GetTexts(std::string_view key) const;
    const Bags& GetBags(std::string_view key) const;
    // An empty bag when there is none.
    const PropertyBag& GetBag(std::string_view key) const;

    // The member of that name; the fallback for any other text.
    template <NamedEnum E>
    E GetEnum(std::string_view key, E fallback) const {
        return ParseEnum<E>(GetText(key)).value_or(fallback);
    }

    bool operator==(const PropertyBag& other) const;

private:
    std::vector<Entry> entries;
};

struct PropertyBag::Entry {
    std::string key;
    Value value;

    bool operator==(const Entry&) const = default;
};

}  // namespace kelvos::engine
