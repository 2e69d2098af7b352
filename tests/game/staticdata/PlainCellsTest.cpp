#include <gtest/gtest.h>

#include "game/staticdata/cells/PlainCells.h"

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

}  // namespace
}  // namespace kelvos
