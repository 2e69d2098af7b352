#pragma once

#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// A price in up to five currencies. The cost rules also make these at run time.
class CostVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(int32_t, Credits, "credits");
    KELVOS_COLUMN(int32_t, Materials, "materials");
    KELVOS_COLUMN(int32_t, Contraband, "contraband");
    KELVOS_COLUMN(int32_t, Crystals, "crystals");
    KELVOS_COLUMN(int32_t, Reputation, "reputation");
};

}  // namespace kelvos
