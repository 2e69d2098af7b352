#include "game/staticdata/cells/SaleBonus.h"

#include <algorithm>
#include <limits>

#include "runtime/base/Numbers.h"

namespace kelvos::CellReaders {

int32_t AmountOnSale(int32_t amount, double multiplier) {
    constexpr int64_t PARTS = 10'000;
    // Far beyond any sale, and small enough that the product below cannot overflow.
    constexpr int64_t MOST_PARTS = int64_t{1} << 30;
    const int64_t parts =
        std::clamp<int64_t>(RoundToInt<int64_t>(multiplier * static_cast<double>(PARTS)), 0, MOST_PARTS);
    const int64_t raised = static_cast<int64_t>(amount) * parts;
    // Rounded down for an amount below zero too, as a floor of the product would be.
    const int64_t floored = raised >= 0 ? raised / PARTS : -((-raised + PARTS - 1) / PARTS);
    return static_cast<int32_t>(
        std::clamp<int64_t>(floored, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace kelvos::CellReaders
