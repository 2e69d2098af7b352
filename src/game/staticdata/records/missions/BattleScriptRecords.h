#pragma once

#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// Story hooks of a battle: entries of owner, trigger and story action, separated by "|".
class BattleScriptVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, Scripts, "scripts");
};

// One wave of attackers: groups of troop, quantity, direction, spread, range and delay, separated
// by blanks.
class DefenseEncounterVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, WaveGroup, "waves");
};

// The troops that come out of a base's buildings to defend it.
class EncounterProfileVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    static constexpr char GROUP_DELIMITER = '|';
    static constexpr char ELEMENT_DELIMITER = ',';
    // The elements of a group; the last is optional.
    static constexpr size_t BUILDING_UID_ARG = 0;
    static constexpr size_t TRIGGER_TYPE_ARG = 1;
    static constexpr size_t TROOP_UID_ARG = 2;
    static constexpr size_t TROOP_QUANTITY_ARG = 3;
    static constexpr size_t LEASHED_ARG = 4;
    static constexpr size_t STAGGER_ARG = 5;
    static constexpr size_t LAST_DITCH_DELAY_ARG = 6;

    KELVOS_COLUMN(std::string, GroupString, "groups");
};

}  // namespace kelvos
