#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

// What a player lacks of a price in credits, materials and contraband.
struct CurrencyShortfall {
    static CurrencyShortfall Of(int credits, int materials, int contraband);

    // Only the currencies that are short, in the order above.
    OrderedMap<CurrencyType, int32_t> missing;
};

}  // namespace kelvos
