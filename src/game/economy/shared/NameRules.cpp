/*
 * Tidies a typed call sign and judges names and other texts that players see. Both name checks
 * test the length, then the refused characters, then call `MayBeShown` for the censored words, and
 * the first failure gives the reason. The words have to be sorted in through `Add` beforehand. The
 * checks judge a name as it comes, so a call sign goes through `CleanName` before them.
 */
#include "game/economy/shared/NameRules.h"

#include "game/staticdata/cells/ShownText.h"

namespace kelvos::Rules {

namespace {

constexpr std::string_view RESERVED_LIST = "reserved";
constexpr std::string_view ENGLISH = "en";

// Both bounds are included. A character outside the basic plane, such as many emoji, takes two
// UTF-16 units and so counts twice.
bool HasLength(std::string_view text, int64_t minUnits, int64_t maxUnits) {
    const int64_t units = Text::Utf16Length(text);
    return units >= minUnits && units <= maxUnits;
}

}  // namespace

// Appends, so the sheet's lists can be added one after another. For a player of "de", the lists
// "de" and "en" go to the loose words, "fr" to the strict ones.
void CensoredWords::Add(std::string_view list, std::string_view language, const std::vector<std::string>& words) {
    std::vector<std::string>& into = list == RESERVED_LIST                 ? reserved
                                     : list == language || list == ENGLISH ? loose
                                                                           : strict;
    // An empty word is dropped because a search finds it in every text, which would refuse them
    // all.
    for (const std::string& word : words) {
        // The texts are lower-cased before the test, so a word with a capital would never match.
        if (!word.empty()) {
            into.push_back(Text::ToLower(word));
        }
    }
}

Verdict MayBeShown(const CensoredWords& words, std::string_view text, bool isName) {
    if (!ShownText::MayBeShown(text)) {
        return No(Why::NotShown);
    }
    const std::string lower = Text::ToLower(text);
    if (std::ranges::find(words.strict, lower) != words.strict.end()) {
        return No(Why::Censored, lower);
    }
    std::string compact;
    std::ranges::copy_if(lower, std::back_inserter(compact),
                         [](char c) { return NAME_SPECIAL_CHARACTERS.find(c) == std::string_view::npos; });
    // Both forms are searched: the compact one finds words that were pulled apart, while a
    // censored word that itself holds a space or a hyphen can only be found in the uncut text.
    const auto occurs = [&](const std::vector<std::string>& list) {
        return std::ranges::find_if(list, [&](const std::string& word) {
            return lower.find(word) != std::string::npos || compact.find(word) != std::string::npos;
        });
    };
    if (const auto found = occurs(words.loose); found != words.loose.end()) {
        return No(Why::Censored, *found);
    }
    if (const auto found = occurs(words.reserved); isName && found != words.reserved.end()) {
        return No(Why::Censored, *found);
    }
    return Yes();
}

std::string CleanName(std::string_view typed) {
    std::string name = Text::Trim(typed);
    for (const char special : NAME_SPECIAL_CHARACTERS) {
        const std::string twice(2, special);
        // `at` stays put after an erase, so the character that was kept is tested against its new
        // neighbour: "a---b" becomes "a--b", then "a-b". Different special characters side by
        // side, as in "a-_b", both stay.
        for (size_t at = name.find(twice); at != std::string::npos; at = name.find(twice, at)) {
            name.erase(at, 1);
        }
    }
    return name;
}

Verdict IsCallSignAllowed(const CensoredWords& words, std::string_view name, int64_t minUnits, int64_t maxUnits) {
    if (!HasLength(name, minUnits, maxUnits)) {
        return No(Why::WrongLength);
    }
    if (name.find_first_of(NAME_REFUSED_CHARACTERS) != std::string_view::npos) {
        return No(Why::NotShown);
    }
    return MayBeShown(words, name, true);
}

Verdict IsSquadNameAllowed(const CensoredWords& words, std::string_view name, int64_t minUnits, int64_t maxUnits) {
    if (!HasLength(name, minUnits, maxUnits)) {
        return No(Why::WrongLength);
    }
    if (name.find_first_of(SQUAD_NAME_REFUSED_CHARACTERS) != std::string_view::npos) {
        return No(Why::NotShown);
    }
    return MayBeShown(words, name, true);
}

}  // namespace kelvos::Rules
