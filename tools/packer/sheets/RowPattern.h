#pragma once

namespace kelvos::packer {

struct Where;

// The rows that one line of a sheet stands for. A uid with "{faction}" or "{a|b}" gives a row for the
// Empire and one for the Rovuz, and a uid with "{1..5}" a row for each level; see docs/sheets.md.
class RowPattern {
public:
    static std::vector<RowPattern> Expand(const std::string& uidCell, const Where& where);

    const std::string& Uid() const { return uid; }
    // False for a cell with more values than the line has levels.
    bool HasLevelsFor(const std::string& cell) const;
    // What a cell of that line means for this row.
    std::string Resolve(const std::string& cell, const Where& where) const;

private:
    struct Levels {
        int first = 0;
        int last = 0;
    };

    static std::optional<Levels> ParseLevels(std::string_view variable);
    static bool ChoosesByFaction(std::string_view variable);
    std::string ValueOf(std::string_view variable, const Where& where) const;

    std::string uid;
    std::optional<size_t> faction;
    std::optional<Levels> levels;
    int level = 0;
};

}  // namespace kelvos::packer
