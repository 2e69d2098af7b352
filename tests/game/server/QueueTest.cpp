/*
 * Drives the command queue of ServerAPI against a scripted server, through gathering, resending,
 * refusals, desyncs and quiet correction. A test queues small commands, lets time pass and
 * compares what was sent with the callbacks noted in `completed` and the desyncs reported. The
 * answers are taken from `script`, and a batch for which none is left gets a good one, so a test
 * scripts only the answers that matter to it. The quiet correction tests add their controller on
 * top of the same fixture.
 */
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ICommand.h"
#include "game/server/QuietCorrectionController.h"
#include "game/server/ScriptedServer.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerCommand.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerMessages.h"
#include "game/server/commands/SessionCommands.h"
#include "game/staticdata/json/Json.h"
#include "runtime/engine/io/WebTransport.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

using Texts = std::vector<std::string>;

// Wants a result with a number in it.
class CountResponse final : public AbstractResponse {
public:
    // The number is read and dropped, because only the failure to read it matters: {"other":1} has
    // no count and makes the result unreadable.
    void FromObject(const Json& obj) override { obj.At("count").ToInt(); }
};

using CommandA = NamedCommand<GameCommand, "a", PlayerIdRequest, CountResponse>;
using CommandB = NamedCommand<GameCommand, "b", PlayerIdRequest>;
using CommandC = NamedCommand<GameCommand, "c", PlayerIdRequest>;

// Answers any refusal with the same verdict.
template <OnCompleteAction VERDICT>
class CommandThat final : public NamedCommand<GameCommand, "verdict", PlayerIdRequest> {
public:
    using NamedCommand::NamedCommand;

protected:
    // Neither the status nor the result plays a part. The verdict is fixed by the type, as in
    // CommandThat<OnCompleteAction::Retry>, while the action is "verdict" for all of them.
    OnCompleteAction OnFailure(uint32_t, const Json&) override { return VERDICT; }
};

class CommandQueue : public ScriptedServer {
protected:
    // Its completion is noted in `completed`.
    template <class Command>
    void Enqueue() {
        // The command is only queued here; it goes out with the next Sync or when the gathering
        // time is over. The callbacks write to the fixture, so they tell which commands were
        // completed, in which order, and whether one was completed twice.
        auto* command = New<Command>(New<PlayerIdRequest>("player"));
        command->AddSuccessCallback(Callback([this] { completed.push_back(Command::ACTION); }));
        command->AddFailureCallback(Callback([this] { completed.push_back(Concat(Command::ACTION, " failed")); }));
        Service::ServerAPI->Enqueue(command);
    }

    template <class... Commands>
    void SendAndWait() {
        (Enqueue<Commands>(), ...);
        // Sends what was gathered at once instead of waiting for the gathering time. The second
        // that follows is enough for the answers and also for the resends that they cause.
        Service::ServerAPI->Sync();
        Wait(1);
    }

    // The kind is looked for anywhere in the message, so it may be a DESYNC_ name or a piece of
    // the text. A failed ASSERT leaves only this function, before it reads from an empty list, and
    // the calling test goes on.
    void ExpectOneDesync(std::string_view kind, uint32_t status) {
        ASSERT_EQ(desyncs.size(), 1u);
        EXPECT_TRUE(Text::Contains(desyncs[0].message, kind)) << desyncs[0].message;
        EXPECT_EQ(desyncs[0].status, status);
        log.Take("DESYNC_");
    }

    Texts completed;
};

TEST_F(CommandQueue, GathersCommandsForThreeSeconds) {
    Enqueue<CommandA>();
    Wait(1);
    Enqueue<CommandB>();
    // Command a has waited 1.9 seconds by now, and 3.4 after the next wait. Command b is only 2.4
    // seconds old at that point, so a later command joins the batch without starting the three
    // seconds anew.
    Wait(0.9);
    EXPECT_EQ(Sent(), Texts());

    Wait(1.5);
    EXPECT_EQ(Sent(), Texts{"a b"});
    EXPECT_EQ(completed, (Texts{"a", "b"}));
    const Json::Array& commands = batches[0]["commands"].Items();
    EXPECT_EQ(batches[0]["authKey"].AsString(), "token");
    EXPECT_EQ(commands[0]["requestId"].ToInt(), 2);
    // A command carries the time at which it was queued, not that of its batch; the two were
    // queued a second apart.
    EXPECT_EQ(commands[1]["time"].ToUInt() - commands[0]["time"].ToUInt(), 1u);
}

// Nothing keeps a command once its batch is answered: the last batch of a round, a shared preference's save, stood
// among the objects that the round left behind until the next batch went out.
TEST_F(CommandQueue, LetsGoOfACommandOnceItsBatchIsAnswered) {
    // A weak reference does not keep the command alive, so it turns empty as soon as the queue has
    // let go of it.
    const Weak<ICommand> sent = New<CommandB>(New<PlayerIdRequest>("player"));
    Service::ServerAPI->Enqueue(sent);
    Service::ServerAPI->Sync();
    Wait(1);
    EXPECT_EQ(Sent(), Texts{"b"});
    EXPECT_FALSE(sent);
}

TEST_F(CommandQueue, ALateAnswerHoldsTheQueueButNotAnAsyncCommand) {
    bool isLate = true;
    // An empty optional means that the answer is still on its way, and the function is asked again
    // for the same batch later.
    const auto slowForB = [&](const Json& batch) -> std::optional<engine::HttpResponse> {
        const bool isB = batch["commands"].Items()[0]["action"].AsString() == "b";
        return isB && isLate ? std::nullopt : Answering({{}})(batch);
    };
    // Stands in the script twice, for the batch of b and for that of the async a, which it answers
    // at once.
    script = {slowForB, slowForB};
    SendAndWait<CommandB>();
    SendAndWait<CommandC>();
    Service::ServerAPI->Async(New<CommandA>(New<PlayerIdRequest>("player")));
    Wait(10);
    // A batch is listed once it is answered, so a stands first although b left before it. Command
    // c waits behind b. Ten seconds of silence are no failure either, since b appears only once in
    // the final list.
    EXPECT_EQ(Sent(), Texts{"a"});

    isLate = false;
    Wait(1);
    EXPECT_EQ(Sent(), (Texts{"a", "b", "c"}));
}

TEST_F(CommandQueue, WhileSwitchedOffItKeepsQueuedCommandsAndDropsAsyncOnes) {
    Service::ServerAPI->Enabled = false;
    SendAndWait<CommandB>();
    Service::ServerAPI->Async(New<CommandC>(New<PlayerIdRequest>("player")));
    // Longer than the gathering time, so b would have gone out by itself if the switch did not
    // hold it back.
    Wait(5);
    EXPECT_EQ(Sent(), Texts());

    // Nothing is queued or synced again after this: b was kept and leaves on its own, while c is
    // gone for good.
    Service::ServerAPI->Enabled = true;
    Wait(1);
    EXPECT_EQ(Sent(), Texts{"b"});
}

TEST_F(CommandQueue, KeepsASilentSessionAliveWithOneIdAndNoToken) {
    SendAndWait<CommandB>();
    // The interval counts silence, not time as such. After 7 seconds b is sent, and 1 + 7 seconds
    // later the silence is still only 8 seconds long, so nothing is due. The 15 seconds below
    // stretch it to 23, which covers the marks at 10 and 20 and gives two keep-alives.
    Service::ServerAPI->SetKeepAlive(New<KeepAliveCommand>(New<KeepAliveRequest>()), 10);
    Wait(7);
    SendAndWait<CommandB>();
    Wait(7);
    EXPECT_EQ(Sent(), (Texts{"b", "b"}));

    Wait(15);
    ASSERT_EQ(Sent(), (Texts{"b", "b", "player.keepAlive", "player.keepAlive"}));
    const Json& first = batches[2]["commands"].Items()[0];
    EXPECT_FALSE(first.Has("token"));
    EXPECT_EQ(first["requestId"].ToInt(), batches[3]["commands"].Items()[0]["requestId"].ToInt());
}

struct BadAnswer {
    const char* name;
    ScriptedAnswer answer;
    // The status that the desync shows once the resends are used up. Only the HTTP error has one
    // to pass on.
    uint32_t reportedStatus = 0;
};

// Starts from a good answer and changes one piece, so that nothing else can be the reason for a
// resend. The good answer has two entries and fits a batch of exactly two commands.
ScriptedAnswer GoodAnswerWith(const std::string& piece, const std::string& replacement) {
    return [=](const Json& batch) { return HttpOk(Text::Replace(AnswerText(batch, {{}, {}}), piece, replacement)); };
}

// Every row has to spoil the batch as a whole. The two status rows match the closing bracket of
// the list too, so only the last entry loses its status and the first stays readable. CutOff
// removes the end of the text, which leaves the JSON unfinished.
const BadAnswer BAD_ANSWERS[] = {
    {"Dropped",
     [](const Json&) { return engine::HttpResponse{.status = 0, .body = "", .failure = "Connection lost"}; }},
    {"HttpError", [](const Json&) { return engine::HttpResponse{.status = 503, .body = "", .failure = ""}; }, 503},
    {"Empty", [](const Json&) { return HttpOk(""); }},
    {"WebPage", [](const Json&) { return HttpOk("<html>Sign in to this network</html>"); }},
    {"List", [](const Json&) { return HttpOk("[1,2]"); }},
    {"CutOff", GoodAnswerWith(":0}]}", "")},
    {"NoVersion", GoodAnswerWith("protocolVersion", "version")},
    {"NoTimestamp", GoodAnswerWith("serverTimestamp", "stamp")},
    {"NoStatus", GoodAnswerWith("\"status\":0}]", "\"state\":0}]")},
    {"NullStatus", GoodAnswerWith("\"status\":0}]", "\"status\":null}]")},
    {"NoEntries", Answering({})},
    {"TooFewEntries", Answering({{}})},
};

class BadAnswers : public CommandQueue, public testing::WithParamInterface<BadAnswer> {};

TEST_P(BadAnswers, AreRetriedWithTheSameTokensAndCompleteNothing) {
    // Two bad answers use up the script, so the third sending gets a good one.
    script = {GetParam().answer, GetParam().answer};
    SendAndWait<CommandB, CommandC>();

    ASSERT_EQ(Sent(), (Texts{"b c", "b c", "b c"}));
    // One entry for each command: the two rounds that failed ran no callback, not even for an
    // entry that could be read.
    EXPECT_EQ(completed, (Texts{"b", "c"}));
    // The token must stay the same through the resends, as these are the same commands and not new
    // ones.
    EXPECT_EQ(batches[0]["commands"].Items()[1]["token"].AsString(),
              batches[2]["commands"].Items()[1]["token"].AsString());
    EXPECT_EQ(log.Take("Batch WWW Error"), 2);
    ExpectQueueToRun();
}

TEST_P(BadAnswers, EndInTheDesyncDialogTheThirdTime) {
    // Covers the first sending and both resends, after which the queue gives up.
    script.assign(3, GetParam().answer);
    SendAndWait<CommandB, CommandC>();
    // Queued after the desync. It is missing from the list below because the queue has stopped for
    // good.
    SendAndWait<CommandA>();

    EXPECT_EQ(Sent(), (Texts{"b c", "b c", "b c"}));
    EXPECT_EQ(completed, Texts());
    ExpectOneDesync("DESYNC_BATCH_MAX_RETRY", GetParam().reportedStatus);
    EXPECT_EQ(log.Take("WWW Error"), 3);
}

// The row's name becomes part of the test's name, so the names in the table have to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(, BadAnswers, testing::ValuesIn(BAD_ANSWERS), [](const auto& row) { return row.param.name; });

TEST_F(CommandQueue, ARefusalIsFatalAndEndsTheBatch) {
    // The third entry is good, yet c is not completed: nothing behind a refusal is looked at any
    // more.
    script = {Answering({{}, {.status = 701}, {}})};
    SendAndWait<CommandA, CommandB, CommandC>();
    EXPECT_EQ(completed, (Texts{"a", "b failed"}));
    ExpectOneDesync("DESYNC_CRITICAL_COMMAND_FAIL", 701);
}

TEST_F(CommandQueue, AnAnswerThatStopsAtAForgivenRefusalIsFatalAllTheSame) {
    // One entry for two commands is resent as TooFewEntries when that entry is good. Here the list
    // ends with a refusal, so the answer is accepted as it is; b is left without one, and the
    // verdict Ok does not save the batch.
    script = {Answering({{.status = 2103}})};
    SendAndWait<CommandThat<OnCompleteAction::Ok>, CommandB>();
    EXPECT_EQ(batches.size(), 1u);
    ExpectOneDesync("DESYNC_CRITICAL_COMMAND_FAIL", 2103);
}

TEST_F(CommandQueue, AnUnreadableResultIsFatal) {
    // The entry itself is no refusal, but CountResponse finds no count in it. Neither callback
    // runs then, and the desync has only the status 0 to show.
    script = {Answering({{.result = R"({"other":1})"}})};
    SendAndWait<CommandA>();
    EXPECT_EQ(completed, Texts());
    EXPECT_EQ(log.Take("Cannot apply the answer to a:"), 1);
    ExpectOneDesync("DESYNC_CRITICAL_COMMAND_FAIL", 0);
}

TEST_F(CommandQueue, TheUnreadableResultOfARefusalDoesNotHideItsStatus) {
    // CountResponse cannot read this result either. The refusal counts first, though, so the
    // failure callback runs and the desync shows 701 instead of 0.
    script = {Answering({{.status = 701, .result = R"("some text")"}})};
    SendAndWait<CommandA>();
    EXPECT_EQ(completed, Texts{"a failed"});
    ExpectOneDesync("DESYNC_CRITICAL_COMMAND_FAIL", 701);
}

TEST_F(CommandQueue, ACommandThatAsksForItIsResentAloneTwice) {
    // The first sending and two resends make three refusals, each with its own status, so that the
    // 7 below proves the last one to be reported. Command b was answered in the first batch and is
    // therefore not sent again.
    script = {Answering({{.status = 5}, {}}), Answering({{.status = 6}}), Answering({{.status = 7}})};
    SendAndWait<CommandThat<OnCompleteAction::Retry>, CommandB>();
    EXPECT_EQ(Sent(), (Texts{"verdict b", "verdict", "verdict"}));
    ExpectOneDesync("DESYNC_COMMAND_MAX_RETRY", 7);
    log.Take("Command ");
}

TEST_F(CommandQueue, AnotherProtocolVersionIsReportedAndNothingIsResent) {
    // The answer also lacks its entries, which would be a reason to resend. A single batch
    // therefore shows that the version is looked at first.
    script = {[](const Json& batch) { return HttpOk(AnswerText(batch, {}, 94)); }};
    SendAndWait<CommandB>();
    EXPECT_EQ(batches.size(), 1u);
    ExpectOneDesync("Client: 93, Server: 94", 0);
}

TEST_F(CommandQueue, AnUnsupportedDeviceIsToldBeforeTheEnvelopeIsChecked) {
    std::vector<uint32_t> statuses;
    deviceCheck = [&](const std::vector<Data>& entries) {
        std::ranges::transform(entries, std::back_inserter(statuses), &Data::Status);
        // Saying false ends the matter for the queue: it completes nothing, resends nothing and
        // reports no desync.
        return false;
    };
    script = {[](const Json& batch) {
        // The broken timestamp would cause a resend by itself, as the row NoTimestamp does. That
        // the batch goes out once shows that the device check comes before it.
        return HttpOk(Text::Replace(AnswerText(batch, {{.status = ServerConstants::UNSUPPORTED_DEVICE_TYPE}}),
                                    "serverTimestamp", "stamp"));
    }};
    SendAndWait<CommandB, CommandC>();
    EXPECT_EQ(statuses, std::vector<uint32_t>{ServerConstants::UNSUPPORTED_DEVICE_TYPE});
    EXPECT_EQ(Sent(), Texts{"b c"});
    EXPECT_EQ(completed, Texts());
    EXPECT_TRUE(desyncs.empty());
}

TEST_F(CommandQueue, APushedMessageOfAnotherShapeIsDropped) {
    script = {Answering({{.messages = R"({"keepAlive":"soon"})"}})};
    SendAndWait<CommandB>();
    bool isKnown = false;
    // Null alone could also stand for an unknown name. The flag, which starts as false, tells that
    // the name was recognised and only its content was unusable.
    EXPECT_EQ(MessageFactory::CreateMessage("keepAlive", messages.at(0)["keepAlive"], isKnown), nullptr);
    EXPECT_TRUE(isKnown);
    EXPECT_EQ(log.Take("malformed server message"), 1);
}

class QuietCorrection : public CommandQueue {
protected:
    static constexpr uint32_t DRIFT = 5002;

    // The whitelist also holds a word and an empty entry, which must not keep the 5002 behind them
    // from counting. The constants are set before the controller is made and before
    // MetaDataLoadEnd, so it finds them whichever moment it reads them at.
    QuietCorrection() {
        GameConstants::QUIET_CORRECTION_ENABLED = true;
        GameConstants::QUIET_CORRECTION_WHITELIST = "oops,,5002";
        New<QuietCorrectionController>();
        Service::EventManager->SendEvent(EventId::MetaDataLoadEnd);
    }

    // A derived destructor runs first, so these lines are gone before the base fixtures are torn
    // down.
    ~QuietCorrection() override { log.Take("Quietly correct"); }
};

TEST_F(QuietCorrection, FetchesTheInventoryAndResendsTheRestEvenWithTheQueueOff) {
    const std::string inventory = R"({"inventory":{"capacity":-1,"storage":{"credits":{"amount":77,"capacity":100}}}})";
    // The first answer ends at the refusal of b and leaves c without an entry. The second one
    // serves the fetch of the inventory, and the resent c gets the good answer that follows an
    // empty script.
    script = {Answering({{}, {.status = DRIFT}}), Answering({{.result = inventory}})};
    Enqueue<CommandA>();
    Enqueue<CommandB>();
    Enqueue<CommandC>();
    Service::ServerAPI->Sync();
    // Switched off once the batch is under way. The fetch and the resend of c belong to the
    // correction and must not wait for the queue to be switched on again.
    Service::ServerAPI->Enabled = false;
    Wait(1);

    EXPECT_EQ(Sent(), (Texts{"a b c", "player.getSyncContent", "c"}));
    // Command b was refused but counts as done and is not sent again; the fetched inventory, with
    // its 77 credits, makes up for it.
    EXPECT_EQ(completed, (Texts{"a", "b", "c"}));
    EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), 77);
    Service::ServerAPI->Enabled = true;
    ExpectQueueToRun();
}

TEST_F(QuietCorrection, TwoAtOnceBothResendTheirRests) {
    bool fetchesWait = true;
    const auto server = [&](const Json& batch) -> std::optional<engine::HttpResponse> {
        const std::string action = batch["commands"].Items()[0]["action"].AsString();
        if (action == "player.getSyncContent" && fetchesWait) {
            return std::nullopt;
        }
        // A batch that begins with a gets a single refused entry, which leaves its second command
        // to be resent. The rest gets a good entry.
        return Answering({{.status = action == "a" ? DRIFT : 0}})(batch);
    };
    // Six are enough for the two batches, a fetch for each and a resend for each.
    script.assign(6, server);
    SendAndWait<CommandA, CommandB>();
    // The first correction still waits for its fetch when this batch is refused, so its rest, b,
    // must not be lost to the second one.
    SendAndWait<CommandA, CommandC>();
    fetchesWait = false;
    Wait(1);
    EXPECT_EQ(completed, (Texts{"a", "a", "b", "c"}));
}

TEST_F(QuietCorrection, IsFatalOnlyTheFourthTimeInARow) {
    const auto correctOnce = [this] {
        // Only the refusal is scripted. The fetch and the resent b find the script empty and get
        // good answers.
        script = {Answering({{.status = DRIFT}})};
        SendAndWait<CommandA, CommandB>();
    };
    for (int round = 0; round < 2; ++round) {
        correctOnce();
        correctOnce();
        correctOnce();
        // Three corrections in a row are allowed. This ordinary batch ends the row, so the second
        // round may have three again.
        ExpectQueueToRun();
    }
    // Nothing comes between these four. The good answer to the resent b does not end the row, or
    // the fourth would pass like the others.
    for (int round = 0; round < 4; ++round) {
        correctOnce();
    }
    ExpectOneDesync("DESYNC_CRITICAL_COMMAND_FAIL", ServerConstants::UNSYNCHRONIZED);
}

}  // namespace
}  // namespace kelvos
