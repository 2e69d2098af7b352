/*
 * Works out which rows one sheet line stands for and what its cells mean in each of them. Expand
 * searches the uid for a choice by faction and a range of levels, and makes one pattern per
 * combination. Resolve then reads a cell for such a pattern: it picks the value for the level
 * first and fills in the variables after that.
 */
#include "packer/sheets/RowPattern.h"

#include "packer/Diagnostics.h"

namespace kelvos::packer {

namespace {

constexpr size_t FACTION_COUNT = 2;

// Replaces each "{variable}" by what the callback makes of it.
std::string ReplaceVariables(std::string_view text, const std::function<std::string(std::string_view)>& valueOf) {
    // A brace that is never closed stays as text, and inserted values are not searched for
    // variables again.
    std::string result;
    while (true) {
        const size_t open = text.find('{');
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            return result + std::string(text);
        }
        result += text.substr(0, open);
        result += valueOf(text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
}

std::string_view SpellOut(std::string_view variable) {
    if (variable == "faction") {
        return "empire|rovuz";
    }
    if (variable == "Faction") {
        return "Empire|Rovuz";
    }
    return variable == "fac" ? "emp|rvz" : variable;
}

}  // namespace

std::vector<RowPattern> RowPattern::Expand(const std::string& uidCell, const Where& where) {
    bool byFaction = false;
    RowPattern pattern;
    // This pass is run for its callback alone, and the text it builds is dropped. The first range
    // found sets the levels.
    ReplaceVariables(uidCell, [&](std::string_view variable) {
        byFaction = byFaction || ChoosesByFaction(variable);
        pattern.levels = pattern.levels ? pattern.levels : ParseLevels(variable);
        return std::string();
    });

    std::vector<RowPattern> rows;
    // Without a range this is 0 to 0, which gives one round, while pattern.levels stays empty so
    // that cells are not split at ";".
    const Levels range = pattern.levels.value_or(Levels());
    // "{faction}Tank{1..2}" gives empireTank1, empireTank2, rovuzTank1 and rovuzTank2, in this
    // order.
    for (size_t side = 0; side < (byFaction ? FACTION_COUNT : 1); ++side) {
        for (pattern.level = range.first; pattern.level <= range.last; ++pattern.level) {
            pattern.faction = byFaction ? std::optional(side) : std::nullopt;
            rows.push_back(pattern);
            rows.back().uid = pattern.Resolve(uidCell, where);
        }
    }
    return rows;
}

bool RowPattern::HasLevelsFor(const std::string& cell) const {
    // A cell has one value more than it has semicolons: "{1..5}" allows 4 of them, hence 5 values.
    return !levels || std::ranges::count(cell, ';') <= levels->last - levels->first;
}

std::string RowPattern::Resolve(const std::string& cell, const Where& where) const {
    std::string text = cell;
    if (levels) {
        const std::vector<std::string> byLevel = Text::Split(cell, ';');
        // The last value serves the levels that remain: with "{1..5}", "10;20" gives 10 for level
        // 1 and 20 for levels 2 to 5.
        text = Text::Trim(byLevel[std::min(level - levels->first, CountOf(byLevel) - 1)]);
    }
    return ReplaceVariables(text, [&](std::string_view variable) { return ValueOf(variable, where); });
}

std::optional<RowPattern::Levels> RowPattern::ParseLevels(std::string_view variable) {
    const std::vector<std::string> ends = Text::Split(variable, "..");
    const std::optional<int32_t> first = ParseInt(ends.front());
    const std::optional<int32_t> last = ParseInt(ends.back());
    if (ends.size() != 2 || !first || !last || *first > *last) {
        return std::nullopt;
    }
    return Levels{*first, *last};
}

bool RowPattern::ChoosesByFaction(std::string_view variable) {
    return Text::Split(SpellOut(variable), '|').size() == FACTION_COUNT;
}

std::string RowPattern::ValueOf(std::string_view variable, const Where& where) const {
    if (variable == "uid") {
        return uid;
    }
    // A range in a cell stands for the level of the row, whatever its own ends are. Without
    // levels, "{n}" falls through and is kept as it stands.
    if (levels && (variable == "n" || ParseLevels(variable))) {
        return std::to_string(level);
    }
    if (ChoosesByFaction(variable)) {
        if (!faction) {
            throw ContentError(where, fmt::format("'{{{}}}' needs a uid that differs by faction", variable));
        }
        return Text::Split(SpellOut(variable), '|')[*faction];
    }
    // A placeholder of the game's own, such as "{0}".
    return Concat("{", variable, "}");
}

}  // namespace kelvos::packer
