/*
 * Checks single commands at both ends: the JSON text and the checksum of their requests, and what
 * becomes of the command once an answer arrives. Outcome sends a command through ServerAPI with
 * one scripted answer and reduces the result to a short text, so a test can set an odd result
 * beside the expected ending. The log lines are counted separately, since a result that is merely
 * skipped still ends in success.
 */
#include "game/core/Service.h"
#include "game/economy/contracts/SupportController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/AbstractRequest.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/PositionMap.h"
#include "game/server/ScriptedServer.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/commands/AccountCommands.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/server/commands/DeployableCommands.h"
#include "game/server/commands/MissionCommands.h"
#include "game/server/commands/RaidCommands.h"
#include "game/server/commands/SessionCommands.h"
#include "game/server/commands/StoreCommands.h"
#include "game/server/commands/WorldCommands.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "support/SampleData.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

class Commands : public ScriptedServer {
protected:
    Commands() {
        LoadSampleData();
        New<SupportController>();
    }

    // "success", "failure" and the status, or "desync".
    template <class Command>
    std::string Outcome(Command* command, const ScriptedEntry& entry) {
        // Both callbacks write to this local by reference, so the command has to finish within the
        // frames run below. If neither runs and there is no desync, the text stays empty.
        std::string outcome;
        command->AddSuccessCallback(Callback([&] { outcome = "success"; }));
        command->AddFailureCallback(
            Callback([&](uint32_t status, const Cookie&) { outcome = Concat("failure ", status); }));
        script = {Answering({entry})};
        Service::ServerAPI->Async(command);
        RunFrames(3);
        log.Take("DESYNC_");
        // A desync takes precedence over what a callback noted. The exchange empties the list, so
        // that one call in a loop does not make the next one look like a desync.
        return std::exchange(desyncs, {}).empty() ? outcome : "desync";
    }

    // Without the player's id and the checksum, which come first.
    static std::string ArgumentsOf(const AbstractRequest* request) {
        // The cut needs exactly this text, with the number 0. A request without it, such as the
        // shared preference below, comes back whole, which is why its expected text begins with
        // the player's id.
        constexpr std::string_view HEADER_END = "\"_crystals\":0,";
        const std::string text = Serializer::Write(*request);
        const size_t header = text.find(HEADER_END);
        return header == std::string::npos ? text : text.substr(header + HEADER_END.size());
    }
};

TEST_F(Commands, WriteTheirMembersInTheServersOrder) {
    // The text is compared as a whole, so the order of the members counts as much as their values.
    // A contract request leaves out a tag that was not given, whereas a preference without a value
    // is written as null.
    const std::pair<Ref<AbstractRequest>, const char*> requests[] = {
        {New<BuildingConstructRequest>("bld_9", "empireWall1", Position{3, -4}, false, false, false, ""),
         R"("buildingUid":"empireWall1","position":{"x":3,"z":-4},"payWithHardCurrency":false,"tag":null})"},
        {New<BuildingContractRequest>("bld_9", true), R"("instanceId":"bld_9"})"},
        {New<BuildingContractRequest>("bld_9", false, "planet2"), R"("instanceId":"bld_9","tag":"planet2"})"},
        {New<DeployableContractRequest>("bld_9", "empireRifleman1", 2),
         R"("constructor":"bld_9","unitTypeId":"empireRifleman1","quantity":2})"},
        {BuyResourceRequest::MakeBuyKobitRequest(1),
         R"("uid":"kobits","currency":"crystals","type":"Resources","count":1})"},
        {New<SharedPrefRequest>("key", std::nullopt), R"({"playerId":"player","sharedPrefs":{"key":null}})"},
    };
    for (const auto& [request, text] : requests) {
        EXPECT_EQ(ArgumentsOf(request), text);
    }
}

TEST_F(Commands, TakeTheChecksumWhenTheyAreMade) {
    const Ref<PlayerIdChecksumRequest> before = New<PlayerIdChecksumRequest>();
    const std::string text = Serializer::Write(*before);
    // The crystals enter the checksum, so from here on a new request gets another one, while
    // `before` keeps what it took when it was made.
    Service::CurrentPlayer->Inventory->ModifyCrystals(5);

    EXPECT_EQ(Serializer::Write(*before), text);
    EXPECT_NE(New<PlayerIdChecksumRequest>()->CS, before->CS);
    // Brings the old request up to the change by passing the same 5, after which its text equals
    // that of a request made now.
    before->RecalculateChecksumAfterResourceChange(5);
    EXPECT_EQ(Serializer::Write(*before), Serializer::Write(*New<PlayerIdChecksumRequest>()));
}

TEST_F(Commands, ANewPlayerNeedsBothCredentials) {
    // Neither a value that is no object nor an object with one of the two credentials will do. The
    // answer counts as unreadable then, so a desync is reported and not an ordinary failure.
    for (const char* result : {"null", R"({"playerId":"id"})", R"({"playerId":"","secret":"s"})", R"("id")"}) {
        EXPECT_EQ(Outcome(New<GeneratePlayerCommand>(New<GeneratePlayerRequest>()), {.result = result}), "desync")
            << result;
        EXPECT_EQ(log.Take("Cannot apply"), 1);
    }
    EXPECT_EQ(Outcome(New<GeneratePlayerCommand>(New<GeneratePlayerRequest>()),
                      {.result = R"({"playerId":"id","secret":"s"})"}),
              "success");
}

TEST_F(Commands, AnIncompleteReplayIsNotFound) {
    // The replay data and the battle log are each useless without the other. The scripted answer
    // refuses nothing, so the status 2110 is set by the command itself.
    for (const char* result : {"null", R"({"replayData":{"a":1}})", R"({"battleLog":{"a":1}})"}) {
        EXPECT_EQ(Outcome(New<GetReplayCommand>("player", "battle", "player"), {.result = result}), "failure 2110")
            << result;
        log.Take("Cannot read a replay");
    }
}

TEST_F(Commands, AVisitWithoutTheNeighbourIsNotEntered) {
    // The answer is a readable object that lacks the neighbour. This ends as a failure of the
    // command, not as a desync, so the game can go on.
    EXPECT_EQ(Outcome(New<VisitNeighborCommand>(New<VisitNeighborRequest>("other")), {.result = R"({"a":1})"}),
              "failure 0");
    EXPECT_EQ(log.Take("neighbor.visit"), 1);
}

TEST_F(Commands, UnknownUidsInTheStartUpsAnswersAreSkipped) {
    // One request serves all three commands, as only their answers matter here. Every answer names
    // a uid that the content lacks, which costs one log line and no failure.
    const Ref<PlayerIdRequest> request = New<PlayerIdRequest>("player");
    EXPECT_EQ(Outcome(New<TelvaneGetCommandCenterEntriesCommand>(0, request), {.result = R"(["gone"])"}), "success");
    EXPECT_EQ(Outcome(New<GetShardOfferingCommand>(request), {.result = R"({"activeSeriesId":"gone"})"}), "success");
    EXPECT_EQ(Outcome(New<GetShardOfferingCommand>(request), {.result = R"({"shardOffers":{"slot":"gone"}})"}),
              "success");
    EXPECT_EQ(log.Take("not found"), 3);
}

TEST_F(Commands, AReceiptNeedsItsPurchaseOnlyWhenItIsComplete) {
    // The result is the same in both calls and holds no purchase; only the status decides whether
    // that matters.
    const auto verify = [this](uint32_t status) {
        return Outcome(New<MoneyReceiptVerifyCommand>(New<MoneyReceiptVerifyRequest>()),
                       {.status = status, .result = R"({"a":1})"});
    };
    EXPECT_EQ(verify(ServerConstants::RECEIPT_STATUS_INITIATED), "success");
    EXPECT_EQ(verify(ServerConstants::RECEIPT_STATUS_COMPLETE), "desync");
    EXPECT_EQ(log.Take("Cannot apply"), 1);
}

TEST_F(Commands, ForcedObjectivesAndRaidsThatAreNoObjectsChangeNothing) {
    EXPECT_EQ(Outcome(New<ForceObjectivesUpdateCommand>("planet1"), {.result = "7"}), "success");
    EXPECT_TRUE(Service::CurrentPlayer->Objectives.empty());

    // Any value other than 0 would do: it has to survive the update, which shows that the list was
    // not applied as a raid.
    Service::CurrentPlayer->RaidEndTime = 9;
    EXPECT_EQ(Outcome(New<RaidUpdateCommand>(New<RaidUpdateRequest>("planet1")), {.result = "[7]"}), "success");
    EXPECT_EQ(Service::CurrentPlayer->RaidEndTime, 9u);
}

}  // namespace
}  // namespace kelvos
