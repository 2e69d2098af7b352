/*
 * Drives the dialogs for troop requests and for applications to a closed squad in a running game
 * with a test server, once for each of two factions. SetUp gives the player a squad building and
 * 500 crystals and signs up a second player, who founds a squad, reads its feed and donates. The
 * tests open a dialog or send a request directly, let time pass with Advance and call
 * SyncWithServer before they compare the screen, the sent actions and the server's records. Some
 * then restart the game to check that a value comes back.
 */
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadJoinRequestScreen.h"
#include "game/squads/screens/SquadTroopRequestScreen.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "runtime/base/Text.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

// The dialogs that ask the squad for troops and a closed squad for a place, with another player and residents on
// the server.
class SquadRequestScreens : public testing::TestWithParam<FactionType> {
protected:
    void SetUp() override {
        // The string is the prefix of building and troop uids, so a test can build a name such as
        // "empireRifleman1" and run unchanged for both sides.
        faction = GetParam() == FactionType::Rovuz ? "rovuz" : "empire";
        game.options.faction = GetParam();
        // The building and the crystals are put into the model that the game starts from, so no
        // test has to build or earn them first.
        game.StartWith([this](nlohmann::json& model) {
            model["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", faction + "SquadBuilding1"}, {"x", 14}, {"z", 14}});
            model["inventory"]["storage"]["crystals"] = {{"amount", 500}, {"capacity", -1}};
        });
        // The second player gets the time through a callback and not as a fixed value, so he
        // follows the game's server clock when a test advances it.
        other = std::make_unique<ProtocolPlayer>(game.Server(), GameHarness::ServerAccessKey(),
                                                 [this] { return game.ServerNow(); });
        other->SignUp(faction);
        game.Server().WithWorld([&](server::World& world) {
            // Changes to this local document do not reach the world until SavePlayer writes it
            // back. The ten riflemen are the stock from which the other player can donate.
            nlohmann::json document = world.Player(other->Id());
            document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][faction + "Rifleman1"] = {
                {"amount", 10}, {"capacity", -1}};
            world.SavePlayer(other->Id(), document);
        });
    }

    SquadController* Squads() const { return Service::SquadController; }
    // Gives null when the dialog is not up, which the tests use to see that sending has closed it.
    SquadTroopRequestScreen* TroopDialog() const {
        return Service::ScreenController->GetHighestLevelScreen<SquadTroopRequestScreen>();
    }
    int32_t Crystals() const { return Service::CurrentPlayer->Inventory->GetItemAmount("crystals"); }

    // The squad is founded by the other player, so that a second member is there to read the feed
    // and to donate. The second of game time after the message lets the join be answered before a
    // test goes on.
    std::string JoinOthersSquad() {
        const std::string squadId = other->FoundSquad({.name = "Helpers", .icon = "SquadSymbols_02"});
        Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        game.Advance(1s);
        return squadId;
    }

    // A resident's squad that takes members by request.
    std::string AddClosedResidentSquad() {
        std::string squadId;
        // The keeper is written straight into the world with the player's own faction and made
        // owner of the squad. A test can then read the squad's feed through his id without signing
        // up a third player.
        game.Server().WithWorld([&](server::World& world) {
            world.AddPlayer("resident-keeper", "", {{"name", "Keeper"}, {"playerModel", {{"faction", faction}}}}, true);
            squadId = world.AddSquad({.name = "Gatekeepers", .faction = faction, .openEnrollment = false});
            world.AddMember(squadId, "resident-keeper", server::SquadRank::Owner, 0);
        });
        return squadId;
    }

    // Counts over all the recorded actions, so the numbers expected in a test are running totals
    // and not the sends since the last check.
    int32_t CountSent(std::string_view action) const {
        return static_cast<int32_t>(std::ranges::count(game.SentActions(), std::string(action)));
    }

    GameHarness game;
    // Its clock callback reads game, and members are destroyed in reverse order, so this has to
    // stay declared after game.
    std::unique_ptr<ProtocolPlayer> other;
    std::string faction;
};

TEST_P(SquadRequestScreens, ARequestIsFreeOnceThenCostsCrystalsUntilTheCooldownIsWaitedOut) {
    JoinOthersSquad();
    Squads()->ShowTroopRequestScreen("", false);
    game.Advance(1s);
    ASSERT_NE(TroopDialog(), nullptr);
    EXPECT_TRUE(game.IsShown("BtnSend"));
    EXPECT_FALSE(game.IsShown("BtnFinishCost"));
    EXPECT_EQ(game.TextOf("LabelTroopIncrement"), "You can ask once every 20 minutes.");
    game.Screenshot(Concat("squad-troop-request-", faction));
    game.Tap("BtnSend");
    // The wait begins with the server's answer, so without this sync the dialog opened next could
    // still offer the free button.
    game.SyncWithServer();
    EXPECT_EQ(CountSent(ServerAction::GUILD_TROOPS_REQUEST), 1);
    EXPECT_EQ(TroopDialog(), nullptr);

    // Within the cooldown only the price is offered, and it counts down by itself.
    Squads()->ShowTroopRequestScreen("", false);
    game.Advance(1s);
    EXPECT_FALSE(TroopDialog()->CanSendFreeRequest());
    EXPECT_FALSE(game.IsShown("BtnSend"));
    EXPECT_TRUE(game.CanTap("BtnFinishCost"));
    EXPECT_EQ(game.TextOf("LabelTroopIncrement"), "Ask again for free in 20 min.");
    game.Screenshot(Concat("squad-troop-request-cooldown-", faction));
    // The dialog is not reopened between the two advances, so its label and buttons have to change
    // while it is up: 20 minutes less 10 leaves 10, and another 10 end the wait and bring the free
    // button back.
    game.Advance(10min);
    EXPECT_EQ(game.TextOf("LabelTroopIncrement"), "Ask again for free in 10 min.");
    game.Advance(10min);
    EXPECT_TRUE(TroopDialog()->CanSendFreeRequest());
    EXPECT_TRUE(game.IsShown("BtnSend"));
    EXPECT_FALSE(game.IsShown("BtnFinishCost"));
    game.Tap("BtnSend");
    game.SyncWithServer();
    EXPECT_EQ(CountSent(ServerAction::GUILD_TROOPS_REQUEST), 2);

    // Paid, the next one goes at once, and stays paid for.
    const int32_t before = Crystals();
    // The second free request has just started a new wait, so the dialog opens with the price
    // again.
    Squads()->ShowTroopRequestScreen("", false);
    game.Advance(1s);
    game.Tap("BtnFinishCost");
    game.SyncWithServer();
    // The test does not fix the price, only that something was taken. The exact balance is kept to
    // compare after the restart, where a payment known to the running game alone would show up as
    // crystals given back.
    const int32_t paid = Crystals();
    EXPECT_LT(paid, before);
    EXPECT_EQ(CountSent(ServerAction::GUILD_TROOPS_REQUEST), 3);
    EXPECT_EQ(TroopDialog(), nullptr);
    game.Restart();
    EXPECT_EQ(Crystals(), paid);
}

// The game starts a request's wait only once the server's answer has come, so that a second request sent before the
// first is answered, as a quick second tap on the chat's request button sends it, goes out for free. The server, which
// starts the wait with the first request, refuses it as too soon, and the game tells the player and goes on with the
// first.
TEST_P(SquadRequestScreens, ARequestSentBeforeTheLastIsAnsweredIsRefusedAndTheGameGoesOn) {
    JoinOthersSquad();
    const int32_t crystals = Crystals();
    // No frame or sync comes between the two calls, so the second leaves before the first can be
    // answered. Calling the controller directly also avoids the dialog, which closes after a send.
    Squads()->SendTroopRequest("", false);
    Squads()->SendTroopRequest("", false);
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_EQ(CountSent(ServerAction::GUILD_TROOPS_REQUEST), 2);
    EXPECT_EQ(game.Log().Take("Refused guild.troops.request"), 1);
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_TRUE(std::ranges::find(texts, Service::Lang->Get("GENERIC_SQUAD_ISSUE")) != texts.end());
    game.Screenshot(Concat("squad-troop-request-too-soon-", faction));

    // Reads the feed from its beginning through the other player, so it counts what the server
    // stored and not what the game believes: two requests were sent, but one is in the feed.
    const auto requestsSeen = [&] {
        int32_t count = 0;
        for (const nlohmann::json& message :
             other->Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})) {
            count += message.value("type", "") == "troopRequest" ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(requestsSeen(), 1);
    EXPECT_EQ(Crystals(), crystals);
    // The refusal must not undo the wait that the first request started, neither now nor after the
    // restart.
    EXPECT_FALSE(SquadUtils::CanSendFreeTroopRequest(Service::ServerAPI->ServerTime(),
                                                     Squads()->StateManager->TroopRequestDate));
    game.Restart();
    EXPECT_EQ(Crystals(), crystals);
    EXPECT_FALSE(SquadUtils::CanSendFreeTroopRequest(Service::ServerAPI->ServerTime(),
                                                     Squads()->StateManager->TroopRequestDate));
}

// The wait after a request runs from the moment that the request left, which the server keeps for the next start,
// however long the answer takes to come back.
TEST_P(SquadRequestScreens, TheWaitRunsFromTheRequestAndARestartGivesItBack) {
    JoinOthersSquad();
    // The answer comes a second and a half after the request left, as over a slow network.
    std::optional<double> requestSeen;
    // Returning nullopt means that there is no answer yet. Requests that do not name the troop
    // request are served at once, so only the one under test is slow.
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (Text::Contains(request.body, ServerAction::GUILD_TROOPS_REQUEST)) {
            // The same request is offered again while it is held back, and value_or keeps the
            // first sighting so that the deadline does not move. Seen at 10.0, it is still held at
            // 11.0 and served from 11.5 on.
            requestSeen = requestSeen.value_or(game.Clock().Seconds());
            if (game.Clock().Seconds() < *requestSeen + 1.5) {
                return std::nullopt;
            }
        }
        return serve(request);
    };
    // Read right before the send with no game time in between, so this is the time at which the
    // request leaves.
    const uint32_t sent = Service::ServerAPI->ServerTime();
    Squads()->SendTroopRequest("", false);
    game.SyncWithServer();
    // The lambda refers to locals of this test, while game belongs to the fixture and outlives
    // them, so it must not stay installed.
    game.interceptor = nullptr;
    ASSERT_TRUE(requestSeen);
    // If the clock had not moved on, the equalities below could not tell the time of the request
    // from the time of its answer.
    ASSERT_GT(Service::ServerAPI->ServerTime(), sent);
    int64_t kept = 0;
    game.Server().WithWorld([&](server::World& world) {
        // A missing field reads as 0, which then fails the comparison with the sending time
        // instead of throwing here.
        kept = world.Player(Service::CurrentPlayer->PlayerId).value("lastTroopRequestTime", int64_t{0});
    });
    EXPECT_EQ(kept, sent);
    EXPECT_EQ(Squads()->StateManager->TroopRequestDate, sent);
    game.Restart();
    EXPECT_EQ(Squads()->StateManager->TroopRequestDate, sent);
}

TEST_P(SquadRequestScreens, TheDialogShowsTheTroopsReceivedAndRefusesWhatTheWordCheckRefuses) {
    JoinOthersSquad();
    Squads()->SendTroopRequest("need help", false);
    game.SyncWithServer();
    // A donation has to name the request it answers, and the id is known only from the feed, where
    // the request just sent is the last message.
    const nlohmann::json feed =
        other->Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    other->Do(ServerAction::GUILD_TROOPS_DONATE, {{"recipientId", Service::CurrentPlayer->PlayerId},
                                                  {"requestId", feed.back().at("id")},
                                                  {"troopsDonated", {{faction + "Rifleman1", 3}}}});
    // The donation goes to the server from the other player, so the game needs time to hear of it
    // before the dialog can show it.
    game.Advance(31s);

    Squads()->ShowTroopRequestScreen("", false);
    game.Advance(1s);
    const std::string card = faction + "Rifleman1";
    EXPECT_EQ(game.TextOf("LabelDonateTroops (" + card + ")"), "x3");
    EXPECT_EQ(game.TextOf("LabelCurrentTroops"), "Troops donated to you");
    game.Screenshot(Concat("squad-troop-request-received-", faction));

    // Without crystals enough the price cannot be paid.
    Service::CurrentPlayer->Inventory->ModifyCrystals(-Crystals());
    // The dialog is still open and has to notice the new balance by itself: the price stays in
    // view, but its button can no longer be tapped.
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("BtnFinishCost"));
    EXPECT_FALSE(game.CanTap("BtnFinishCost"));
    // The crystals are needed again for the next step. Only about half a minute of the 20 has
    // passed, so the paid button is the one that can send.
    Service::CurrentPlayer->Inventory->ModifyCrystals(500);
    game.Advance(1s);

    TroopDialog()->GetElement<UXInput>("LabelInputNameSquad")->SetText("damn");
    game.Tap("BtnFinishCost");
    EXPECT_TRUE(Contains(game.VisibleTexts(), std::string("That text cannot be sent.")));
    game.Tap("BtnPrimary");
    game.SyncWithServer();
    // The one request counted is the one from the start of the test. The refused text was stopped
    // before anything was sent, and the dialog stays up so that the player can change it.
    EXPECT_EQ(CountSent(ServerAction::GUILD_TROOPS_REQUEST), 1);
    EXPECT_NE(TroopDialog(), nullptr);
}

TEST_P(SquadRequestScreens, AWarRequestOffersNothingOnceTheWarBaseHoldsAllItsTroops) {
    JoinOthersSquad();
    const std::string troop = faction + "Rifleman1";
    // Hands the war manager a response made here, without asking the server. Each call sets the
    // donated troops and does not add to them, so after a later call with 1 the card reads "x1"
    // and not the old amount plus one.
    const auto warTroops = [&](int32_t amount) {
        auto* response = New<SquadMemberWarDataResponse>();
        response->MemberWarData = New<SquadMemberWarData>();
        // The war base uses the player's own map, so the storage capacity read from that map below
        // is the one that counts for it.
        response->MemberWarData->BaseMap = Service::CurrentPlayer->Map;
        auto* donated = New<SquadDonatedTroop>(troop);
        donated->AddSenderAmount(other->Id(), amount);
        response->MemberWarData->WarTroops.push_back(donated);
        Squads()->WarManager->UpdateCurrentMemberWarData(response);
        game.Step();
    };
    const int32_t capacity = Service::CurrentPlayer->Map->GetSquadStorageCapacity();
    const int32_t size = Service::StaticDataController->Get<TroopTypeVO>(troop)->Size();
    // With a capacity above one troop's size the division gives at least 1, and a single troop
    // leaves some room for the last part of the test. For example, capacity 10 and size 2 make 5
    // troops a full base, while one troop takes 2 and leaves 8.
    ASSERT_GT(capacity, size);
    warTroops(capacity / size);

    // The true asks for the war base's dialog, where the other tests pass false for the ordinary
    // request.
    Squads()->ShowTroopRequestScreen("", true);
    game.Advance(1s);
    ASSERT_NE(TroopDialog(), nullptr);
    EXPECT_FALSE(TroopDialog()->CanRequestTroops());
    EXPECT_EQ(game.TextOf("LabelDonateTroops (" + troop + ")"), Concat("x", std::to_string(capacity / size)));
    EXPECT_FALSE(game.IsShown("BtnSend"));
    EXPECT_FALSE(game.IsShown("BtnFinishCost"));
    EXPECT_FALSE(game.IsShown("InputFieldRequestMessageWar"));
    EXPECT_FALSE(game.IsShown("LabelTroopIncrement"));
    game.Screenshot(Concat("squad-war-troop-request-full-", faction));
    // The troops' level stands on its plate, where it reads as a level and not as a stray letter.
    const std::vector<Rect> level = game.AreasOf("LabelTroopLevel (" + troop + ")");
    const std::vector<Rect> plate = game.AreasOf("SpriteTroopLevelPlate (" + troop + ")");
    // Exactly one area of each is required before the first elements are compared, as indexing an
    // empty vector would be undefined.
    ASSERT_EQ(level.size(), 1u);
    ASSERT_EQ(plate.size(), 1u);
    // An intersection equal to the label's own rectangle means that the label lies wholly within
    // the plate.
    EXPECT_EQ(plate[0].Intersection(level[0]), level[0]);

    // Fewer war troops, and the dialog, told of it, can send again.
    warTroops(1);
    // The dialog was not reopened, so the update alone has to bring back the button and the new
    // count.
    EXPECT_TRUE(TroopDialog()->CanRequestTroops());
    EXPECT_TRUE(game.IsShown("BtnSend"));
    EXPECT_EQ(game.TextOf("LabelDonateTroops (" + troop + ")"), "x1");
}

TEST_P(SquadRequestScreens, AnApplicationToAClosedSquadIsSentWithTheDefaultText) {
    const std::string closedId = AddClosedResidentSquad();
    // The squad was added on the server's side, so the game's own record of it is given its id and
    // name by hand.
    Squad* squad = Service::LeaderboardController->GetOrCreateSquad(closedId);
    squad->SquadID = closedId;
    squad->SquadName = "Gatekeepers";
    std::vector<bool> answers;
    // The callback is bound to this object, and the Ref holds it until the test ends, past the
    // time when the dialog answers.
    const Ref<Object> listener = New<Object>();
    Service::ScreenController->AddScreen(New<SquadJoinRequestScreen>(
        squad, Bind(listener.Get(), [&answers](bool success, const Cookie&) { answers.push_back(success); }),
        Cookie()));
    game.Advance(1s);
    EXPECT_EQ(game.TextOf("LabelTroopIncrement"), "This squad takes members by request.");
    game.Screenshot(Concat("squad-join-request-", faction));
    game.Tap("BtnSend");
    game.SyncWithServer();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(Squads()->StateManager->SquadJoinRequestsPending.contains(closedId));
    game.Server().WithWorld([&](server::World& world) {
        const std::vector<server::SquadMessage> feed = world.MessagesSince(closedId, "resident-keeper", 0);
        // A failed ASSERT leaves only this lambda and not the whole test, which is enough to keep
        // back() from being called on an empty feed.
        ASSERT_FALSE(feed.empty());
        EXPECT_EQ(feed.back().type, "joinRequest");
        EXPECT_EQ(feed.back().senderId, Service::CurrentPlayer->PlayerId);
        EXPECT_EQ(feed.back().body.value("text", std::string()), "I would like to join your squad.");
    });
}

TEST_P(SquadRequestScreens, AMemberOfAnotherSquadIsAskedFirstAndStaysInHisSquadWhileHeApplies) {
    JoinOthersSquad();
    const std::string closedId = AddClosedResidentSquad();
    Squad* squad = Service::LeaderboardController->GetOrCreateSquad(closedId);
    squad->SquadID = closedId;
    // The question asked before applying shows this name, so it has to match the text expected
    // below.
    squad->SquadName = "Gatekeepers";
    std::vector<bool> answers;
    const Ref<Object> listener = New<Object>();
    // The dialog is opened three times with one shared list of answers, so the list is a running
    // record: false after declining the question, false again after closing, and true once the
    // player agrees.
    const auto open = [&] {
        Service::ScreenController->AddScreen(New<SquadJoinRequestScreen>(
            squad, Bind(listener.Get(), [&answers](bool success, const Cookie&) { answers.push_back(success); }),
            Cookie()));
        game.Advance(1s);
    };

    open();
    game.Tap("BtnSend");
    game.Advance(1s);
    EXPECT_TRUE(Contains(game.VisibleTexts(),
                         std::string("Applying to Gatekeepers means leaving Helpers if they let you in. Apply?")));
    game.Tap("BtnSecondary");
    game.Advance(1s);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Tapping the send button only brought up the question, so nothing may have reached the server
    // by now.
    EXPECT_EQ(CountSent(ServerAction::GUILD_JOIN_REQUEST), 0);

    // The close button is a refusal too, and "yes" applies while the player stays where he is.
    open();
    game.Tap("BtnClose");
    game.Advance(1s);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    open();
    game.Tap("BtnSend");
    game.Advance(1s);
    game.Tap("BtnPrimary_2option");
    game.SyncWithServer();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    // One in total, as neither of the two refusals sent anything.
    EXPECT_EQ(CountSent(ServerAction::GUILD_JOIN_REQUEST), 1);
    EXPECT_TRUE(Squads()->StateManager->SquadJoinRequestsPending.contains(closedId));
}

// Each run is named after its faction instead of by an index, so the report shows which side
// failed. GoogleTest requires these names to be distinct and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothSides, SquadRequestScreens, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

}  // namespace
}  // namespace kelvos
