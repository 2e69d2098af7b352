#include <nlohmann/json.hpp>

#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleLogRules.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squads/screens/SquadMsgChatDisplay.h"
#include "game/squads/screens/SquadScreenChatView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/json/Json.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "play/road/RoadStations.h"
#include "runtime/engine/Backend.h"
#include "server/BattleActions.h"
#include "server/Residents.h"
#include "server/RuleBook.h"
#include "server/Squads.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "support/TestBasics.h"
#include "support/WorldChangeWatch.h"

namespace kelvos {
namespace {

// A newcomer in the squad of another player of his side, who speaks the protocol: what the squad's feed shows him
// as time passes, and what reaches the other player.
class SquadFeedRoad : public RoadStations {
protected:
    using Json = nlohmann::json;

    void Begin() {
        StartBuiltUp(4, 12, 100);
        friendPlayer = std::make_unique<ProtocolPlayer>(game.OtherPlayer());
        friendPlayer->SignUp(Faction());
        friendName = friendPlayer->Do(ServerAction::PLAYER_GET).at("name");
        squadId = friendPlayer->FoundSquad({.name = "OldHands", .icon = "SquadSymbols_02", .description = "ours"});
        Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "hello", nullptr, {}));
        game.WaitUntil([] { return Squads()->StateManager->GetCurrentSquad() != nullptr; }, "the squad");
        // Read before: the perks' tutorial would otherwise stand before the squad's feed.
        Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
        game.SyncWithServer();
    }

    static SquadController* Squads() { return Service::SquadController; }
    static SquadSlidingScreen* Panel() {
        return Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>();
    }
    static SquadMsgChatDisplay* Feed() { return Panel()->ChatView()->ChatDisplay(); }

    void OpenPanel() {
        game.Tap("ButtonChat");
        game.WaitUntil([] { return Panel() && Panel()->IsOpen() && !ProcessingScreen::IsShowing(); }, "the feed");
        game.Advance(0.5s);
    }

    void ClosePanel() {
        game.Tap("BtnCloseSquad");
        game.Advance(2s);
    }

    // A line of the friend's, published on the squad's channel as his client would.
    void Say(const std::string& text) {
        const std::string key =
            friendPlayer->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        const std::string line =
            Json{{"userName", friendName}, {"text", text}, {"timestamp", std::to_string(game.ServerNow())}}.dump();
        friendPlayer->Chat({{"publish",
                             {{{"channel", ProtocolPlayer::ChatIdOf(squadId)},
                               {"message", ChatCryptographyUtils::GetEncryptedMessageWithIV(line, key)}}}}});
    }

    // Against the opponent that the battle button finds, with half the riflemen at home.
    const BattleEntry* FightAPvpBattle() {
        game.Tap("ButtonBattle");
        game.WaitForState<GalaxyState>(90s);
        game.WaitUntil([this] { return game.CanTap("BtnBattleAction"); }, "the battle button", 90s);
        game.Tap("BtnBattleAction");
        game.WaitForState<BattleStartState>(60s);
        game.Advance(2s);
        Land(Uid("Rifleman1"), 6);
        WaitForResult();
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>(60s);
        game.Advance(2s);
        return Player().BattleHistory->GetLatestValidPvPBattle();
    }

    // From the chat's Replays bar, with the open panel, until the feed shows its row; `offered` looks at the bar first.
    void ShareTheLatestBattle(const std::function<void()>& offered = {}) {
        game.Tap("BtnFilterChat");
        game.Tap("BtnReplays");
        game.Advance(1s);
        if (offered) {
            offered();
        }
        game.Tap("BtnShareReplay");
        game.WaitUntil([] { return SharedRow() != nullptr; }, "the shared battle's row", 60s);
        game.Advance(1s);
    }

    // The row of a shared battle that the feed shows, or null; the feed may still show a message that the squad's
    // list of messages has let go.
    static const ChatItemElements* SharedRow() {
        UXTable* table = Panel()->GetElement<UXTable>("ChatTable");
        for (int index = 0; index < table->Count(); ++index) {
            const UXElement* item = table->GetItem(index);
            const auto* elements = item->Tag.TryAs<ChatItemElements>();
            if (elements && elements->Message && elements->Message->Type == SquadMsgType::ShareBattle &&
                item->Visible()) {
                return elements;
            }
        }
        return nullptr;
    }

    // What each row of the feed tells of its age, from the top, with the row's kind.
    static std::vector<std::pair<SquadMsgType, std::string>> RowAges() {
        std::vector<std::pair<SquadMsgType, std::string>> ages;
        UXTable* table = Panel()->GetElement<UXTable>("ChatTable");
        for (int index = 0; index < table->Count(); ++index) {
            const UXElement* item = table->GetItem(index);
            for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
                const ChatItemElements* elements = Feed()->ElementsOf(message.Get());
                if (elements && elements->parent.Get() == item && item->Visible()) {
                    ages.emplace_back(message->Type, elements->TimestampLabel->Text());
                }
            }
        }
        return ages;
    }

    // The minutes that the row of a chat line shows; -1 without a row or a number of minutes.
    static int MinutesOfLine(const std::string& text) {
        const std::string age = AgeOfLine(text);
        return age.ends_with(" minutes") ? std::stoi(age) : (age == "no row" ? -1 : 0);
    }

    // The age that the row of a chat line shows.
    static std::string AgeOfLine(const std::string& text) {
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            if (message->ChatData && message->ChatData->Message == text) {
                if (const ChatItemElements* elements = Feed()->ElementsOf(message.Get())) {
                    return elements->TimestampLabel->Text();
                }
            }
        }
        return "no row";
    }

    std::unique_ptr<ProtocolPlayer> friendPlayer;
    std::string friendName;
    std::string squadId;
};

// The times of the chat's lines move on while the chat is shown, and again once the panel, shut for a while, is
// open again; the lines stand from the oldest down. Each time is written anew once a minute, so it may lag a minute.
TEST_P(SquadFeedRoad, ChatTimesMoveOnAndTheLinesStandInTimeOrder) {
    Begin();
    Say("first word");
    OpenPanel();
    game.WaitUntil([] { return MinutesOfLine("first word") >= 0; }, "the first line");
    EXPECT_EQ(AgeOfLine("first word"), "under a minute");

    game.Advance(16min);
    EXPECT_NEAR(MinutesOfLine("first word"), 16, 1);
    Say("second word");
    game.Advance(5min);
    Station("feed-times");
    EXPECT_NEAR(MinutesOfLine("first word"), 21, 1);
    EXPECT_NEAR(MinutesOfLine("second word"), 5, 1);

    ClosePanel();
    game.Advance(16min);
    Say("third word");
    game.Advance(2min);
    OpenPanel();
    game.Advance(1min);
    Station("feed-times-again");
    EXPECT_NEAR(MinutesOfLine("first word"), 40, 1);
    EXPECT_NEAR(MinutesOfLine("second word"), 24, 1);
    EXPECT_NEAR(MinutesOfLine("third word"), 3, 1);
    std::vector<int> fromTheTop;
    for (const auto& [type, age] : RowAges()) {
        if (type == SquadMsgType::Chat) {
            fromTheTop.push_back(std::stoi(age));
        }
    }
    EXPECT_EQ(fromTheTop.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(fromTheTop, std::greater<>())) << "the oldest line on top";
}

// A battle shared from the chat's Replays bar stands in the squad's feed with what the sharer saw of it, for him and
// for the other member, who can watch it too.
TEST_P(SquadFeedRoad, ABattleSharedFromTheChatStandsInBothPlayersFeeds) {
    Begin();
    const BattleEntry* battle = FightAPvpBattle();
    ASSERT_NE(battle, nullptr);
    const std::string opponent = battle->Defender->PlayerName;
    const std::string sharedId = battle->RecordID;

    OpenPanel();
    ShareTheLatestBattle([&] { EXPECT_EQ(game.TextOf("LabelOpponentNameShare"), opponent); });
    Station("feed-shared-battle");
    EXPECT_EQ(SharedRow()->ReplayOpponentNameLabel->Text(), opponent);
    EXPECT_EQ(SharedRow()->ReplayTypeLabel->Text(), game.TextOf("LabelReplayTypeShare"));
    EXPECT_TRUE(SharedRow()->PrimaryButton->Visible()) << "its Replay button";

    // The other member's feed brings the same battle, whose record he may fetch.
    const Json feed =
        friendPlayer->Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    const auto shared = std::ranges::find_if(feed, [](const Json& entry) { return entry["type"] == "shareBattle"; });
    ASSERT_NE(shared, feed.end());
    const Ref<SquadMsg> message = SquadMsg::FromNotification(kelvos::Json::Parse(shared->dump()));
    ASSERT_TRUE(message && message->ReplayData);
    EXPECT_EQ(message->ReplayData->BattleId, battle->RecordID);
    EXPECT_EQ(message->ReplayData->OpponentName, opponent);
    EXPECT_EQ(message->ReplayData->OpponentId, battle->DefenderID());
    EXPECT_TRUE(
        GameUtils::IsBattleVersionSupported(message->ReplayData->CMSVersion, message->ReplayData->BattleVersion));
    EXPECT_EQ(friendPlayer->StatusOf(ServerAction::PLAYER_BATTLE_REPLAY_GET,
                                     {{"battleId", battle->RecordID}, {"participantId", battle->DefenderID()}}),
              0);
    // The squad does not make every record of its members free to fetch: only what they shared.
    game.Tap("BtnCloseSquad");
    game.Advance(2s);
    const std::string unshared = FightAPvpBattle()->RecordID;
    ASSERT_NE(unshared, sharedId);
    EXPECT_NE(friendPlayer->StatusOf(ServerAction::PLAYER_BATTLE_REPLAY_GET,
                                     {{"battleId", unshared}, {"participantId", Player().PlayerId}}),
              0);
    EXPECT_EQ(game.Log().Take("Refused player.battle.replay.get"), 1);
}

// A shared battle's Replay, touched in the galaxy with the squad panel up, leads home and on into the replay. Nothing
// that is touched meanwhile reaches the game until the replay's world is there: the wipe home, which ends while the
// replay's loading pictures are still to come, gives no input back, and a second change of world begun by a touch
// then would be refused half way.
TEST_P(SquadFeedRoad, NothingTouchedOnTheWayFromTheGalaxyIntoASharedReplayReachesTheGame) {
    // As on a slow disk: the wipe home is over before the replay's wipe can begin.
    game.assetDelay = [](const std::string& asset) {
        return asset.starts_with("gui_battleTrans") || asset.starts_with("planet_loading") ? 20 : 0;
    };
    Begin();
    ASSERT_NE(FightAPvpBattle(), nullptr);
    OpenPanel();
    ShareTheLatestBattle();
    ClosePanel();
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    OpenPanel();

    const Ref<WorldChangeWatch> watch = New<WorldChangeWatch>();
    game.Tap(SharedRow()->PrimaryButton->RootName());
    // On the base beside the panel, every few frames, until the replay plays.
    const Vec2 beside(static_cast<float>(engine::Screen::Width()) * 0.85f,
                      static_cast<float>(engine::Screen::Height()) * 0.5f);
    const auto playing = [] {
        return Service::GameStateMachine->IsIn<BattlePlaybackState>() && !Service::WorldTransitioner->IsTransitioning();
    };
    for (int touch = 0; touch < 200 && !playing(); ++touch) {
        game.TapAt(beside);
        game.Step(2);
    }
    ASSERT_TRUE(playing());
    EXPECT_EQ(watch->PressesWhileChanging, 0);
}

// A shared battle plays from the feed for as long as its row stands there, though the sharer's log has moved on past
// it since, residents' attacks here, a whole log of them, and the squad's messages too, by news that adds no row of
// its own: the friend's investments in the squad's perks.
TEST_P(SquadFeedRoad, ABattleSharedBeforeTheSharersLogMovedOnStillPlaysFromTheFeed) {
    Begin();
    ASSERT_NE(FightAPvpBattle(), nullptr);
    OpenPanel();
    ShareTheLatestBattle();
    ClosePanel();
    const server::RuleBook rules(PackedContentFolder());
    game.Server().WithWorld([&](server::World& world) {
        for (size_t news = 0; news <= server::World::FEED_LENGTH; ++news) {
            server::squads::Post(world, squadId, "perkInvest", friendPlayer->Id(), game.ServerNow(),
                                 {{"perkId", "perk_creditGen1"}, {"perkInvestAmt", news + 1}});
        }
        const std::string resident = world.ResidentIds().front();
        for (size_t attack = 0; attack < BattleLogRules::LENGTH; ++attack) {
            server::battle_actions::RecordUnplayedBattle(world, rules, resident, Player().PlayerId, 1, game.ServerNow(),
                                                         nullptr);
        }
    });
    game.Advance(20s);

    OpenPanel();
    ASSERT_NE(SharedRow(), nullptr);
    game.Tap(SharedRow()->PrimaryButton->RootName());
    game.WaitUntil(
        [] {
            return Service::GameStateMachine->IsIn<BattlePlaybackState>() &&
                   !Service::WorldTransitioner->IsTransitioning();
        },
        "the replay", 90s);
}

INSTANTIATE_TEST_SUITE_P(BothSides, SquadFeedRoad, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         FactionTestName);

}  // namespace
}  // namespace kelvos
