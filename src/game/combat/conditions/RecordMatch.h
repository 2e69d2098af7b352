#pragma once

namespace kelvos {

class BuildingTypeVO;
class TroopTypeVO;

// What of a record the second argument of a condition names.
KELVOS_ENUM(ConditionMatchType, Invalid, Uid, Id, Type);

// The building or troop records that a condition counts.
class RecordMatch {
public:
    static constexpr std::string_view ANY_STRING = "any";

    RecordMatch(ConditionMatchType matchType, std::string name);

    // Whether "any" was written. What that admits differs from kind to kind, so Matches leaves it out.
    bool IsAny() const { return Name == ANY_STRING; }
    bool Matches(const BuildingTypeVO* building) const;
    bool Matches(const TroopTypeVO* troop) const;
    // Reads a type name once, as the type of the records matched, so that a name which names no type is
    // reported when the condition is made rather than at every record it is held against.
    template <class Record>
    void ReadType();

    ConditionMatchType MatchType;
    std::string Name;
    int32_t MinLevel = 0;
    bool IgnoreCase = false;

private:
    template <class Record>
    bool MatchesRecord(const Record* record) const;

    // The type read, as its number; none for "any" and before it is read.
    std::optional<int32_t> type;
};

}  // namespace kelvos
