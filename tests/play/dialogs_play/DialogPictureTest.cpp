#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/render/Image.h"
#include "support/GameHarness.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// Rows, from the bottom, in which a box of the picture shows pixels of a kind.
std::vector<int32_t> RowsShowing(const engine::Image& picture, Vec2 from, Vec2 to,
                                 const std::function<bool(Color32)>& kind) {
    std::vector<int32_t> rows;
    for (auto y = static_cast<int32_t>(from.y); y < static_cast<int32_t>(to.y); ++y) {
        for (auto x = static_cast<int32_t>(from.x); x < static_cast<int32_t>(to.x); ++x) {
            if (kind(picture.At(x, y))) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

// Bands of neighbouring rows, each from its lowest row to its highest.
std::vector<std::pair<int32_t, int32_t>> BandsOf(const std::vector<int32_t>& rows) {
    std::vector<std::pair<int32_t, int32_t>> bands;
    for (const int32_t row : rows) {
        if (bands.empty() || row > bands.back().second + 1) {
            bands.emplace_back(row, row);
        } else {
            bands.back().second = row;
        }
    }
    return bands;
}

TEST(DialogPicture, AWrappedColouredMessageIsDrawnInItsColoursOnSeveralLines) {
    GameHarness game;
    game.graphics = engine::OffscreenGraphics();
    game.Start();
    AlertScreen* alert = AlertScreen::ShowModal(
        false, std::string("Notice"),
        "[ff2020]Red words[-] come first, and then plain words that go on long enough to wrap onto more lines", {});
    game.Advance(1s);
    game.Screenshot("dialog-wrapped-colours");
    const engine::Image picture = game.Application().Screenshot();

    const UXLabel* body = alert->GetElement<UXLabel>("LabelBody");
    const Vec2 centre(body->UnScaledPosition());
    const Vec2 half(body->Width() / 2, body->Height() / 2);
    const auto isInk = [](Color32 pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; };
    const auto isRed = [](Color32 pixel) { return pixel.r > 200 && pixel.g < 90 && pixel.b < 90; };

    const auto lines = BandsOf(RowsShowing(picture, centre - half, centre + half, isInk));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[1].second - lines[0].first, 2 * body->LineHeight() + 4) << "the lines follow each other";
    // The coloured words open the first line, which is the upper one, and nothing else is red.
    const auto red = BandsOf(RowsShowing(picture, centre - half, centre + half, isRed));
    ASSERT_EQ(red.size(), 1u);
    EXPECT_GE(red[0].first, lines[1].first - 2);
    EXPECT_LE(red[0].second, lines[1].second + 2);
    const Vec2 leftHalf = centre - Vec2(0, half.y);
    EXPECT_TRUE(RowsShowing(picture, leftHalf, centre + half, isRed).empty());
    // Wrapped inside its box: no ink just beside it.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 edge = centre + Vec2(side * (half.x + 6), 0);
        EXPECT_TRUE(RowsShowing(picture, edge - Vec2(4, half.y), edge + Vec2(4, half.y), isInk).empty());
    }
}

}  // namespace
}  // namespace kelvos
