/*
 * Checks which analytics events the game sends and to whom: the server's collector, whose log is
 * read from disk, and the hosted analytics kit, whose local implementation keeps its lines in
 * memory. The tests play a mission, buy crystals, reload, and attack another player, then search
 * both records for the expected text. Game time is advanced before a record is read, so that posts
 * have time to arrive. The last test switches analytics off and expects an empty log.
 */
#include <nlohmann/json.hpp>

#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/ui/framework/UXUtils.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/base/Files.h"
#include "runtime/kits/Kits.h"
#include "runtime/kits/LocalHostedAnalytics.h"
#include "support/PlayerEdits.h"
#include "support/StoreVisits.h"

namespace kelvos {
namespace {

// The constructor switches analytics on, ahead of the start that each test makes for itself, so a
// test can still change the option first.
class Analytics : public ScreensTest {
protected:
    static constexpr const char* TROOP = "empireSiege3";

    Analytics() { game.options.analytics = true; }

    // What the server's collector holds, one event a line: its name and its columns.
    std::vector<std::string> Collected() const {
        // The file is read afresh on each call, so two calls can be compared over time. A file
        // that does not exist yet counts as no events.
        std::vector<std::string> events;
        const std::string text = Files::Read(game.ServerFolder() + "/analytics.log").value_or("");
        for (const std::string& line : Text::SplitNonEmpty(text, "\n")) {
            const nlohmann::json event = nlohmann::json::parse(line)["events"][0]["event"];
            std::vector<std::string> columns{event["n"].get<std::string>()};
            // nlohmann::json walks an object in key order, not in the order sent, so the joined
            // columns are sorted by key. Strings go in bare and other values as JSON text: an
            // event "end" whose only column is "default" becomes "end default".
            for (const auto& [key, value] : event["event_prop"].items()) {
                columns.push_back(value.is_string() ? value.get<std::string>() : value.dump());
            }
            events.push_back(Text::Join(columns, " "));
        }
        return events;
    }

    // Matches any part of a line, so a name and its first column can be asked for together, as in
    // "faction_choice Empire".
    bool WasCollected(std::string_view part) const {
        const std::vector<std::string> events = Collected();
        return std::ranges::any_of(events, [&](const std::string& event) { return Text::Contains(event, part); });
    }
};

TEST_F(Analytics, ABattleAPurchaseAndTheSideReachTheServersCollector) {
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", TROOP, 10); });
    game.Advance(1s);
    // The start-up ends with the player's side, and the page load's own timing (the columns in key order).
    EXPECT_TRUE(WasCollected("action Empire|")) << Text::Join(Collected(), "\n");
    EXPECT_TRUE(WasCollected("faction_choice Empire"));
    EXPECT_TRUE(WasCollected("end default"));

    Ref data = BattleInitializationData::CreateFromCampaignMissionVO("empireFrontier1");
    ASSERT_TRUE(data);
    // The battle is entered through its start state, and the callback moves on to play once that
    // state is ready.
    BattleStartState::GoToBattleStartState(
        data, Callback([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); }));
    game.WaitForState<BattlePlayState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", TROOP));
    game.TapCell(-4, -21);
    game.Advance(3s);
    // Cancelled with the mission unbeaten, so the hosted service is expected to hear of a loss.
    Service::CombatController->CancelBattle();
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattleEndState>(); }, "the end");
    game.Advance(2s);
    EXPECT_TRUE(WasCollected("timing PvE ")) << Text::Join(Collected(), "\n");
    // The hosted service hears of the battle from its own wrapper.
    const auto& hosted = dynamic_cast<kits::LocalHostedAnalytics&>(*kits::HostedAnalytics).Lines();
    const auto told = [&](std::string_view start) {
        return std::ranges::any_of(hosted, [&](const std::string& line) { return line.starts_with(start); });
    };
    EXPECT_TRUE(told("event\tpve.start\tuser_id="));
    EXPECT_TRUE(told("event\tpve.endBattle_lose\t"));
    EXPECT_TRUE(told("properties\t\tdevice_name=desktop"));
    // The host's device facts go with the player's properties, the advertising id only encrypted.
    const auto properties =
        std::ranges::find_if(hosted, [](const std::string& line) { return line.starts_with("properties\t"); });
    // Stops the test before the iterator is dereferenced when no properties line was written.
    ASSERT_NE(properties, hosted.end());
    // The tabs on both sides pin down a whole field, so that "is_lat=1" cannot match a longer
    // value. The advertising id is left open at its end, as only its presence is checked.
    for (const char* fact : {"\tjailbroken.is_jailbroken=0\t", "\tlat.is_lat=1\t", "\tgida="}) {
        EXPECT_TRUE(Text::Contains(*properties, fact)) << fact;
    }

    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
    StoreVisits::OpenCrystals(game);
    game.Tap(StoreVisits::SmallCrystalsCard());
    game.Advance(1s);
    StoreVisits::ConfirmThePurchase(game);
    EXPECT_TRUE(WasCollected("UI_shop crystals")) << Text::Join(Collected(), "\n");
    EXPECT_TRUE(WasCollected(" iap "));

    // A reload while posts are on their way loses nothing that was collected and starts counting afresh.
    const size_t before = Collected().size();
    // Sent right before the reload, so that there is an event still to be posted when the game
    // goes down.
    Service::EventManager->SendEvent(EventId::HUDStoreButtonClicked);
    Service::Engine->Reload();
    game.WaitForState<HomeState>();
    game.Advance(2s);
    // The log belongs to the server and outlives the reload, so its count can only have grown.
    EXPECT_GT(Collected().size(), before);
}

TEST_F(Analytics, TheHostedServiceHearsOfAnAttackOnAPlayerWithTheDefendersId) {
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", TROOP, 10); });
    game.Advance(1s);
    Service::PvpManager->PurchaseNextBattle();
    game.WaitForState<BattleStartState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", TROOP));
    game.TapCell(-4, -21);
    game.WaitForState<BattlePlayState>();
    // Read while the battle is running, for comparison with the line that its end writes.
    const std::string defender = Service::CombatController->GetCurrentBattle()->DefenderID();
    ASSERT_FALSE(defender.empty());
    game.Advance(2s);
    Service::CombatController->CancelBattle();
    game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattleEndState>(); }, "the end");
    game.Advance(2s);
    const auto& hosted = dynamic_cast<kits::LocalHostedAnalytics&>(*kits::HostedAnalytics).Lines();
    // Returns the position and not a bool, so that the order of two lines can be compared as well
    // as their presence.
    const auto told = [&](std::string_view start) {
        return std::ranges::find_if(hosted, [&](const std::string& line) { return line.starts_with(start); });
    };
    // Ended by the player before a single building fell, it is a loss that the player ended.
    const auto start = told("event\tpvp.start\t");
    const auto end = told("event\tpvp.endBattle_lose\t");
    ASSERT_NE(start, hosted.end());
    ASSERT_NE(end, hosted.end());
    EXPECT_LT(start, end);
    // The id stands URL-escaped in the line, so the expected one is escaped in the same way. The
    // closing tab rules out an id that merely begins alike.
    EXPECT_TRUE(Text::Contains(*end, Concat("\tt6=", Text::UrlEscape(defender), "\t"))) << *end;
    EXPECT_EQ(told("event\tpve."), hosted.end());
}

TEST_F(Analytics, WithoutACollectorNothingIsPosted) {
    // Undoes the fixture's setting, and must come before StartRich, which starts the game.
    game.options.analytics = false;
    StartRich();
    game.Advance(1s);
    EXPECT_TRUE(Collected().empty());
}

}  // namespace
}  // namespace kelvos
