#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/firsttime/FactionFlipConfirmationScreen.h"
#include "game/ui/screens/firsttime/FactionFlipScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/kits/DesktopNotifications.h"
#include "runtime/kits/Kits.h"

namespace kelvos {
namespace {

// An established player switches to the account's base of the other side, and back.
class FactionFlip : public ScreensTest, public testing::WithParamInterface<FactionType> {
protected:
    // Confirmed, as the flip asks each time until the player says not to.
    void ConfirmFlip() {
        game.Tap("BtnFactionSwap");
        game.Tap("BtnPrimary_2option");
        game.WaitForState<HomeState>(60s);
    }
};

TEST_P(FactionFlip, TheOtherSideIsABaseOfItsOwnAndTheWayBackLeadsHome) {
    const FactionType first = GetParam();
    const FactionType second = first == FactionType::Empire ? FactionType::Rovuz : FactionType::Empire;
    game.options.faction = first;
    // The flip open from the start, for the game and its server.
    game.options.contentPatch = {{"GameConstants", "uid,value\nfaction_flipping_unlock_level,1"}};
    game.Start();
    const std::string firstId = Player().PlayerId;
    const std::string name = Player().PlayerName();
    Show(New<FactionFlipScreen>());
    ConfirmFlip();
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
    ConfirmFlip();
    EXPECT_EQ(Player().Faction(), first);
    EXPECT_EQ(Player().PlayerId, firstId);
    EXPECT_EQ(game.Building(HQ).Uid().find(Text::ToLower(ToString(first))), 0u);
}

// A new player's first flip asks first, until he says not to; from then on the reminders of either base speak to
// its own side.
class FlipConfirmation : public ScreensTest {
protected:
    // The come-back reminder, as it is scheduled when the game goes into the background at home.
    static std::string ComeBackReminder() {
        Service::EventManager->SendEvent(EventId::ApplicationPauseToggled, true);
        Service::EventManager->SendEvent(EventId::ApplicationPauseToggled, false);
        auto& kit = dynamic_cast<kits::DesktopNotifications&>(*kits::LocalNotifications);
        const auto reminder = std::ranges::find(kit.Pending(), "notif4", &kits::LocalNotification::uid);
        return reminder == kit.Pending().end() ? "" : reminder->message;
    }

    void WaitForIdentity(const std::string& playerId) {
        game.WaitUntil([&] { return Service::CurrentPlayer && Service::CurrentPlayer->PlayerId == playerId; },
                       "the other side");
        game.WaitForState<HomeState>(60s);
    }
};

TEST_F(FlipConfirmation, TheFirstFlipAsksUntilToldNotToAndTheRemindersFollowTheSide) {
    game.options.contentPatch = {{"GameConstants", "uid,value\nfaction_flipping_unlock_level,1"}};
    game.Start();
    const std::string firstId = Player().PlayerId;
    EXPECT_EQ(ComeBackReminder(), Service::Lang->Get("notif_notif4"));
    Show(New<FactionFlipScreen>());
    game.Tap("BtnFactionSwap");
    game.Advance(1s);
    ASSERT_TRUE(Opened<FactionFlipConfirmationScreen>());
    Look("faction flip confirmation");
    EXPECT_TRUE(Says(Service::Lang->Get("FACTION_FLIP_SKIP_FUTURE_CONFIRMATION")));
    game.Tap("buttonConfirmation");
    game.Tap("BtnPrimary_2option");
    WaitForIdentity(firstId + "_1");
    EXPECT_EQ(Player().Faction(), FactionType::Rovuz);
    EXPECT_EQ(ComeBackReminder(), Service::Lang->Get("notif_notif4_rovuz"));

    Show(New<FactionFlipScreen>());
    game.SyncWithServer();
    game.Advance(1s);
    // The tap goes straight to the switch, and the game may be reloading already; a question would hold it.
    game.Tap("BtnFactionSwap");
    EXPECT_FALSE(Service::ScreenController && Opened<FactionFlipConfirmationScreen>());
    WaitForIdentity(firstId);
    EXPECT_EQ(Player().Faction(), FactionType::Empire);
    EXPECT_EQ(ComeBackReminder(), Service::Lang->Get("notif_notif4_empire"));
}

INSTANTIATE_TEST_SUITE_P(Sides, FactionFlip, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

}  // namespace
}  // namespace kelvos
