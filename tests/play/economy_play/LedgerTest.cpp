/*
 * Plays a seeded random mix of purchases, upgrades, collections and waits, and works out beside
 * the game what each move should cost or yield. The results go into two shared maps, one of
 * currencies and one of units paid for. After each move both are compared with the running game,
 * and after every 25th with the player as the server has saved it. A move that reads state which
 * the game's own call will change has to do its booking first.
 */
#include <random>

#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Spending.h"
#include "game/player/Building.h"
#include "game/player/Map.h"
#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerCommand.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/screens/training/TroopTrainingScreen.h"
#include "play/economy_play/EconomyFixture.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

// Holds the answer as raw Json, so that the check can look up currencies, units and contracts by
// whatever uid it needs.
class WholeAnswer final : public AbstractResponse {
public:
    void FromObject(const Json& obj) override { Value = obj; }

    Json Value;
};

using GetSavedPlayerCommand = ServerCommand<GameCommand, ServerAction::PLAYER_GET, PlayerIdRequest, WholeAnswer>;

// Plays at random and keeps its own books, by the sheets' prices.
class Ledger : public EconomyFixture, public testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override {
        game.options.framesPerSecond = 10;
        game.StartWith([](nlohmann::json& player) {
            PlayerEdits::SetCurrency(player, "kobits", 5);
            PlayerEdits::SetCurrency(player, "crystals", 5000);
        });
        // The opening amounts come from the game once. From then on the balance moves by the
        // ledger's own arithmetic, except that the price of a queue buyout is read off the game.
        // Kobits are not booked.
        for (const char* currency : {"credits", "materials", "crystals"}) {
            balance[currency] = Player().Inventory->GetItemAmount(currency);
        }
    }

    // Gives 0 to count - 1, so Roll(8) == 0 comes up about once in eight. A count of zero would
    // divide by zero.
    int32_t Roll(int32_t count) { return static_cast<int32_t>(random() % count); }

    template <class T>
    T OneOf(const std::vector<T>& choices) {
        return choices[Roll(CountOf(choices))];
    }

    std::string AnyBuilding() {
        return OneOf<std::string>({CREDIT_GENERATOR, "bld_4", "bld_5", "bld_6", BARRACKS, STARPORT, TURRET});
    }
    TroopTypeVO* AnyTroop() { return Get<TroopTypeVO>(OneOf(troopUids)); }

    // Answers with what did not fit.
    int32_t Earn(const std::string& currency, int32_t amount) {
        // Room is measured from the ledger's balance, not the game's. With a capacity of 6000 and
        // a balance of 5900, earning 250 books 100 and answers 150.
        const int32_t fitting = std::min(amount, Player().Inventory->GetItemCapacity(currency) - balance[currency]);
        balance[currency] += fitting;
        return amount - fitting;
    }

    template <class Record>
    bool TryPayFor(const Record* record) {
        // Both prices are compared before either is taken, so a false answer leaves the balance as
        // it was.
        if (record->Credits() > balance["credits"] || record->Materials() > balance["materials"]) {
            return false;
        }
        balance["credits"] -= record->Credits();
        balance["materials"] -= record->Materials();
        return true;
    }

    // Answers with what stays in the generator.
    int32_t BookCollection(const std::string& key) {
        // Forecasts a collection from the generator's last collect time and stored amount. It has
        // to run before the game collects, because collecting changes both.
        const BuildingTypeVO& type = game.Building(key);
        const kelvos::Building& generator = *Player().Map->GetBuildingByKey(key);
        // The fraction is cut off only after multiplying by the elapsed time: 10 per 60 seconds
        // gives 7 after 45 seconds, not 7.5.
        const float rate = static_cast<float>(type.Produce()) / static_cast<float>(type.CycleTime());
        const auto made =
            static_cast<int32_t>(rate * static_cast<float>(ServerTime::Time() - generator.LastCollectTime));
        // Two limits apply in turn, the generator's storage and then the player's capacity. With a
        // storage of 100, 40 stored and 80 made, 100 is offered to Earn. The lower-cased currency
        // name is the key into the balance.
        return Earn(Text::ToLower(ToString(type.Currency())),
                    std::min(type.Storage(), generator.CurrentStorage + made));
    }

    int32_t QueuedCount(const std::string& uid) const {
        return static_cast<int32_t>(
            std::ranges::count(Support().FindAllTroopContractsForBuilding(BARRACKS), uid, &Contract::ProductUid));
    }

    void TrainOne() {
        TroopTypeVO* troop = AnyTroop();
        SmartEntity* barracks = game.Entity(BARRACKS);
        BuildingTypeVO* requirement = nullptr;
        // The training screen offers no card of a locked unit.
        if (!TroopTrainingScreen::MeetsRequirement(troop, &game.Building(BARRACKS), requirement)) {
            return;
        }
        // A barracks with a building job of its own, or without capacity for the unit, has to
        // refuse the contract. Nothing is booked on that path.
        if (Support().FindBuildingContract(BARRACKS) || !ContractUtils::HasCapacityForTroop(barracks, troop->Size())) {
            ExpectRefused([&] { EXPECT_FALSE(Support().StartTroopTrainContract(troop, barracks)); });
            game.Log().Take("Error Adding contract");
        } else if (TryPayFor(troop)) {
            Train(troop->Uid(), 1);
            // The unit is owed from the moment it is paid for, while it still stands in the queue,
            // since the check adds up housed and queued units.
            ++unitsOwed[troop->Uid()];
        }
    }

    void CancelOne() {
        const TroopTypeVO* troop = AnyTroop();
        const int32_t queued = QueuedCount(troop->Uid());
        if (queued > 0) {
            Support().CancelTroopTrainContract(troop->Uid(), game.Entity(BARRACKS));
        }
        // The refund is booked only if the queue really became shorter. The unit's whole credit
        // price comes back, but through Earn, so whatever exceeds the capacity is lost.
        if (QueuedCount(troop->Uid()) < queued) {
            Earn("credits", troop->Credits());
            --unitsOwed[troop->Uid()];
        }
    }

    void BuyOutQueue() {
        const size_t queued = QueueLength(BARRACKS);
        Support().BuyoutAllTroopTrainContracts(game.Entity(BARRACKS));
        // What the buyout cost is taken from the game's crystals. The expectation below ties it to
        // the queue: a positive price must have shortened it, and a negative one fails. Units owed
        // stay the same, as bought units only pass from queued to housed.
        const int32_t paid = balance["crystals"] - Player().CurrentCrystalsAmount();
        EXPECT_TRUE(paid == 0 || (paid > 0 && QueueLength(BARRACKS) < queued)) << paid;
        balance["crystals"] -= paid;
    }

    void DismissUnits() {
        const std::string uid = OneOf(troopUids);
        // The roll is made only if there are units to dismiss, so the later rolls of a seed depend
        // on the state of the game too.
        if (const int32_t count = Troops(uid); count > 0 && Roll(3) == 0) {
            GameUtils::RemoveDeployables({{uid, -count}});
            unitsOwed[uid] -= count;
        }
    }

    void UpgradeOne() {
        const std::string key = AnyBuilding();
        // There is no next level at the top one, and then the move does nothing.
        const BuildingTypeVO* next = NextLevelOf(key);
        if (next && Support().FindBuildingContract(key)) {
            ExpectRefused([&] { Upgrade(key); });
        } else if (next && next->Credits() <= balance["credits"] && next->Materials() <= balance["materials"] &&
                   Service::UnlockController->IsUpgradeableUnlocked(const_cast<BuildingTypeVO*>(next)) &&
                   HasFreeWorker()) {
            // As the upgrade screen offers it: unlocked, and with a worker free.
            if (next->Type() == BuildingType::Resource) {
                // Upgrading a generator also pays out what it holds, so that is booked first. The
                // order matters at the cap: with 5900 of 6000, a yield of 250 and a price of 500,
                // collecting first leaves 5500, while paying first would leave 5650.
                BookCollection(key);
            }
            // The price was compared above and a collection can only add to the balance, so this
            // payment goes through.
            TryPayFor(next);
            Upgrade(key);
        }
    }

    void EndOneJob() {
        const std::string key = AnyBuilding();
        Contract* job = Support().FindBuildingContract(key);
        // A job with no time left is already due, so there is nothing to cancel or buy out.
        if (!job || job->GetRemainingTimeForSim() == 0) {
            return;
        }
        if (Roll(2) == 0) {
            // Cancelling returns half of each price, rounded down: 75 gives 37.
            Earn("credits", NextLevelOf(key)->Credits() / 2);
            Earn("materials", NextLevelOf(key)->Materials() / 2);
            Support().CancelCurrentBuildingContract(job, game.Entity(key));
        } else {
            // The price depends on the job, so it is asked before the buyout ends it.
            const int32_t price = ContractUtils::GetCrystalCostToFinishContract(job);
            // A failed assertion leaves only this function; the loop of the test then stops on
            // HasFailure.
            ASSERT_TRUE(GameUtils::SpendCrystals(price));
            balance["crystals"] -= price;
            Support().BuyOutCurrentBuildingContract(game.Entity(key), true);
        }
    }

    static bool HasFreeWorker() {
        // With the five kobits of the set-up a fifth job may start while four are in use, and a
        // sixth may not.
        return ContractUtils::CalculateKobitsInUse(KobitType::Construction) < Player().CurrentKobitsAmount();
    }

    void BuildOne() {
        // Payment stands last because it changes the balance, and must not happen without a worker
        // or with nothing left to build. Buildings are taken from the back of the list, and one
        // that is too dear holds up those before it.
        if (HasFreeWorker() && !toBuild.empty() && TryPayFor(Get<BuildingTypeVO>(toBuild.back()))) {
            Build(toBuild.back());
            toBuild.pop_back();
        }
    }

    void CollectOne() {
        const std::string key = OneOf<std::string>({CREDIT_GENERATOR, "bld_4"});
        if (!Support().FindBuildingContract(key)) {
            // What did not fit into the player's storage must still lie in the generator
            // afterwards.
            const int32_t left = BookCollection(key);
            Service::ICurrencyController->CollectCurrency(game.Entity(key));
            EXPECT_EQ(Player().Map->GetBuildingByKey(key)->CurrentStorage, left);
        }
    }

    // One wait in eight lasts 200 seconds, the others one to four.
    void WaitAWhile() { game.Advance(std::chrono::seconds(Roll(8) == 0 ? 200 : 1 + Roll(4))); }

    void CheckBooks() {
        for (const auto& [currency, amount] : balance) {
            EXPECT_EQ(Player().Inventory->GetItemAmount(currency), amount) << currency;
        }
        // A unit gets its entry when a move first books it, so units that no move has touched are
        // not compared.
        for (const auto& [uid, count] : unitsOwed) {
            EXPECT_EQ(Troops(uid) + QueuedCount(uid), count) << uid;
        }
        EXPECT_LE(Player().Inventory->Troop->GetTotalStorageAmount(),
                  Player().Inventory->Troop->GetTotalStorageCapacity());
    }

    // The server has had nothing but the commands.
    void CheckServersBooks() {
        const Ref<GetSavedPlayerCommand> command = New<GetSavedPlayerCommand>(New<PlayerIdRequest>(Player().PlayerId));
        Service::ServerAPI->Enqueue(command);
        // The command is only queued until the sync, so its result cannot be read earlier.
        game.SyncWithServer();
        const Json& model = command->ResponseResult()->Value["playerModel"];
        for (const auto& [currency, amount] : balance) {
            EXPECT_EQ(model["inventory"]["storage"][currency]["amount"].ToInt(), amount) << currency;
        }
        for (const auto& [uid, count] : unitsOwed) {
            // The server's list mixes contracts of all kinds, so they are picked by uid. Only the
            // sum of housed and queued units is compared, not how they are split.
            const auto queued = std::ranges::count_if(model["contracts"].Items(), [&uid = uid](const Json& contract) {
                return contract["uid"].AsString() == uid;
            });
            EXPECT_EQ(model["inventory"]["subStorage"]["troop"]["storage"][uid]["amount"].ToInt() + queued, count)
                << uid;
        }
    }

    // The seed is the test's parameter, so a failing run can be repeated with the same one.
    std::mt19937 random{GetParam()};
    const std::vector<std::string> troopUids = {"empireRifleman1", "empireRaider1", "empireHeavy1"};
    std::vector<std::string> toBuild = {"empireMaterialsGenerator1", "empireWall1", "empireStarport1",
                                        "empireCreditGenerator1"};
    std::map<std::string, int32_t> balance;
    // Paid for, and so either housed or queued.
    std::map<std::string, int32_t> unitsOwed;
};

TEST_P(Ledger, NothingIsMadeOrLostInRandomPlay) {
    // Training is listed three times and so makes up three moves in eleven. Reordering the list
    // changes what each seed plays.
    const std::vector<std::function<void()>> moves = {
        [this] { TrainOne(); },    [this] { TrainOne(); },     [this] { TrainOne(); },   [this] { CancelOne(); },
        [this] { BuyOutQueue(); }, [this] { DismissUnits(); }, [this] { UpgradeOne(); }, [this] { EndOneJob(); },
        [this] { BuildOne(); },    [this] { CollectOne(); },   [this] { WaitAWhile(); },
    };
    // The first difference ends the play, as later ones might only follow from it.
    for (int32_t step = 1; step <= 400 && !HasFailure(); ++step) {
        const int32_t move = Roll(CountOf(moves));
        SCOPED_TRACE(Concat("step ", step, ", move ", move));
        moves[move]();
        CheckBooks();
        if (step % 25 == 0) {
            CheckServersBooks();
        }
    }
    // A job that waits for room ends only once there is some, so a restart would move its end: make room.
    for (const std::string& uid : troopUids) {
        if (const int32_t count = Troops(uid); count > 0) {
            GameUtils::RemoveDeployables({{uid, -count}});
            unitsOwed[uid] -= count;
        }
    }
    // Jobs that end in this time were paid for when they began, so the books must still agree
    // without a new entry.
    game.Advance(10min);
    CheckBooks();
    ExpectRestartToKeepTheState();
}

// Each value is a seed and runs as a test of its own.
INSTANTIATE_TEST_SUITE_P(, Ledger, testing::Values(1, 2, 3));

}  // namespace
}  // namespace kelvos
