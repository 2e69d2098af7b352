#include <gtest/gtest.h>

#include "game/staticdata/cells/PlainCells.h"
#include "game/staticdata/cells/SaleBonus.h"

namespace kelvos {
namespace {

// Costs and the prize inventory take the whole text after the first colon as the number; a granted reward takes the
// part before a second colon. Both give nothing without a colon.
TEST(CellReaders, AmountEntriesAreReadAsCostsAndAsGrantedRewards) {
    struct Case {
        const char* entry;
        std::optional<int32_t> keyed;
        std::optional<int32_t> granted;
    };
    for (const Case& row : {
             Case{"credits:500", 500, 500},
             Case{"credits:x", 0, std::nullopt},
             Case{"credits:1:2", 0, 1},
             Case{"credits:", 0, std::nullopt},
             Case{"credits", std::nullopt, std::nullopt},
         }) {
        const auto keyed = CellReaders::ReadKeyedAmount(row.entry);
        const auto granted = CellReaders::ReadRewardAmount(row.entry);
        EXPECT_EQ(keyed ? std::optional(keyed->amount) : std::nullopt, row.keyed) << row.entry;
        EXPECT_EQ(granted ? std::optional(granted->amount) : std::nullopt, row.granted) << row.entry;
        for (const auto& entry : {keyed, granted}) {
            EXPECT_TRUE(!entry || entry->name == "credits") << row.entry;
        }
    }
}

// A sale's multiplier reaches the card and the grant as its column holds it, in single precision; the amount that it
// gives is the decimal product rounded down, whatever the multiplier's last bits say.
TEST(CellReaders, ASalesMultiplierRaisesAnAmountAsItsDecimalSays) {
    struct Case {
        int32_t amount;
        float multiplier;
        int32_t raised;
    };
    for (const Case& row : {
             Case{500, 1.3f, 650},
             Case{500, 1.9f, 950},
             Case{500, 1.5f, 750},
             Case{500, 1.125f, 562},
             Case{99, 1.5f, 148},
             Case{950, 1.9f, 1805},
             Case{500, 1.0f, 500},
             Case{2'000'000'000, 3.0f, 2'147'483'647},
         }) {
        EXPECT_EQ(CellReaders::AmountOnSale(row.amount, row.multiplier), row.raised)
            << row.amount << " at " << row.multiplier;
    }
}

}  // namespace
}  // namespace kelvos
