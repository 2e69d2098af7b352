/*
 * Hands rewards to the player of a plainly started game and checks the amounts, callbacks, events
 * and log messages that follow. GrantReward gives at once, while TryAndGrantReward may hold a
 * reward back or ask the player first, and reports through a callback. The rewards are written on
 * the spot: each call of Reward loads the sheet again with a row called prize, so the newest one
 * takes the place of the last. The final test turns to the conditions and contents of store
 * crates.
 */
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/store/rewards/CrateUtils.h"
#include "game/store/rewards/RewardManager.h"
#include "game/store/rewards/RewardUtils.h"
#include "play/screens_play/ScreensFixture.h"

namespace kelvos {
namespace {

// Counts how often one event is sent. It registers itself when made, so the game must have started
// by then, and events sent earlier are not counted.
class EventCount final : public Object, public virtual IEventObserver {
public:
    explicit EventCount(EventId id) { Service::EventManager->RegisterObserver(this, id); }

    EatResponse OnEvent(EventId, const Cookie&) override {
        ++count;
        // Leaves the event to its other observers, so that counting changes nothing in the game.
        return EatResponse::NotEaten;
    }

    int count = 0;
};

class Rewards : public ScreensTest {
protected:
    void SetUp() override { game.Start(); }

    // Fills a single column: "currencyRewards" and "credits:15" give the header "uid,
    // currencyRewards:list" and the row "prize, credits:15". Several entries are parted by spaces.
    RewardVO* Reward(const std::string& column, const std::string& entries) {
        PatchSheet<RewardVO>("RewardData", Concat("uid, ", column, ":list\nprize, ", entries));
        return RecordOf<RewardVO>("prize");
    }
};

TEST_F(Rewards, CurrencyIsGrantedUpToTheCapacityAndNeverTakenAway) {
    struct Row {
        int held;
        const char* entries;
        double multiplier;
        int expected;
    };
    // The rows below are worked out for this capacity and would mean nothing with another.
    ASSERT_EQ(Player().MaxCreditsAmount(), 8000);
    // 15 times 1.5 is 22.5, of which 22 are added. 7990 and 15 would make 8005 and stop at 8000,
    // while 8500 is above the capacity already and stays. In the last row only credits:1 can be
    // read.
    for (const Row& row : {Row{100, "credits:15", 1.0, 115},
                           {100, "credits:15", 1.5, 122},
                           {7990, "credits:15", 1.0, 8000},
                           {8500, "credits:15", 1.0, 8500},
                           {100, "credits credits:many credits:1", 1.0, 101}}) {
        // A storage that was lost leaves more held than fits.
        Player().Inventory->ModifyItemAmountIgnoringLimits("credits", row.held - Player().CurrentCreditsAmount());
        RewardUtils::GrantReward(&Player(), Reward("currencyRewards", row.entries), row.multiplier);
        EXPECT_EQ(Player().CurrentCreditsAmount(), row.expected) << row.held << " " << row.entries;
    }
    // Both come from the last row: an entry without an amount and one whose amount is no number.
    EXPECT_EQ(game.Log().Take("malformed reward entry"), 2);
}

TEST_F(Rewards, UnitsAreGrantedOnlyWhenTheyFit) {
    int granted = 0;
    // Six do not fit and none of them is given, not even the five for which there is room. The
    // five alone then go in.
    for (const char* entries : {"empireHeavy1:6", "empireHeavy1:5"}) {
        Service::RewardManager->TryAndGrantReward(Reward("troopRewards", entries),
                                                  Bind(&Player(), [&granted](const Cookie&) { ++granted; }), {}, false);
    }
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Player().Inventory->Troop->GetItemAmount("empireHeavy1"), 5);

    // Without a limit there is always room, though capacity less amount reads below zero.
    Player().Inventory->Troop->SetTotalStorageCapacity(InventoryStorage::NO_LIMIT);
    // Joins the 5 from before, which makes 55.
    Service::RewardManager->TryAndGrantReward(Reward("troopRewards", "empireHeavy1:50"),
                                              Bind(&Player(), [&granted](const Cookie&) { ++granted; }), {}, false);
    EXPECT_EQ(granted, 2);
    EXPECT_EQ(Player().Inventory->Troop->GetItemAmount("empireHeavy1"), 55);
}

TEST_F(Rewards, CurrencyThatDoesNotFitIsGrantedOnlyWhenThePlayerAgrees) {
    // Leaves room for 10 credits, so an offer of 100 cannot fit whole.
    Player().Inventory->ModifyItemAmount("credits", 7990 - Player().CurrentCreditsAmount());
    int granted = 0;
    const auto offer = [&] {
        // The last argument is true here and false in the test above: now the player is asked
        // about a reward that does not fit.
        Service::RewardManager->TryAndGrantReward(Reward("currencyRewards", "credits:100"),
                                                  Bind(&Player(), [&granted](const Cookie&) { ++granted; }), {}, true);
        game.Advance(1s);
    };
    offer();
    game.Tap("BtnSecondary");
    EXPECT_EQ(Player().CurrentCreditsAmount(), 7990);

    offer();
    game.Tap("BtnPrimary_2option");
    // Agreeing fills the 10 that were free and gives up the other 90.
    EXPECT_EQ(Player().CurrentCreditsAmount(), 8000);
    EXPECT_EQ(granted, 1);
}

TEST_F(Rewards, OnlyAListOfUnlocksTellsOfUnlocks) {
    const Ref<EventCount> unlocks = New<EventCount>(EventId::InventoryUnlockUpdated);
    // Currency goes first, to show that granting a reward does not send the event by itself.
    RewardUtils::GrantReward(&Player(), Reward("currencyRewards", "credits:15"));
    EXPECT_EQ(unlocks->count, 0);
    RewardUtils::GrantReward(&Player(), Reward("troopUnlocks", "empireHeavy1"));
    EXPECT_EQ(unlocks->count, 1);
}

TEST_F(Rewards, ResearchOfAnUnknownUnitIsNotListed) {
    const auto components =
        RewardUtils::GetRewardComponents(Reward("troopResearchInstantUpgrades", "forgotten:2 empireHeavy1:2"));
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components.front().RewardAssetName, "heavy_emp-ani");
}

TEST_F(Rewards, MalformedCrateEntriesAreSkipped) {
    // Only the first pair is spelled out: it gives the list its type, which the bare braces after
    // it follow.
    for (const auto& [condition, met] :
         {std::pair{"hq2", true}, {"hq3", false}, {"hqx", false}, {"ownsArmory", false}}) {
        EXPECT_EQ(CrateUtils::ConditionMet(condition), met) << condition;
    }
    EXPECT_EQ(game.Log().Take("Malformed store condition 'hqx'"), 1);

    // The entry names a supply but no pool. The crate must still give its info, with the entry
    // reported in the log.
    PatchSheet<CrateVO>("Crate", "uid, featuredEmpireSupplies:list\nbox, supplyWithoutPool");
    EXPECT_TRUE(CrateUtils::GetCrateInfo(RecordOf<CrateVO>("box")));
    EXPECT_EQ(game.Log().Take("malformed featured supply"), 1);
}

}  // namespace
}  // namespace kelvos
