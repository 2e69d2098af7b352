#pragma once

#include "game/economy/shared/Verdict.h"

// What a player may call himself and his squad, and what a squad may say of itself. Other players' games show these,
// so the game asks the rules before it sends a call sign, a squad's name or its description, and the local server
// refuses what they refuse.
namespace kelvos::Rules {

// The characters taken out of a text for a second look, so that "b_a_d" is "bad"; a call sign holds no run of one.
inline constexpr std::string_view NAME_SPECIAL_CHARACTERS = " _.-:,";
// The characters that no call sign holds.
inline constexpr std::string_view NAME_REFUSED_CHARACTERS = "!\"#$%&*/<>?@\\";
// The characters that no squad name holds, which the squad screen's name field does not take: those that no call sign
// holds, and a space.
inline constexpr std::string_view SQUAD_NAME_REFUSED_CHARACTERS = " !\"#$%&*/<>?@\\";

// The content's censored words, lower case, as they stand for a player of one language.
struct CensoredWords {
    // Refused anywhere in a text, also once the special characters are out: those of his language and of English.
    std::vector<std::string> loose;
    // Refused only as the whole text: those of the other languages.
    std::vector<std::string> strict;
    // Refused anywhere in a call sign or a squad's name, as the loose words are.
    std::vector<std::string> reserved;

    // Sorts in a list of the content's sheet of censored words, named for its language or "reserved".
    void Add(std::string_view list, std::string_view language, const std::vector<std::string>& words);
};

// Whether a text may be shown to other players: one that their games can show as it is, with no censored word, nor a
// reserved one where a name is judged.
Verdict MayBeShown(const CensoredWords& words, std::string_view text, bool isName);

// A call sign as typed: trimmed, each run of a special character cut to one.
std::string CleanName(std::string_view typed);

// Whether a call sign may be taken, as cleaned: of the content's length in UTF-16 units, with no refused character,
// and one that may be shown.
Verdict IsCallSignAllowed(const CensoredWords& words, std::string_view name, int64_t minUnits, int64_t maxUnits);

// Whether a squad may be named so: of the content's length in UTF-16 units, with no refused character, and one that
// may be shown.
Verdict IsSquadNameAllowed(const CensoredWords& words, std::string_view name, int64_t minUnits, int64_t maxUnits);

}  // namespace kelvos::Rules
