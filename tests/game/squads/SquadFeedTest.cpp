/*
 * Feeds the squad services with messages built from JSON and checks what they keep, change and ask
 * of the server. The server API is switched off in the fixture, so commands stay in its queue,
 * where tests find them by name and answer them by calling their completion. A message goes from
 * JSON to the message manager, which sorts it into the feed, trims the feed and lets the message
 * change the squad's state. Other tests call the controller or the poller directly, or check the
 * helpers for donated troops, war phases and failure texts by their results alone.
 */
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/AbstractCommand.h"
#include "game/server/AbstractResponse.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/text/Lang.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"
#include "support/SignedIn.h"

namespace kelvos {
namespace {

class EventCounter final : public Object, public virtual IEventObserver {
public:
    // Registers itself, so it counts from the moment it is made. A test that wants only later
    // events makes its counter just before them.
    explicit EventCounter(EventId id) { Service::EventManager->RegisterObserver(this, id); }

    EatResponse OnEvent(EventId, const Cookie&) override {
        ++count;
        // Not eaten, so that counting does not keep the event from other observers.
        return EatResponse::NotEaten;
    }

    int count = 0;
};

// The squad services with a server that only queues: a test reads what would have been sent, and answers it.
class SquadFeed : public CoreFixture {
protected:
    static constexpr uint32_t NOW = 50'000;

    SquadFeed() {
        // The login at 1,000 lies between the message dated 500, which is history, and those dated
        // from 1,500 on, which are news.
        SignInOverSampleData(NOW)->LoginTime = 1'000;
        // With the API disabled the commands stay in the queue, where QueuedActions() and Queued()
        // look for them.
        Service::ServerAPI->Enabled = false;
        New<LeaderboardController>();
        squads = New<SquadController>();
        squads->MsgManager->Enable();
    }

    // Tests here set polling and chat constants, which are static and would otherwise carry over
    // into the next test.
    ~SquadFeed() override { GameConstants::Clear(); }

    // Gives null, with a line in the log, when the JSON parses but a field cannot be read.
    static SquadMsg* Notification(const std::string& json) {
        return SquadMsgUtils::GenerateMessageFromNotifObject(Json::Parse(json));
    }

    // Sets no NotifId, and that matters: without an id the feed cannot tell a repeat, and Kept()
    // shows the line by its text.
    static SquadMsg* Chat(uint32_t time, const std::string& text) {
        auto* message = New<SquadMsg>();
        message->Type = SquadMsgType::Chat;
        message->TimeSent = time;
        message->ChatData = SqmChatData{text, {}, {}};
        return message;
    }

    void Deliver(const std::vector<SquadMsg*>& messages) { squads->MsgManager->OnNewSquadMsgs(messages); }

    // The feed in its order, each message by its id, or by its text when it has none. A message
    // without an id must therefore carry ChatData.
    std::vector<std::string> Kept() const {
        std::vector<std::string> ids;
        for (const auto& message : squads->MsgManager->GetExistingMessages()) {
            ids.push_back(message->NotifId.empty() ? message->ChatData->Message : message->NotifId);
        }
        return ids;
    }

    std::vector<std::string> QueuedActions() const {
        std::vector<std::string> actions;
        for (const auto& command : Service::ServerAPI->GetQueue()) {
            actions.push_back(command->Description());
        }
        return actions;
    }

    // Returns the oldest command with this action, or null when there is none. A command that was
    // answered by hand can still be found, so a test that needs the latest walks the queue itself.
    AbstractCommand* Queued(std::string_view action) const {
        for (const auto& command : Service::ServerAPI->GetQueue()) {
            if (command->Description() == action) {
                return dynamic_cast<AbstractCommand*>(command.Get());
            }
        }
        return nullptr;
    }

    // Only sets the player's squad. It sends no command and adds nobody to the member list, so a
    // test that needs members adds them.
    Squad* JoinSquad(const std::string& id) {
        Squad* squad = Service::LeaderboardController->GetOrCreateSquad(id);
        Service::CurrentPlayer->Squad = squad;
        return squad;
    }

    SquadController* squads = nullptr;
    // Made before the constructor's body runs, and it registers at once, so the event manager has
    // to exist by the end of the base fixture's constructor.
    EventCounter* completed = New<EventCounter>(EventId::SquadUpdateCompleted);
};

TEST_F(SquadFeed, KeepsEachNotificationOnceInTheOrderOfItsTimeWithDonationsLast) {
    Deliver(
        {Notification(R"({"id":"b","date":2000,"type":"troopDonation","data":{"troopsDonated":{},"recipientId":"x"}})"),
         Notification(R"({"id":"a","date":2000,"type":"troopRequest"})"), Chat(1500, "hello")});
    // The same notification by poll and by push, and the same chat line twice.
    Deliver({Notification(R"({"id":"a","date":2000,"type":"troopRequest"})"), Chat(1500, "hello")});
    // The lines of 1500 come before those of 2000. In that second the request "a" goes ahead of
    // "b", though "b" was delivered first, because "b" is a donation. The second batch adds only
    // the chat line, as "a" is known by its id.
    EXPECT_EQ(Kept(), (std::vector<std::string>{"hello", "hello", "a", "b"}));
}

TEST_F(SquadFeed, TrimmingTakesARequestWithItsDonationsAndKeepsAnUnlinkedDonation) {
    // Two old messages and 50 lines of chat make 52, two over the limit. The size that comes back
    // tells how many of the two old ones were let go.
    const auto deliver = [&](const std::string& oldest, const std::string& second) {
        // Must also forget the ids already seen: "d" is used again by the second delivery and
        // would otherwise be taken for a repeat and left out.
        squads->MsgManager->ClearAllMsgs();
        std::vector<SquadMsg*> batch = {Notification(oldest), Notification(second)};
        for (uint32_t i = 0; i < 50; ++i) {
            batch.push_back(Chat(2000 + i, Concat("line", i)));
        }
        Deliver(batch);
        return squads->MsgManager->GetExistingMessages().size();
    };
    const std::string request = R"({"id":"r","date":1000,"type":"troopRequest"})";
    const std::string donation = R"({"id":"d","date":1001,"type":"troopDonation","data":{"troopsDonated":{},
        "requestId":"r","recipientId":"x"}})";
    const std::string lonely = R"({"id":"d","date":1000,"type":"troopDonation","data":{"troopsDonated":{},
        "requestId":"gone","recipientId":"x"}})";
    const std::string chat = R"({"id":"c","date":1001,"type":"chat","message":"hi"})";

    // 52 - 2 = 50: the donation names "r" as its request, so the two leave together.
    EXPECT_EQ(deliver(request, donation), 50u);
    EXPECT_EQ(squads->MsgManager->GetMsgById("r"), nullptr);
    EXPECT_EQ(squads->MsgManager->GetMsgById("d"), nullptr);

    // 52 - 1 = 51: the donation whose request is not in the feed stays, and only the chat message
    // goes. No newer line is taken to make up for the one that was spared.
    EXPECT_EQ(deliver(lonely, chat), 51u);
    EXPECT_NE(squads->MsgManager->GetMsgById("d"), nullptr);
    EXPECT_EQ(squads->MsgManager->GetMsgById("c"), nullptr);

    // An application stays until it is answered.
    EXPECT_EQ(deliver(R"({"id":"a","date":1000,"type":"joinRequest","playerId":"p"})", chat), 51u);
    EXPECT_NE(squads->MsgManager->GetMsgById("a"), nullptr);
    // The answer has an id of its own. What ties it to the application is the player "p", named in
    // both.
    Deliver({Notification(R"({"id":"n","date":3000,"type":"joinRequestRejected","playerId":"p"})")});
    EXPECT_EQ(squads->MsgManager->GetMsgById("a"), nullptr);
}

TEST_F(SquadFeed, ANewMessageThatTheTrimTakesStillChangesTheSquad) {
    // With room for one message, the promotion of 2000 is pushed out by the line of 3000 in the
    // batch that brought it. The role must still change, so the effects cannot be read from what
    // is left in the feed.
    squads->MessageLimit = 1;
    Deliver({Notification(R"({"id":"p","date":2000,"type":"promotion","playerId":"me","data":{"toRank":"officer"}})"),
             Chat(3000, "newer")});
    EXPECT_EQ(Kept(), (std::vector<std::string>{"newer"}));
    EXPECT_EQ(squads->StateManager->Role, SquadRole::Officer);
}

TEST_F(SquadFeed, ANotificationThatLeftTheFeedIsNoNewsWhenThePollListsItAgain) {
    // The poll brings again what was pushed after its place in the feed, and the feed tells a repeat by its id: one
    // trimmed off or taken away must still be told.
    squads->MessageLimit = 2;
    // Counts the requests for the squad in the queue. Nothing is sent, so the number only grows.
    const auto fetches = [this] { return std::ranges::count(QueuedActions(), std::string("guild.get")); };
    // Makes new objects with the same ids on each call, as a second fetch would, so a repeat
    // cannot be told by its pointer.
    const auto listed = [] {
        return std::vector<SquadMsg*>{
            Notification(R"({"id":"7","date":2000,"type":"join","playerId":"mate"})"),
            Notification(R"({"id":"8","date":2000,"type":"joinRequest","playerId":"newcomer"})"),
            Notification(R"({"id":"9","date":2000,"type":"joinRequestAccepted","playerId":"newcomer"})")};
    };
    // The acceptance takes the application away, and two lines of chat push the others out.
    Deliver(listed());
    Deliver({Chat(2001, "one"), Chat(2002, "two")});
    ASSERT_EQ(Kept(), (std::vector<std::string>{"one", "two"}));
    // Taken after the first delivery, which may ask for the squad with good reason. Only a further
    // request would be wrong.
    const auto fetchesBefore = fetches();

    Deliver(listed());
    EXPECT_EQ(Kept(), (std::vector<std::string>{"one", "two"})) << "the application came back";
    EXPECT_EQ(fetches(), fetchesBefore) << "the squad was asked for again for a join that it had heard of";

    // One of a newer second is news as ever.
    Deliver({Notification(R"({"id":"10","date":2003,"type":"promotion","playerId":"mate"})")});
    // The limit is still two, so the line of 2001 makes room for the promotion of 2003.
    EXPECT_EQ(Kept(), (std::vector<std::string>{"two", "10"}));
}

TEST_F(SquadFeed, MessagesChangeTheSquadByTheirKindAndOwner) {
    Squad* squad = JoinSquad("s1");
    // Both start as plain members, entered by hand, so that the messages find a record to change.
    for (const auto& [id, role] : {std::pair{"me", SquadRole::Member}, {"mate", SquadRole::Member}}) {
        auto* member = New<SquadMember>();
        member->MemberID = id;
        member->MemberName = Concat(id, " name");
        member->Role = role;
        squad->MemberList.emplace_back(member);
    }
    Deliver({
        // History from before the login changes nothing.
        Notification(R"({"id":"1","date":500,"type":"promotion","playerId":"me","data":{"toRank":"owner"}})"),
        // A promotion without its rank makes a member, and one of another player changes only his record.
        Notification(R"({"id":"2","date":2000,"type":"promotion","playerId":"mate"})"),
        Notification(R"({"id":"3","date":2001,"type":"demotion","playerId":"me","data":{"toRank":"member"}})"),
        Notification(R"({"id":"4","date":2002,"type":"troopDonation","playerId":"mate",
            "data":{"troopsDonated":{"empireRifleman1":2},"recipientId":"me","amount":2}})"),
        Notification(R"({"id":"5","date":2003,"type":"troopDonation","playerId":"mate",
            "data":{"troopsDonated":{"empireRifleman1":5},"recipientId":"other","amount":5}})"),
    });
    // The promotion to owner is dated 500, before the login at 1,000, and leaves no trace.
    EXPECT_EQ(squads->StateManager->Role, SquadRole::Member);
    ASSERT_EQ(squads->StateManager->Troops.size(), 1u);
    // Troops are counted by the id of the sender. Only the two sent to "me" are there; the five
    // sent to "other" went to another player.
    EXPECT_EQ(squads->StateManager->Troops[0]->SenderAmounts.at("mate"), 2);
    // All of this was worked out from the messages themselves, without asking the server.
    EXPECT_TRUE(QueuedActions().empty());

    // A donation for a war request gives no troops, but asks for the squad again.
    Deliver({Notification(R"({"id":"w","date":3000,"type":"troopRequest","playerId":"me",
                 "data":{"totalCapacity":10,"amount":10,"troopDonationLimit":4,"warId":"war1"}})"),
             Notification(R"({"id":"6","date":3001,"type":"troopDonation","playerId":"mate",
                 "data":{"troopsDonated":{"empireRifleman1":1},"requestId":"w","recipientId":"me","amount":1}})")});
    // The donation says nothing of a war itself. Only its requestId "w" leads to the request with
    // the warId, so that request has to be in the feed. The total stays 2 instead of growing to 3,
    // and the squad is fetched once.
    EXPECT_EQ(squads->StateManager->Troops[0]->GetTotalAmount(), 2);
    EXPECT_EQ(QueuedActions(), (std::vector<std::string>{"guild.get"}));
}

TEST_F(SquadFeed, AMessageThatCannotBeReadIsSkippedAndTheRestOfTheBatchTaken) {
    // In each a number is replaced by text, once in the message itself and once inside its data.
    // Each gives null and one line in the log.
    const std::vector<std::string> unreadable = {
        R"({"id":"x","date":"soon","type":"chat"})",
        R"({"id":"x","date":2000,"type":"troopRequest","data":{"totalCapacity":"lots"}})",
    };
    for (const std::string& json : unreadable) {
        EXPECT_EQ(Notification(json), nullptr) << json;
    }
    EXPECT_EQ(log.Take("Skipped a squad message"), 2);
    // An invitation that names no squad makes no invitation.
    Deliver({Notification(R"({"id":"i","date":2000,"type":"invite","data":{"senderName":"Bo"}})"),
             Chat(2001, "still here")});
    // The message itself is kept in the feed as "i"; only the invitation it should have made is
    // left out.
    EXPECT_TRUE(squads->StateManager->SquadInvites.empty());
    EXPECT_EQ(log.Take("invitation without its squad"), 1);
    EXPECT_EQ(Kept(), (std::vector<std::string>{"i", "still here"}));
}

TEST_F(SquadFeed, InvitationsFetchedAgainOrSentAsMessagesAreListedOnce) {
    const auto invite = [](const std::string& squad, const std::string& sender) {
        auto* each = New<SquadInvite>();
        each->SquadId = squad;
        each->SenderId = sender;
        return Ref<SquadInvite>(each);
    };
    // An invitation is known by its squad and its sender together. The second fetch repeats two,
    // and "s1" from "b" is a third, although "s1" is listed already. New ones go to the end.
    squads->HandleSquadInvitesReceived({invite("s1", "a"), invite("s2", "a")});
    squads->HandleSquadInvitesReceived({invite("s1", "a"), invite("s2", "a"), invite("s1", "b")});
    ASSERT_EQ(squads->StateManager->SquadInvites.size(), 3u);
    EXPECT_EQ(squads->StateManager->SquadInvites[2]->SenderId, "b");
    // A fetch that lists one no more, of a squad that is no more, takes it off the list and the squad button.
    const Ref removed = New<EventCounter>(EventId::SquadJoinInviteRemoved);
    // The fetch is taken as the full list: "s2" from "a" is missing, so it is removed with one
    // event, and two remain.
    squads->HandleSquadInvitesReceived({invite("s1", "a"), invite("s1", "b")});
    ASSERT_EQ(squads->StateManager->SquadInvites.size(), 2u);
    EXPECT_EQ(removed->count, 1);

    const Ref received = New<EventCounter>(EventId::SquadJoinInviteReceived);
    const auto message = [](uint32_t time, const std::string& squad, const std::string& sender) {
        // The doubled braces stand for single ones in the JSON, as the formatter reads a single
        // one as the start of a placeholder.
        return SquadMsg::FromPushedMessage(Json::Parse(
            Format(R"({{"event":"invite","serverTime":{0},"guildId":"{1}","senderId":"{2}","senderName":"N"}})", time,
                   squad, sender)));
    };
    // "s2" from "a" was removed above, so it counts as new again. "s3" comes twice at different
    // times but is one invitation. Two are added to the two left, which makes four, with two
    // events.
    Deliver({message(2000, "s2", "a"), message(2001, "s3", "a"), message(2002, "s3", "a")});
    ASSERT_EQ(squads->StateManager->SquadInvites.size(), 4u);
    EXPECT_EQ(squads->StateManager->SquadInvites[3]->SquadId, "s3");
    EXPECT_EQ(received->count, 2);
}

TEST_F(SquadFeed, AnAcceptedInvitationMakesThePlayerAMemberHere) {
    SquadMsg* action = SquadMsgUtils::CreateAcceptSquadInviteMessage("s9", nullptr, {});
    // Plays the server's consent. The player has his squad and join date at once, before any
    // answer to the guild.get that is queued for its details.
    squads->OnPlayerActionSuccess(SquadAction::AcceptInviteToJoin, action);
    ASSERT_NE(squads->StateManager->GetCurrentSquad(), nullptr);
    EXPECT_EQ(squads->StateManager->GetCurrentSquad()->SquadID, "s9");
    EXPECT_EQ(squads->StateManager->JoinDate, NOW);
    EXPECT_TRUE(Contains(QueuedActions(), std::string("guild.get")));
}

TEST_F(SquadFeed, StartUpEndsAlsoWhenTheSquadOrItsWarCannotBeHad) {
    JoinSquad("s1");
    squads->ServerManager->UpdateCurrentSquad();
    // The request is refused, and the update must still be reported as complete, or whoever waits
    // for that event would wait on.
    Queued("guild.get")->OnComplete(Data{.Status = 2306}, false);
    EXPECT_EQ(completed->count, 1);

    squads->ServerManager->UpdateSquadWar("war1", false);
    Queued("guild.war.status")->OnComplete(Data{.Status = 2306}, false);
    // The counter runs through the whole test: one event for the squad and one for the war.
    EXPECT_EQ(completed->count, 2);
}

TEST_F(SquadFeed, AFailedPollPollsAgainButNotOnceDisabled) {
    JoinSquad("s1");
    GameConstants::PULL_FREQUENCY_CHAT_CLOSED = 30;
    SquadNotifAdapter* poller = squads->ServerManager->NotifAdapter();
    poller->EnableAndPoll(Bind(squads->MsgManager.Get(), &SquadMsgManager::OnNewSquadMsgs), 30);
    ASSERT_NE(Queued("guild.notifications.get"), nullptr);
    // A refused poll must leave the next one scheduled, for otherwise one failure would end the
    // polling.
    Queued("guild.notifications.get")->OnComplete(Data{.Status = 2306}, false);
    EXPECT_TRUE(poller->HasPendingPoll());

    poller->Disable();
    // Polls after the poller was disabled, so that an answer can arrive late.
    poller->Poll();
    // Ends on the last command in the queue. Queued() would find the first poll, which has had its
    // answer already.
    AbstractCommand* late = nullptr;
    for (const auto& command : Service::ServerAPI->GetQueue()) {
        late = dynamic_cast<AbstractCommand*>(command.Get());
    }
    late->OnComplete(Data{.Result = Json::Parse("[]")}, true);
    // Even a successful answer must not start the cycle again once the poller is disabled.
    EXPECT_FALSE(poller->HasPendingPoll());
}

TEST_F(SquadFeed, DonatedTroopsTakeRoomByTheirSizeAndAnUnknownOneNone) {
    const auto troops =
        SquadUtils::GetSquadDonatedTroopsFromObject(Json::Parse(R"({"empireRifleman1":{"a":2,"b":1},"gone1":{"a":4},
            "odd":7})"));
    // Each troop maps senders to amounts. "odd" has a plain number where the senders should be and
    // is skipped, while "gone1" is kept although no record describes it.
    ASSERT_EQ(troops.size(), 2u);
    EXPECT_EQ(troops[0]->GetTotalAmount(), 3);
    // Three riflemen, 2 from "a" and 1 from "b", take a room of one each. The four of "gone1" have
    // no known size and add nothing but a line in the log.
    EXPECT_EQ(SquadUtils::GetDonatedTroopStorageUsed(troops), 3);
    EXPECT_EQ(log.Take("gone1 has no record"), 1);
}

TEST_F(SquadFeed, AWarsPhaseFollowsItsTimesWithTheGraceSecondsIncluded) {
    auto* war = New<SquadWarData>();
    war->StartTimeStamp = 100;
    war->PrepGraceStartTimeStamp = 190;
    war->PrepEndTimeStamp = 200;
    war->ActionGraceStartTimeStamp = 290;
    war->ActionEndTimeStamp = 300;
    war->CooldownEndTimeStamp = 400;
    // The end of each phase still belongs to it: 200 is the last second of the preparation's grace
    // and 201 the first of the action, and 400 is still cooldown while 401 is open. A time before
    // the start, such as 50, counts as preparation.
    const std::pair<uint32_t, SquadWarStatusType> cases[] = {
        {50, SquadWarStatusType::PhasePrep},         {189, SquadWarStatusType::PhasePrep},
        {200, SquadWarStatusType::PhasePrepGrace},   {201, SquadWarStatusType::PhaseAction},
        {300, SquadWarStatusType::PhaseActionGrace}, {301, SquadWarStatusType::PhaseCooldown},
        {400, SquadWarStatusType::PhaseCooldown},    {401, SquadWarStatusType::PhaseOpen},
    };
    for (const auto& [time, phase] : cases) {
        EXPECT_EQ(SquadUtils::GetWarStatus(war, time), phase) << time;
    }
    // No war at all is the same as a war that is over: the phase is open.
    EXPECT_EQ(SquadUtils::GetWarStatus(nullptr, 150), SquadWarStatusType::PhaseOpen);
    // The window is the phase's at the present time, which is long past.
    EXPECT_FALSE(SquadUtils::IsTimeWithinSquadWarPhase(war, 150));
}

TEST_F(SquadFeed, TheFeedIsPolledMoreOftenWhileTheSquadScreenIsOpen) {
    JoinSquad("s1");
    GameConstants::HOSTED_CHAT_DISABLED = true;
    squads->ServerManager->Init();
    squads->ServerManager->EnablePolling();
    SquadNotifAdapter* poller = squads->ServerManager->NotifAdapter();
    EXPECT_EQ(poller->PollFrequency(), 30.0f);
    // Nothing is called on the poller. Opening the screen in the state is enough to shorten the
    // wait from 30 to 5, and closing it has to bring the 30 back.
    squads->StateManager->SetSquadScreenOpen(true);
    EXPECT_EQ(poller->PollFrequency(), 5.0f);
    squads->StateManager->SetSquadScreenOpen(false);
    EXPECT_EQ(poller->PollFrequency(), 30.0f);
}

TEST_F(SquadFeed, FailedActionsShowTheirText) {
    // Action and status choose the text together. 701 speaks of the name when creating and of the
    // description when editing, and 2300 gives a different text for each of its three actions. A
    // status without a text of its own, such as 9999, falls back to the general text of the
    // action.
    const std::tuple<SquadAction, uint32_t, const char*> cases[] = {
        {SquadAction::Create, 701, "INVALID_SQUAD_NAME"},
        {SquadAction::Edit, 701, "INVALID_SQUAD_DESC"},
        {SquadAction::Create, 2302, "GUILD_IS_FULL"},
        {SquadAction::Join, 9999, "GENERIC_SQUAD_JOIN_ISSUE"},
        {SquadAction::SendInviteToJoin, 2306, "SQUAD_INVITE_FAILED"},
        {SquadAction::SendInviteToJoin, 2309, "SQUAD_INVITE_NOT_ENOUGH_GUILD_RANK"},
        {SquadAction::PromoteMember, 2300, "GENERIC_SQUAD_ISSUE"},
        {SquadAction::DonateTroops, 2319, "NOT_ENOUGH_GUILD_TROOP_CAPACITY"},
        {SquadAction::DonateWarTroops, 2300, "GENERIC_DONATE_ISSUE"},
        {SquadAction::RejectInviteToJoin, 2300, "SQUAD_INVITE_REJECT_FAILED"},
    };
    for (const auto& [action, status, text] : cases) {
        EXPECT_EQ(SquadUtils::GetMessageForServerActionFailure(action, status), text) << ToString(action) << status;
    }
}

}  // namespace
}  // namespace kelvos
