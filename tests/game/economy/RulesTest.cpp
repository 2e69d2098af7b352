/*
 * Checks the price curves, the guards against zero, the trap parsers and the faction icon levels
 * on sample content. Each fixture sets a player id, loads the data and only then starts a
 * CurrentPlayer. The price tests assign the static GameConstants by hand; the icon tests change
 * AttacksWon on the shared player and ask the same controller again.
 */
#include "game/combat/traps/TrapCondition.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/FactionIconUpgradeController.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/ui/framework/UXUtils.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

class EconomyRules : public CoreFixture {
protected:
    EconomyRules() {
        PlayerCredentials::SetPlayerId("player");
        LoadSampleData();
        New<CurrentPlayer>()->Init();
        // Coefficients and exponents count in thousandths under this accuracy: 2000 is 2.0 and 500
        // is 0.5. Assigned after the load, it replaces any loaded value.
        GameConstants::COEF_EXP_ACCURACY = 1000;
    }

    // The constants are static and outlive the fixture, so one test's values would otherwise reach
    // the next.
    ~EconomyRules() override { GameConstants::Clear(); }
};

TEST_F(EconomyRules, APriceIsAPowerCurveRoundedUp) {
    // 2.0 * 16^0.5 is exactly 8, and 2.0 * 17^0.5 is about 8.25, which goes up to 9. An amount of
    // 0 costs 0, but a negative amount or a coefficient of 0 gives -1 instead of a price.
    EXPECT_EQ(GameUtils::CurrencyPow(2000, 500, 16.0f), 8);
    EXPECT_EQ(GameUtils::CurrencyPow(2000, 500, 17.0f), 9);
    EXPECT_EQ(GameUtils::CurrencyPow(2000, 500, 0.0f), 0);
    EXPECT_EQ(GameUtils::CurrencyPow(2000, 500, -1.0f), -1);
    EXPECT_EQ(GameUtils::CurrencyPow(0, 500, 16.0f), -1);
}

TEST_F(EconomyRules, TheCurveAndTheSaleAreRoundedApart) {
    GameConstants::CREDITS_COEFFICIENT = 2000;
    GameConstants::CREDITS_EXPONENT = 500;
    GameConstants::CREDITS_LEVER_PERCENTAGE = 90;
    // 8.25 becomes 9, and 8.1 becomes 9 again; rounded once it would be 8.
    EXPECT_EQ(GameUtils::CreditsCrystalCost(17), 9);
    EXPECT_EQ(GameUtils::CreditsCrystalCost(2500), 90);
    EXPECT_EQ(GameUtils::CreditsCrystalCost(2500, false), 100);
}

TEST_F(EconomyRules, ThePriceOfAllWallsSurvivesALargeProduct) {
    GameConstants::UPGRADE_ALL_WALLS_COEFFICIENT = 1000;
    GameConstants::UPGRADE_ALL_WALL_EXPONENT = 500;
    GameConstants::UPGRADE_ALL_WALLS_CONVENIENCE_TAX = 1.0f;
    // The arguments multiply to 2^32, whose square root is 2^16. A product kept in 32 bits would
    // wrap to 0.
    EXPECT_EQ(GameUtils::CrystalCostToUpgradeAllWalls(1 << 24, 256), 1 << 16);
}

TEST_F(EconomyRules, NothingDividesByZero) {
    EXPECT_EQ(GameUtils::CurrencyPercentile(1, 4, 10), 8);
    EXPECT_EQ(GameUtils::CurrencyPercentile(1, 0, 10), 0);
    EXPECT_EQ(log.Take("target 0"), 1);
    EXPECT_EQ(GameUtils::CalculateDamagePercentage(25, 100), 75);
    EXPECT_EQ(GameUtils::CalculateDamagePercentage(0, 0), 0);
}

TEST_F(EconomyRules, BadTrapConditionsAndAddOnsAreSkipped) {
    EXPECT_TRUE(TrapUtils::ParseConditions("").empty());
    const std::vector<Ref<TrapCondition>> conditions = TrapUtils::ParseConditions("radius & weather(rain) & Radius(4)");
    // Only Radius(4) survives; the bare radius carries no number.
    ASSERT_EQ(conditions.size(), 1u);
    EXPECT_EQ(Cast<RadiusTrapCondition>(conditions[0].Get())->Radius, 4u);
    EXPECT_EQ(TrapUtils::ParseAddons("gun:mount loose").size(), 1u);
    EXPECT_EQ(log.Take("Cannot read the"), 3);
    log.Take("weather");
}

TEST_F(EconomyRules, ANewPlayerHasThePlainFactionIconAndTheTopLevelKeepsItsRating) {
    New<SharedPlayerPrefs>();
    auto* icons = New<FactionIconUpgradeController>();
    EXPECT_EQ(icons->GetCurrentPlayerLevel(), 0);
    EXPECT_FALSE(icons->ShouldShowIconUpgradeCelebration()) << "nothing to celebrate before the first win";
    EXPECT_EQ(icons->GetIcon(FactionType::Rovuz, 0), UXUtils::GetIconNameFromFactionType(FactionType::Rovuz));

    Service::CurrentPlayer->AttacksWon = 5000;
    EXPECT_EQ(icons->GetCurrentPlayerLevel(), 5);
    // At the top there is no further level to reach, so both ratings are that of the last
    // threshold, 500.
    EXPECT_EQ(icons->GetTotalVictoryRatingToCurrentLevel(), 500);
    EXPECT_EQ(icons->GetTotalVictoryRatingToNextLevel(), 500);
    EXPECT_EQ(icons->GetIcon(FactionType::Rovuz, 5000), "FactionUpRov0105");
    EXPECT_TRUE(icons->ShouldShowIconUpgradeCelebration());
}

// Rows that number their levels from 1 leave the top level without a row at its position.
class OneBasedFactionIcons : public CoreFixture {
protected:
    OneBasedFactionIcons() {
        PlayerCredentials::SetPlayerId("player");
        // Six rows at positions 0 to 5 carry levels 1 to 6, so level 6 used as a position would
        // point one past the last row.
        LoadSampleData({{"FactionIcons",
                         "uid,level:int,rating:int\nfactionIcon0,1,0\nfactionIcon1,2,10\n"
                         "factionIcon2,3,30\nfactionIcon3,4,80\nfactionIcon4,5,200\nfactionIcon5,6,500"}});
        New<CurrentPlayer>()->Init();
    }

    ~OneBasedFactionIcons() override { GameConstants::Clear(); }
};

TEST_F(OneBasedFactionIcons, TheTopLevelHasTheRatingOfTheLastRow) {
    auto* icons = New<FactionIconUpgradeController>();
    EXPECT_EQ(icons->GetCurrentPlayerLevel(), 1);
    Service::CurrentPlayer->AttacksWon = 5000;
    EXPECT_EQ(icons->GetCurrentPlayerLevel(), 6);
    EXPECT_EQ(icons->GetTotalVictoryRatingToCurrentLevel(), 500);
    EXPECT_EQ(icons->GetTotalVictoryRatingToNextLevel(), 500);
}

}  // namespace
}  // namespace kelvos
