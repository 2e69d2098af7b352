/*
 * Decides whether a building or troop record is one that a condition asks for, by uid, upgrade
 * group or type, from a minimum level on. For a match by type, ReadType must run before Matches.
 */
#include "game/combat/conditions/RecordMatch.h"

#include "game/core/utils/StringUtils.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

RecordMatch::RecordMatch(ConditionMatchType matchType, std::string name)
    : MatchType(matchType), Name(std::move(name)) {}

template <class Record>
bool RecordMatch::MatchesRecord(const Record* record) const {
    if (record->Lvl() < MinLevel) {
        return false;
    }
    if (MatchType == ConditionMatchType::Type) {
        // While no type has been read, as for "any", nothing matches.
        return type && static_cast<int32_t>(record->Type()) == *type;
    }
    const std::string& key = MatchType == ConditionMatchType::Uid ? record->Uid() : record->UpgradeGroup();
    return IgnoreCase ? Text::ToLower(key) == Text::ToLower(Name) : key == Name;
}

template <class Record>
void RecordMatch::ReadType() {
    if (MatchType == ConditionMatchType::Type) {
        using Type = std::remove_cvref_t<decltype(std::declval<const Record&>().Type())>;
        type = static_cast<int32_t>(StringUtils::ParseEnum<Type>(Name));
    }
}

// The template's body is visible only in this file, so callers elsewhere, such as
// CountingCondition, need these instantiations to link.
template void RecordMatch::ReadType<BuildingTypeVO>();
template void RecordMatch::ReadType<TroopTypeVO>();

bool RecordMatch::Matches(const BuildingTypeVO* building) const {
    return MatchesRecord(building);
}

bool RecordMatch::Matches(const TroopTypeVO* troop) const {
    return MatchesRecord(troop);
}

}  // namespace kelvos
