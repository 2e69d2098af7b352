#include <nlohmann/json.hpp>
#include <random>

#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "play/soak/SquadAtWar.h"
#include "runtime/engine/io/WebTransport.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"
#include "support/SoakSettings.h"

namespace kelvos {
namespace {

using engine::HttpRequest;
using engine::HttpResponse;

// How many of the commands of an answer, whole as the server gave it, were refused as overtaken by another player.
int32_t CountOvertaken(const std::string& answer) {
    const nlohmann::json whole = nlohmann::json::parse(answer, nullptr, false);
    if (!whole.is_object() || !whole.contains("data") || !whole.at("data").is_array()) {
        return 0;
    }
    return static_cast<int32_t>(std::ranges::count_if(whole.at("data"), [](const nlohmann::json& entry) {
        return entry.value("status", 0) == static_cast<int32_t>(ServerConstants::STATUS_CODE_GUILD_OVERTAKEN);
    }));
}

// Spoils batches at random, and keeps a ledger of the orders to train that got through in either direction.
class BadNetwork {
public:
    explicit BadNetwork(uint32_t seed) : random(seed) {}

    std::optional<HttpResponse> Carry(const HttpRequest& request, const GameHarness::Serve& serve) {
        if (!Text::Contains(request.url, "/batch/")) {
            return serve(request);
        }
        if (framesOfDelay > 0) {
            --framesOfDelay;
            return std::nullopt;
        }

        const Fault fault = PickFault();
        FaultCount += fault != Fault::None;
        if (fault == Fault::Delay) {
            framesOfDelay = static_cast<int32_t>(random() % 150);
            return std::nullopt;
        }
        if (fault == Fault::RequestDropped || fault == Fault::ServerError) {
            return fault == Fault::ServerError ? HttpResponse{.status = 500} : HttpResponse{.failure = "Timed out"};
        }

        HttpResponse response = serve(request);
        Overtaken += CountOvertaken(response.body);
        NoteOrders(request, Received);
        if (fault == Fault::AnswerDropped) {
            return HttpResponse{.failure = "Connection reset"};
        }
        if (fault == Fault::AnswerCutOff) {
            response.body.resize(random() % response.body.size());
        } else {
            NoteOrders(request, Acknowledged);
        }
        return response;
    }

    // The orders' tokens, so that a resent order counts once.
    std::set<std::string> Received;
    std::set<std::string> Acknowledged;
    int32_t FaultCount = 0;
    // The game's commands that the server refused as overtaken, each time that it ran them.
    int32_t Overtaken = 0;

private:
    enum class Fault { Delay, RequestDropped, ServerError, AnswerDropped, AnswerCutOff, None };

    // Trouble comes in spells, or the retries would hardly ever run out.
    Fault PickFault() {
        inBadSpell = random() % 100 < (inBadSpell ? 65u : 25u);
        return inBadSpell ? static_cast<Fault>(random() % static_cast<uint32_t>(Fault::None)) : Fault::None;
    }

    static void NoteOrders(const HttpRequest& request, std::set<std::string>& tokens) {
        const auto batch = nlohmann::json::parse(Text::UrlUnescape(request.body.substr(request.body.find('=') + 1)));
        for (const nlohmann::json& command : batch["commands"]) {
            if (command["action"] == "player.deployable.train") {
                tokens.insert(command["token"].get<std::string>());
            }
        }
    }

    std::mt19937 random;
    bool inBadSpell = false;
    int32_t framesOfDelay = 0;
};

// A second player on the same server, who speaks the protocol himself over a network of his own that is as bad
// as the first one's. He founds the squad that the game's player joins, with three mates strong enough for a war,
// and in each batch orders walls and a crate, promotes his first mate or demotes him again, signs the mates up for a
// war or calls the sign-up off, looks at the squad's feed, the war, the episode and the news feed, and says something
// in the squad's chat; a batch without a whole answer is sent again as it was, up to three times, and then given up
// with a new login, as the client does. The game's player, an officer too, does the same to the squad and its war
// within the same poll, so a squad's or a war's command may meet what the other did first and be refused as
// overtaken, after which he asks for the squad as a client does; refused otherwise, it was run twice. Between
// spells of trouble, a ledger of the walls and the crates that got through in either direction is held against his
// base.
class SecondPlayer {
public:
    SecondPlayer(GameHarness& game, uint32_t seed)
        : harness(game),
          random(seed),
          player(game.OtherPlayer([this](const server::LocalServer::Request& request,
                                         const ProtocolPlayer::Transport& serve) { return Carry(request, serve); })) {}

    void Begin() {
        player.SignUp();
        SquadId =
            player.FoundSquad({.name = "BadLines", .icon = "SquadSymbols_02", .description = "over a poor network"});
        for (int32_t i = 0; i < 3; ++i) {
            ProtocolPlayer& mate = mates.emplace_back(harness.OtherPlayer());
            mate.SignUp();
            harness.Server().WithWorld([&](server::World& world) {
                nlohmann::json document = world.Player(mate.Id());
                for (nlohmann::json& building : document["playerModel"]["map"]["buildings"]) {
                    if (building["uid"].get<std::string>().starts_with("empireHQ")) {
                        building["uid"] = "empireHQ3";
                    }
                }
                world.SavePlayer(mate.Id(), document);
            });
            mate.Do(ServerAction::GUILD_JOIN, {{"guildId", SquadId}});
        }
        chatKey = player.Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", SquadId}}).at("chatMessageEncryptionKey");
        const nlohmann::json model = player.LogIn();
        walls = CountWalls(model);
        crates = CountCrates(model);
        // His headquarters stays at the starter's level, which allows so many walls; the server builds no more.
        wallsAllowed = Service::StaticDataController->Get<BuildingTypeVO>("empireWall2")->MaxQuantity();
    }

    void OrderThings() {
        std::vector<nlohmann::json> batch;
        for (uint32_t wall = random() % 3 + 1; wall > 0 && walls + placed < wallsAllowed; --wall, ++placed) {
            const nlohmann::json position = {{"x", placed % 40 - 20}, {"z", placed / 40 % 40 - 20}};
            batch.push_back(player.Command(ServerAction::PLAYER_BUILDING_CONSTRUCT,
                                           {{"buildingUid", "empireWall1"}, {"position", position}}));
        }
        batch.push_back(player.Command(ServerAction::PLAYER_STORE_CRATE_BUY, {{"crateId", "crateSupply"}}));
        ++bought;
        // Commands that change only the squad's records, which a resent batch must not run again.
        const size_t squadCommands = batch.size();
        batch.push_back(player.Command(isMateOfficer ? ServerAction::GUILD_DEMOTE : ServerAction::GUILD_PROMOTE,
                                       {{"memberId", mates[0].Id()}}));
        if (!isWarOver) {
            nlohmann::json party = nlohmann::json::array();
            for (const ProtocolPlayer& mate : mates) {
                party.push_back(mate.Id());
            }
            batch.push_back(isSignedUp
                                ? player.Command(ServerAction::GUILD_WAR_MATCHMAKING_CANCEL)
                                : player.Command(ServerAction::GUILD_WAR_MATCHMAKING_START,
                                                 {{"participantIds", party}, {"isSameFactionWarAllowed", false}}));
        }
        const size_t squadCommandsEnd = batch.size();
        // What a client asks for meanwhile, which changes nothing.
        batch.push_back(
            player.Command(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}}));
        batch.push_back(player.Command(ServerAction::GUILD_WAR_GET_PARTICIPANT));
        batch.push_back(player.Command(ServerAction::PLAYER_EPISODES_PROGRESS_GET));
        batch.push_back(player.Command(ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE));
        isSpoiling = true;
        const ScopeGuard calm([this] { isSpoiling = false; });
        for (int32_t attempt = 0; attempt < 3; ++attempt) {
            try {
                const nlohmann::json answers = player.Post(batch);
                CheckOtherAnswers(batch, answers, squadCommands, squadCommandsEnd);
                CheckSquadAnswers(answers, squadCommands, squadCommandsEnd);
                Say();
                return;
            } catch (const std::exception&) {
            }
        }
        ++givenUp;
        isSpoiling = false;
        player.LogIn();
        LearnSquadState();
    }

    void CheckLedger() {
        ++checks;
        const nlohmann::json model = player.LogIn();
        for (const auto& [what, count, before] :
             {std::tuple("wall", CountWalls(model), walls), std::tuple("crate", CountCrates(model), crates)}) {
            const std::string action = what == std::string("wall") ? ServerAction::PLAYER_BUILDING_CONSTRUCT
                                                                   : ServerAction::PLAYER_STORE_CRATE_BUY;
            EXPECT_GE(count - before, std::ssize(acknowledged[action]))
                << "A second player's " << what << " was lost; seed " << SoakSeed();
            EXPECT_LE(count - before, std::ssize(received[action]))
                << "A second player's " << what << " came twice; seed " << SoakSeed();
        }
    }

    void PrintFigures() const {
        fmt::print(
            "the second player: {} walls, {} crates, {} squad batches ({} overtaken), {} lines said, {} spoilt "
            "exchanges, {} batches given up, {} checks\n",
            placed, bought, squadBatches, overtakenBatches, said, faults, givenUp, checks);
    }

    std::string SquadId;
    // His commands that the server refused as overtaken, each time that it ran them.
    int32_t Overtaken = 0;
    const ProtocolPlayer& FirstMate() const { return mates[0]; }
    const std::vector<ProtocolPlayer>& Mates() const { return mates; }

private:
    // An answer for each command, sent once or again: the walls within what his headquarters allows and the crate are
    // taken, or their earlier answer is given again, and what the client asks for meanwhile is answered; only the
    // squad's commands may meet what the game's player did first.
    void CheckOtherAnswers(const std::vector<nlohmann::json>& batch, const nlohmann::json& answers, size_t begin,
                           size_t end) {
        EXPECT_EQ(answers.size(), batch.size()) << "answers to a batch of the second player's; seed " << SoakSeed();
        for (size_t i = 0; i < answers.size() && i < batch.size(); ++i) {
            if (i < begin || i >= end) {
                EXPECT_EQ(answers[i].value("status", -1), 0)
                    << "the second player's " << batch[i].at("action").get<std::string>() << " was refused, batch "
                    << squadBatches << "; seed " << SoakSeed();
            }
        }
    }

    // Each of the squad's commands is refused only where the game's player came first, which the status says, or
    // where the squad has gone to war meanwhile.
    void CheckSquadAnswers(const nlohmann::json& answers, size_t begin, size_t end) {
        constexpr int32_t OVERTAKEN = 2310;
        ++squadBatches;
        bool refused = false;
        bool overtaken = false;
        for (size_t i = begin; i < end && i < answers.size(); ++i) {
            const int32_t status = answers[i].at("status");
            overtaken = overtaken || status == OVERTAKEN;
            refused = refused || (status != 0 && status != OVERTAKEN);
        }
        if (!refused && !overtaken) {
            isMateOfficer = !isMateOfficer;
            isSignedUp = !isWarOver && !isSignedUp;
            return;
        }
        overtakenBatches += overtaken;
        LearnSquadState();
        EXPECT_TRUE(!refused || isWarOver)
            << "A second player's squad command was run again and refused; seed " << SoakSeed();
    }

    // After a batch that was given up, as its client would fetch the squad again.
    void LearnSquadState() {
        const nlohmann::json squad = player.Do(ServerAction::GUILD_GET);
        for (const nlohmann::json& member : squad.at("members")) {
            if (member.at("playerId") == mates[0].Id()) {
                isMateOfficer = member.at("isOfficer");
            }
        }
        isSignedUp = squad.at("warSignUpTime") != "0";
        // A sign-up that stood while the game restarted may have found a war, which no cancel ends.
        isWarOver = isWarOver || !squad.at("currentWarId").get<std::string>().empty();
    }

    enum class Fault { RequestDropped, AnswerDropped, AnswerCutOff, Repeated, None };

    // A line in the squad's chat, over the same network; one that does not get through is not said again.
    void Say() {
        const std::string line =
            nlohmann::json{{"userName", "Second"}, {"text", Concat("line ", ++said)}, {"timestamp", "1717243200"}}
                .dump();
        try {
            player.Chat({{"publish",
                          {{{"channel", ProtocolPlayer::ChatIdOf(SquadId)},
                            {"message", ChatCryptographyUtils::GetEncryptedMessageWithIV(line, chatKey)}}}}});
        } catch (const std::exception&) {
            // An answer cut off on its way.
        }
    }

    server::LocalServer::Response Carry(const server::LocalServer::Request& request,
                                        const ProtocolPlayer::Transport& serve) {
        inBadSpell = random() % 100 < (inBadSpell ? 65u : 25u);
        const Fault fault =
            isSpoiling && inBadSpell ? static_cast<Fault>(random() % static_cast<uint32_t>(Fault::None)) : Fault::None;
        faults += fault != Fault::None;
        if (fault == Fault::RequestDropped) {
            return {.status = 0, .body = ""};
        }
        server::LocalServer::Response response = serve(request);
        Overtaken += CountOvertaken(response.body);
        if (response.status == 200) {
            NoteOrders(request, received);
        }
        if (fault == Fault::Repeated) {
            response = serve(request);
            Overtaken += CountOvertaken(response.body);
        }
        if (fault == Fault::AnswerDropped) {
            return {.status = 0, .body = ""};
        }
        if (fault == Fault::AnswerCutOff) {
            response.body.resize(random() % std::max<size_t>(response.body.size(), 1));
            return response;
        }
        if (response.status == 200) {
            NoteOrders(request, acknowledged);
        }
        return response;
    }

    using Ledger = std::map<std::string, std::set<std::string>>;

    // By action, the tokens of the orders that count.
    static void NoteOrders(const server::LocalServer::Request& request, Ledger& tokens) {
        if (!Text::Contains(request.url, "/batch/")) {
            return;
        }
        const auto batch = nlohmann::json::parse(Text::UrlUnescape(request.body.substr(request.body.find('=') + 1)));
        for (const nlohmann::json& command : batch["commands"]) {
            const std::string action = command["action"];
            if (action == ServerAction::PLAYER_BUILDING_CONSTRUCT || action == ServerAction::PLAYER_STORE_CRATE_BUY) {
                tokens[action].insert(command["token"].get<std::string>());
            }
        }
    }

    static int64_t CountWalls(const nlohmann::json& model) {
        return std::ranges::count_if(model["map"]["buildings"],
                                     [](const nlohmann::json& building) { return building["uid"] == "empireWall1"; });
    }

    // A bought crate is opened at once; the crates are numbered as they come.
    static int64_t CountCrates(const nlohmann::json& model) {
        return model.value("prizes", nlohmann::json::object()).value("crateCount", int64_t{0});
    }

    GameHarness& harness;
    std::mt19937 random;
    ProtocolPlayer player;
    std::vector<ProtocolPlayer> mates;
    std::string chatKey;
    Ledger received;
    Ledger acknowledged;
    bool isSpoiling = false;
    bool inBadSpell = false;
    bool isMateOfficer = false;
    bool isSignedUp = false;
    bool isWarOver = false;
    int32_t squadBatches = 0;
    int32_t overtakenBatches = 0;
    int64_t walls = 0;
    int64_t wallsAllowed = 0;
    int64_t crates = 0;
    int32_t placed = 0;
    int32_t bought = 0;
    int32_t said = 0;
    int32_t faults = 0;
    int32_t givenUp = 0;
    int32_t checks = 0;
};

class NetworkSoak {
public:
    static constexpr const char* RIFLEMAN = "empireRifleman1";

    // The game's player is an officer of the second player's squad, whose feed, chat and war he polls over the
    // bad network as well.
    NetworkSoak() {
        game.interceptor = std::bind_front(&BadNetwork::Carry, &network);
        BeginWithoutTroops();
        second.Begin();
        game.Server().WithWorld([&](server::World& world) {
            world.AddMember(second.SquadId, Service::CurrentPlayer->PlayerId, server::SquadRank::Officer,
                            game.ServerNow());
        });
        BeginWithoutTroops();
    }

    void OrderRifleman() {
        constexpr int32_t ROOM = 18;
        // A dialog of the last order's may have begun a reload meanwhile: the player is read only once the game is
        // back.
        if (!IsBack()) {
            WaitForBase();
            CheckLedger();
            second.CheckLedger();
        }
        if (CountRiflemen() >= ROOM) {
            Finish();
            BeginWithoutTroops();
        }
        Service::ISupportController->StartTroopTrainContract(Service::StaticDataController->Get<TroopTypeVO>(RIFLEMAN),
                                                             game.Entity(game.KeyOf("Barracks")));
        // Two clients at once: the other player's batches go between the game's, and each acts on the squad and its
        // war as he last saw them.
        second.OrderThings();
        RaceTheSecondPlayer();
        game.Advance(GameHarness::Duration(static_cast<double>(pauses() % 80) / 10));
        if (soak::IsOvertakenToldShown(game)) {
            ++told;
            game.Tap("BtnPrimary");
        }
        TakeOvertakenRefusals();
        if (IsAlertShown()) {
            ++dialogs;
            WaitForBase();
            CheckLedger();
            second.CheckLedger();
        }
    }

    void Finish() {
        game.Quit();
        game.Launch();
        WaitForBase();
        CheckLedger();
        second.CheckLedger();
    }

    void PrintFigures(int32_t orders) const {
        fmt::print("{} orders, {} spoilt exchanges, {} desync dialogs, {} checks: none lost, none applied twice\n",
                   orders, network.FaultCount, dialogs, checks);
        fmt::print("the game's player: {} squad actions on a view a poll old, {} refused as overtaken and told\n",
                   raced, told);
        second.PrintFigures();
    }

private:
    bool IsAlertShown() const { return game.CanTap("BtnPrimary"); }

    // At the base, with its player loaded and no dialog up.
    bool IsBack() const {
        return Service::CurrentPlayer && Service::GameStateMachine && Service::GameStateMachine->IsIn<HomeState>() &&
               game.CanTap("ButtonStore") && !IsAlertShown();
    }

    // As the squad's screens would, on the squad as the game shows it: promotes the first mate while it shows him a
    // member, or signs the mates up for a war while it shows no search, and calls a search off while it shows one.
    void RaceTheSecondPlayer() {
        SquadController* squads = Service::SquadController;
        const Squad* squad = squads->StateManager->GetCurrentSquad();
        if (!squad || game.CanTap("BtnPrimary")) {
            return;
        }
        SquadWarManager* war = squads->WarManager;
        if (races() % 2 == 0) {
            const SquadMember* mate = SquadUtils::GetSquadMemberById(squad, second.FirstMate().Id());
            if (mate && mate->Role == SquadRole::Member) {
                ++raced;
                squads->TakeAction(SquadMsgUtils::CreatePromoteMemberMessage(mate->MemberID, {}, {}));
            }
            return;
        }
        if (war->IsCurrentSquadMatchmaking()) {
            ++raced;
            war->CancelMatchMakingTakeAction();
        } else if (!war->WarExists()) {
            // The party as the members view ticks it.
            war->CancelEnteringMatchmaking();
            for (const ProtocolPlayer& mate : second.Mates()) {
                war->WarPartyAdd(SquadUtils::GetSquadMemberById(squad, mate.Id()));
            }
            // The members view confirms only a whole party, of members whom the game knows to be strong enough.
            if (war->GetWarPartyCount() < GameConstants::WAR_PARTICIPANT_COUNT) {
                war->CancelEnteringMatchmaking();
                return;
            }
            ++raced;
            war->StartMatchMaking(false);
        }
    }

    void BeginWithoutTroops() {
        const GameHarness::Interceptor bad = std::exchange(game.interceptor, nullptr);
        game.StartWith([](nlohmann::json& model) {
            model["contracts"] = nlohmann::json::array();
            model["inventory"]["subStorage"]["troop"]["storage"] = nlohmann::json::object();
            model["inventory"]["storage"]["credits"]["amount"] = 5000;
        });
        game.interceptor = bad;
        network.Received.clear();
        network.Acknowledged.clear();
    }

    // The login runs over the same network, and may end in the dialog as well.
    void WaitForBase() {
        const auto isAtHome = [&] {
            if (IsAlertShown()) {
                game.Tap("BtnPrimary");
                return false;
            }
            return IsBack();
        };
        // The reload that a dialog's button begins takes the base away only a frame later: the base counts once it
        // still stands a second on.
        do {
            game.WaitUntil(isAtHome, "the base or the desync dialog", 10min);
            game.Advance(1s);
        } while (!isAtHome());
        game.Log().Take("Batch WWW Error");
        game.Log().Take("Batch Desync");
        // A race that another player won is forgiven, never a reload.
        for (const std::string& line : game.Log().Lines()) {
            EXPECT_FALSE(Text::Contains(line, "Force Reload Popup") &&
                         (Text::Contains(line, "Status: 701") || Text::Contains(line, "Status: 2310")))
                << "A squad action on a view a poll old reloaded the game: " << line << "; seed " << SoakSeed();
        }
        game.Log().Take("Force Reload Popup");
        TakeOvertakenRefusals();
    }

    // The server's word on the races that the other came first in: as many lines as it refused commands of either
    // player's as overtaken since the last look, so that one that came of something else stays in the log.
    void TakeOvertakenRefusals() {
        int32_t taken = 0;
        for (const char* refusal : {"the member has that rank already", "the squad is at war or looking for one",
                                    "the squad is not looking for a war"}) {
            taken += game.Log().Take(refusal);
        }
        EXPECT_EQ(taken, network.Overtaken + second.Overtaken)
            << "lines of races lost, for the commands refused as overtaken; seed " << SoakSeed();
        network.Overtaken = 0;
        second.Overtaken = 0;
    }

    int32_t CountRiflemen() const {
        return Service::CurrentPlayer->Inventory->Troop->GetItemAmount(RIFLEMAN) +
               CountOf(Service::ISupportController->FindAllTroopContractsForBuilding(game.KeyOf("Barracks")));
    }

    void CheckLedger() {
        ++checks;
        EXPECT_GE(CountRiflemen(), CountOf(network.Acknowledged)) << "An order was lost; seed " << SoakSeed();
        EXPECT_LE(CountRiflemen(), CountOf(network.Received)) << "An order was applied twice; seed " << SoakSeed();
    }

    BadNetwork network{SoakSeed()};
    std::mt19937 pauses{SoakSeed()};
    std::mt19937 races{SoakSeed() + 2};
    GameHarness game;
    SecondPlayer second{game, SoakSeed() + 1};
    int32_t dialogs = 0;
    int32_t checks = 0;
    int32_t raced = 0;
    int32_t told = 0;
};

TEST(Soak, NetworkTroubleLosesAndRepeatsNothing) {
    NetworkSoak soak;
    const int32_t count = SoakCount(40);
    for (int32_t order = 0; order < count; ++order) {
        soak.OrderRifleman();
        ASSERT_FALSE(HasFailure());
    }
    soak.Finish();
    soak.PrintFigures(count);
}

}  // namespace
}  // namespace kelvos
