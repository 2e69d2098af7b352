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

    ConditionMatchType MatchType;
    std::string Name;
    int32_t MinLevel = 0;
    bool IgnoreCase = false;

private:
    template <class Record>
    bool MatchesRecord(const Record* record) const;
};

}  // namespace kelvos
