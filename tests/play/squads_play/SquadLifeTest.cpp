#include "game/core/Engine.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServices.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squads/screens/AbstractLeaderboardRowView.h"
#include "game/squads/screens/LeaderboardRows.h"
#include "game/squads/screens/LeaderboardsScreen.h"
#include "game/squads/screens/SquadJoinScreen.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "play/squads_play/JoinScreenRows.h"
#include "server/Squads.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

// The game in squads with computer-run residents and with another player who speaks the protocol.
class SquadLife : public testing::Test {
protected:
    using Json = ProtocolPlayer::Json;

    void SetUp() override {
        game.StartWith([](nlohmann::json& model) {
            model["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 14}, {"z", 14}});
        });
        other = std::make_unique<ProtocolPlayer>(game.Server(), GameHarness::ServerAccessKey(),
                                                 [this] { return game.ServerNow(); });
        other->SignUp("empire");
    }

    SquadController* Squads() const { return Service::SquadController; }
    const Squad* CurrentSquad() const { return Squads()->StateManager->GetCurrentSquad(); }

    // Opens the leaderboards from the base and waits until a tab of theirs shows.
    void OpenTheLeaderboards() {
        game.Tap("ButtonLeaderboard");
        game.WaitUntil(
            [] {
                const auto* screen = Service::ScreenController->GetHighestLevelScreen<LeaderboardsScreen>();
                return screen && screen->CurrentTab() != SocialTabs::Empty;
            },
            "the leaderboards");
        game.Advance(2s);
    }

    // The panel is opened once, past the perks' tutorial, so that what it held has been seen.
    void SeeTheFeedOnce() {
        Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
        game.SyncWithServer();
        game.Tap("ButtonChat");
        game.Advance(2s);
        game.Tap("BtnCloseSquad");
    }

    void Act(SquadMsg* message) {
        Squads()->TakeAction(message);
        game.Advance(1s);
    }

    // A resident's open squad of the player's faction.
    std::string AddResidentSquad(const std::string& name) {
        std::string squadId;
        game.Server().WithWorld([&](server::World& world) {
            const std::string residentId = "resident-" + name;
            world.AddPlayer(residentId, "", {{"name", "Old " + name}, {"playerModel", {{"faction", "empire"}}}}, true);
            squadId = world.AddSquad({.name = name, .faction = "empire", .openEnrollment = true});
            world.AddMember(squadId, residentId, server::SquadRank::Owner, 0);
        });
        return squadId;
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& message : Squads()->MsgManager->GetExistingMessages()) {
            if (message->Type == SquadMsgType::Chat && message->ChatData) {
                lines.push_back(
                    Concat(message->OwnerData ? message->OwnerData->PlayerName : "", ": ", message->ChatData->Message));
            }
        }
        return lines;
    }

    // Troops in another player's army, for him to give.
    void GiveRiflemen(const ProtocolPlayer& giver, int32_t amount) {
        game.Server().WithWorld([&](server::World& world) {
            Json document = world.Player(giver.Id());
            document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {
                {"amount", amount}, {"capacity", -1}};
            world.SavePlayer(giver.Id(), document);
        });
    }

    // The player joins the squad that the giver founded, where the giver has ten riflemen to give, and asks for troops.
    void JoinAndAskForTroops(const ProtocolPlayer& giver, const std::string& squadId, const std::string& text = "") {
        GiveRiflemen(giver, 10);
        Act(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        Squads()->SendTroopRequest(text, false);
        game.Advance(1s);
    }

    // The mate reads the squad's feed, whose newest message is the player's troop request, and gives two riflemen to
    // it; the game hears of the gift at its next poll.
    void GiveToTheTroopRequest(ProtocolPlayer& giver) {
        const Json feed = giver.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
        ASSERT_EQ(feed.back().at("type"), "troopRequest");
        giver.Do(ServerAction::GUILD_TROOPS_DONATE, {{"recipientId", Service::CurrentPlayer->PlayerId},
                                                     {"requestId", feed.back().at("id")},
                                                     {"troopsDonated", {{"empireRifleman1", 2}}}});
    }

    // A squad that a third player founds, "Leavers", which the player joins, asks for troops and is given two
    // riflemen by its founder. Answers its id.
    std::string JoinLeaversAndBeGivenTroops() {
        donor = std::make_unique<ProtocolPlayer>(game.OtherPlayer());
        donor->SignUp("empire");
        const std::string squadId = donor->FoundSquad({.name = "Leavers", .icon = "SquadSymbols_02"});
        JoinAndAskForTroops(*donor, squadId);
        GiveToTheTroopRequest(*donor);
        game.Advance(31s);
        return squadId;
    }

    // None of the feed's rows is the old squad's troop request or a gift to it.
    void ExpectNoRowOfTheOldSquadsFeed() const {
        for (const auto& message : Squads()->MsgManager->GetExistingMessages()) {
            EXPECT_NE(message->Type, SquadMsgType::TroopRequest) << "a row of the old squad's feed";
            EXPECT_NE(message->Type, SquadMsgType::TroopDonation) << "a row of the old squad's feed";
        }
    }

    // Once the new squad's channel is open, a line that the player says there reaches the other player, alone.
    void ExpectHeardByOtherInTheNewSquad(const std::string& squadId) {
        game.WaitUntil([&] { return Squads()->ServerManager->CanPublishMessage(); }, "the new squad's channel");
        const std::string key =
            other->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        Squads()->PublishChatMessage("glad to be here");
        game.Advance(3s);
        EXPECT_EQ(HeardByOther(squadId, key), (std::vector<std::string>{"glad to be here"}));
    }

    // The player joins the other's squad and its channel; the other reads the squad's chat with the key.
    std::string JoinAndGetTheChatKey(const std::string& squadId) {
        Act(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        game.WaitUntil([&] { return Squads()->ServerManager->CanPublishMessage(); }, "the squad's channel");
        return other->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
    }

    // The player says a line and the game reloads in its own process so long after, at once for none: the line
    // reaches the squad, and stays in his chat with the history that the new connection brings.
    void SayAndReloadAfter(GameHarness::Duration pause, const std::string& squadId, const std::string& key) {
        Squads()->PublishChatMessage("back in a moment");
        if (pause > GameHarness::Duration::zero()) {
            game.Advance(pause);
        }
        Service::Engine->Reload();
        game.WaitUntil([] { return !Service::Engine; }, "the reset");
        game.WaitForState<HomeState>();
        EXPECT_EQ(HeardByOther(squadId, key), (std::vector<std::string>{"back in a moment"}));
        game.WaitUntil([&] { return !Lines().empty(); }, "the chat's history", 10s);
        EXPECT_EQ(Lines(), (std::vector<std::string>{Service::CurrentPlayer->PlayerName() + ": back in a moment"}));
    }

    // What the other player reads on the hub, opened with the squad's key.
    std::vector<std::string> HeardByOther(const std::string& squadId, const std::string& key) {
        const std::string channel = ProtocolPlayer::ChatIdOf(squadId);
        std::vector<std::string> heard;
        const Json answer = other->Chat({{"subscribe", {{{"channel", channel}, {"history", 50}}}}});
        for (const Json& line : answer.at("channels").at(channel).at("messages")) {
            const Json plain = Json::parse(ChatCryptographyUtils::DecryptMessageWithIV(line.at("message"), key));
            heard.push_back(plain.at("text"));
        }
        return heard;
    }

    GameHarness game;
    // Made once the game's server is there.
    std::unique_ptr<ProtocolPlayer> other;
    // The founder of the squad that the player leaves for another, where a test has one.
    std::unique_ptr<ProtocolPlayer> donor;
};

TEST_F(SquadLife, APlayerJoinsAResidentsSquadThenLeavesForAnotherPlayersOne) {
    const std::string residentSquad = AddResidentSquad("Elders");
    Act(SquadMsgUtils::CreateJoinSquadMessage(residentSquad, "test", nullptr, {}));
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadName, "Elders");
    EXPECT_EQ(CurrentSquad()->MemberCount, 2);

    Act(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
    EXPECT_EQ(CurrentSquad(), nullptr);
    // The feed's news of the join asked for the squad again, and that question may arrive after the leave.
    game.Advance(4s);
    game.Log().Take("Refused guild.get: the player is in no squad");

    const std::string squadId = other->FoundSquad({.name = "Newcomers", .icon = "SquadSymbols_02"});
    Act(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadID, squadId);
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::GUILD_GET_CHAT_KEY)));

    // The login brings the squad back, and the start waits for its answer, not for ever.
    game.Restart();
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadID, squadId);
    EXPECT_EQ(CurrentSquad()->SquadName, "Newcomers");
}

TEST_F(SquadLife, TwoPlayersChatBothWaysAndTheGameShowsItsOwnLineBeforeItIsSent) {
    const std::string squadId = other->FoundSquad({.name = "Talkers", .icon = "SquadSymbols_02"});
    const std::string key = JoinAndGetTheChatKey(squadId);

    const std::string name = Service::CurrentPlayer->PlayerName();
    Squads()->PublishChatMessage("hello damn squad");
    EXPECT_EQ(Lines(), (std::vector<std::string>{name + ": hello **** squad"}));
    EXPECT_TRUE(HeardByOther(squadId, key).empty());
    game.Advance(3s);
    EXPECT_EQ(HeardByOther(squadId, key), (std::vector<std::string>{"hello **** squad"}));

    const std::string line =
        Json{{"userName", "Somebody Else"}, {"text", "welcome"}, {"timestamp", std::to_string(game.ServerNow())}}
            .dump();
    other->Chat({{"publish",
                  {{{"channel", ProtocolPlayer::ChatIdOf(squadId)},
                    {"message", ChatCryptographyUtils::GetEncryptedMessageWithIV(line, key)}}}}});
    game.Advance(1s);
    // Shown once, under the name that the squad knows the sender by.
    const std::string otherName = other->Do(ServerAction::PLAYER_GET).at("name");
    EXPECT_EQ(Lines(), (std::vector<std::string>{name + ": hello **** squad", otherName + ": welcome"}));
}

// A line said a moment before the game reloads in its own process goes out with the commands, where it waited for its
// publish tick and was thrown away with the game: shown to the player, it reached nobody and was gone after the reload.
TEST_F(SquadLife, ALineSaidJustBeforeAReloadReachesTheSquadAndStaysInThePlayersChat) {
    const std::string squadId = other->FoundSquad({.name = "Talkers", .icon = "SquadSymbols_02"});
    const std::string key = JoinAndGetTheChatKey(squadId);
    game.Advance(2s);
    SayAndReloadAfter(0.1s, squadId, key);
}

// The same, with the line said on the first frames after the channel allows it, while the hub's grant of the
// subscription is still on its way: the reload's flush takes it, where it was dropped without a word.
class SquadLineAtOnceBeforeAReload : public SquadLife, public testing::WithParamInterface<int32_t> {};

TEST_P(SquadLineAtOnceBeforeAReload, ReachesTheSquadAndStaysInThePlayersChat) {
    const std::string squadId = other->FoundSquad({.name = "Talkers", .icon = "SquadSymbols_02"});
    const std::string key = JoinAndGetTheChatKey(squadId);
    game.Step(GetParam());
    SayAndReloadAfter(GameHarness::Duration::zero(), squadId, key);
}

INSTANTIATE_TEST_SUITE_P(FramesAfterTheChannelOpens, SquadLineAtOnceBeforeAReload, testing::Values(0, 1, 3));

// A line that another member wrote while the player was away stands on the squad's slide button from the start.
TEST_F(SquadLife, NewsFromWhileThePlayerWasAwayShowOnTheSlideButtonFromTheStart) {
    // Through the harness, so that he reaches the server that runs while the player is away.
    ProtocolPlayer teller = game.OtherPlayer();
    teller.SignUp("empire");
    const std::string squadId = teller.FoundSquad({.name = "Tellers", .icon = "SquadSymbols_02"});
    Act(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
    game.WaitUntil([&] { return Squads()->ServerManager->CanPublishMessage(); }, "the squad's channel");
    const std::string key =
        teller.Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
    SeeTheFeedOnce();
    game.Advance(1min);
    game.ServeWhileAway();

    const std::string line =
        Json{{"userName", "Somebody Else"}, {"text", "welcome back"}, {"timestamp", std::to_string(game.ServerNow())}}
            .dump();
    teller.Chat({{"publish",
                  {{{"channel", ProtocolPlayer::ChatIdOf(squadId)},
                    {"message", ChatCryptographyUtils::GetEncryptedMessageWithIV(line, key)}}}}});
    game.Start();
    game.Advance(5s);
    EXPECT_TRUE(game.IsShown("ContainerJewelChat"));
    EXPECT_EQ(game.TextOf("LabelMessageCountChat"), "1");
}

// News that came while the game ran and that the player has not looked at, another player's join, stands on the
// squad's slide button, and still does after a restart.
TEST_F(SquadLife, NewsThatCameWhileTheGameRanStaysOnTheSlideButtonAfterARestart) {
    ProtocolPlayer teller = game.OtherPlayer();
    teller.SignUp("empire");
    const std::string squadId = teller.FoundSquad({.name = "Tellers", .icon = "SquadSymbols_02"});
    Act(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
    SeeTheFeedOnce();
    game.Advance(1min);

    other->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    game.Advance(1min);
    ASSERT_TRUE(game.IsShown("ContainerJewelChat"));
    EXPECT_EQ(game.TextOf("LabelMessageCountChat"), "1");

    game.Restart();
    game.Advance(5s);
    EXPECT_TRUE(game.IsShown("ContainerJewelChat")) << "nothing was seen";
    EXPECT_EQ(game.TextOf("LabelMessageCountChat"), "1");
}

TEST_F(SquadLife, AMemberAsksForTroopsIsGivenThemIsPromotedAndIsRemoved) {
    const std::string squadId = other->FoundSquad({.name = "Helpers", .icon = "SquadSymbols_02"});
    const std::string me = Service::CurrentPlayer->PlayerId;
    JoinAndAskForTroops(*other, squadId, "need help");
    EXPECT_GT(Squads()->StateManager->TroopRequestDate, Service::ServerAPI->ServerTime() - 5);
    ASSERT_NO_FATAL_FAILURE(GiveToTheTroopRequest(*other));
    // The feed is polled every 30 seconds while the squad screen is shut.
    game.Advance(31s);
    ASSERT_EQ(Squads()->StateManager->Troops.size(), 1u);
    EXPECT_EQ(Squads()->StateManager->Troops[0]->GetTotalAmount(), 2);

    other->Do(ServerAction::GUILD_PROMOTE, {{"memberId", me}});
    game.Advance(31s);
    EXPECT_EQ(Squads()->StateManager->Role, SquadRole::Officer);

    // Ejected, the player is no member to poll the feed; the answer to that poll brings him the news.
    other->Do(ServerAction::GUILD_EJECT, {{"memberId", me}});
    game.WaitUntil([this] { return CurrentSquad() == nullptr; }, "the ejection", 35s);
    // He is told so in the game's own words, not by the id of a text that the strings lack.
    for (const std::string& text : game.VisibleTexts()) {
        EXPECT_FALSE(Text::Contains(text, "LANG: ")) << text;
    }
    game.Advance(35s);
    // The squad is asked for once more after an ejection, and the server says that there is none.
    game.Log().Take("the player is in no squad");
    EXPECT_EQ(CurrentSquad(), nullptr);
    EXPECT_TRUE(Squads()->StateManager->Troops.empty());
}

// How long after a gift the player leaves: once it has reached the squad building, or at once, before it has. He
// joins again two seconds later, within the few seconds by which the game's count of the server's time lags the
// server's clock that stamps the gift.
class SquadJoinedAgain : public SquadLife, public testing::WithParamInterface<int32_t> {};

TEST_P(SquadJoinedAgain, BringsNoneOfTheTroopsThatItGaveBeforeTheLeave) {
    const std::string squadId = other->FoundSquad({.name = "Returners", .icon = "SquadSymbols_02"});
    const std::string me = Service::CurrentPlayer->PlayerId;
    JoinAndAskForTroops(*other, squadId);
    ASSERT_NO_FATAL_FAILURE(GiveToTheTroopRequest(*other));
    const int32_t pause = GetParam();
    game.Advance(std::chrono::seconds(pause));
    ASSERT_EQ(Squads()->StateManager->Troops.size(), pause > 30 ? 1u : 0u);

    // The server empties the squad building at the leave.
    Squads()->TakeAction(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
    game.WaitUntil([&] { return CurrentSquad() == nullptr; }, "the leave");
    EXPECT_TRUE(Squads()->StateManager->Troops.empty());
    game.Advance(1s);

    Act(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
    ASSERT_NE(CurrentSquad(), nullptr);
    game.Advance(31s);
    game.Log().Take("Refused guild.get: the player is in no squad");
    EXPECT_TRUE(Squads()->StateManager->Troops.empty());

    // What the game shows is what the next start brings.
    game.Restart();
    EXPECT_TRUE(Squads()->StateManager->Troops.empty());
}

INSTANTIATE_TEST_SUITE_P(Pauses, SquadJoinedAgain, testing::Values(0, 31));

// The roads by which a player put out of a squad comes back into it, each taken by touch on the join screen.
enum class RoadBackIn { OwnJoin, InvitationAccepted, ApplicationAccepted };

class SquadEnteredAgain : public SquadLife, public testing::WithParamInterface<RoadBackIn> {
protected:
    // The row of the join screen's list that shows the squad, with the list's prefix.
    std::string RowOf(const std::string& squadName, const std::string& prefix) const {
        return JoinScreenRowOf(game, squadName, prefix);
    }

    void TapRowsButton(const std::string& row) {
        game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
        game.Advance(1s);
        game.Tap("BtnPrimary (" + row + ")");
        game.Advance(1s);
    }

    void TakeTheRoadBackIn(const std::string& squadId, const std::string& squadName) {
        const std::string me = Service::CurrentPlayer->PlayerId;
        if (GetParam() != RoadBackIn::OwnJoin) {
            other->Do(ServerAction::GUILD_EDIT, {{"openEnrollment", false}});
        }
        if (GetParam() == RoadBackIn::InvitationAccepted) {
            other->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", me}});
        }
        game.SyncWithServer();
        game.Tap("ButtonClans");
        game.Advance(2s);
        switch (GetParam()) {
            case RoadBackIn::OwnJoin:
                TapRowsButton(RowOf(squadName, "squad_"));
                break;
            case RoadBackIn::InvitationAccepted:
                game.Tap("BtnTournament");
                game.Advance(2s);
                TapRowsButton(RowOf(squadName, "squad_invite_"));
                break;
            case RoadBackIn::ApplicationAccepted:
                TapRowsButton(RowOf(squadName, "squad_"));
                game.Tap("BtnSend");
                game.Advance(2s);
                other->Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", me}});
                game.SyncWithServer();
                break;
        }
        game.WaitUntil([&] { return CurrentSquad() && CurrentSquad()->SquadID == squadId; }, "the entry", 120s);
    }
};

// Put out by the owner and let back in, the player's game takes as news only what came after his entry: the word of
// the putting out and a sign-up for a war from while he was out are history, and the troop request that he left
// behind stays behind, in his game, in his mates' and after a restart.
TEST_P(SquadEnteredAgain, TakesAsNewsOnlyWhatCameAfterTheEntry) {
    const std::string squadId = other->FoundSquad({.name = "Returners", .icon = "SquadSymbols_02"});
    const std::string me = Service::CurrentPlayer->PlayerId;
    Act(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
    ASSERT_NE(CurrentSquad(), nullptr);
    Squads()->SendTroopRequest("left behind", false);
    game.Advance(1s);

    other->Do(ServerAction::GUILD_EJECT, {{"memberId", me}});
    game.WaitUntil([this] { return CurrentSquad() == nullptr; }, "the putting out", 35s);
    game.Advance(5s);
    game.Log().Take("the player is in no squad");
    // The owner's sign-up for a war, which the squad's feed tells, while the player is out.
    game.Server().WithWorld([&](server::World& world) {
        server::squads::Post(world, squadId, "warMatchMakingBegin", other->Id(), game.ServerNow());
    });

    TakeTheRoadBackIn(squadId, "Returners");
    const std::string ejected = Service::Lang->Get("CURRENT_PLAYER_EJECTED");
    const std::string searching = Service::Lang->Get("WAR_MATCHMAKING_STARTED");
    for (const auto pause : {4s, 31s}) {
        game.Advance(pause);
        ASSERT_NE(CurrentSquad(), nullptr) << "after " << pause.count() << " s";
        EXPECT_EQ(CurrentSquad()->SquadID, squadId);
        EXPECT_FALSE(Contains(game.VisibleTexts(), ejected)) << "after " << pause.count() << " s";
        EXPECT_FALSE(Contains(game.VisibleTexts(), searching)) << "after " << pause.count() << " s";
        EXPECT_FALSE(Squads()->WarManager->IsCurrentSquadMatchmaking());
    }
    game.Server().WithWorld([&](server::World& world) {
        const std::optional<server::SquadMembership> membership = world.MembershipOf(me);
        ASSERT_TRUE(membership);
        EXPECT_EQ(membership->squadId, squadId);
    });
    EXPECT_TRUE(Squads()->StateManager->SquadInvites.empty()) << "the entry answered the invitation";

    const auto requestsOfMine = [&] {
        int32_t count = 0;
        for (const auto& message : Squads()->MsgManager->GetExistingMessages()) {
            count +=
                message->Type == SquadMsgType::TroopRequest && message->OwnerData && message->OwnerData->PlayerId == me;
        }
        return count;
    };
    EXPECT_EQ(requestsOfMine(), 0);
    const Json feed = other->Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    for (const Json& notification : feed) {
        EXPECT_FALSE(notification.at("type") == "troopRequest" && notification.value("playerId", "") == me)
            << "the request left behind, in a mate's feed";
    }

    game.Restart();
    game.Advance(5s);
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadID, squadId);
    EXPECT_EQ(requestsOfMine(), 0) << "after a restart";
}

INSTANTIATE_TEST_SUITE_P(Roads, SquadEnteredAgain,
                         testing::Values(RoadBackIn::OwnJoin, RoadBackIn::InvitationAccepted,
                                         RoadBackIn::ApplicationAccepted),
                         [](const testing::TestParamInfo<RoadBackIn>& road) {
                             switch (road.param) {
                                 case RoadBackIn::OwnJoin:
                                     return "OwnJoin";
                                 case RoadBackIn::InvitationAccepted:
                                     return "InvitationAccepted";
                                 case RoadBackIn::ApplicationAccepted:
                                     return "ApplicationAccepted";
                             }
                             return "";
                         });

// An entry answers the player's standing application to the squad in his game too, by an invitation accepted as by his
// own join: put out again, he applies anew from the join screen, where its apply button stayed off, as for an
// application that stands, until a restart. (While it stands, the invitation's row offers no accept: the entries are
// taken as actions.)
TEST_F(SquadLife, AnEntryWhileHisApplicationStandsLetsHimApplyAgainOncePutOut) {
    const std::string squadId =
        other->FoundSquad({.name = "Returners", .icon = "SquadSymbols_02", .openEnrollment = false});
    const std::string me = Service::CurrentPlayer->PlayerId;
    const auto applyByTouch = [&](const std::string& when) {
        SCOPED_TRACE(when);
        game.SyncWithServer();
        game.Tap("ButtonClans");
        game.Advance(2s);
        const std::string row = JoinScreenRowOf(game, "Returners", "squad_");
        game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
        game.Advance(1s);
        ASSERT_EQ(game.TextOf("LabelBtnPrimary (" + row + ")"), Service::Lang->Get("APPLY"));
        game.Tap("BtnPrimary (" + row + ")");
        game.Advance(1s);
        game.Tap("BtnSend");
        game.Advance(2s);
        game.Server().WithWorld([&](server::World& world) {
            EXPECT_TRUE(Contains(world.ExistingSquad(squadId).extra.value("applications", Json::array()), Json(me)))
                << "the application stands on the server";
        });
        EXPECT_TRUE(Squads()->StateManager->SquadJoinRequestsPending.contains(squadId));
    };
    const auto putOut = [&] {
        game.Advance(5s);
        other->Do(ServerAction::GUILD_EJECT, {{"memberId", me}});
        game.WaitUntil([this] { return CurrentSquad() == nullptr; }, "the putting out", 35s);
        game.Advance(2s);
        game.Log().Take("the player is in no squad");
    };
    applyByTouch("before the first entry");
    ASSERT_FALSE(HasFailure());

    other->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", me}});
    Squads()->UpdateSquadInvitesReceived();
    game.SyncWithServer();
    Act(SquadMsgUtils::CreateAcceptSquadInviteMessage(squadId, nullptr, {}));
    ASSERT_TRUE(CurrentSquad() && CurrentSquad()->SquadID == squadId) << "the invitation's entry";
    EXPECT_FALSE(Squads()->StateManager->SquadJoinRequestsPending.contains(squadId)) << "by the invitation";
    putOut();
    applyByTouch("put out after an invitation accepted");

    // The owner opens the squad, and the player joins by himself; the owner closes it again before he puts him out.
    other->Do(ServerAction::GUILD_EDIT, {{"openEnrollment", true}});
    Act(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
    ASSERT_TRUE(CurrentSquad() && CurrentSquad()->SquadID == squadId) << "his own join";
    EXPECT_FALSE(Squads()->StateManager->SquadJoinRequestsPending.contains(squadId)) << "by his own join";
    other->Do(ServerAction::GUILD_EDIT, {{"openEnrollment", false}});
    game.Advance(31s);
    putOut();
    applyByTouch("put out after his own join");
    game.Log().Take("the player is in no squad");
}

// A squad founded while an invitation's word stands in the game's feed begins its feed afresh, as every entry does:
// the word stayed as a row of the new squad's chat.
TEST_F(SquadLife, ASquadFoundedAfterAnInvitationsWordShowsNoneOfIt) {
    other->FoundSquad({.name = "Inviters", .icon = "SquadSymbols_02"});
    other->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", Service::CurrentPlayer->PlayerId}});
    // Its word rides on the answer of the game's next batch.
    Squads()->UpdateSquadInvitesReceived();
    game.SyncWithServer();
    game.Advance(1s);
    const auto invitationRows = [&] {
        return std::ranges::count_if(Squads()->MsgManager->GetExistingMessages(),
                                     [](const auto& message) { return message->Type == SquadMsgType::Invite; });
    };
    ASSERT_EQ(invitationRows(), 1) << "the invitation's word, heard while the player has no squad";

    game.Tap("ButtonClans");
    game.Advance(2s);
    FoundSquadOnTheJoinScreen(game, "Newcomers");
    game.Advance(3s);
    ASSERT_NE(CurrentSquad(), nullptr);
    ASSERT_EQ(CurrentSquad()->SquadName, "Newcomers");
    game.Advance(31s);
    EXPECT_EQ(invitationRows(), 0);
    EXPECT_EQ(Squads()->StateManager->SquadInvites.size(), 1u) << "the invitation of another squad stays his";
}

// An invitation that the player takes up is answered in its sender's game too: once the player is out of the squad
// again, the leaderboards offer to invite him anew, where they showed the invitation as sent until a restart.
TEST_F(SquadLife, AnInvitationTakenUpLetsItsSenderInviteThePlayerAgainOnceHeIsOut) {
    struct Restore {
        ~Restore() { GameConstants::SQUAD_INVITES_TO_LEADERS_ENABLED = was; }
        bool was = GameConstants::SQUAD_INVITES_TO_LEADERS_ENABLED;
    } restore;
    GameConstants::SQUAD_INVITES_TO_LEADERS_ENABLED = true;
    // The other player leads the players' board, where the sender finds him.
    game.Server().WithWorld([&](server::World& world) {
        Json document = world.Player(other->Id());
        document["scalars"]["attackRating"] = 90000;
        world.SavePlayer(other->Id(), document);
    });
    Act(SquadMsgUtils::CreateNewSquadMessage("Senders", "ours", "SquadSymbols_02", 0, false, nullptr, {}));
    ASSERT_NE(CurrentSquad(), nullptr);
    const std::string squadId = CurrentSquad()->SquadID;

    // The other player's row of the leaders' board, expanded; answers its secondary button's name.
    const auto expandOthersRow = [&]() -> std::string {
        OpenTheLeaderboards();
        game.Tap("BtnLeaders");
        game.WaitUntil(
            [] { return !Service::ScreenController->GetHighestLevelScreen<LeaderboardsScreen>()->RowViews().empty(); },
            "the players");
        game.Advance(2s);
        for (AbstractLeaderboardRowView* view :
             Service::ScreenController->GetHighestLevelScreen<LeaderboardsScreen>()->RowViews()) {
            const auto* row = dynamic_cast<LeaderboardRowPlayerView*>(view);
            if (row && row->Player()->PlayerID == other->Id()) {
                game.Tap(view->GetItem()->RootName());
                game.Advance(1s);
                return view->secondaryButton->RootName();
            }
        }
        ADD_FAILURE() << "the other player among the leaders";
        return {};
    };
    const auto labelOf = [&](const std::string& button) {
        return game.TextOf("LabelBtnSecondary" + button.substr(std::string("BtnSecondary").size()));
    };
    const std::string button = expandOthersRow();
    ASSERT_FALSE(button.empty());
    ASSERT_EQ(labelOf(button), Service::Lang->Get("SQUAD_INVITE"));
    game.Tap(button);
    game.Advance(2s);
    ASSERT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("SQUAD_INVITE_SUCCESS")));
    EXPECT_EQ(labelOf(button), Service::Lang->Get("SQUAD_INVITE_SENT"));
    game.Tap("BtnPrimary");
    game.Advance(1s);
    game.Tap("BtnClose");
    game.Advance(1s);

    // He takes it up, and the sender's game hears of it; then he leaves again, past the board's wait between fetches.
    other->Do(ServerAction::GUILD_INVITE_ACCEPT, {{"guildId", squadId}});
    game.Advance(31s);
    other->Do(ServerAction::GUILD_LEAVE);
    game.Advance(31s);
    const std::string again = expandOthersRow();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(labelOf(again), Service::Lang->Get("SQUAD_INVITE"));
    EXPECT_TRUE(game.CanTap(again));
}

// The server moves a member whose application another squad lets in; the game follows him out of his old squad
// and into the new one, as a leave and a join would.
TEST_F(SquadLife, AMemberLetIntoTheSquadHeAppliedToFromTheLeaderboardsIsMovedThere) {
    const std::string oldSquad = JoinLeaversAndBeGivenTroops();
    ASSERT_FALSE(HasFatalFailure());
    const std::string me = Service::CurrentPlayer->PlayerId;
    ASSERT_EQ(Squads()->StateManager->Troops.size(), 1u);

    const std::string newSquad =
        other->FoundSquad({.name = "Arrivals", .icon = "SquadSymbols_02", .openEnrollment = false});
    OpenTheLeaderboards();
    game.Tap("BtnSquads");
    game.Advance(2s);
    AbstractLeaderboardRowView* row = nullptr;
    for (AbstractLeaderboardRowView* view :
         Service::ScreenController->GetHighestLevelScreen<LeaderboardsScreen>()->RowViews()) {
        const auto* squadRow = dynamic_cast<LeaderboardRowSquadView*>(view);
        if (squadRow && squadRow->GetSquad()->SquadID == newSquad) {
            row = view;
        }
    }
    ASSERT_NE(row, nullptr) << "the new squad among the leaders";
    game.Tap(row->GetItem()->RootName());
    game.Advance(1s);
    game.Tap(row->primaryButton->RootName());
    game.Advance(1s);
    game.Tap("BtnSend");
    game.Advance(1s);
    // The game warns that an application accepted takes him out of his squad.
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("APPLY_LEAVE_SQUAD_ALERT", std::string("Arrivals"),
                                                                 std::string("Leavers"))));
    game.Tap("BtnPrimary_2option");
    game.Advance(2s);
    ASSERT_TRUE(Squads()->StateManager->SquadJoinRequestsPending.contains(newSquad));
    const Ref<Squad> left = Squads()->StateManager->GetCurrentSquad();
    ASSERT_EQ(left->SquadID, oldSquad);

    other->Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", me}});
    game.WaitUntil([&] { return CurrentSquad() && CurrentSquad()->SquadID == newSquad; }, "the move", 35s);
    game.Advance(5s);
    EXPECT_EQ(CurrentSquad()->SquadName, "Arrivals");
    EXPECT_NE(CurrentSquad(), left.Get());
    EXPECT_EQ(left->SquadID, oldSquad) << "the old squad's record keeps its own data";
    EXPECT_EQ(left->SquadName, "Leavers");
    EXPECT_FALSE(Squads()->StateManager->SquadJoinRequestsPending.contains(newSquad));
    EXPECT_TRUE(Squads()->StateManager->Troops.empty()) << "the server emptied the squad building";
    ExpectNoRowOfTheOldSquadsFeed();
    ExpectHeardByOtherInTheNewSquad(newSquad);
}

// An invitation that came while the player had no squad stays his after he joins one; accepted from the join
// screen, it takes him out of that squad and into the inviting one, as a leave and a join would.
TEST_F(SquadLife, AMemberWhoAcceptsAnInvitationToAnotherSquadIsMovedThere) {
    const std::string me = Service::CurrentPlayer->PlayerId;
    const std::string newSquad =
        other->FoundSquad({.name = "Arrivals", .icon = "SquadSymbols_02", .openEnrollment = false});
    other->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", me}});
    const std::string oldSquad = JoinLeaversAndBeGivenTroops();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Squads()->StateManager->Troops.size(), 1u);
    ASSERT_EQ(Squads()->StateManager->SquadInvites.size(), 1u);
    const Ref<Squad> left = Squads()->StateManager->GetCurrentSquad();
    ASSERT_EQ(left->SquadID, oldSquad);

    // A member reaches the join screen from his squad's screens, which ask the HUD for it.
    Service::UXController->HUD->OpenJoinSquadPanel();
    game.Advance(2s);
    ASSERT_NE(Service::ScreenController->GetHighestLevelScreen<SquadJoinScreen>(), nullptr);
    game.Tap("BtnTournament");
    game.Advance(2s);
    ASSERT_EQ(game.TextOf("LabelName (squad_invite_0)"), "Arrivals");
    game.Tap("00000000_squad_invite_0");
    game.Advance(1s);
    game.Tap("BtnPrimary (squad_invite_0)");
    game.WaitUntil([&] { return CurrentSquad() && CurrentSquad()->SquadID == newSquad; }, "the move", 35s);
    game.Advance(5s);

    const auto checkMoved = [&](const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_NE(CurrentSquad(), nullptr);
        EXPECT_EQ(CurrentSquad()->SquadID, newSquad);
        EXPECT_EQ(CurrentSquad()->SquadName, "Arrivals");
        EXPECT_EQ(CurrentSquad()->MemberCount, 2);
        EXPECT_TRUE(Squads()->StateManager->Troops.empty()) << "the old squad's troops";
        EXPECT_TRUE(Squads()->StateManager->SquadInvites.empty()) << "the invitation accepted";
        ExpectNoRowOfTheOldSquadsFeed();
        game.Server().WithWorld([&](server::World& world) {
            const std::optional<server::SquadMembership> membership = world.MembershipOf(me);
            ASSERT_TRUE(membership);
            EXPECT_EQ(membership->squadId, newSquad);
            const std::optional<server::SquadRecord> old = world.Squad(oldSquad);
            ASSERT_TRUE(old);
            EXPECT_EQ(old->name, "Leavers");
            EXPECT_EQ(world.MembersOf(oldSquad).size(), 1u);
            EXPECT_EQ(world.ExistingSquad(newSquad).name, "Arrivals");
            EXPECT_EQ(world.MembersOf(newSquad).size(), 2u);
        });
    };
    checkMoved("after the accept");
    EXPECT_NE(CurrentSquad(), left.Get());
    EXPECT_EQ(left->SquadID, oldSquad) << "the old squad's record keeps its own data";
    EXPECT_EQ(left->SquadName, "Leavers");
    ExpectHeardByOtherInTheNewSquad(newSquad);

    game.Restart();
    game.Advance(5s);
    checkMoved("after a restart");
}

// The squads that invited the player are emptied before he answers: one that the join screen looks at is not listed,
// and the accept of one listed before tells him that it is no more and takes it away; no fetch or restart brings either
// back, where the game said to try again and kept them for good.
TEST_F(SquadLife, AnInvitationFromASquadThatIsNoMoreGoesAway) {
    const std::string me = Service::CurrentPlayer->PlayerId;
    ProtocolPlayer stray = game.OtherPlayer();
    stray.SignUp("empire");
    for (ProtocolPlayer* inviter : {other.get(), &stray}) {
        inviter->FoundSquad({.name = inviter == &stray ? "Strays" : "Leavers", .icon = "SquadSymbols_02"});
        inviter->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", me}});
    }
    Squads()->UpdateSquadInvitesReceived();
    game.SyncWithServer();
    ASSERT_EQ(Squads()->StateManager->SquadInvites.size(), 2u);
    stray.Do(ServerAction::GUILD_LEAVE);

    Service::UXController->HUD->OpenJoinSquadPanel();
    game.Advance(2s);
    game.Tap("BtnTournament");
    game.Advance(2s);
    EXPECT_EQ(game.Log().Take("Refused guild.get.public: there is no such squad"), 1);
    ASSERT_EQ(game.TextOf("LabelName (squad_invite_0)"), "Leavers");
    EXPECT_EQ(Squads()->StateManager->SquadInvites.size(), 1u) << "the invitation of the squad that is no more";
    other->Do(ServerAction::GUILD_LEAVE);
    game.Tap("00000000_squad_invite_0");
    game.Advance(1s);
    game.Tap("BtnPrimary (squad_invite_0)");
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("SQUAD_INVITE_SQUAD_GONE")));
    EXPECT_FALSE(game.IsShown("LabelName (squad_invite_0)"));
    EXPECT_TRUE(Squads()->StateManager->SquadInvites.empty());
    EXPECT_EQ(CurrentSquad(), nullptr);
    EXPECT_EQ(game.Log().Take("Refused guild.invite.accept: there is no such squad"), 1);

    game.Restart();
    game.SyncWithServer();
    game.Advance(2s);
    EXPECT_TRUE(Squads()->StateManager->SquadInvites.empty());
}

// The squad that invited the player is emptied: the game's own fetch of his invitations, which lists it no more, takes
// it off the squad button's jewel at once, where the jewel counted it until the join screen was opened.
TEST_F(SquadLife, AnInvitationOfASquadThatIsNoMoreLeavesTheSquadButtonAtTheNextFetch) {
    other->FoundSquad({.name = "Leavers", .icon = "SquadSymbols_02"});
    other->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", Service::CurrentPlayer->PlayerId}});
    Squads()->UpdateSquadInvitesReceived();
    game.SyncWithServer();
    game.Advance(1s);
    ASSERT_TRUE(game.IsShown("ContainerJewelClans"));
    other->Do(ServerAction::GUILD_LEAVE);

    Squads()->UpdateSquadInvitesReceived();
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_TRUE(Squads()->StateManager->SquadInvites.empty());
    EXPECT_FALSE(game.IsShown("ContainerJewelClans"));
}

}  // namespace
}  // namespace kelvos
