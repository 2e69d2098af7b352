/*
 * Turns the text of an enum declaration into a list of names and values, which the lookups then
 * search from front to back. The constructor builds the list and nothing here changes it later.
 * The names are views into the declaration text, so that text must outlive the object; KELVOS_ENUM
 * passes a string literal, which does.
 */
#include "runtime/base/Enum.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace kelvos {
namespace {

std::string_view WithoutBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<int32_t> ReadEnumLiteral(std::string_view text) {
    const bool isHex = text.starts_with("0x");
    text.remove_prefix(isHex ? 2 : 0);
    int64_t value = 0;
    // Reading into 64 bits lets 0xFFFFFFFF through, which the cast below turns into -1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, isHex ? 16 : 10);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

EnumNames::EnumNames(std::string_view declaration) {
    int32_t value = 0;
    while (!WithoutBlanks(declaration).empty()) {
        const std::string_view member = declaration.substr(0, declaration.find(','));
        // The last member has no comma after it, so the cut is capped at what is left.
        declaration.remove_prefix(std::min(member.size() + 1, declaration.size()));

        const size_t equals = member.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view given = WithoutBlanks(member.substr(equals + 1));
            // The current member is not in the list yet, so a name can only refer to an earlier
            // one.
            const std::optional<int32_t> known = ValueOf(given) ? ValueOf(given) : ReadEnumLiteral(given);
            if (!known) {
                throw std::logic_error("KELVOS_ENUM cannot read the value of " + std::string(member));
            }
            value = *known;
        }
        // "Attacker = 1, Defender" gives 1 and then 2.
        members.push_back({WithoutBlanks(member.substr(0, equals)), value++});
    }
}

// Where members share a value, the one declared first gives the name.
std::string EnumNames::NameOf(int32_t value) const {
    const auto found = std::ranges::find(members, value, &Member::value);
    return found == members.end() ? std::to_string(value) : std::string(found->name);
}

std::optional<int32_t> EnumNames::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(members, name, &Member::name);
    return found == members.end() ? std::nullopt : std::optional(found->value);
}

bool EnumNames::Has(int32_t value) const {
    return std::ranges::find(members, value, &Member::value) != members.end();
}

}  // namespace kelvos
