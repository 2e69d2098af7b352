#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/startup/states/HomeState.h"
#include "game/ui/screens/firsttime/FactionFlipScreen.h"
#include "play/screens_play/ScreensFixture.h"

namespace kelvos {
namespace {

// An established player switches to the account's base of the other side, and back.
class FactionFlip : public ScreensTest, public testing::WithParamInterface<FactionType> {
protected:
    void Flip() {
        Show(New<FactionFlipScreen>());
        game.Tap("BtnFactionSwap");
        game.WaitForState<HomeState>(60s);
    }
};

TEST_P(FactionFlip, TheOtherSideIsABaseOfItsOwnAndTheWayBackLeadsHome) {
    const FactionType first = GetParam();
    const FactionType second = first == FactionType::Empire ? FactionType::Rovuz : FactionType::Empire;
    game.options.faction = first;
    game.Start();
    const std::string firstId = Player().PlayerId;
    const std::string name = Player().PlayerName();
    GameConstants::FACTION_FLIPPING_UNLOCK_LEVEL = 1;
    Flip();
    EXPECT_EQ(Player().Faction(), second);
    EXPECT_EQ(Player().PlayerId, firstId + "_1");
    EXPECT_EQ(Player().NumIdentities, 2);
    EXPECT_EQ(Player().PlayerName(), name);

    // The second time the screen shows the first base, and leads back to it.
    Show(New<FactionFlipScreen>());
    game.SyncWithServer();
    game.Advance(1s);
    Look(Concat("faction_flip_back_", Text::ToLower(ToString(second))));
    EXPECT_TRUE(game.IsShown(Concat("BaseStats", ToString(first))));
    EXPECT_EQ(game.TextOf(Concat("LabelCallsignName", ToString(first))), name);
    game.Tap("BtnFactionSwap");
    game.WaitForState<HomeState>(60s);
    EXPECT_EQ(Player().Faction(), first);
    EXPECT_EQ(Player().PlayerId, firstId);
    EXPECT_EQ(game.Building(HQ).Uid().find(Text::ToLower(ToString(first))), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, FactionFlip, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

}  // namespace
}  // namespace kelvos
