#pragma once

#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// A victory or failure condition. The prepare string holds its arguments, separated by "|".
class ConditionVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, ConditionType, "condition_type");
    KELVOS_COLUMN(std::string, PrepareString, "prepare_string");
    KELVOS_COLUMN(bool, EndOnFail, "end_on_fail");
    bool IsPvpType() const { return ConditionType() == "PvpStart" || ConditionType() == "PvpWin"; }
};

}  // namespace kelvos
