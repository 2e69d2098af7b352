/*
 * Small conversions of single cells that keep no state between calls. ReadEnumCell builds on
 * ToPascalCase to bring a cell's spelling to that of the member names; the other functions stand
 * alone.
 */
#include "game/staticdata/cells/PlainCells.h"

namespace kelvos::CellReaders {

std::string ToPascalCase(std::string_view text) {
    std::string result;
    bool afterLetter = false;
    for (const char32_t character : Text::Decode(text)) {
        const bool isLetter = Text::IsLetter(character);
        // Only a letter that does not follow a letter is raised, so "tier2boss" gives "Tier2Boss"
        // and "heroX" gives "HeroX". Characters that are neither letters nor digits are dropped,
        // but still start a new word.
        if (isLetter && !afterLetter) {
            result += Text::ToUpper(Text::Encode(character));
        } else if (isLetter || Text::IsDigit(character)) {
            result += Text::Encode(character);
        }
        afterLetter = isLetter;
    }
    return result;
}

EnumCell ReadEnumCell(std::string_view text, const EnumNames& names) {
    if (text.empty()) {
        return {};
    }
    EnumCell cell{.member = ToPascalCase(text)};
    std::optional<int32_t> value = names.ValueOf(cell.member);
    // The number is tried only when no member has that name, so names take precedence.
    value = value ? value : ParseInt(cell.member);
    cell.known = value.has_value();
    cell.value = value.value_or(0);
    return cell;
}

std::optional<AmountEntry> ReadKeyedAmount(std::string_view entry) {
    const size_t colon = entry.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    return AmountEntry{std::string(entry.substr(0, colon)), ParseInt(entry.substr(colon + 1)).value_or(0)};
}

std::optional<AmountEntry> ReadRewardAmount(std::string_view entry) {
    const std::vector<std::string> parts = Text::Split(entry, ':');
    // Unlike ReadKeyedAmount, this tells an unreadable amount from a real 0: "a:x" gives nothing,
    // "a:0" an entry of 0.
    const std::optional<int32_t> amount = parts.size() > 1 ? ParseInt(parts[1]) : std::nullopt;
    return amount ? std::optional(AmountEntry{parts[0], *amount}) : std::nullopt;
}

std::vector<std::string> ReadBattlesByLevel(std::string_view text) {
    std::string spaced(text);
    // Each white-space character becomes one blank, none merged, so every entry keeps its level.
    std::ranges::replace_if(spaced, [](char c) { return Text::IsWhiteSpace(c); }, ' ');
    return spaced.empty() ? std::vector<std::string>() : Text::Split(spaced, ' ');
}

int32_t CapturedBaseLevel(int32_t level, size_t levels) {
    // With 5 levels, level 3 becomes 4 and level 4 stays.
    return levels > 0 && int64_t{level} < static_cast<int64_t>(levels) - 1 ? level + 1 : level;
}

bool TakesTopLevel(std::optional<int32_t> top, int32_t level, bool playerFacing) {
    return !top || (level > *top && playerFacing);
}

std::string ReadTrapEventData(std::string_view text) {
    // For a text of blanks alone the search gives npos, and adding 1 wraps it to 0, which leaves
    // an empty text.
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

int32_t TroopSizeOf(TroopType type, int32_t size) {
    return type == TroopType::Hero || type == TroopType::Champion ? 1 : size;
}

}  // namespace kelvos::CellReaders
