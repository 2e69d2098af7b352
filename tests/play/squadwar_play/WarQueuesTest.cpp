#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerTime.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/ui/framework/UXUtils.h"
#include "play/squadwar_play/SquadOfThree.h"
#include "server/World.h"

namespace kelvos {
namespace {

// What the player scouts, and for how long, before he attacks it.
struct ScoutCase {
    const char* name;
    bool buffBase;
    std::chrono::seconds scouting;
    // How long the base takes to come, as over a slow network; the starport's upgrade ends in that wait.
    std::chrono::seconds answeredAfter = {};
    // Whether somebody joins the squad meanwhile, after the upgrade's end, whose news has the game fetch the squad.
    bool newcomer = false;
    // Whether the game asks for its targeted offer meanwhile, as it does wherever the player is once the wait for the
    // next offer ends.
    bool offerAsked = false;
};

void PrintTo(const ScoutCase& scout, std::ostream* out) {
    *out << scout.name;
}

// An Empire officer at war whose barracks' queue waits for room in a full starport.
class WarQueues : public SquadOfThreeWith<ScoutCase> {
protected:
    static constexpr const char* BARRACKS = "bld_7";
    static constexpr const char* STARPORT = "bld_8";
    static constexpr const char* RIFLEMAN = "empireRifleman1";
    static constexpr int32_t STARPORT_ROOM = 22;

    static ISupportController& Support() { return *Service::ISupportController; }

    // The times at which the barracks' queued units end, in order.
    static std::vector<uint32_t> QueueEnds() {
        std::vector<uint32_t> ends;
        for (const Contract* unit : Support().FindAllTroopContractsForBuilding(BARRACKS)) {
            ends.push_back(unit->ContractTO->EndTime);
        }
        return ends;
    }

    static int32_t Army() { return Service::CurrentPlayer->Inventory->Troop->GetItemAmount(RIFLEMAN); }

    static std::string RivalMemberId() {
        return War()->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants.at(0)->SquadMemberId;
    }

    void FillTheStarport() {
        game.Server().WithWorld([&](server::World& world) {
            ProtocolPlayer::Json player = world.Player(Me());
            player["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN] = {{"amount", STARPORT_ROOM},
                                                                                              {"capacity", -1}};
            world.SavePlayer(Me(), player);
        });
        game.Restart();
    }

    // Twelve riflemen queued behind the full starport, and its upgrade under way; returns the upgrade's end.
    uint32_t QueueBehindTheStarportsUpgrade() {
        for (int32_t i = 0; i < 12; ++i) {
            EXPECT_TRUE(Support().StartTroopTrainContract(Service::StaticDataController->Get<TroopTypeVO>(RIFLEMAN),
                                                          game.Entity(BARRACKS)));
        }
        game.Advance(10s);
        EXPECT_TRUE(Support().IsBuildingFrozen(BARRACKS));
        const BuildingTypeVO& starport = game.Building(STARPORT);
        Support().StartBuildingUpgrade(
            Service::StaticDataController->Get<BuildingTypeVO>(Concat(starport.BuildingID(), starport.Lvl() + 1)),
            game.Entity(STARPORT), false);
        const Contract* upgrade = Support().FindBuildingContract(STARPORT);
        EXPECT_TRUE(upgrade);
        return upgrade ? upgrade->ContractTO->EndTime : 0;
    }
};

// The starport's upgrade ends while the player scouts a rival's war base or a buff base, and he attacks: the game has
// left home as the scouting began, so the work that ends in it is the battle's on both sides, handed over at its end,
// and the queue goes on from then. The server began the battle only at the attack's start and handed the upgrade over
// at home; and once it did take the scouting's first moment, a scouting longer than a command may lag was dated from
// the last that the server had heard of the game, less that lag. The game leaves home as it asks for the base, and a
// base that comes late finds the upgrade ended in the wait, and handed over by neither; nor does the squad's fetch
// that a newcomer's news brings while he looks, nor the question for a targeted offer, which the server took for a
// command from home that ended the scouting and handed the upgrade over.
TEST_P(WarQueues, GoOnFromTheBattlesEndAfterAHousingJobEndedWhileTheTargetWasScouted) {
    FillTheStarport();
    SignUpAndMeetTheRival();
    AgeWar(3601);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseAction);
    const uint32_t end = QueueBehindTheStarportsUpgrade();
    ASSERT_NE(end, 0u);
    game.SyncWithServer();
    const int64_t untilTheEnd = GameUtils::GetTimeDifferenceSafe(end, ServerTime::Time());
    const std::chrono::seconds ahead = GetParam().answeredAfter > 0s ? 1s : 5s;
    ASSERT_GT(untilTheEnd, ahead.count()) << "the upgrade is to end in the scouting";
    game.Advance(std::chrono::seconds(untilTheEnd) - ahead);

    std::optional<double> askedAt;
    const char* asked =
        GetParam().buffBase ? ServerAction::GUILD_WAR_GET_BASE_STATUS : ServerAction::GUILD_WAR_SCOUT_PLAYER;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (Text::Contains(request.body, asked)) {
            askedAt = askedAt.value_or(game.Clock().Seconds());
            if (game.Clock().Seconds() < *askedAt + static_cast<double>(GetParam().answeredAfter.count())) {
                return std::nullopt;
            }
        }
        return serve(request);
    };
    ASSERT_TRUE(GetParam().buffBase ? War()->ScoutBuffBase(War()->GetBuffBaseData(0)->BuffBaseId)
                                    : War()->ScoutWarMember(RivalMemberId()));
    game.WaitForState<BattleStartState>();
    game.interceptor = nullptr;
    ASSERT_TRUE(askedAt);
    // The player looks at the base a while, and the squad's polls go on meanwhile.
    const auto waitUntilSent = [this](const char* action, const std::function<void()>& cause) {
        const size_t sent = game.SentActions().size();
        cause();
        game.WaitUntil(
            [&] {
                const std::vector<std::string>& actions = game.SentActions();
                return std::find(actions.begin() + static_cast<std::ptrdiff_t>(sent), actions.end(), action) !=
                       actions.end();
            },
            action, 30s);
    };
    if (GetParam().newcomer) {
        game.Advance(10s);
        ProtocolPlayer newcomer(game.Server(), GameHarness::ServerAccessKey(), [this] { return game.ServerNow(); });
        newcomer.SignUp(Side());
        waitUntilSent(ServerAction::GUILD_GET, [&] { newcomer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}}); });
    }
    if (GetParam().offerAsked) {
        game.Advance(10s);
        // What the timer of the wait for the next offer calls as it runs out.
        waitUntilSent(ServerAction::PLAYER_STORE_OFFERS_GET, [] { Service::TargetedBundleController->GetNewOffer(); });
    }
    game.Advance(GetParam().scouting);
    ASSERT_GT(ServerTime::Time(), end) << "the upgrade is to end in the scouting";
    game.Tap("BtnSquadwarAttack");
    game.WaitForState<BattlePlayState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", RIFLEMAN));
    game.TapCell(-4, -21);
    game.Advance(20s);
    game.Tap("ButtonEndBattle");
    game.Tap("BtnPrimary");
    game.WaitForState<BattleEndState>(400s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<WarBoardState>(60s);
    game.WaitUntil([this] { return game.CanTap("BtnCloseSquadWar"); }, "the board's close button", 60s);
    game.Tap("BtnCloseSquadWar");
    game.WaitForState<HomeState>(60s);
    game.Advance(5s);
    ASSERT_FALSE(Support().FindBuildingContract(STARPORT));
    game.SyncWithServer();
    const std::vector<uint32_t> ends = QueueEnds();
    const int32_t army = Army();
    ASSERT_FALSE(ends.empty()) << "the queue is to run past the restart";
    // The restart takes some seconds, in which the units that end then come out: the server's queue goes on as the
    // game's did, and holds the rest of it.
    game.Restart();
    const std::vector<uint32_t> left = QueueEnds();
    ASSERT_LE(left.size(), ends.size());
    EXPECT_EQ(left, std::vector<uint32_t>(ends.end() - static_cast<std::ptrdiff_t>(left.size()), ends.end()));
    EXPECT_EQ(Army() - army, static_cast<int32_t>(ends.size() - left.size()));
}

INSTANTIATE_TEST_SUITE_P(Scouting, WarQueues,
                         testing::Values(ScoutCase{"ARivalFor40s", false, 40s}, ScoutCase{"ARivalFor5min", false, 300s},
                                         ScoutCase{"ABuffBaseFor40s", true, 40s},
                                         ScoutCase{"ABuffBaseFor5min", true, 300s},
                                         ScoutCase{"ARivalWhoseBaseCameLate", false, 40s, 3s},
                                         ScoutCase{"ABuffBaseThatCameLate", true, 40s, 3s},
                                         ScoutCase{"ARivalWhileTheSquadGrows", false, 40s, 0s, true},
                                         ScoutCase{"ARivalWhileAnOfferIsAskedFor", false, 40s, 0s, false, true}),
                         [](const testing::TestParamInfo<ScoutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvos
