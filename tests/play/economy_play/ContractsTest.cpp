/*
 * Runs training, building, research, capture and rearming jobs in a game with a local server, and
 * checks them against refusals, cancelling, bad saved data and restarts. Tests edit the saved
 * player where they need to, start the game, give orders through the support controller and let
 * game time pass. Whole states are compared by ExpectRefused and ExpectRestartToKeepTheState,
 * while the log, from which Take removes what it counts, tells what was skipped on loading.
 */
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/player/Building.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "play/economy_play/EconomyFixture.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

using Contracts = EconomyFixture;

constexpr const char* RIFLEMAN = "empireRifleman1";

// One job in the form in which the player's data stores it. The uid names the product, such as the
// next building level or a unit, and key the building that does the work; endTime is in Unix
// seconds.
nlohmann::json SavedContract(const std::string& type, const std::string& uid, const std::string& key, int64_t endTime) {
    return {{"contractType", type}, {"uid", uid}, {"buildingId", key}, {"endTime", endTime}};
}

TEST_F(Contracts, AQueueBuyOutWithoutTheCrystalsDeliversNothing) {
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "crystals", 0); });
    Train(RIFLEMAN, 5);
    ExpectRefused([&] { Support().BuyoutAllTroopTrainContracts(game.Entity(BARRACKS)); });
}

TEST_F(Contracts, AQueueBuyOutTakesNoCrystalsForUnitsThatDoNotFit) {
    // Leaves two free places: 22 - 2 = 20 are taken, so three units in training do not fit and the
    // buy-out is refused as a whole. With one cancelled, the other two fill the room to 22.
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", RIFLEMAN, STARPORT_ROOM - 2); });
    Train(RIFLEMAN, 3);
    ExpectRefused([&] { Support().BuyoutAllTroopTrainContracts(game.Entity(BARRACKS)); });

    Support().CancelTroopTrainContract(RIFLEMAN, game.Entity(BARRACKS));
    const int32_t crystals = Player().CurrentCrystalsAmount();
    Support().BuyoutAllTroopTrainContracts(game.Entity(BARRACKS));
    EXPECT_EQ(Troops(RIFLEMAN), STARPORT_ROOM);
    EXPECT_LT(Player().CurrentCrystalsAmount(), crystals);
    ExpectRestartToKeepTheState();
}

TEST_F(Contracts, AUnitThatIsDueIsDeliveredThoughItIsCancelled) {
    game.Start();
    Train(RIFLEMAN, 1);
    // The pause holds the barracks while eight seconds go by. The cancel then has to leave
    // everything as it was, and after the pause the unit arrives in the storage.
    Support().PauseBuilding(BARRACKS);
    game.Advance(8s);
    ExpectRefused([&] { Support().CancelTroopTrainContract(RIFLEMAN, game.Entity(BARRACKS)); });

    Support().UnpauseAllBuildings();
    game.Advance(2s);
    EXPECT_EQ(Troops(RIFLEMAN), 1);
}

TEST_F(Contracts, ABusyBuildingChargesNothingForWorkThatItRefuses) {
    const std::vector<std::string> workshops = {"empireHeroMobilizer1", "empireFleetCommand1",
                                                "empireChampionPlatform1", "empireOffenseLab1", "empireArmory1"};
    game.StartWith([&](nlohmann::json& player) {
        int x = -20;
        for (const std::string& uid : workshops) {
            // AddBuilding uses the uid as the key too, so one string finds the entity and names
            // the building in its contract. The places run from x = -14 to x = 10, six apart.
            PlayerEdits::AddBuilding(player, uid, x += 6, -20);
            // Swaps the last digit for a 2, so empireArmory1 becomes empireArmory2. This works for
            // uids that end in a level of one digit.
            const std::string nextLevel = uid.substr(0, uid.size() - 1) + "2";
            player["contracts"].push_back(
                SavedContract("Upgrade", nextLevel, uid, game.Clock().UtcNow().UnixSeconds() + 600));
        }
    });
    ExpectRefused([&] {
        EXPECT_FALSE(Support().StartHeroMobilization(Get<TroopTypeVO>("empireCommander1"), game.Entity(workshops[0])));
        EXPECT_FALSE(
            Support().StartStarshipMobilization(Get<SpecialAttackTypeVO>("empireBomber1"), game.Entity(workshops[1])));
        EXPECT_FALSE(Support().StartChampionRepair(Get<TroopTypeVO>("empireSentinel1"), game.Entity(workshops[2])));
        EXPECT_FALSE(Support().StartTroopUpgrade(Get<TroopTypeVO>("empireRifleman2"), game.Entity(workshops[3])));
        EXPECT_FALSE(
            Support().StartStarshipUpgrade(Get<SpecialAttackTypeVO>("empireBomber2"), game.Entity(workshops[3])));
        EXPECT_FALSE(Support().StartEquipmentUpgrade(Get<EquipmentVO>("empireVeteranKit2"), game.Entity(workshops[4])));
    });
}

TEST_F(Contracts, ATurretGetsItsWeaponBackWhenItsSwapIsCancelled) {
    game.Start();
    Support().StartTurretCrossgrade(Get<BuildingTypeVO>("empireMortarTurret1"), game.Entity(TURRET));
    // The weapon comes off as soon as the swap starts and is back when the cancel returns, with no
    // game time in between.
    EXPECT_FALSE(game.Entity(TURRET)->ShooterComp);
    Support().CancelCurrentBuildingContract(Support().FindCurrentContract(TURRET), game.Entity(TURRET));
    EXPECT_TRUE(game.Entity(TURRET)->ShooterComp);
}

TEST_F(Contracts, OneForABuildingThatIsGoneIsSkipped) {
    game.StartWith([&](nlohmann::json& player) {
        const int64_t later = game.Clock().UtcNow().UnixSeconds() + 600;
        // No building of the base has the key bld_404. The valid contract stands second, so the
        // test also shows that loading goes on after the bad one.
        player["contracts"] = {SavedContract("Upgrade", "empireBarracks2", "bld_404", later),
                               SavedContract("Upgrade", "empireBarracks2", BARRACKS, later)};
    });
    // The server passes it by too, and says so.
    EXPECT_EQ(game.Log().Take("Passed by the contract Upgrade empireBarracks2 on bld_404"), 1);
    // The server's line names bld_404 as well, but it was taken above, so the one counted here is
    // the game's own.
    EXPECT_EQ(game.Log().Take("bld_404"), 1);
    EXPECT_TRUE(ContractUtils::IsBuildingUpgrading(game.Entity(BARRACKS)));
    // The starter base has no hero mobilizer to ask.
    EXPECT_FALSE(ContractUtils::HasExistingHeroContract("empireCommander"));
}

TEST_F(Contracts, AStoredJobThatTheGameCannotPlaceIsSkippedAndTheBaseComesUp) {
    constexpr const char* ARMORY = "empireArmory1";
    constexpr const char* LAB = "empireOffenseLab1";
    game.StartWith([&](nlohmann::json& player) {
        PlayerEdits::AddBuilding(player, ARMORY, -14, -20);
        PlayerEdits::AddBuilding(player, LAB, -8, -20);
        const int64_t later = game.Clock().UtcNow().UnixSeconds() + 600;
        // Seven of these jobs cannot be placed, for instance a hero at the barracks or a troop at
        // the turret. The eighth, the research of empireRifleman2, is good and comes last: the lab
        // must accept it although an earlier job for the same lab was dropped.
        player["contracts"] = {
            SavedContract("Research", "empireVeteranKit3", ARMORY, later),
            SavedContract("Research", "empireRifleman99", LAB, later),
            SavedContract("Upgrade", "empireBarracks99", BARRACKS, later),
            SavedContract("Upgrade", "empireStarport3", BARRACKS, later),
            SavedContract("Hero", "empireCommander1", BARRACKS, later),
            SavedContract("Troop", "empireRifleman1", TURRET, later),
            SavedContract("Troop", "empireRifleman77", BARRACKS, later),
            SavedContract("Research", "empireRifleman2", LAB, later),
        };
    });
    EXPECT_EQ(game.Log().Take("skipped"), 7);
    // The server passes by those of a product that the content does not have.
    EXPECT_EQ(game.Log().Take("Passed by the contract"), 3);
    EXPECT_TRUE(ContractUtils::IsArmyUpgrading(game.Entity(LAB)));
    EXPECT_FALSE(Support().FindCurrentContract(ARMORY));
    // The base takes touches.
    game.Tap("ButtonLog");
    EXPECT_TRUE(game.CanTap("BtnClose"));
}

TEST_F(Contracts, BuildingUpgradingAndTrainingSurviveARestart) {
    game.StartWith([](nlohmann::json& player) {
        PlayerEdits::SetCurrency(player, "kobits", 5);
        // The third starport needs the third headquarters.
        player["map"]["buildings"][0]["uid"] = "empireHQ3";
    });
    Build("empireCreditGenerator1");
    Build("empireWall1");
    Support().StartClearingBuilding(game.Entity("bld_22"));
    Support().StartTurretCrossgrade(Get<BuildingTypeVO>("empireMortarTurret1"), game.Entity(TURRET));
    // These 15 and the 10 further down make 25 units for 22 places, so three are left waiting and
    // the barracks freezes.
    Train(RIFLEMAN, 15);
    game.Advance(50s);
    Upgrade(CREDIT_GENERATOR);
    Support().BuyOutCurrentBuildingContract(game.Entity(CREDIT_GENERATOR), true);
    Service::ICurrencyController->CollectCurrency(game.Entity("bld_4"));
    Train(RIFLEMAN, 10);
    game.Advance(40s);
    ASSERT_TRUE(Support().IsBuildingFrozen(BARRACKS));
    Upgrade(STARPORT);
    ExpectRestartToKeepTheState();

    // The larger starport is finished while the game is closed, and takes the waiting units.
    game.Quit();
    // The clock moves while no game is running, so the end of the upgrade is dealt with on the
    // next start. The added room then lets the three waiting units in, which makes 25.
    game.Clock().Advance(3600);
    game.Start();
    EXPECT_EQ(game.Building(STARPORT).Lvl(), 3);
    EXPECT_EQ(Troops(RIFLEMAN), 25);
    ExpectRestartToKeepTheState();
}

TEST_F(Contracts, ResearchHeroesChampionsAndCreaturesSurviveARestart) {
    game.StartWith([](nlohmann::json& player) {
        int x = -20;
        // The bombers come out of the second fleet command.
        for (const char* uid : {"empireHeroMobilizer1", "empireFleetCommand2", "empireChampionPlatform1",
                                "empireOffenseLab1", "empireCreatureTrap1"}) {
            PlayerEdits::AddBuilding(player, uid, x += 6, -20);
        }
        // The trap was added last, so back() is the trap. With a storage of 0 it is empty and can
        // take a capture.
        player["map"]["buildings"].back()["currentStorage"] = 0;
        player["inventory"]["subStorage"]["champion"]["storage"]["empireSentinel1"] = {{"amount", 0}, {"capacity", 0}};
        PlayerEdits::SetUnits(player, "troop", RIFLEMAN, 4);
    });
    Support().StartHeroMobilization(Get<TroopTypeVO>("empireCommander1"), game.Entity("empireHeroMobilizer1"));
    Support().StartStarshipMobilization(Get<SpecialAttackTypeVO>("empireBomber1"), game.Entity("empireFleetCommand2"));
    Support().StartChampionRepair(Get<TroopTypeVO>("empireSentinel1"), game.Entity("empireChampionPlatform1"));
    Support().StartTroopUpgrade(Get<TroopTypeVO>("empireRifleman2"), game.Entity("empireOffenseLab1"));
    Support().StartCreatureCapture(Get<TroopTypeVO>("empireRavager1"), game.Entity("empireCreatureTrap1"));
    // The wait has to outlast the jobs, because the restart check below allows none that is about
    // to end.
    game.Advance(100s);

    // The four stored riflemen of level 1 now count under the uid of level 2: the research also
    // lifts units that are already in the storage.
    EXPECT_EQ(Troops("empireRifleman2"), 4);
    EXPECT_EQ(Player().Inventory->Champion->GetItemAmount("empireSentinel1"), 1);
    ExpectRestartToKeepTheState();
    EXPECT_EQ(Player().GetReadyCreatureTraps().size(), 1u);
    EXPECT_EQ(Player().UnlockedLevels->Troops->GetLevel("empireRifleman"), 2);
}

TEST_F(Contracts, ACaptureTakesOnlyItsOwnTrapAndTheServerAgrees) {
    constexpr const char* FIRST = "empireCreatureTrap1";
    constexpr const char* SECOND = "secondCreatureTrap";
    game.StartWith([&](nlohmann::json& player) {
        PlayerEdits::AddBuilding(player, FIRST, -14, -20);
        PlayerEdits::AddBuilding(player, FIRST, -8, -20);
        // Both traps were added with the same uid and therefore the same key. Contracts are looked
        // up by key, so the second trap needs one of its own.
        player["map"]["buildings"].back()["key"] = SECOND;
        for (nlohmann::json& building : player["map"]["buildings"]) {
            // Goes by the uid, which the two traps still share, so both are emptied.
            if (building["uid"] == FIRST) {
                building["currentStorage"] = 0;
            }
        }
    });
    Support().StartCreatureCapture(Get<TroopTypeVO>("empireRavager1"), game.Entity(FIRST));
    Support().StartCreatureCapture(Get<TroopTypeVO>("empireRavager1"), game.Entity(SECOND));
    EXPECT_TRUE(Support().FindCurrentContract(FIRST));
    EXPECT_TRUE(Support().FindCurrentContract(SECOND));

    game.SyncWithServer();
    // After the restart the contracts come from what the server recorded, so both are found again
    // if it started a capture for each trap.
    game.Restart();
    EXPECT_TRUE(Support().FindCurrentContract(FIRST));
    EXPECT_TRUE(Support().FindCurrentContract(SECOND));
    game.Advance(60s);
    EXPECT_EQ(Player().GetReadyCreatureTraps().size(), 2u);
}

TEST_F(Contracts, ACrateThatCouldNotBeOpenedCanBeOpenedAgain) {
    game.Start();
    const Ref<CrateData> crate = New<CrateData>();
    // OpenCrate marks the crate as claimed before the server has answered. The refusal must take
    // the mark back, or the crate would stay closed to a second try.
    GameUtils::OpenCrate(crate);
    EXPECT_TRUE(crate->Claimed);
    game.Advance(1s);

    // The local server has no crates, and refuses.
    EXPECT_FALSE(crate->Claimed);
    EXPECT_EQ(game.Log().Take("Failed to inventory open crate"), 1);
    game.Log().Take("");
}

TEST_F(Contracts, ATrapRearmedAfterBuyingWhatWasMissingIsTheTrapThatAskedForIt) {
    constexpr const char* TRAP = "empireStrikeTrap1";
    game.StartWith([](nlohmann::json& player) {
        PlayerEdits::AddBuilding(player, TRAP, -14, -20);
        player["map"]["buildings"].back()["currentStorage"] = 0;
        PlayerEdits::SetCurrency(player, "materials", 0);
    });
    const int32_t crystals = Player().CurrentCrystalsAmount();
    // With no materials in stock this leads to a dialog that sells the missing ones for crystals.
    // The trap has to be remembered from this call, because the turret is selected by the time
    // BtnPay is tapped.
    TrapUtils::RearmSingleTrap(game.Entity(TRAP));
    // Another building is selected while the dialog is open.
    Service::BuildingController->SetSelectedBuilding(game.Entity(TURRET));
    game.Tap("BtnPay");
    game.Advance(1s);

    EXPECT_EQ(game.Building(TRAP).Uid(), TRAP);
    EXPECT_EQ(game.Entity(TRAP)->BuildingComp->BuildingTO->CurrentStorage, 1);
    EXPECT_LT(Player().CurrentCrystalsAmount(), crystals);
    EXPECT_EQ(Player().CurrentMaterialsAmount(), 0) << "bought exactly what the rearming cost";
    // One command in all: the purchase leads to a single rearming, with no second one for the
    // selected turret.
    EXPECT_EQ(std::ranges::count(game.SentActions(), "player.building.rearm"), 1);
}

}  // namespace
}  // namespace kelvos
