#include "game/battle/record/BattleRecord.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/server/commands/SquadCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/TroopDonationTrackController.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/chat/ChatTimeConversionUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squads/screens/SquadMsgChatDisplay.h"
#include "game/squads/screens/SquadScreenChatFilterView.h"
#include "game/squads/screens/SquadScreenChatView.h"
#include "game/squads/screens/SquadScreenMembersView.h"
#include "game/squads/screens/SquadScreenTroopDonationView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squads/screens/SquadTroopRequestScreen.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "server/Squads.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"
#include "support/SquadPolls.h"

namespace kelvos {
namespace {

// The squad screen's chat page, in a squad that another player, who speaks the protocol, has founded.
class SquadFeedScreen : public testing::TestWithParam<FactionType> {
protected:
    void SetUp() override {
        game.options.faction = GetParam();
        faction = GetParam() == FactionType::Rovuz ? "rovuz" : "empire";
        game.StartWith([this](nlohmann::json& model) {
            if (withSquadBuilding) {
                model["map"]["buildings"].push_back(
                    {{"key", "bld_squad"}, {"uid", faction + "SquadBuilding1"}, {"x", 14}, {"z", 14}});
            }
            model["inventory"]["subStorage"]["troop"]["storage"][faction + "Rifleman1"] = {{"amount", 10},
                                                                                           {"capacity", -1}};
            model["inventory"]["storage"]["crystals"] = {{"amount", 500}, {"capacity", -1}};
        });
        other = std::make_unique<ProtocolPlayer>(game.Server(), GameHarness::ServerAccessKey(),
                                                 [this] { return game.ServerNow(); });
        other->SignUp(faction);
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json document = world.Player(other->Id());
            document["playerModel"]["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", faction + "SquadBuilding1"}, {"x", 14}, {"z", 14}});
            world.SavePlayer(other->Id(), document);
        });
        squadId = other->FoundSquad({.name = "Talkers", .icon = "SquadSymbols_02"});
        BeforeJoining();
        Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        game.Advance(2s);
        otherName = other->Do(ServerAction::PLAYER_GET).at("name");
        // Read before: the perks' tutorial would otherwise stand before the squad screen.
        Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
        game.SyncWithServer();
    }

    // The mate shares a raid of his in the squad's feed, with a word.
    void PostTheMatesSharedBattle(server::World& world) const {
        server::squads::Post(world, squadId, "shareBattle", other->Id(), game.ServerNow(),
                             {{"battleId", "raid-1"},
                              {"battleVersion", BattleRecord::BATTLE_VERSION},
                              {"cmsVersion", GameUtils::GetCurrentCmsVersion()},
                              {"type", "attack"},
                              {"stars", 2},
                              {"opponentId", "someone"},
                              {"opponentName", "Keeper"}},
                             "look");
    }

    // What the squad's feed holds before the player joins it.
    virtual void BeforeJoining() {}

    SquadController* Squads() const { return Service::SquadController; }
    SquadSlidingScreen* Panel() const { return Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>(); }
    SquadScreenChatView* Chat() const { return Panel()->ChatView(); }
    SquadMsgChatDisplay* Feed() const { return Chat()->ChatDisplay(); }
    ChatItemElements* Row(const SquadMsg* message) const { return Feed()->ElementsOf(message); }
    uint32_t Now() const { return Service::ServerAPI->ServerTime(); }

    // Opens the panel and waits until the feed holds every message.
    void OpenChat() {
        game.Tap("ButtonChat");
        game.WaitUntil([&] { return Panel()->IsOpen() && !ProcessingScreen::IsShowing(); }, "the feed");
        game.Advance(0.5s);
    }

    void Filter(const std::string& option) {
        game.Tap("BtnFilterChat");
        game.Tap(option);
    }

    // A message as the feed's poll brings it.
    SquadMsg* Message(SquadMsgType type, const std::string& ownerId, const std::string& ownerName, uint32_t time) {
        auto* message = New<SquadMsg>();
        message->Type = type;
        message->NotifId = Concat("test-", std::to_string(++made));
        message->TimeSent = time;
        message->OwnerData = SqmOwnerData{ownerId, ownerName};
        // Held for the whole test, as the frames between would free what nobody holds.
        kept.push_back(message);
        return message;
    }

    SquadMsg* ChatLine(const std::string& text, uint32_t time) {
        SquadMsg* message = Message(SquadMsgType::Chat, other->Id(), otherName, time);
        message->ChatData = SqmChatData{text, {}, {}};
        return message;
    }

    SquadMsg* TroopRequest(const std::string& requesterId, int32_t total, int32_t room, uint32_t time) {
        SquadMsg* message = Message(SquadMsgType::TroopRequest, requesterId, otherName, time);
        message->RequestData =
            SqmRequestData{.StartingAvailableCapacity = room, .TotalCapacity = total, .TroopDonationLimit = 4};
        message->ChatData = SqmChatData{"need help", {}, {}};
        return message;
    }

    SquadMsg* Donation(const SquadMsg* request, const std::string& donorId, const std::string& donorName,
                       const std::string& troop, int32_t count, uint32_t time) {
        SquadMsg* message = Message(SquadMsgType::TroopDonation, donorId, donorName, time);
        message->DonationData =
            SqmDonationData{request->NotifId, request->OwnerData->PlayerId, {{troop, count}}, count};
        return message;
    }

    // Through the squad's message manager, as the poll delivers.
    void Deliver(const std::vector<SquadMsg*>& batch) {
        Squads()->MsgManager->OnNewSquadMsgs(batch);
        game.Step();
    }

    SquadMsg* Latest(SquadMsgType type) const {
        const auto& all = Squads()->MsgManager->GetExistingMessages();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if ((*it)->Type == type) {
                return it->Get();
            }
        }
        return nullptr;
    }

    // A card of the donation panel, by the name that its grid gave it.
    std::string Card(const std::string& troop) const {
        for (const std::string& name : game.TappableElements()) {
            if (name.ends_with("_troop_" + troop)) {
                return name;
            }
        }
        return "troop_" + troop;
    }

    int32_t CountSent(std::string_view action) const {
        return static_cast<int32_t>(std::ranges::count(game.SentActions(), std::string(action)));
    }

    GameHarness game;
    // Whether the player has built the squad's building, which holds the troops that he is given.
    bool withSquadBuilding = true;
    std::unique_ptr<ProtocolPlayer> other;
    std::string faction;
    std::string squadId;
    std::string otherName;
    int32_t made = 0;
    std::vector<Ref<SquadMsg>> kept;
};

// What only one side needs to show.
class SquadFeed : public SquadFeedScreen {};

TEST_P(SquadFeed, IsFilledInBatchesAndAFilterOnlyShowsAndHidesItsRows) {
    std::vector<SquadMsg*> lines;
    for (int32_t i = 0; i < 25; ++i) {
        lines.push_back(ChatLine(Concat("line ", std::to_string(i)), Now() - 100 + i));
    }
    Deliver(lines);
    game.WaitUntil([&] { return Squads()->ServerManager->CanPublishMessage(); }, "the squad's channel");

    game.Tap("ButtonChat");
    game.WaitUntil([&] { return Panel()->IsOpen(); }, "the open panel");
    EXPECT_TRUE(ProcessingScreen::IsShowing());
    game.WaitUntil([&] { return !ProcessingScreen::IsShowing(); }, "the feed");
    // Every existing message was taken once.
    EXPECT_EQ(Feed()->NextItemId() + 1, CountOf(Squads()->MsgManager->GetExistingMessages()));
    // The open panel polls the feed more often; what that brings has come by now.
    game.Advance(6s);
    ASSERT_NE(Row(lines[24]), nullptr);
    EXPECT_EQ(Row(lines[24])->PlayerMessageLabel->Text(), "line 24");

    const ChatItemElements* first = Row(lines[0]);
    const int32_t rows = Feed()->ItemCount();
    Filter("BtnRequests");
    EXPECT_EQ(Squads()->StateManager->GetSquadScreenChatFilterType(), ChatFilterType::Requests);
    EXPECT_FALSE(Row(lines[0])->parent->Visible());
    EXPECT_TRUE(game.IsShown("RequestInput"));
    EXPECT_FALSE(game.IsShown("ChatInput"));
    Filter("BtnShowAll");
    EXPECT_TRUE(Row(lines[0])->parent->Visible());
    // Nothing was made again or taken away.
    EXPECT_EQ(Row(lines[0]), first);
    EXPECT_EQ(Feed()->ItemCount(), rows);

    // A new line comes at the end, below the view, which stays where the player reads; a typed one shows at once,
    // and the feed follows it to the end.
    const auto seen = [&](const ChatItemElements* row) {
        return !game.AreasOf(row->PlayerMessageLabel->RootName()).empty();
    };
    EXPECT_TRUE(seen(Row(lines[0])));
    SquadMsg* newLine = ChatLine("a new one", Now() + 5);
    Deliver({newLine});
    game.Advance(1s);
    EXPECT_EQ(Feed()->ItemCount(), rows + 1);
    EXPECT_TRUE(seen(Row(lines[0])));
    EXPECT_FALSE(seen(Row(newLine)));
    Squads()->PublishChatMessage("hello squad");
    game.Step();
    const SquadMsg* own = nullptr;
    for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
        if (message->ChatData && message->ChatData->Message == "hello squad") {
            own = message.Get();
        }
    }
    ASSERT_NE(own, nullptr);
    ASSERT_NE(Row(own), nullptr);
    EXPECT_EQ(Row(own)->PlayerMessageLabel->Text(), "hello squad");
    game.Advance(1s);
    EXPECT_TRUE(seen(Row(own)));
    EXPECT_FALSE(seen(Row(lines[0])));
}

TEST_P(SquadFeed, KeepsToTheMessageLimitAndARequestReplacesTheEarlierOneOfItsKind) {
    OpenChat();
    const std::string me = Service::CurrentPlayer->PlayerId;
    SquadMsg* first = TroopRequest(other->Id(), 10, 10, Now());
    SquadMsg* war = TroopRequest(other->Id(), 10, 10, Now());
    war->RequestData->WarId = "no-such-war";
    SquadMsg* second = TroopRequest(other->Id(), 10, 10, Now() + 1);
    // Without its data a request is not shown; an unknown troop in a donation takes no room.
    SquadMsg* bare = Message(SquadMsgType::TroopRequest, other->Id(), otherName, Now() + 2);
    SquadMsg* strange = Donation(second, me, "Me", "troopOfAnotherGame", 3, Now() + 3);
    SquadMsg* known = Donation(second, me, "Me", faction + "Rifleman1", 2, Now() + 4);
    Deliver({first, war, second, bare, strange, known});
    EXPECT_EQ(Row(first), nullptr);
    // A war request shows only in its war's preparation.
    EXPECT_EQ(Row(war), nullptr);
    EXPECT_EQ(Row(bare), nullptr);
    ASSERT_NE(Row(second), nullptr);
    EXPECT_EQ(second->RequestData->CurrentDonationSize, 2);
    EXPECT_EQ(Row(second)->DonateProgBarLabel->Text(), "2/10");
    EXPECT_FLOAT_EQ(Row(second)->DonateProgBar->Value(), 0.2f);

    // The 51st row takes the oldest away.
    std::vector<SquadMsg*> lines;
    for (int32_t i = 0; i < Squads()->MessageLimit; ++i) {
        lines.push_back(ChatLine(Concat("line ", std::to_string(i)), Now() + 10 + i));
    }
    Feed()->ProcessNewMessages(lines);
    EXPECT_EQ(Feed()->ItemCount(), Squads()->MessageLimit);
    EXPECT_EQ(Row(second), nullptr);
    EXPECT_NE(Row(lines[0]), nullptr);
}

TEST_P(SquadFeed, BadgesCountOnlyOtherPlayersMessagesSinceTheirCategoryWasSeen) {
    const uint32_t now = ChatTimeConversionUtils::GetUnixTimestamp();
    const std::string me = Service::CurrentPlayer->PlayerId;
    // Held by the test, as nothing else holds it across the frames that follow.
    const Ref<SquadScreenChatFilterView> filter = New<SquadScreenChatFilterView>(nullptr);
    for (const char* pref : {SquadScreenChatFilterView::CHAT_FILTER_MESSAGE_COUNT_PREF,
                             SquadScreenChatFilterView::CHAT_FILTER_REQUEST_COUNT_PREF,
                             SquadScreenChatFilterView::CHAT_FILTER_REPLAY_COUNT_PREF,
                             SquadScreenChatFilterView::CHAT_FILTER_UPDATE_COUNT_PREF}) {
        UserPlayerPrefsController::SetInt(SquadScreenChatFilterView::PrefKey(pref), static_cast<int32_t>(now - 50));
    }
    const int32_t before = filter->UpdateBadges();

    SquadMsg* ownLine = ChatLine("mine", now - 10);
    ownLine->OwnerData->PlayerId = me;
    // The chat service's history gives the player's own lines under the hash of his id.
    SquadMsg* ownLineFromHistory = ChatLine("mine, heard back", now - 9);
    ownLineFromHistory->OwnerData->PlayerId = ChatCryptographyUtils::GetSHA256Hash(me);
    SquadMsg* oldReplay = Message(SquadMsgType::ShareBattle, other->Id(), otherName, now - 100);
    SquadMsg* noOwner = ChatLine("nobody's", now - 6);
    noOwner->OwnerData.reset();
    Deliver({ChatLine("theirs", now - 11), ownLine, ownLineFromHistory, TroopRequest(other->Id(), 10, 10, now - 8),
             Message(SquadMsgType::JoinRequest, "stranger", "Stranger", now - 7), oldReplay, noOwner});
    // One line of the other player, his request and the stranger's application, which counts as news here.
    EXPECT_EQ(filter->UpdateBadges(), before + 3);

    filter->HandleFilterSelection(ChatFilterType::Messages, true);
    EXPECT_EQ(filter->UpdateBadges(), before + 2);
    filter->HandleFilterSelection(ChatFilterType::ShowAll, true);
    EXPECT_EQ(filter->UpdateBadges(), 0);
    EXPECT_EQ(UserPlayerPrefsController::GetInt(
                  SquadScreenChatFilterView::PrefKey(SquadScreenChatFilterView::CHAT_FILTER_TYPE_PREF), 0),
              static_cast<int32_t>(ChatFilterType::ShowAll));
}

// The game counts the server's time seconds behind the server's, the mate's clock further behind.
class SquadFeedBehind : public SquadFeedScreen {
protected:
    SquadFeedBehind() { game.options.loginLatencySeconds = 4; }

    // A line of the other player's, stamped by a clock so many seconds behind the server's.
    void Say(const std::string& text, int64_t secondsBehind) {
        const std::string key =
            other->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        const std::string line =
            nlohmann::json{
                {"userName", "Mate"}, {"text", text}, {"timestamp", std::to_string(game.ServerNow() - secondsBehind)}}
                .dump();
        other->Chat({{"publish",
                      {{{"channel", ProtocolPlayer::ChatIdOf(squadId)},
                        {"message", ChatCryptographyUtils::GetEncryptedMessageWithIV(line, key)}}}}});
    }

    bool Holds(const std::string& text) const {
        return std::ranges::any_of(Squads()->MsgManager->GetExistingMessages(), [&](const Ref<SquadMsg>& message) {
            return message->ChatData && message->ChatData->Message == text;
        });
    }

    int32_t Badges() const {
        const Ref<SquadScreenChatFilterView> filter = New<SquadScreenChatFilterView>(nullptr);
        return filter->UpdateBadges();
    }
};

// A look at the chat marks the newest of what it showed: a mate's line that comes after it, stamped by a clock behind
// the lines shown and the game's count, and a newcomer's join that the next poll brings, made seconds before the look,
// count as new while the game runs and after a start alike.
TEST_P(SquadFeedBehind, WhatCameAfterALookIsNewWhileTheGameRunsAndAfterAStart) {
    Say("before the look", 0);
    game.WaitUntil([&] { return Holds("before the look"); }, "the first line");
    AfterTheNextSquadPoll(game);
    ProtocolPlayer newcomer(game.Server(), GameHarness::ServerAccessKey(), [this] { return game.ServerNow(); });
    newcomer.SignUp(faction);
    newcomer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    const auto joined = [&] {
        return std::ranges::any_of(Squads()->MsgManager->GetExistingMessages(), [&](const Ref<SquadMsg>& message) {
            return message->Type == SquadMsgType::Join && message->OwnerData &&
                   message->OwnerData->PlayerId == newcomer.Id();
        });
    };
    game.Advance(10s);
    ASSERT_FALSE(joined()) << "the poll came before the look";
    OpenChat();
    ASSERT_EQ(Badges(), 0);

    Say("after the look", 10);
    game.WaitUntil([&] { return Holds("after the look") && joined(); }, "the line and the join", 60s);
    game.Tap("BtnCloseSquad");
    game.Advance(1s);
    EXPECT_EQ(Badges(), 2);

    game.Restart();
    game.WaitUntil([&] { return Holds("after the look") && joined(); }, "the chat's history and the feed", 60s);
    AfterTheNextSquadPoll(game);
    game.Advance(1s);
    EXPECT_EQ(Badges(), 2) << "a start counts otherwise";
}

// A look that shows only an older line than the last look did, as the feed has let the newer one go by its stamp,
// leaves the mark where it was: after a start the line that the earlier look showed is no news.
TEST_P(SquadFeedBehind, ALookAfterTheFeedLetTheNewestLineGoKeepsTheMark) {
    Say("the first", 0);
    Say("the second", 3600);
    game.WaitUntil([&] { return Holds("the first") && Holds("the second"); }, "the two lines");
    OpenChat();
    game.Tap("BtnCloseSquad");
    game.Advance(1s);

    // The second line, stamped an hour behind, is the oldest that the feed holds and the first that it lets go.
    Squads()->MessageLimit = static_cast<int32_t>(Squads()->MsgManager->GetExistingMessages().size());
    other->Do(ServerAction::GUILD_EDIT, {{"description", "busy"}});
    game.WaitUntil([&] { return !Holds("the second"); }, "the feed's trim", 60s);
    ASSERT_TRUE(Holds("the first"));
    OpenChat();
    game.Tap("BtnCloseSquad");
    game.Advance(1s);
    EXPECT_EQ(Badges(), 0);

    game.Restart();
    game.WaitUntil([&] { return Holds("the first") && Holds("the second"); }, "the chat's history", 60s);
    AfterTheNextSquadPoll(game);
    game.Advance(1s);
    EXPECT_EQ(Badges(), 0) << "the second line counts again after a start";
}

// What a look at the chat showed is no news when the feed brings it again, as it does when the player is put out and
// comes back in: the squad panel's badge on the base counts only what came after the look, a newcomer who joined
// while he was out, and not the one whose join the look showed.
TEST_P(SquadFeed, WhatALookShowedIsNoNewsWhenThePlayerComesBackIntoTheSquad) {
    const auto newcomer = [this] {
        ProtocolPlayer player(game.Server(), GameHarness::ServerAccessKey(), [this] { return game.ServerNow(); });
        player.SignUp(faction);
        player.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        return player.Id();
    };
    const auto shows = [this](const std::string& joinerId) {
        return std::ranges::any_of(Squads()->MsgManager->GetExistingMessages(), [&](const Ref<SquadMsg>& message) {
            return message->Type == SquadMsgType::Join && message->OwnerData &&
                   message->OwnerData->PlayerId == joinerId;
        });
    };
    const std::string first = newcomer();
    game.WaitUntil([&] { return shows(first); }, "the first newcomer's join", 60s);
    OpenChat();
    game.Tap("BtnCloseSquad");
    game.Advance(1s);
    ASSERT_FALSE(game.IsShown("ContainerJewelChat"));

    other->Do(ServerAction::GUILD_EJECT, {{"memberId", Service::CurrentPlayer->PlayerId}});
    game.WaitUntil([this] { return !Squads()->StateManager->GetCurrentSquad(); }, "the putting out", 120s);
    const std::string second = newcomer();
    game.Advance(1s);
    game.SyncWithServer();
    Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "again", nullptr, {}));
    game.WaitUntil([&] { return Squads()->StateManager->GetCurrentSquad() && shows(first) && shows(second); },
                   "the way back in", 120s);
    AfterTheNextSquadPoll(game);
    game.Advance(1s);
    game.Log().Take("the player is in no squad");
    ASSERT_TRUE(game.IsShown("ContainerJewelChat"));
    EXPECT_EQ(game.TextOf("LabelMessageCountChat"), "1");
}

TEST_P(SquadFeed, TheSpinnerGoesWithAFeedThatIsTornDownBeforeItIsFilled) {
    std::vector<SquadMsg*> lines;
    for (int32_t i = 0; i < Squads()->MessageLimit; ++i) {
        lines.push_back(ChatLine(Concat("line ", std::to_string(i)), Now() - 100 + i));
    }
    Deliver(lines);
    game.Tap("ButtonChat");
    game.WaitUntil([&] { return Panel()->IsOpen(); }, "the open panel");
    ASSERT_TRUE(ProcessingScreen::IsShowing());
    Panel()->DestroyScreen();
    game.Advance(2s);
    EXPECT_FALSE(ProcessingScreen::IsShowing());
}

TEST_P(SquadFeed, RequestsTroopsFromTheBarAndOffersThePriceWithinTheCooldown) {
    OpenChat();
    Filter("BtnRequests");
    ASSERT_TRUE(game.CanTap("BtnRequestTroops"));
    game.Tap("BtnRequestTroops");
    game.SyncWithServer();
    EXPECT_EQ(CountSent(ServerAction::GUILD_TROOPS_REQUEST), 1);
    game.Advance(6s);
    SquadMsg* request = Latest(SquadMsgType::TroopRequest);
    ASSERT_NE(request, nullptr);
    // The requester is offered no Donate button on his own request.
    ASSERT_NE(Row(request), nullptr);
    EXPECT_FALSE(Row(request)->PrimaryButton->Visible());

    Filter("BtnRequests");
    EXPECT_FALSE(game.IsShown("BtnRequestTroops"));
    ASSERT_TRUE(game.IsShown("BtnResendRequest"));
    EXPECT_EQ(game.TextOf("LabelBtnBtnResendRequestCost"),
              std::to_string(SquadUtils::GetTroopRequestCrystalCost(Now(), Squads()->StateManager->TroopRequestDate)));
    // A price alone would not say what it buys, on the bar nor in the dialog that it opens.
    game.Screenshot("squad-request-priced");
    EXPECT_EQ(game.TextOf("BtnResendRequest"), "Request now");
    game.Tap("BtnResendRequest");
    game.Advance(1s);
    EXPECT_NE(Service::ScreenController->GetHighestLevelScreen<SquadTroopRequestScreen>(), nullptr);
    game.Screenshot("squad-request-dialog-priced");
    ASSERT_TRUE(game.IsShown("BtnFinishCost"));
    EXPECT_EQ(game.TextOf("BtnFinishCost"), "Request now");
}

// A member who has not built the squad's building yet has nowhere to keep troops: he cannot ask for them, and the
// screens he goes to afterwards answer his touches.
class SquadFeedWithoutBuilding : public SquadFeedScreen {
protected:
    SquadFeedWithoutBuilding() { withSquadBuilding = false; }
};

TEST_P(SquadFeedWithoutBuilding, TheRequestCannotBeSentAndTheStoreOpensAfterThePanel) {
    OpenChat();
    Filter("BtnRequests");
    game.Advance(1s);
    game.Screenshot("squad-request-without-building");
    EXPECT_TRUE(game.IsShown("BtnRequestTroops"));
    EXPECT_FALSE(game.CanTap("BtnRequestTroops"));
    EXPECT_FALSE(game.IsShown("BtnResendRequest"));

    game.Tap("BtnCloseSquad");
    game.Tap("ButtonStore");
    game.Tap("TabTreasure");
    game.Advance(2s);
    game.Screenshot("squad-then-store");
    EXPECT_TRUE(game.CanTap("BtnBack"));
}

// The reputation that a day's donations earn is announced in the game's own words.
TEST_P(SquadFeed, TheReputationForADaysDonationsIsAnnounced) {
    OpenChat();
    auto* answer = New<TroopDonateResponse>();
    answer->ReputationAwarded = true;
    Service::TroopDonationTrackController->UpdateTroopDonationProgress(answer);
    game.Advance(1s);
    for (const char* label : {"LabelObjective", "LabelObjectiveStatus"}) {
        EXPECT_FALSE(game.TextOf(label).empty()) << label;
        EXPECT_FALSE(Text::Contains(game.TextOf(label), "LANG: ")) << game.TextOf(label);
    }
}

// The player looks at the feed's newest rows while the mate chats and then asks for troops: each row that comes in is
// brought into view, as a chat follows its newest line, so that the request's Donate button takes his touch, where the
// feed kept its place and the new rows, the request's button with them, stood below the fold until it was dragged.
TEST_P(SquadFeed, ARowThatComesInWhileThePlayerLooksAtTheNewestIsBroughtIntoView) {
    OpenChat();
    const auto seen = [&](const UXElement* element) { return !game.AreasOf(element->RootName()).empty(); };
    for (int32_t i = 0; i < 14; ++i) {
        SquadMsg* line = ChatLine(Concat("line ", std::to_string(i)), Now() + i);
        Deliver({line});
        game.Advance(0.5s);
        EXPECT_TRUE(seen(Row(line)->PlayerMessageLabel)) << "line " << i;
    }
    other->Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "need help"}});
    game.Advance(6s);
    SquadMsg* request = Latest(SquadMsgType::TroopRequest);
    ASSERT_NE(request, nullptr);
    ASSERT_NE(Row(request), nullptr);
    EXPECT_TRUE(seen(Row(request)->PrimaryButton));
    game.Screenshot("squad_feed_new_request");
    game.Tap(Row(request)->PrimaryButton->RootName());
    game.Advance(1s);
    EXPECT_EQ(Squads()->StateManager->SquadScreenState, SquadScreenState::Donation);
}

// The feed holds more rows than the panel shows when the player opens it, the mate's shared battle the newest: it
// opens at its newest rows, as a chat does, with the share's Replay whole and clear of the donation bar, and a
// request that the mate makes just after is followed there, its Donate in reach of a touch, where the panel opened at
// its oldest rows and the request's Donate was three drags down.
TEST_P(SquadFeed, OpensAtItsNewestRowsAndFollowsWhatComesWhileTheViewShowsTheEnd) {
    game.Server().WithWorld([&](server::World& world) {
        for (int32_t joiner = 0; joiner < 20; ++joiner) {
            server::squads::Post(world, squadId, "join", Concat("joiner-", std::to_string(joiner)), game.ServerNow());
        }
        PostTheMatesSharedBattle(world);
    });
    game.WaitUntil([&] { return Latest(SquadMsgType::ShareBattle) != nullptr; }, "the share, polled", 120s);
    OpenChat();
    const SquadMsg* share = Latest(SquadMsgType::ShareBattle);
    ASSERT_NE(Row(share), nullptr);
    // Drawn as laid out, 150 by 48, and not cut at the view's edge, and a touch reaches it.
    const auto whole = [&](const UXElement* element) {
        const std::vector<Rect> areas = game.AreasOf(element->RootName());
        return areas.size() == 1 && std::abs(areas.front().width / areas.front().height - 150.0f / 48.0f) < 0.01f &&
               game.CanTap(element->RootName());
    };
    EXPECT_TRUE(whole(Row(share)->PrimaryButton)) << "the share's Replay";
    game.Screenshot("squad_feed_opened");

    other->Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "need help"}});
    game.Advance(6s);
    SquadMsg* request = Latest(SquadMsgType::TroopRequest);
    ASSERT_NE(request, nullptr);
    ASSERT_NE(Row(request), nullptr);
    EXPECT_TRUE(whole(Row(request)->PrimaryButton)) << "the request's Donate";
    game.Tap(Row(request)->PrimaryButton->RootName());
    game.Advance(1s);
    EXPECT_EQ(Squads()->StateManager->SquadScreenState, SquadScreenState::Donation);
}

// The player drags the feed back to read its earlier lines while the mate chats on: the rows that come in leave him
// where he reads, where each one threw the feed back to its top.
TEST_P(SquadFeed, ARowThatComesInWhileThePlayerReadsEarlierRowsKeepsHisPlace) {
    OpenChat();
    const auto seen = [&](const UXElement* element) { return !game.AreasOf(element->RootName()).empty(); };
    std::vector<SquadMsg*> lines;
    for (int32_t i = 0; i < 20; ++i) {
        lines.push_back(ChatLine(Concat("line ", std::to_string(i)), Now() + i));
        Deliver({lines.back()});
        game.Advance(0.5s);
    }
    const std::vector<Rect> areas = game.AreasOf(Row(lines.back())->PlayerMessageLabel->RootName());
    ASSERT_FALSE(areas.empty());
    const Vec2 row = areas.front().Center();
    game.Drag(row, row - Vec2(0, 150));
    game.Advance(1s);
    ASSERT_FALSE(seen(Row(lines.back())->PlayerMessageLabel));
    ASSERT_FALSE(seen(Row(lines.front())->PlayerMessageLabel));
    std::vector<const SquadMsg*> read;
    for (const SquadMsg* line : lines) {
        if (seen(Row(line)->PlayerMessageLabel)) {
            read.push_back(line);
        }
    }
    ASSERT_FALSE(read.empty());
    SquadMsg* later = ChatLine("a later line", Now() + 30);
    Deliver({later});
    game.Advance(1s);
    for (const SquadMsg* line : read) {
        EXPECT_TRUE(seen(Row(line)->PlayerMessageLabel)) << line->ChatData->Message;
    }
    EXPECT_FALSE(seen(Row(lines.front())->PlayerMessageLabel));
    EXPECT_FALSE(seen(Row(later)->PlayerMessageLabel));
}

TEST_P(SquadFeed, ADonationKeepsWithinTheRequestsRoomAndTheLimitOfOnePlayer) {
    other->Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "need help"}});
    OpenChat();
    game.Advance(6s);
    SquadMsg* request = Latest(SquadMsgType::TroopRequest);
    ASSERT_NE(request, nullptr);
    ChatItemElements* row = Row(request);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->PrimaryButton->Visible());
    game.Tap(row->PrimaryButton->RootName());
    game.Advance(1s);
    EXPECT_EQ(Squads()->StateManager->SquadScreenState, SquadScreenState::Donation);
    EXPECT_TRUE(game.IsShown("DonatePanel"));

    const std::string troop = faction + "Rifleman1";
    const int32_t limit = request->RequestData->TroopDonationLimit;
    for (int32_t i = 0; i < limit; ++i) {
        game.Tap(Card(troop));
    }
    EXPECT_EQ(game.TextOf("LabelDonateTroops (troop_" + troop + ")"), Concat("x", std::to_string(10 - limit)));
    // At the limit the card is dimmed, and a tap says why instead of adding one.
    EXPECT_TRUE(game.IsShown("SpriteDonateTroopsDim (troop_" + troop + ")"));
    game.Tap(Card(troop));
    EXPECT_EQ(Panel()->TroopDonationView()->TroopsToDonate().at(troop), limit);
    EXPECT_TRUE(Contains(game.VisibleTexts(), std::string("You cannot give any more of that troop to this request.")));
    game.Screenshot(Concat("squad-donation-", faction));
    // The troop's level stands on its plate, where it reads as a level and not as a stray letter at the card's foot.
    const std::vector<Rect> level = game.AreasOf("LabelTroopLevel (troop_" + troop + ")");
    const std::vector<Rect> plate = game.AreasOf("SpriteTroopLevelPlate (troop_" + troop + ")");
    ASSERT_EQ(level.size(), 1u);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].Intersection(level[0]), level[0]);

    game.Tap("BtnDonateTroopsConfirmation");
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_EQ(CountSent(ServerAction::GUILD_TROOPS_DONATE), 1);
    EXPECT_EQ(Service::CurrentPlayer->Inventory->Troop->GetItemAmount(troop), 10 - limit);
    EXPECT_EQ(Squads()->StateManager->SquadScreenState, SquadScreenState::Chat);
    EXPECT_FALSE(game.IsShown("DonatePanel"));
    // Once the feed has the donation, the player, at his limit, is offered no more.
    game.Advance(6s);
    EXPECT_EQ(request->RequestData->CurrentPlayerDonationCount, limit);
    EXPECT_FALSE(Row(request)->PrimaryButton->Visible());
}

// The panel lists the troops that the player may give by the rule that the server takes a gift by: none of the other
// side's, which his squad's battles would meet.
TEST_P(SquadFeed, ADonationListsNoneOfTheOtherSidesTroops) {
    const std::string otherSide = (faction == "empire" ? "rovuz" : "empire") + std::string("Rifleman1");
    Service::CurrentPlayer->Inventory->Troop->ModifyItemAmountIgnoringLimits(otherSide, 3);
    other->Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "need help"}});
    OpenChat();
    game.Advance(6s);
    SquadMsg* request = Latest(SquadMsgType::TroopRequest);
    ASSERT_NE(request, nullptr);
    game.Tap(Row(request)->PrimaryButton->RootName());
    game.Advance(1s);
    ASSERT_TRUE(game.IsShown("DonatePanel"));
    EXPECT_TRUE(game.IsShown("LabelDonateTroops (troop_" + faction + "Rifleman1)"));
    EXPECT_FALSE(game.IsShown("LabelDonateTroops (troop_" + otherSide + ")"));
}

// The player's own row counts what he gave once, also after the squad is read again; a squad that he joins later
// counts from what its server keeps.
TEST_P(SquadFeed, TheOwnRowCountsEachDonationOnce) {
    other->Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "need help"}});
    OpenChat();
    game.Advance(6s);
    SquadMsg* request = Latest(SquadMsgType::TroopRequest);
    ASSERT_NE(request, nullptr);
    game.Tap(Row(request)->PrimaryButton->RootName());
    game.Advance(1s);
    const std::string troop = faction + "Rifleman1";
    for (int32_t i = 0; i < 2; ++i) {
        game.Tap(Card(troop));
    }
    game.Tap("BtnDonateTroopsConfirmation");
    game.SyncWithServer();
    game.Advance(1s);

    const std::string donated = UXUtils::FormatAppendedName(
        "LabelTroopsDonated", Concat(SquadScreenMembersView::ITEM_PREFIX, Service::CurrentPlayer->PlayerId));
    const auto ownRow = [&] {
        game.Tap("SocialMembersBtn");
        game.Advance(1s);
        return game.TextOf(donated);
    };
    EXPECT_EQ(ownRow(), Service::Lang->Get("TROOPS_DONATED", "2"));
    Squads()->UpdateCurrentSquad();
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_EQ(ownRow(), Service::Lang->Get("TROOPS_DONATED", "2"));

    Squads()->TakeAction(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
    game.Advance(2s);
    ProtocolPlayer founder = game.OtherPlayer();
    founder.SignUp(faction);
    Squads()->TakeAction(
        SquadMsgUtils::CreateJoinSquadMessage(founder.FoundSquad({.name = "Givers"}), "test", nullptr, {}));
    game.Advance(2s);
    game.Tap("ButtonChat");
    game.Advance(1s);
    EXPECT_EQ(ownRow(), Service::Lang->Get("TROOPS_DONATED", "0"));
}

// The chat names its senders by the hash of their ids; a prestige member is shown in his colour either way.
TEST_P(SquadFeed, APrestigeMembersLinesWearThePrestigeColourWhicheverIdTheyCarry) {
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json document = world.Player(other->Id());
        for (nlohmann::json& building : document["playerModel"]["map"]["buildings"]) {
            if (building["uid"].get<std::string>().find("HQ") != std::string::npos) {
                building["uid"] = faction + "HQ6";
            }
        }
        world.SavePlayer(other->Id(), document);
    });
    Squads()->UpdateCurrentSquad();
    game.Advance(1s);
    OpenChat();
    const uint32_t now = Now();
    for (const std::string& senderId : {other->Id(), ChatCryptographyUtils::GetSHA256Hash(other->Id())}) {
        SquadMsg* line = ChatLine("at your service", now);
        line->OwnerData->PlayerId = senderId;
        Feed()->ProcessNewMessages({line});
        game.Advance(0.5s);
        ASSERT_NE(Row(line), nullptr) << senderId;
        EXPECT_EQ(Row(line)->PlayerNameLabel->Text(),
                  Service::Lang->Get("SQUAD_CHAT_PRESTIGE_PLAYER_NAME_COLORIZE", otherName + "   "))
            << senderId;
        EXPECT_EQ(Row(line)->PlayerRoleLabel->Text(),
                  Service::Lang->Get("SQUAD_ROLE_EMPHASIS_PRESTIGE", Service::Lang->Get("SQUAD_OWNER")))
            << senderId;
    }
}

// A day's track of donations, complete, counts down to the next one; when that begins, the track starts empty.
TEST_P(SquadFeed, TheDonationTrackStartsEmptyWhenItsCountdownEnds) {
    const int32_t threshold = GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD_THRESHOLD;
    other->Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "need help"}});
    OpenChat();
    game.Advance(6s);
    SquadMsg* request = Latest(SquadMsgType::TroopRequest);
    ASSERT_NE(request, nullptr);
    ASSERT_NE(Row(request), nullptr);
    Service::CurrentPlayer->UpdateTroopDonationProgress(threshold, Now(), Now() + 5);
    game.Tap(Row(request)->PrimaryButton->RootName());
    game.Advance(1s);
    ASSERT_TRUE(game.IsShown("EarnReputationComplete"));
    EXPECT_FALSE(game.IsShown("EarnReputationProgress"));

    game.Advance(6s);
    EXPECT_FALSE(game.IsShown("EarnReputationComplete"));
    ASSERT_TRUE(game.IsShown("EarnReputationProgress"));
    EXPECT_EQ(game.TextOf("LabelEarnReputationProgress"), Concat("0 / ", threshold));
    EXPECT_EQ(Panel()->GetElement<UXSlider>("PBarDonateForReputation")->Value(), 0.0f);
}

// A request that a resident's donation filled a while ago: after a start its row shows the age of the donation,
// which moves on a minute at a time, where the first refresh of the ages put the request's own in its place.
TEST_P(SquadFeed, ARequestFilledAWhileAgoKeepsTheAgeOfItsDonationAsTheAgesMoveOn) {
    const std::string donorId = "resident-Giver";
    const int64_t now = game.ServerNow();
    game.Server().WithWorld([&](server::World& world) {
        world.AddPlayer(donorId, "", {{"name", "Giver"}, {"playerModel", {{"faction", faction}}}}, true);
        world.AddMember(squadId, donorId, server::SquadRank::Member, now - 3600);
        // The player has been in the squad for an hour, and has seen both come.
        server::SquadMembership me = *world.MembershipOf(Service::CurrentPlayer->PlayerId);
        me.joinDate = now - 3600;
        world.SaveMember(me);
        const int64_t requestId =
            server::squads::Post(world, squadId, "troopRequest", other->Id(), now - 29 * 60,
                                 {{"totalCapacity", 5}, {"amount", 2}, {"troopDonationLimit", 4}}, "need help");
        server::squads::Post(world, squadId, "troopDonation", donorId, now - 14 * 60,
                             {{"troopsDonated", {{faction + "Rifleman1", 2}}},
                              {"requestId", std::to_string(requestId)},
                              {"recipientId", other->Id()},
                              {"amount", 2}});
    });
    game.Restart();
    OpenChat();
    const auto filledRow = [&]() -> ChatItemElements* {
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            if (message->Type == SquadMsgType::TroopRequest) {
                return Row(message.Get());
            }
        }
        return nullptr;
    };
    ASSERT_NE(filledRow(), nullptr);
    EXPECT_EQ(filledRow()->PlayerMessageLabel->Text(),
              Concat("[4fd0ff]Giver[-] sent troops to [4fd0ff]", otherName, "[-]."));
    EXPECT_EQ(filledRow()->TimestampLabel->Text(), "14 minutes");
    // A battle shared without words, stamped by a server clock a few seconds ahead, has no age at first.
    SquadMsg* replay = Message(SquadMsgType::ShareBattle, other->Id(), otherName, Now() + 4);
    replay->ReplayData = SqmReplayData{.BattleId = "battle-1",
                                       .BattleVersion = BattleRecord::BATTLE_VERSION,
                                       .CMSVersion = GameUtils::GetCurrentCmsVersion(),
                                       .OpponentId = "opponent",
                                       .OpponentName = "The Opponent"};
    Feed()->ProcessNewMessages({replay});
    ASSERT_NE(Row(replay), nullptr);
    EXPECT_EQ(Row(replay)->TimestampLabel->Text(), "");

    game.Advance(70s);
    EXPECT_EQ(filledRow()->TimestampLabel->Text(), "15 minutes");
    EXPECT_FALSE(Row(replay)->TimestampLabel->Text().empty()) << "the shared battle has its age by the next minute";
}

// A squad whose feed holds a request that a resident filled a while ago, before the player joins it.
class SquadFeedJoinedLater : public SquadFeedScreen {
protected:
    void BeforeJoining() override {
        const std::string donorId = "resident-Giver";
        const int64_t now = game.ServerNow();
        game.Server().WithWorld([&](server::World& world) {
            world.AddPlayer(donorId, "", {{"name", "Giver"}, {"playerModel", {{"faction", faction}}}}, true);
            world.AddMember(squadId, donorId, server::SquadRank::Member, now - 3600);
            const int64_t requestId =
                server::squads::Post(world, squadId, "troopRequest", other->Id(), now - 29 * 60,
                                     {{"totalCapacity", 5}, {"amount", 2}, {"troopDonationLimit", 4}}, "need help");
            server::squads::Post(world, squadId, "troopDonation", donorId, now - 14 * 60 - 20,
                                 {{"troopsDonated", {{faction + "Rifleman1", 2}}},
                                  {"requestId", std::to_string(requestId)},
                                  {"recipientId", other->Id()},
                                  {"amount", 2}});
        });
    }

    // The row of the filled request, or null when the feed shows none.
    ChatItemElements* FilledRow() const {
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            if (message->Type == SquadMsgType::TroopRequest) {
                return Row(message.Get());
            }
        }
        return nullptr;
    }
};

// The feed that the player saw in the squad he had just joined is the one that he sees after a start: the
// resident's donation is there with its age, where the first poll after the start asked from the join and the
// server left out all that came before it.
TEST_P(SquadFeedJoinedLater, ShowsTheFeedFromBeforeTheJoinAgainAfterARestart) {
    const std::string filled = Concat("[4fd0ff]Giver[-] sent troops to [4fd0ff]", otherName, "[-].");
    OpenChat();
    ASSERT_NE(FilledRow(), nullptr);
    EXPECT_EQ(FilledRow()->PlayerMessageLabel->Text(), filled);
    EXPECT_EQ(FilledRow()->TimestampLabel->Text(), "14 minutes");
    // The ages move on from the donation's, at the first opening as after a start.
    game.Advance(70s);
    EXPECT_EQ(FilledRow()->TimestampLabel->Text(), "15 minutes");

    game.Restart();
    OpenChat();
    ASSERT_NE(FilledRow(), nullptr) << "the request and its donation, after the start";
    EXPECT_EQ(FilledRow()->PlayerMessageLabel->Text(), filled);
    EXPECT_EQ(FilledRow()->TimestampLabel->Text(), "15 minutes");
}

TEST_P(SquadFeed, AnOwnerLetsInAPlayerWhoAppliesAndAMemberCannot) {
    // The player's own squad, closed, and the other player applies to it.
    Squads()->TakeAction(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
    game.Advance(1s);
    Squads()->TakeAction(
        SquadMsgUtils::CreateNewSquadMessage("Gatekeepers", "", "SquadSymbols_02", 0, false, nullptr, {}));
    game.Advance(2s);
    // The feed's news of the join asked for the squad again, and that question may arrive after the leave.
    game.Log().Take("Refused guild.get: the player is in no squad");
    const std::string ownSquad = Squads()->StateManager->GetCurrentSquad()->SquadID;
    other->Do(ServerAction::GUILD_LEAVE);
    other->Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", ownSquad}, {"message", "let me in"}});
    OpenChat();
    game.Advance(6s);
    SquadMsg* application = Latest(SquadMsgType::JoinRequest);
    ASSERT_NE(application, nullptr);
    ChatItemElements* row = Row(application);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(game.CanTap(row->PrimaryButton->RootName()));
    EXPECT_TRUE(game.CanTap(row->SecondaryButton->RootName()));
    game.Screenshot(Concat("squad-join-request-row-", faction));
    game.Tap(row->PrimaryButton->RootName());
    game.SyncWithServer();
    EXPECT_EQ(CountSent(ServerAction::GUILD_JOIN_ACCEPT), 1);
    EXPECT_FALSE(ProcessingScreen::IsShowing());
    EXPECT_FALSE(row->PrimaryButton->Visible());
    EXPECT_EQ(row->PlayerMessageLabel->Text(), Concat(otherName, " has been let in. Welcome!"));

    // A member sees the buttons of an application, but cannot use them.
    Squads()->StateManager->Role = SquadRole::Member;
    SquadMsg* another = Message(SquadMsgType::JoinRequest, "stranger", "Stranger", Now());
    Feed()->ProcessNewMessages({another});
    ASSERT_NE(Row(another), nullptr);
    EXPECT_TRUE(Row(another)->PrimaryButton->Visible());
    EXPECT_FALSE(Row(another)->PrimaryButton->Enabled());
}

// The squad's news of a join by invitation, naming the inviter, and of its new level are rows of the feed.
TEST_P(SquadFeed, ShowsAJoinByInvitationAndTheSquadsNewLevel) {
    OpenChat();
    ProtocolPlayer invitee(game.Server(), GameHarness::ServerAccessKey(), [this] { return game.ServerNow(); });
    invitee.SignUp(faction);
    other->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", invitee.Id()}});
    invitee.Do(ServerAction::GUILD_INVITE_ACCEPT, {{"guildId", squadId}});
    // 20 unlocks the first tier, and 30 more reach the 50 of the second level.
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json document = world.Player(other->Id());
        document["playerModel"]["inventory"]["storage"]["reputation"]["amount"] = 100;
        world.SavePlayer(other->Id(), document);
    });
    other->Do(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", "perk_creditGen1"}, {"repToInvest", "20"}});
    other->Do(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", "perk_materialGen1"}, {"repToInvest", "30"}});
    game.Advance(16s);

    const SquadMsg* joined = Latest(SquadMsgType::InviteAccepted);
    ASSERT_NE(joined, nullptr);
    ASSERT_NE(Row(joined), nullptr);
    const std::string line = Row(joined)->LabelSquadUpdate->Text();
    EXPECT_TRUE(Text::Contains(line, otherName)) << line;
    EXPECT_TRUE(Text::Contains(line, invitee.Do(ServerAction::PLAYER_GET).at("name").get<std::string>())) << line;
    const SquadMsg* levelled = Latest(SquadMsgType::SquadLevelUp);
    ASSERT_NE(levelled, nullptr);
    ASSERT_NE(Row(levelled), nullptr);
    EXPECT_TRUE(Text::Contains(Row(levelled)->LabelSquadUpdate->Text(), "2"))
        << Row(levelled)->LabelSquadUpdate->Text();
}

// A newcomer who joins and asks for troops between two polls of the open feed: his request comes with his join, before
// the squad that the join has the game fetch again names him.
TEST_P(SquadFeed, ANewcomersRequestThatCameWithHisJoinIsShown) {
    OpenChat();
    ProtocolPlayer newcomer(game.Server(), GameHarness::ServerAccessKey(), [this] { return game.ServerNow(); });
    newcomer.SignUp(faction);
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json document = world.Player(newcomer.Id());
        document["playerModel"]["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", faction + "SquadBuilding1"}, {"x", 14}, {"z", 14}});
        world.SavePlayer(newcomer.Id(), document);
    });
    newcomer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    newcomer.Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "new+here"}});
    game.Advance(16s);

    const SquadMsg* request = Latest(SquadMsgType::TroopRequest);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->OwnerData->PlayerId, newcomer.Id());
    ASSERT_NE(Row(request), nullptr) << "the newcomer's request is shown";
    EXPECT_TRUE(Row(request)->PrimaryButton->Visible()) << "with its Donate button";
}

// A newcomer whom the owner promotes between two polls of the open feed: the promotion comes with his join, before the
// squad that the join has the game fetch again names him, and its row is shown once it has.
TEST_P(SquadFeed, ANewcomerPromotedWithHisJoinGetsHisPromotionRow) {
    OpenChat();
    ProtocolPlayer newcomer(game.Server(), GameHarness::ServerAccessKey(), [this] { return game.ServerNow(); });
    newcomer.SignUp(faction);
    newcomer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    other->Do(ServerAction::GUILD_PROMOTE, {{"memberId", newcomer.Id()}});
    game.Advance(16s);

    const SquadMsg* promotion = Latest(SquadMsgType::Promotion);
    ASSERT_NE(promotion, nullptr);
    EXPECT_EQ(promotion->OwnerData->PlayerId, newcomer.Id());
    ASSERT_NE(Row(promotion), nullptr) << "the newcomer's promotion is shown";
    EXPECT_EQ(SquadUtils::GetSquadMemberById(Squads()->StateManager->GetCurrentSquad(), newcomer.Id())->Role,
              SquadRole::Officer);
}

// An outsider who joins and leaves the open squad again and again between two polls takes no mate's shared battle
// from the player's feed, while his game runs or after a start: his comings and goings stand for him once.
TEST_P(SquadFeed, AnOutsiderWhoComesAndGoesAgainAndAgainTakesNoSharedBattleFromTheFeed) {
    game.Server().WithWorld([&](server::World& world) { PostTheMatesSharedBattle(world); });
    OpenChat();
    game.Advance(6s);
    const auto shareShown = [&] {
        const SquadMsg* share = Latest(SquadMsgType::ShareBattle);
        return share && Row(share);
    };
    ASSERT_TRUE(shareShown());

    ProtocolPlayer outsider(game.Server(), GameHarness::ServerAccessKey(), [this] { return game.ServerNow(); });
    outsider.SignUp(faction);
    for (int32_t time = 0; time < 30; ++time) {
        outsider.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        outsider.Do(ServerAction::GUILD_LEAVE);
    }
    game.Advance(6s);
    EXPECT_TRUE(shareShown()) << "while the game runs";
    game.Restart();
    OpenChat();
    EXPECT_TRUE(shareShown()) << "after a start";
}

// A player who applies to the squad while the game's player looks at its feed.
class SquadFeedWithApplicant : public SquadFeed {
protected:
    // Shown in the open feed: the application and its row.
    void ApplicantApplies() {
        applicant = std::make_unique<ProtocolPlayer>(game.Server(), GameHarness::ServerAccessKey(),
                                                     [this] { return game.ServerNow(); });
        applicant->SignUp(faction);
        applicant->Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "let me in"}});
        OpenChat();
        game.Advance(6s);
        application = Latest(SquadMsgType::JoinRequest);
        ASSERT_NE(application, nullptr);
        ASSERT_NE(Row(application.Get()), nullptr);
    }

    UXButton* Accept() const { return Row(application.Get())->PrimaryButton.Get(); }

    // The officer taps Accept on an application that the owner has declined: he is told so, and plays on.
    void AcceptIsToldThatAnotherOfficerCameFirst() {
        game.Tap(Accept()->RootName());
        game.SyncWithServer();
        game.Advance(1s);
        EXPECT_EQ(game.Log().Take("Refused guild.join.accept: another officer has answered the application"), 1);
        EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get(SquadUtils::OVERTAKEN_APPLICATION)));
        game.Tap("BtnPrimary");
    }

    // More rows than the feed shows, of newcomers' joins.
    void FillTheFeed() {
        game.Server().WithWorld([&](server::World& world) {
            for (int32_t joiner = 0; joiner <= Squads()->MessageLimit; ++joiner) {
                server::squads::Post(world, squadId, "join", Concat("joiner-", std::to_string(joiner)),
                                     game.ServerNow());
            }
        });
    }

    std::unique_ptr<ProtocolPlayer> applicant;
    Ref<SquadMsg> application;
};

// An application that the owner declines leaves every officer's feed, whose Accept would otherwise meet a refusal
// and reload the game.
TEST_P(SquadFeedWithApplicant, AnApplicationThatTheOwnerDeclinesLeavesAnOfficersFeed) {
    other->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Service::CurrentPlayer->PlayerId}});
    ApplicantApplies();
    ASSERT_EQ(Squads()->StateManager->Role, SquadRole::Officer);
    EXPECT_TRUE(Accept()->Enabled());

    other->Do(ServerAction::GUILD_JOIN_REJECT, {{"memberId", applicant->Id()}});
    game.Advance(6s);
    EXPECT_EQ(Latest(SquadMsgType::JoinRequest), nullptr);
    EXPECT_EQ(Row(application.Get()), nullptr) << "the row of the declined application is gone";
}

// The owner declines an application within the same poll in which the officer taps its Accept: the officer is told
// so in words, and plays on; the row goes with the feed's news of the answer.
TEST_P(SquadFeedWithApplicant, AnAcceptOfAnApplicationThatTheOwnerJustDeclinedIsToldAndForgiven) {
    other->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Service::CurrentPlayer->PlayerId}});
    ApplicantApplies();
    ASSERT_EQ(Squads()->StateManager->Role, SquadRole::Officer);

    other->Do(ServerAction::GUILD_JOIN_REJECT, {{"memberId", applicant->Id()}});
    AcceptIsToldThatAnotherOfficerCameFirst();
    game.Advance(6s);
    EXPECT_EQ(Row(application.Get()), nullptr) << "the row of the declined application is gone";
    game.Server().WithWorld([&](server::World& world) { EXPECT_FALSE(world.MembershipOf(applicant->Id())); });
}

// A standing application keeps its row in an officer's feed however many rows have come since, while his game runs
// and after a start, as the squad keeps it until it is answered: his Accept still lets the applicant in.
TEST_P(SquadFeedWithApplicant, AStandingApplicationKeepsItsRowHoweverBusyTheFeed) {
    other->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Service::CurrentPlayer->PlayerId}});
    ApplicantApplies();
    FillTheFeed();
    game.Advance(6s);
    ASSERT_NE(Row(application.Get()), nullptr) << "the application's row, among the newer ones";
    EXPECT_TRUE(Accept()->Enabled());

    game.Restart();
    OpenChat();
    application = Latest(SquadMsgType::JoinRequest);
    ASSERT_NE(application, nullptr);
    ASSERT_NE(Row(application.Get()), nullptr) << "the application's row after a start";
    // The feed opens at its newest rows; the application, older than all of them, is dragged into view.
    for (int32_t drag = 0; drag < 20 && !game.CanTap(Accept()->RootName()); ++drag) {
        const std::optional<Vec2> feed = game.PointOfElement("ChatPanel");
        ASSERT_TRUE(feed);
        game.Drag(*feed, *feed - Vec2(0, 200));
        game.Advance(0.5s);
    }
    game.Tap(Accept()->RootName());
    game.SyncWithServer();
    game.Server().WithWorld([&](server::World& world) {
        const std::optional<server::SquadMembership> member = world.MembershipOf(applicant->Id());
        ASSERT_TRUE(member);
        EXPECT_EQ(member->squadId, squadId) << "let in";
    });
}

// An applicant who joins the open squad by himself, without an answer to his application, ends it: its row leaves
// the feed, which would otherwise offer to let in a member for good now that a standing application stays.
TEST_P(SquadFeedWithApplicant, AnApplicantWhoJoinsByHimselfTakesHisApplicationsRowAway) {
    ApplicantApplies();
    applicant->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    game.Advance(6s);
    EXPECT_EQ(Row(application.Get()), nullptr) << "while the game runs";
    EXPECT_EQ(Latest(SquadMsgType::JoinRequest), nullptr);
    game.Server().WithWorld([&](server::World& world) {
        EXPECT_EQ(world.ExistingSquad(squadId).extra.value("applications", nlohmann::json::array()),
                  nlohmann::json::array());
    });
    game.Restart();
    OpenChat();
    EXPECT_EQ(Latest(SquadMsgType::JoinRequest), nullptr) << "after a start";
}

// An officer whose game comes back as it was from eleven minutes in the background, in which the owner declined an
// application and the feed grew busy, taps the application's Accept before his game's next poll: he is told that
// another officer came first, and the poll takes the row away, as the feed has kept the answer's news for his game.
// The feed let it go after ten minutes, where the server could no longer tell the answer and the game reloaded.
TEST_P(SquadFeedWithApplicant, AnAcceptAfterSomeMinutesAwayOfAnApplicationThatTheOwnerDeclinedIsForgiven) {
    other->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Service::CurrentPlayer->PlayerId}});
    ApplicantApplies();
    game.Application().SetPaused(true);
    game.Clock().Advance(11 * 60);
    other->Do(ServerAction::GUILD_JOIN_REJECT, {{"memberId", applicant->Id()}});
    FillTheFeed();
    game.Application().SetPaused(false);
    ASSERT_NE(Row(application.Get()), nullptr);
    AcceptIsToldThatAnotherOfficerCameFirst();
    game.Advance(31s);
    EXPECT_EQ(Row(application.Get()), nullptr);
}

// A member who inherits the squad when its owner leaves answers the applications that his feed shows already.
TEST_P(SquadFeedWithApplicant, AMemberWhoInheritsTheSquadAnswersTheApplicationsAlreadyShown) {
    ApplicantApplies();
    EXPECT_FALSE(Accept()->Enabled()) << "a member";

    other->Do(ServerAction::GUILD_LEAVE);
    game.Advance(16s);
    ASSERT_EQ(Squads()->StateManager->Role, SquadRole::Owner);
    EXPECT_TRUE(Accept()->Enabled());
    game.Tap(Accept()->RootName());
    game.SyncWithServer();
    EXPECT_EQ(CountSent(ServerAction::GUILD_JOIN_ACCEPT), 1);
    const nlohmann::json squad = applicant->Do(ServerAction::GUILD_GET);
    EXPECT_EQ(squad.at("id"), squadId) << "let in";
}

// Every kind of row that the feed shows, for the screenshots of both sides.
TEST_P(SquadFeedScreen, ShowsEachKindOfMessage) {
    OpenChat();
    const std::string me = Service::CurrentPlayer->PlayerId;
    const uint32_t now = Now();
    std::vector<SquadMsg*> batch;
    const auto add = [&](SquadMsg* message) {
        batch.push_back(message);
        return message;
    };
    add(ChatLine("Welcome, all of you. Who needs troops before the war?", now - 600));
    add(Message(SquadMsgType::Join, "joiner", "A Newcomer With A Name Longer Than Thirty Letters", now - 590));
    add(Message(SquadMsgType::Leave, "leaver", "Someone Who Left", now - 580));
    SquadMsg* promotion = add(Message(SquadMsgType::Promotion, other->Id(), otherName, now - 570));
    promotion->MemberData = SqmMemberData{other->Id(), SquadRole::Officer};
    SquadMsg* application = add(Message(SquadMsgType::JoinRequest, "stranger", "Stranger", now - 560));
    application->ChatData = SqmChatData{"May I join your squad?", {}, {}};
    SquadMsg* replay = add(Message(SquadMsgType::ShareBattle, other->Id(), otherName, now - 550));
    replay->ChatData = SqmChatData{"Look at this one!", {}, {}};
    replay->ReplayData = SqmReplayData{.BattleId = "battle-1",
                                       .BattleVersion = BattleRecord::BATTLE_VERSION,
                                       .CMSVersion = GameUtils::GetCurrentCmsVersion(),
                                       .MedalDelta = 1234,
                                       .DamagePercent = 87,
                                       .Stars = 2,
                                       .OpponentId = "opponent",
                                       .OpponentName = "The Opponent"};
    add(Message(SquadMsgType::WarMatchMakingBegin, other->Id(), otherName, now - 500));
    SquadMsg* attack = add(Message(SquadMsgType::WarPlayerAttackComplete, other->Id(), otherName, now - 490));
    attack->WarEventData = SqmWarEventData{.OpponentName = "A Rival", .StarsEarned = 3, .VictoryPointsTaken = 3};
    add(Message(SquadMsgType::WarEnded, other->Id(), otherName, now - 480));
    SquadMsg* level = add(Message(SquadMsgType::SquadLevelUp, other->Id(), otherName, now - 470));
    level->SquadData = SqmSquadData{.Level = 2};
    const auto& perks = Service::StaticDataController->GetAll<PerkVO>();
    if (!perks.empty()) {
        add(Message(SquadMsgType::PerkUnlocked, other->Id(), otherName, now - 460))->PerkData =
            SqmPerkData{perks.front()->Uid(), 0};
    }
    Feed()->ProcessNewMessages(batch);
    // Requests and donations come through the squad's messages, where the feed looks a request up.
    SquadMsg* request = TroopRequest(other->Id(), 20, 15, now - 40);
    SquadMsg* full = TroopRequest(me, 5, 5, now - 20);
    full->OwnerData->PlayerName = Service::CurrentPlayer->PlayerName();
    Deliver({request, Donation(request, me, Service::CurrentPlayer->PlayerName(), faction + "Rifleman1", 2, now - 30),
             full, Donation(full, other->Id(), otherName, faction + "Rifleman1", 5, now - 10)});
    game.Advance(0.5s);
    ASSERT_NE(Row(request), nullptr);
    EXPECT_EQ(Row(request)->DonateProgBarLabel->Text(), "7/20");
    EXPECT_TRUE(Row(request)->PrimaryButton->Visible());
    ASSERT_NE(Row(full), nullptr);
    EXPECT_FALSE(Row(full)->DonateProgBar->Visible());
    // The names are coloured as the string table says.
    EXPECT_EQ(Row(full)->PlayerMessageLabel->Text(), Concat("[4fd0ff]", otherName, "[-] sent troops to [4fd0ff]",
                                                            Service::CurrentPlayer->PlayerName(), "[-]."));
    for (const char* option : {"BtnShowAll", "BtnMessages", "BtnRequests", "BtnReplays", "BtnUpdates"}) {
        Filter(option);
        game.Screenshot(Concat("squad-feed-", faction, "-", option));
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, SquadFeedScreen, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });
INSTANTIATE_TEST_SUITE_P(OneSide, SquadFeed, testing::Values(FactionType::Empire),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });
INSTANTIATE_TEST_SUITE_P(OneSide, SquadFeedWithApplicant, testing::Values(FactionType::Empire),
                         [](const auto& info) { return std::string(ToString(info.param)); });
INSTANTIATE_TEST_SUITE_P(OneSide, SquadFeedJoinedLater, testing::Values(FactionType::Empire),
                         [](const auto& info) { return std::string(ToString(info.param)); });
INSTANTIATE_TEST_SUITE_P(OneSide, SquadFeedBehind, testing::Values(FactionType::Empire),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });
INSTANTIATE_TEST_SUITE_P(OneSide, SquadFeedWithoutBuilding, testing::Values(FactionType::Empire),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

}  // namespace
}  // namespace kelvos
