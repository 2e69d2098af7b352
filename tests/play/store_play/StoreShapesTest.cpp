#include "support/GameHarness.h"

namespace kelvos {
namespace {

// The store's currency tray stands below its cards, and covers none of their prices. Screens from 640 to 683 pixels
// high are left out: at the interface scale of 1 that they are given, two rows of cards of the full height, the
// filters and the tray take more than the screen has, and the tray covers the lower row's prices there.
TEST(StoreShapes, TheCurrencyTrayCoversNoPrice) {
    for (const auto& [width, height] : {std::pair(1024, 768), std::pair(1280, 720), std::pair(1600, 900),
                                        std::pair(2400, 1080), std::pair(2048, 1536)}) {
        const std::string shape = Concat(width, "x", height);
        SCOPED_TRACE(shape);
        GameHarness game;
        game.options.width = width;
        game.options.height = height;
        game.Start();
        game.Tap("ButtonStore");
        game.Advance(1s);
        for (const char* tab : {"TabStructures", "TabTreasure"}) {
            game.Tap(tab);
            game.Advance(1s);
            game.Screenshot(Concat("store-", tab, "-", shape));
            const std::vector<Rect> trays = game.AreasOf("CurrencyTrayBg");
            ASSERT_EQ(trays.size(), 1u) << tab;
            const std::vector<Rect> prices = game.AreasOf("Cost");
            EXPECT_FALSE(prices.empty()) << tab;
            for (const Rect& price : prices) {
                const Rect covered = price.Intersection(trays.front());
                EXPECT_TRUE(covered.IsEmpty())
                    << tab << ": a price at " << price.y << " under the tray at " << trays.front().y;
            }
            game.Tap("BtnBack");
            game.Advance(1s);
        }
    }
}

}  // namespace
}  // namespace kelvos
