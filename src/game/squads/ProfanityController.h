#pragma once

#include "game/economy/shared/NameRules.h"

namespace kelvos {

// Decides whether a name or text that the player typed may be used: one that other players' games could not show as
// it is is refused (see ShownText), the words of the player's language and of English anywhere in it, those of
// other languages only as the whole text, and reserved words only where asked (call signs and squad names).
class ProfanityController final : public Object {
public:
    static constexpr const char* META_RESERVED_UID = "reserved";
    static constexpr const char* META_EN_UID = "en";
    // Taken out for a second look, so that "b_a_d" is "bad".
    static constexpr std::string_view SPECIAL_CHARS = Rules::NAME_SPECIAL_CHARACTERS;

    ProfanityController();

    bool IsValid(const std::string& input, bool checkReservedWords = false) const;
    // The words, for the rules that the server shares.
    const Rules::CensoredWords& Words() const { return words; }

private:
    Rules::CensoredWords words;
};

}  // namespace kelvos
