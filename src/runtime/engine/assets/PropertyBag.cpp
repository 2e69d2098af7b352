/*
 * Keeps named values of five kinds in a plain list of entries, in the order in which their keys
 * were first set, and searches it from the front. The setters turn vectors, colours and gradients
 * into flat lists of floats and end in SetValue, which keeps each key unique. The getters look the
 * key up with ValueOf and ask ValueAs for the kind they expect, so an absent value and one of the
 * wrong kind look the same to them. Pointers, references and views that are handed out point into
 * the entries and hold only until the bag changes.
 */
#include "runtime/engine/assets/PropertyBag.h"

namespace kelvos::engine {

namespace {

// Set writes a gradient key as this many numbers and GetGradient reads them back, so the two have
// to change together.
constexpr size_t NUMBERS_PER_GRADIENT_KEY = 5;

// Null for an absent value as well as for one of another kind, which lets the getters handle both
// with a single check.
template <class T>
const T* ValueAs(const PropertyBag::Value* value) {
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

// These are defined here because Entry is still incomplete inside the class, and copying or
// destroying the list needs it complete.
PropertyBag::PropertyBag() = default;
PropertyBag::PropertyBag(const PropertyBag&) = default;
PropertyBag::PropertyBag(PropertyBag&&) noexcept = default;
PropertyBag& PropertyBag::operator=(const PropertyBag&) = default;
PropertyBag& PropertyBag::operator=(PropertyBag&&) noexcept = default;
PropertyBag::~PropertyBag() = default;

void PropertyBag::Reserve(size_t count) {
    entries.reserve(count);
}

// A known key keeps its place in the list and only its value changes; a new one goes to the end.
// That place counts in operator==.
PropertyBag& PropertyBag::SetValue(std::string_view key, Value value) {
    for (Entry& entry : entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return *this;
        }
    }
    entries.push_back({std::string(key), std::move(value)});
    return *this;
}

PropertyBag& PropertyBag::Set(std::string_view key, double number) {
    return SetValue(key, number);
}

PropertyBag& PropertyBag::Set(std::string_view key, std::string text) {
    return SetValue(key, std::move(text));
}

// Stores two numbers, so a later GetVec3 takes z from its fallback.
PropertyBag& PropertyBag::Set(std::string_view key, Vec2 vector) {
    return SetValue(key, Numbers{vector.x, vector.y});
}

PropertyBag& PropertyBag::Set(std::string_view key, Vec3 vector) {
    return SetValue(key, Numbers{vector.x, vector.y, vector.z});
}

PropertyBag& PropertyBag::Set(std::string_view key, Vec4 vector) {
    return SetValue(key, Numbers{vector.x, vector.y, vector.z, vector.w});
}

PropertyBag& PropertyBag::Set(std::string_view key, Color color) {
    return SetValue(key, Numbers{color.r, color.g, color.b, color.a});
}

// Two gradient keys become one list of ten numbers.
PropertyBag& PropertyBag::Set(std::string_view key, const Gradient& gradient) {
    Numbers numbers;
    for (const auto& [time, color] : gradient.keys) {
        numbers.insert(numbers.end(), {time, color.r, color.g, color.b, color.a});
    }
    return SetValue(key, std::move(numbers));
}

PropertyBag& PropertyBag::Set(std::string_view key, Numbers numbers) {
    return SetValue(key, std::move(numbers));
}

PropertyBag& PropertyBag::Set(std::string_view key, Texts texts) {
    return SetValue(key, std::move(texts));
}

PropertyBag& PropertyBag::Set(std::string_view key, PropertyBag bag) {
    // Filled with push_back because an initializer list would copy the bag, with all that is
    // nested in it, instead of moving it.
    Bags single;
    single.push_back(std::move(bag));
    return SetValue(key, std::move(single));
}

PropertyBag& PropertyBag::Set(std::string_view key, Bags bags) {
    return SetValue(key, std::move(bags));
}

// If the key holds something other than bags, that value is replaced: after a number 3, Add leaves
// a list with just the new bag.
PropertyBag& PropertyBag::Add(std::string_view key, PropertyBag bag) {
    for (Entry& entry : entries) {
        if (entry.key == key && std::holds_alternative<Bags>(entry.value)) {
            std::get<Bags>(entry.value).push_back(std::move(bag));
            return *this;
        }
    }
    return Set(key, std::move(bag));
}

const PropertyBag::Value* PropertyBag::ValueOf(std::string_view key) const {
    for (const Entry& entry : entries) {
        if (entry.key == key) {
            return &entry.value;
        }
    }
    return nullptr;
}

// Only numbers count: 0 is false and 0.5 is true, while the text "true" gives the fallback.
bool PropertyBag::GetBool(std::string_view key, bool fallback) const {
    const double* number = ValueAs<double>(ValueOf(key));
    return number ? *number != 0.0 : fallback;
}

// Rounds instead of cutting off, so 2.6 reads as 3.
int32_t PropertyBag::GetInt(std::string_view key, int32_t fallback) const {
    const double* number = ValueAs<double>(ValueOf(key));
    return number ? RoundToInt(*number) : fallback;
}

float PropertyBag::GetFloat(std::string_view key, float fallback) const {
    const double* number = ValueAs<double>(ValueOf(key));
    return number ? static_cast<float>(*number) : fallback;
}

// Numbers are not turned into text; a stored 5 gives the fallback.
std::string PropertyBag::GetText(std::string_view key, std::string_view fallback) const {
    const std::string* text = ValueAs<std::string>(ValueOf(key));
    return text ? *text : std::string(fallback);
}

std::string_view PropertyBag::GetTextView(std::string_view key) const {
    const std::string* text = ValueAs<std::string>(ValueOf(key));
    return text ? std::string_view(*text) : std::string_view();
}

Vec2 PropertyBag::GetVec2(std::string_view key, Vec2 fallback) const {
    return Vec2(GetVec3(key, Vec3(fallback)));
}

// The fallback is widened with a w of 0 that is cut off again, so GetVec4 alone holds the rules
// for short lists and single numbers.
Vec3 PropertyBag::GetVec3(std::string_view key, Vec3 fallback) const {
    return GetVec4(key, Vec4(fallback, 0.0f)).Xyz();
}

Vec4 PropertyBag::GetVec4(std::string_view key, Vec4 fallback) const {
    const Value* value = ValueOf(key);
    if (const double* number = ValueAs<double>(value)) {
        return Vec4(Vec3::One(), 1.0f) * static_cast<float>(*number);
    }
    const Numbers* numbers = ValueAs<Numbers>(value);
    if (!numbers) {
        return fallback;
    }
    // With the list {1, 5} and the fallback (0, 0, 0, 9) the result is (1, 5, 0, 9). Numbers after
    // the fourth are ignored.
    const auto at = [numbers](size_t index, float absent) {
        return index < numbers->size() ? (*numbers)[index] : absent;
    };
    return {at(0, fallback.x), at(1, fallback.y), at(2, fallback.z), at(3, fallback.w)};
}

Color PropertyBag::GetColor(std::string_view key, Color fallback) const {
    const Value* value = ValueOf(key);
    if (const std::string* text = ValueAs<std::string>(value)) {
        return Color::FromHex(*text).value_or(fallback);
    }
    const Numbers* numbers = ValueAs<Numbers>(value);
    // Unlike a vector, a colour is not filled up from the fallback: fewer than three numbers give
    // the whole fallback, and three give an alpha of 1 whatever the fallback's is.
    if (!numbers || numbers->size() < 3) {
        return fallback;
    }
    const Numbers& channels = *numbers;
    return {channels[0], channels[1], channels[2], channels.size() > 3 ? channels[3] : 1.0f};
}

Gradient PropertyBag::GetGradient(std::string_view key) const {
    const Numbers numbers = GetNumbers(key);
    Gradient gradient;
    // An incomplete key at the end is dropped: 12 numbers give the keys at 0 and 5. The sum stays
    // on the left because size() is unsigned, and subtracting from a short list would wrap round.
    for (size_t i = 0; i + NUMBERS_PER_GRADIENT_KEY <= numbers.size(); i += NUMBERS_PER_GRADIENT_KEY) {
        gradient.keys.push_back({numbers[i], Color(numbers[i + 1], numbers[i + 2], numbers[i + 3], numbers[i + 4])});
    }
    return gradient;
}

PropertyBag::Numbers PropertyBag::GetNumbers(std::string_view key) const {
    const Value* value = ValueOf(key);
    if (const double* number = ValueAs<double>(value)) {
        return {static_cast<float>(*number)};
    }
    const Numbers* numbers = ValueAs<Numbers>(value);
    return numbers ? *numbers : Numbers();
}

// An empty text still gives a list of one, so callers such as ResolveAssets check each name for
// being empty.
PropertyBag::Texts PropertyBag::GetTexts(std::string_view key) const {
    const Value* value = ValueOf(key);
    if (const std::string* text = ValueAs<std::string>(value)) {
        return {*text};
    }
    const Texts* texts = ValueAs<Texts>(value);
    return texts ? *texts : Texts();
}

// Returns the stored list itself, not a copy; BuildObject relies on this when it keeps pointers to
// the bags of its components.
const PropertyBag::Bags& PropertyBag::GetBags(std::string_view key) const {
    static const Bags NONE;
    const Bags* bags = ValueAs<Bags>(ValueOf(key));
    return bags ? *bags : NONE;
}

// Never fails, so nested reads can be chained without checks in between.
const PropertyBag& PropertyBag::GetBag(std::string_view key) const {
    static const PropertyBag EMPTY;
    const Bags& bags = GetBags(key);
    return bags.empty() ? EMPTY : bags.front();
}

// The order of the keys matters: a bag with a set before b differs from one with the same values
// set the other way round.
bool PropertyBag::operator==(const PropertyBag& other) const {
    return entries == other.entries;
}

}  // namespace kelvos::engine
