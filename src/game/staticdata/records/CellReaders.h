#pragma once

#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/player/values/ValueHolders.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/ValueObjectController.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

class Row;

// Forms of cell that several kinds of record read in the same way.
namespace CellReaders {

inline constexpr int32_t NEVER_ENDS = std::numeric_limits<int32_t>::max();

// Two sheets have the column of the hero bruiser vehicle misspelt.
enum class Spelling { Vehicle, Vechicle };

// The column of an armour type; empty for the three types that have none.
std::string_view ArmorColumn(ArmorType armorType, Spelling spelling = Spelling::Vehicle);
ArmorTable ReadArmorTable(const Row& row, int32_t emptyCell, int32_t withoutColumn,
                          Spelling spelling = Spelling::Vehicle);

// The record that a cell names. A dangling uid throws, and so does an empty cell for the first.
template <class T>
T* ReadRequired(const Row& row, std::string_view column) {
    return Service::StaticDataController->Get<T>(row.TryGetString(column));
}

template <class T>
T* ReadOptional(const Row& row, std::string_view column) {
    return row.TryGetString(column).empty() ? nullptr : ReadRequired<T>(row, column);
}

template <class Shooter>
void ReadGunSequence(const Row& row, Shooter& shooter) {
    const SequencePair& guns =
        Service::ValueObjectController->GetGunSequences(row.Uid(), row.TryGetString("gunSequence"));
    shooter.SetGunSequence(guns.GunSequence);
    shooter.SetSequences(guns.Sequences);
}

// Warns about a beam that is shorter than the shooter's range. `kind` is "Troop" or "Turret".
void CheckBeamReach(const IShooterVO& shooter, std::string_view kind, const std::string& uid);

template <class E>
std::vector<E> ParseEnums(const StringList& names) {
    std::vector<E> members;
    for (const std::string& name : names) {
        members.push_back(StringUtils::ParseEnum<E>(name));
    }
    return members;
}

std::vector<AudienceCondition> ReadAudienceConditions(const Row& row);

// Dates read "HH:mm,dd-MM-yyyy" and are UTC. Both give nothing for an empty cell, with the warning
// if there is one, and for a malformed cell, with an error.
std::optional<DateTime> ReadDate(const Row& row, std::string_view column, std::string_view emptyWarning = {});
std::optional<TimeSpan> ReadDuration(const Row& row, std::string_view column, std::string_view emptyWarning = {});
// ReadDate in seconds since 1970.
int32_t ReadTimestamp(const Row& row, std::string_view column, int32_t fallback, std::string_view emptyWarning);

// From "startDate" to "endDate" in seconds since 1970; open on a side whose cell is empty or malformed.
struct DateWindow {
    int32_t start = 0;
    int32_t end = NEVER_ENDS;
};
// Warns of a malformed date, after `source`, and of a missing start.
DateWindow ReadDateWindow(const Row& row, std::string_view source, std::string_view missingStartWarning);

// Empty for the factions that a player cannot have.
template <class T>
T ByFaction(FactionType faction, const T& rovuz, const T& empire) {
    if (faction == FactionType::Rovuz) {
        return rovuz;
    }
    return faction == FactionType::Empire ? empire : T();
}

}  // namespace CellReaders

}  // namespace kelvos
