#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServerManager.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"
#include "support/SquadPolls.h"

namespace kelvos {
namespace {

// What the game shows of its squad's feed, where a mate's messages meet what is pushed to the player, his login and
// a busy squad, all within one poll: the squad is another player's, who speaks the protocol, and the player a member.
class SquadFeedOrder : public testing::Test {
protected:
    using Json = ProtocolPlayer::Json;

    void SetUp() override {
        game.StartWith([](nlohmann::json& model) {
            model["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 14}, {"z", 14}});
        });
        Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
        // Through the harness, so that he lasts through restarts.
        owner = std::make_unique<ProtocolPlayer>(game.OtherPlayer());
        owner->SignUp("empire");
        game.Server().WithWorld([&](server::World& world) {
            Json document = world.Player(owner->Id());
            document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {
                {"amount", 40}, {"capacity", -1}};
            world.SavePlayer(owner->Id(), document);
        });
        squadId = owner->FoundSquad({.name = "Keepers", .icon = "SquadSymbols_02"});
        Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        game.Advance(2s);
        game.SyncWithServer();
        ASSERT_NE(Squads()->StateManager->GetCurrentSquad(), nullptr);
        AfterAPoll();
    }

    static SquadController* Squads() { return Service::SquadController; }
    static const std::string& Me() { return Service::CurrentPlayer->PlayerId; }

    // Until the next poll has been answered: what is done after this is done between two polls.
    void AfterAPoll() {
        AfterTheNextSquadPoll(game);
        game.Step(2);
    }

    // The player's request for troops, and its id in the feed.
    std::string RequestTroops() {
        Squads()->SendTroopRequest("", false);
        game.SyncWithServer();
        const Json feed = owner->Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
        for (const Json& message : feed) {
            if (message.at("type") == "troopRequest" && message.value("playerId", "") == Me()) {
                return message.at("id");
            }
        }
        ADD_FAILURE() << "no troop request of the player's in the feed";
        return {};
    }

    void GiveRiflemen(const std::string& requestId, int32_t count) {
        owner->Do(ServerAction::GUILD_TROOPS_DONATE,
                  {{"recipientId", Me()}, {"requestId", requestId}, {"troopsDonated", {{"empireRifleman1", count}}}});
    }

    // What the squad building holds, as the game shows it.
    static int32_t TroopsInTheSquadBuilding() {
        int32_t total = 0;
        for (const Ref<SquadDonatedTroop>& troop : Squads()->StateManager->Troops) {
            total += troop->GetTotalAmount();
        }
        return total;
    }

    // As the server keeps them for the player.
    int32_t TroopsKept() {
        int32_t total = 0;
        game.Server().WithWorld([&](server::World& world) {
            const Json player = world.Player(Me());
            for (const auto& [uid, amount] : player["playerModel"]["donatedTroops"].items()) {
                for (const auto& [sender, count] : amount.items()) {
                    total += count.get<int32_t>();
                }
            }
        });
        return total;
    }

    // A line said on the squad's channel, stamped by the sayer's clock, sealed with the squad's key as a game seals it.
    void Say(ProtocolPlayer& sayer, const std::string& text, int64_t stamp) {
        const std::string key =
            sayer.Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        const std::string line =
            Json{{"userName", "Somebody"}, {"text", text}, {"timestamp", std::to_string(stamp)}}.dump();
        sayer.Chat({{"publish",
                     {{{"channel", ProtocolPlayer::ChatIdOf(squadId)},
                       {"message", ChatCryptographyUtils::GetEncryptedMessageWithIV(line, key)}}}}});
    }

    static std::vector<std::string> LinesShown() {
        std::vector<std::string> lines;
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            if (message->Type == SquadMsgType::Chat && message->ChatData) {
                lines.push_back(message->ChatData->Message);
            }
        }
        return lines;
    }

    std::vector<SquadMsgType> TypesShown() const {
        std::vector<SquadMsgType> types;
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            types.push_back(message->Type);
        }
        return types;
    }

    GameHarness game;
    std::unique_ptr<ProtocolPlayer> owner;
    std::string squadId;
};

// Another squad's answer to the player's application rides on the answer of his next command; a promotion that the
// owner gave him a second or two before it, after the last poll, still comes with the next poll.
TEST_F(SquadFeedOrder, AMatesPromotionComesBeforeAnotherSquadsAnswerThatWasPushedFirst) {
    ProtocolPlayer stranger = game.OtherPlayer();
    stranger.SignUp("empire");
    const std::string elsewhere =
        stranger.FoundSquad({.name = "Strangers", .icon = "SquadSymbols_03", .openEnrollment = false});
    Squads()->TakeAction(SquadMsgUtils::CreateApplyToJoinSquadMessage(elsewhere, "let me in", nullptr, {}));
    game.SyncWithServer();
    AfterAPoll();

    owner->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Me()}});
    game.Advance(2s);
    stranger.Do(ServerAction::GUILD_JOIN_REJECT, {{"memberId", Me()}});
    Squads()->ServerManager->UpdateSquadInvitesReceived();
    game.SyncWithServer();
    ASSERT_FALSE(Contains(Squads()->StateManager->SquadJoinRequestsPending, elsewhere)) << "the answer was pushed";
    AfterAPoll();

    EXPECT_EQ(Squads()->StateManager->Role, SquadRole::Officer);
    EXPECT_TRUE(Contains(TypesShown(), SquadMsgType::Promotion));
}

// The login holds the troops given up to it, the gift in its own second among them, which the first poll then
// brings as history.
TEST_F(SquadFeedOrder, TroopsGivenInTheSecondOfTheLoginCountOnce) {
    const std::string requestId = RequestTroops();
    bool given = false;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (!given && Text::Contains(request.body, ServerAction::PLAYER_LOGIN)) {
            given = true;
            GiveRiflemen(requestId, 3);
        }
        return serve(request);
    };
    game.Restart();
    game.interceptor = nullptr;
    ASSERT_TRUE(given);
    AfterAPoll();
    ASSERT_EQ(TroopsKept(), 3);
    EXPECT_EQ(TroopsInTheSquadBuilding(), 3);
}

// A busy squad posts more between two polls than a feed shows; the gift among them still comes.
TEST_F(SquadFeedOrder, AGiftAmongMoreMessagesThanAFeedShowsComesWithTheNextPoll) {
    const std::string requestId = RequestTroops();
    AfterAPoll();
    ProtocolPlayer mate = game.OtherPlayer();
    mate.SignUp("empire");
    mate.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    AfterAPoll();
    GiveRiflemen(requestId, 3);
    for (size_t i = 0; i < server::World::FEED_LENGTH; i += 2) {
        owner->Do(ServerAction::GUILD_PROMOTE, {{"memberId", mate.Id()}});
        owner->Do(ServerAction::GUILD_DEMOTE, {{"memberId", mate.Id()}});
    }
    AfterAPoll();
    ASSERT_EQ(TroopsKept(), 3);
    EXPECT_EQ(TroopsInTheSquadBuilding(), 3);
}

// The game counts the server's time seconds behind the feed's stamps: news that the poll brought just before the
// player opened the chat has been seen there, and counts on the squad's badge no more.
TEST_F(SquadFeedOrder, NewsThatCameJustBeforeTheChatWasOpenedIsSeenThere) {
    ProtocolPlayer mate = game.OtherPlayer();
    mate.SignUp("empire");
    AfterAPoll();
    game.Advance(27s);
    mate.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    AfterAPoll();
    ASSERT_TRUE(game.IsShown("ContainerJewelChat"));
    ASSERT_EQ(game.TextOf("LabelMessageCountChat"), "1");
    game.Tap("ButtonChat");
    game.Advance(1s);
    game.Tap("BtnCloseSquad");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("ContainerJewelChat"));

    // What comes after the look is news, whatever its stamp.
    ProtocolPlayer newcomer = game.OtherPlayer();
    newcomer.SignUp("empire");
    newcomer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    AfterAPoll();
    EXPECT_TRUE(game.IsShown("ContainerJewelChat"));
    EXPECT_EQ(game.TextOf("LabelMessageCountChat"), "1");
}

// Each member's game counts the server's time behind it, some by more than others: a line stamped two seconds behind
// the one before it, or eight once the chat has heard it, reaches the player, and is still there after a restart.
TEST_F(SquadFeedOrder, ALineStampedBehindTheOneBeforeItShowsAndStaysAfterARestart) {
    ProtocolPlayer mate = game.OtherPlayer();
    mate.SignUp("empire");
    mate.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    game.WaitUntil([] { return Squads()->ServerManager->CanPublishMessage(); }, "the squad's channel");
    const int64_t now = game.ServerNow();
    Say(*owner, "first", now);
    Say(mate, "two behind", now - 2);
    game.Advance(1s);
    Say(mate, "eight behind", now - 8);
    game.Advance(1s);
    const std::vector<std::string> said = {"eight behind", "first", "two behind"};
    std::vector<std::string> shown = LinesShown();
    std::ranges::sort(shown);
    EXPECT_EQ(shown, said);

    game.Restart();
    game.WaitUntil([] { return Squads()->ServerManager->CanPublishMessage(); }, "the squad's channel");
    game.Advance(2s);
    shown = LinesShown();
    std::ranges::sort(shown);
    EXPECT_EQ(shown, said) << "after a restart";
}

// A player who leaves his squad and joins it again is given its feed as any member who joins is, with what was posted
// there before his first place in it ended.
TEST_F(SquadFeedOrder, APlayerWhoJoinsHisSquadAgainIsShownItsWholeFeed) {
    ProtocolPlayer mate = game.OtherPlayer();
    mate.SignUp("empire");
    mate.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    AfterAPoll();
    const auto matesWelcomeShown = [&] {
        return std::ranges::any_of(Squads()->MsgManager->GetExistingMessages(), [&](const Ref<SquadMsg>& message) {
            return message->Type == SquadMsgType::Join && message->OwnerData &&
                   message->OwnerData->PlayerId == mate.Id();
        });
    };
    ASSERT_TRUE(matesWelcomeShown());
    GiveRiflemen(RequestTroops(), 3);
    AfterAPoll();
    ASSERT_EQ(TroopsInTheSquadBuilding(), 3);

    Squads()->TakeAction(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
    game.SyncWithServer();
    ASSERT_EQ(Squads()->StateManager->GetCurrentSquad(), nullptr);
    Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
    game.Advance(2s);
    game.SyncWithServer();
    ASSERT_NE(Squads()->StateManager->GetCurrentSquad(), nullptr);
    AfterAPoll();

    EXPECT_TRUE(matesWelcomeShown());
    // The gift's row comes back with the feed, but its troops went with the leave.
    EXPECT_EQ(TroopsKept(), 0);
    EXPECT_EQ(TroopsInTheSquadBuilding(), 0);
}

}  // namespace
}  // namespace kelvos
