/*
 * Plays the store through the game harness at several window sizes and checks where its cards and
 * its currency tray are drawn. Each test starts its own game, opens the store by tapping and lets
 * game time pass before it measures. One test sets the size before the start, one resizes the
 * running game, and one buys a card from the lower row and counts buildings to show that the tap
 * landed where the card was drawn.
 */
#include "game/board/BuildingLookupController.h"
#include "game/core/Service.h"
#include "game/ui/framework/UXUtils.h"
#include "runtime/engine/Backend.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

// The store's currency tray stands below its cards and covers none of them, on the lowest screens too, where
// two rows of cards of the full size would not fit above it.
TEST(StoreShapes, TheCurrencyTrayCoversNoCard) {
    // The shapes run from about 1.33 times as wide as high (850 by 640, 2048 by 1536) to about
    // 2.22 times (2400 by 1080).
    for (const auto& [width, height] :
         {std::pair(850, 640), std::pair(1136, 640), std::pair(1024, 768), std::pair(1280, 720), std::pair(1600, 900),
          std::pair(2400, 1080), std::pair(2048, 1536)}) {
        const std::string shape = Concat(width, "x", height);
        SCOPED_TRACE(shape);
        GameHarness game;
        // The size must be in the options before Start. A new harness for each shape keeps the
        // open store of one pass out of the next.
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
            // The loops below read trays.front(), so a missing tray has to end the test here.
            ASSERT_EQ(trays.size(), 1u) << tab;
            for (const char* part : {"Cost", "TemplateBg"}) {
                const std::vector<Rect> areas = game.AreasOf(part);
                // Without this check a part that is not found would give the loop below nothing to
                // compare, and the test would pass.
                EXPECT_FALSE(areas.empty()) << tab << " " << part;
                for (const Rect& area : areas) {
                    EXPECT_TRUE(area.Intersection(trays.front()).IsEmpty())
                        << tab << ": " << part << " at " << area.y << " under the tray at " << trays.front().y;
                }
            }
            // The next pass taps a tab again, so the store first goes back to where its tabs can
            // be tapped.
            game.Tap("BtnBack");
            game.Advance(1s);
        }
    }
}

// A window made lower with the store open fits its cards again, and made higher again gives them their size back.
TEST(StoreShapes, TheCardsFollowTheWindowsHeight) {
    GameHarness game;
    game.Start();
    game.Tap("ButtonStore");
    game.Tap("TabStructures");
    game.Advance(1s);
    // Reads the areas afresh on each call, so the same lambda serves before and after the
    // resizing.
    const auto cardHeights = [&] {
        std::vector<float> heights;
        for (const Rect& card : game.AreasOf("TemplateBg")) {
            heights.push_back(card.height);
        }
        return heights;
    };
    const std::vector<float> fullSize = cardHeights();
    ASSERT_FALSE(fullSize.empty());

    engine::Screen::Resize(850, 640);
    game.Advance(1s);
    game.Screenshot("store-resized-850x640");
    const std::vector<Rect> trays = game.AreasOf("CurrencyTrayBg");
    ASSERT_EQ(trays.size(), 1u);
    for (const Rect& card : game.AreasOf("TemplateBg")) {
        EXPECT_TRUE(card.Intersection(trays.front()).IsEmpty()) << "a card at " << card.y;
        // The first card's height stands for all of them, which holds only while full-size cards
        // share one height. The exact comparison at the end of the test checks just that.
        EXPECT_LT(card.height, fullSize.front());
    }

    engine::Screen::Resize(1280, 720);
    game.Advance(1s);
    for (const float height : cardHeights()) {
        EXPECT_EQ(height, fullSize.front());
    }
}

// On a low screen the cards are drawn smaller, and take touches where they are drawn.
TEST(StoreShapes, ACardOfTheLowerRowIsBoughtOnALowScreen) {
    GameHarness game;
    game.options.width = 850;
    game.options.height = 640;
    game.Start();
    const auto generators = [] {
        return CountOf(Service::BuildingLookupController->GetBuildingListByType(BuildingType::Resource));
    };
    const int before = generators();
    game.Tap("ButtonStore");
    game.Tap("TabStructures");
    game.Advance(1s);
    const std::string card = UXUtils::FormatAppendedName("TemplateBg", "empireMaterialsGenerator1");
    const std::string neighbour = UXUtils::FormatAppendedName("TemplateBg", "empireCreditGenerator1");
    const std::vector<Rect> areas = game.AreasOf(card);
    const std::vector<Rect> above = game.AreasOf(neighbour);
    ASSERT_EQ(areas.size(), 1u);
    ASSERT_EQ(above.size(), 1u);
    // The y axis grows upward: the top edge of the lower card must stay under the bottom edge of
    // its neighbour. A card at y 100 and 200 high would need a neighbour that starts above 300.
    EXPECT_LT(areas.front().YMax(), above.front().y);
    EXPECT_LT(areas.front().height, 246.0f);

    game.Tap(UXUtils::FormatAppendedName("ButtonItemCard", "empireMaterialsGenerator1"));
    game.Tap("buttonAccept");
    game.Advance(1s);
    EXPECT_EQ(generators(), before + 1);
}

}  // namespace
}  // namespace kelvos
