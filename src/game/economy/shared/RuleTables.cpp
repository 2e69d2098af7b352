/*
 * Finds rows in the content's tables. Lookups by uid go through maps that `Index` builds, so it
 * has to run after the tables are filled, and again whenever indexed rows are added, removed,
 * reordered or given another uid. Lookups by group and level, and the one for planets, scan the
 * tables directly and work without it. The pointers returned lead into the vectors, so they dangle
 * once a vector reallocates or goes away.
 */
#include "game/economy/shared/RuleTables.h"

namespace kelvos::Rules {

namespace {

// The map holds positions rather than pointers, so it still fits after the tables are copied or
// moved together with it.
template <class Row>
void IndexRows(const std::vector<Row>& rows, std::map<std::string, size_t, std::less<>>& at) {
    at.clear();
    // The first of a doubled uid stands, as the content's first row does.
    for (size_t index = 0; index < rows.size(); ++index) {
        // `try_emplace` leaves an existing entry alone: with the same uid in rows 2 and 5, the map
        // keeps 2.
        at.try_emplace(rows[index].uid, index);
    }
}

template <class Row>
const Row* RowOf(const std::vector<Row>& rows, const std::map<std::string, size_t, std::less<>>& at,
                 std::string_view uid) {
    // The map's transparent `std::less<>` takes the `string_view` as it is, without a temporary
    // string. The position found is used unchecked, so the rows must be those that were indexed.
    const auto found = at.find(uid);
    return found != at.end() ? &rows[found->second] : nullptr;
}

}  // namespace

// Each map is cleared before it is filled, so a repeated call leaves no stale positions.
void Content::Index() {
    IndexRows(buildings, buildingAt);
    IndexRows(units, unitAt);
    IndexRows(equipment, equipmentAt);
    IndexRows(offers, offerAt);
}

const BuildingLevel* Content::Building(std::string_view uid) const {
    return RowOf(buildings, buildingAt, uid);
}

const UnitLevel* Content::Unit(std::string_view uid) const {
    return RowOf(units, unitAt, uid);
}

const EquipmentLevel* Content::Equipment(std::string_view uid) const {
    return RowOf(equipment, equipmentAt, uid);
}

const TargetedOffer* Content::Offer(std::string_view uid) const {
    return RowOf(offers, offerAt, uid);
}

const BuildingLevel* Content::BuildingAt(std::string_view group, int32_t level) const {
    const auto found = std::ranges::find_if(
        buildings, [&](const BuildingLevel& row) { return row.group == group && row.level == level; });
    return found != buildings.end() ? &*found : nullptr;
}

const BuildingLevel* Content::FirstBuildingOf(std::string_view group) const {
    const BuildingLevel* first = nullptr;
    for (const BuildingLevel& row : buildings) {
        // The rows need not be sorted: levels 3, 1, 2 give the row of level 1. The strict
        // comparison keeps the first of several rows at the lowest level.
        if (row.group == group && (!first || row.level < first->level)) {
            first = &row;
        }
    }
    return first;
}

const EquipmentLevel* Content::EquipmentAt(std::string_view group, int32_t level) const {
    const auto found = std::ranges::find_if(
        equipment, [&](const EquipmentLevel& row) { return row.group == group && row.level == level; });
    return found != equipment.end() ? &*found : nullptr;
}

const UnitLevel* Content::UnitAt(std::string_view group, int32_t level) const {
    const auto found =
        std::ranges::find_if(units, [&](const UnitLevel& row) { return row.group == group && row.level == level; });
    return found != units.end() ? &*found : nullptr;
}

const UnitLevel* Content::FirstUnitOf(std::string_view group) const {
    const UnitLevel* first = nullptr;
    for (const UnitLevel& row : units) {
        if (row.group == group && (!first || row.level < first->level)) {
            first = &row;
        }
    }
    return first;
}

bool Content::HasPlanet(std::string_view uid) const {
    return std::ranges::find(planets, uid) != planets.end();
}

}  // namespace kelvos::Rules
