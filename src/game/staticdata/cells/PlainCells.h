#pragma once

#include "game/staticdata/records/RecordEnums.h"

// The readings of a single cell that need nothing but the cell: the records read their rows with
// them, and the local server reads the same rows with them, so that both take a cell alike.
namespace kelvos::CellReaders {

// "troop_infantry" gives "TroopInfantry", but "hq" gives "Hq".
std::string ToPascalCase(std::string_view text);

// A cell that names a member of an enumeration.
struct EnumCell {
    int32_t value = 0;
    // The text in PascalCase, as it was looked up.
    std::string member;
    // False for a text that is neither a member's name nor a number: the value is 0 then.
    bool known = true;
};

// An empty text gives 0. Otherwise the text in PascalCase names the member; digits are taken as a
// raw value, which need not have a member.
EnumCell ReadEnumCell(std::string_view text, const EnumNames& names);

// ReadEnumCell for one enumeration, quietly: a caller that reports unknown names reads the EnumCell.
template <NamedEnum E>
E ReadEnum(std::string_view text) {
    return static_cast<E>(ReadEnumCell(text, NamesOfEnum(E{})).value);
}

// An entry of a list of amounts, a name and a number written "credits:500".
struct AmountEntry {
    std::string name;
    int32_t amount = 0;
};

// As costs and the prize inventory read an entry: the text before the first colon, and the whole
// text after it as a number, 0 when that is none (so "a:1:2" gives 0). Nothing without a colon.
std::optional<AmountEntry> ReadKeyedAmount(std::string_view entry);
// As a reward is granted: the text before the first colon and the number between it and the next
// (so "a:1:2" gives 1). Nothing without a colon or without a number there.
std::optional<AmountEntry> ReadRewardAmount(std::string_view entry);

// The battles of a war buff base, one for each of its levels. Every white-space character separates, so a doubled
// blank leaves a level without a battle; an empty text has no levels.
std::vector<std::string> ReadBattlesByLevel(std::string_view text);
// The level of a war buff base once a side has captured it, which has so many levels in its list of battles: one
// up while a level lies above it, and unchanged for a side without levels.
int32_t CapturedBaseLevel(int32_t level, size_t levels);

// Whether a level of a group of upgrades, read in the content's order, becomes the group's top, the highest that a
// player can reach and research toward: the group's first row does, even when it faces no player, and a later one
// when it faces players and lies above the top so far. Nothing stands for a group without a top yet.
bool TakesTopLevel(std::optional<int32_t> top, int32_t level, bool playerFacing);
// A trap's event data, which names what the trap calls up: the text without its trailing blanks.
std::string ReadTrapEventData(std::string_view text);

// The room that a troop takes: a hero or a champion takes one, whatever its row says.
int32_t TroopSizeOf(TroopType type, int32_t size);

}  // namespace kelvos::CellReaders
