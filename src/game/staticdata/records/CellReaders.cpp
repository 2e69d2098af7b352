/*
 * Turns the text cells of a sheet row into typed values for the record readers. Cells that cannot
 * be read are logged and replaced by nothing, a fallback or an open end, so loading can go on.
 * Single dates and durations share ReadTimeCell, while ReadDateWindow parses its two sides itself
 * to word its warnings differently.
 */
#include "game/staticdata/records/CellReaders.h"

#include "game/core/Logger.h"
#include "game/core/utils/DateUtils.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos::CellReaders {
namespace {

// `parse` takes the cell text and returns an optional T. The caller gets nothing for an empty and
// for a malformed cell alike; the log alone tells them apart. An empty `emptyWarning` means that
// the cell may be left blank.
template <class T, class Parse>
std::optional<T> ReadTimeCell(const Row& row, std::string_view column, std::string_view emptyWarning, Parse parse) {
    const std::string text = row.TryGetString(column);
    if (text.empty()) {
        if (!emptyWarning.empty()) {
            Service::Logger->Warn(emptyWarning);
        }
        return std::nullopt;
    }
    const std::optional<T> value = parse(text);
    if (!value) {
        Service::Logger->ErrorFormat("Malformed {0} '{1}' in {2}", column, text, row.Uid());
    }
    return value;
}

}  // namespace

std::string_view ArmorColumn(ArmorType armorType, Spelling spelling) {
    // The position in the list is the numeric value of the ArmorType, so a change to the enum
    // needs the same change here. Types without a column hold an empty text to keep the later ones
    // in place.
    static constexpr std::array<std::string_view, ARMOR_TYPE_COUNT> COLUMNS = {
        "",
        "wall",
        "building",
        "storage",
        "resource",
        "turret",
        "HQ",
        "shield",
        "shieldGenerator",
        "infantry",
        "bruiserInfantry",
        "vehicle",
        "bruiserVehicle",
        "heroInfantry",
        "heroVehicle",
        "heroBruiserInfantry",
        "heroBruiserVehicle",
        "flierInfantry",
        "flierVehicle",
        "healerInfantry",
        "trap",
        "champion",
        "",
        "",
    };
    if (armorType == ArmorType::HeroBruiserVehicle && spelling == Spelling::Vechicle) {
        return "heroBruiserVechicle";
    }
    // A value outside the list throws.
    return COLUMNS.at(ToInt(armorType));
}

ArmorTable ReadArmorTable(const Row& row, int32_t emptyCell, int32_t withoutColumn, Spelling spelling) {
    ArmorTable table;
    for (int32_t slot = 0; slot < ARMOR_TYPE_COUNT; ++slot) {
        const std::string_view column = ArmorColumn(static_cast<ArmorType>(slot), spelling);
        // Two different defaults: with emptyCell 100 and withoutColumn 0, a type without a column
        // gets 0, while 100 is the fallback for one that has a column.
        table[slot] = column.empty() ? withoutColumn : row.TryGetInt(column, emptyCell);
    }
    return table;
}

// The shooter must have its projectile type by the time of this call.
void CheckBeamReach(const IShooterVO& shooter, std::string_view kind, const std::string& uid) {
    const ProjectileTypeVO* projectile = shooter.ProjectileType();
    // Widening both sides keeps the comparison right if one is unsigned. A beam of length 5 with
    // range 8 warns; equal values do not.
    if (projectile->IsBeam() && int64_t{projectile->BeamDamageLength()} < int64_t{shooter.MaxAttackRange()}) {
        Service::Logger->WarnFormat("{0} {1} can target something it can't damage", kind, uid);
    }
}

std::vector<AudienceCondition> ReadAudienceConditions(const Row& row) {
    std::vector<AudienceCondition> conditions;
    for (const std::string& text : row.TryGetStringArray("audienceConditions")) {
        conditions.emplace_back(text);
    }
    return conditions;
}

std::optional<DateTime> ReadDate(const Row& row, std::string_view column, std::string_view emptyWarning) {
    return ReadTimeCell<DateTime>(row, column, emptyWarning, DateOf);
}

std::optional<TimeSpan> ReadDuration(const Row& row, std::string_view column, std::string_view emptyWarning) {
    return ReadTimeCell<TimeSpan>(row, column, emptyWarning, TimeSpan::ParseIso8601);
}

// The fallback also stands in for a malformed date, which ReadDate has logged as an error.
int32_t ReadTimestamp(const Row& row, std::string_view column, int32_t fallback, std::string_view emptyWarning) {
    const std::optional<DateTime> date = ReadDate(row, column, emptyWarning);
    return date ? DateUtils::GetSecondsFromEpoch(*date) : fallback;
}

DateWindow ReadDateWindow(const Row& row, std::string_view source, std::string_view missingStartWarning) {
    // Writes `seconds` only for a date that parses, so the defaults of DateWindow survive
    // otherwise: 0 for the start and NEVER_ENDS for the end. An empty text passes silently here.
    const auto readSide = [&](const std::string& text, const char* side, int32_t& seconds) {
        if (const std::optional<DateTime> date = DateOf(text)) {
            seconds = DateUtils::GetSecondsFromEpoch(*date);
        } else if (!text.empty()) {
            Service::Logger->WarnFormat("{0} {1} Date Format Error: {2}", source, side, row.Uid());
        }
    };

    DateWindow window;
    const std::string start = row.TryGetString("startDate");
    // An empty start is reported, whereas an empty end is a normal window without end.
    if (start.empty()) {
        Service::Logger->Warn(missingStartWarning);
    }
    readSide(start, "Start", window.start);
    readSide(row.TryGetString("endDate"), "End", window.end);
    return window;
}

}  // namespace kelvos::CellReaders
