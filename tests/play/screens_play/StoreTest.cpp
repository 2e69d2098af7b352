#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/offers/LimitedEditionItems.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/building/NavigationCenterUpgradeScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

class Store : public ScreensTest {
protected:
    void OpenTab(const std::string& tab) {
        game.Tap("ButtonStore");
        game.Tap("Tab" + tab);
        game.Advance(1s);
    }

    void OpenProtection() {
        auto* store = New<StoreScreen>();
        store->OpenStoreTab(StoreTab::Protection);
        Show(store);
    }

    void TapCard(const std::string& uid) { game.Tap(On("ButtonItemCard", uid)); }

    // Buys the side's first creature trap from the store, places it where the store puts it and leaves the editing
    // after `placed`, as the trap's construction, a minute long, goes on or has ended: the trap's key.
    std::string PlaceACreatureTrap(GameHarness::Duration placed) {
        OpenTab("Structures");
        game.Tap(On("BtnFilter", "tab_3"));
        TapCard("empireCreatureTrap1");
        game.Tap("buttonAccept");
        game.Advance(placed);
        game.Tap("ButtonExitEdit");
        const std::vector<SmartEntity*> traps =
            Service::BuildingLookupController->GetBuildingListByType(BuildingType::Trap);
        EXPECT_EQ(traps.size(), 1u);
        return traps.empty() ? std::string() : traps.front()->BuildingComp->BuildingTO->Key;
    }

    static int CountBuildings(BuildingType type) {
        return CountOf(Service::BuildingLookupController->GetBuildingListByType(type));
    }
};

TEST_F(Store, TheCategoriesCanBeBrowsed) {
    game.Start();
    game.Tap("ButtonStore");
    game.Advance(1s);
    Look("store-start");
    // A badge on a category carries its count: none stands empty.
    for (const char* tab : {"Crystals", "Fragments", "Treasure", "Structures", "Turrets"}) {
        if (game.IsShown(Concat("ContainerJewel", tab))) {
            EXPECT_NE(game.TextOf(Concat("LabelMessageCount", tab)), "") << tab;
        }
    }
    for (const auto& [tab, card] :
         {std::pair{"Treasure", "Credits_1"}, {"Turrets", "empireMortarTurret1"}, {"Structures", "empireFactory1"}}) {
        game.Tap(Concat("Tab", tab));
        game.Advance(1s);
        Look(Concat("store-", tab));
        EXPECT_TRUE(game.IsShown(On("ButtonItemCard", card))) << tab;
        game.Tap("BtnBack");
    }
    game.Tap("TabStructures");
    // A card counts the buildings of its kind that may still be built; a locked one shows no count.
    EXPECT_TRUE(game.IsShown(On("ContainerJewelItems", "empireFactory1")));
    EXPECT_EQ(game.TextOf(On("LabelMessageCountItems", "empireFactory1")), "1");
    EXPECT_FALSE(game.IsShown(On("ContainerJewelItems", "empireHeroMobilizer1")));
    game.Tap(On("BtnFilter", "tab_3"));
    EXPECT_TRUE(game.IsShown(On("ButtonItemCard", "empireWall1")));
    EXPECT_FALSE(game.IsShown(On("ButtonItemCard", "empireFactory1")));
    game.Back();
    game.Back();
    game.Advance(1s);
    EXPECT_FALSE(Opened<StoreScreen>());
}

TEST_F(Store, ABuildingAndALineOfWallsAreBoughtAndPlaced) {
    game.Start();
    OpenTab("Structures");
    TapCard("empireFactory1");
    game.Tap("buttonAccept");
    EXPECT_EQ(CountBuildings(BuildingType::Factory), 1);
    EXPECT_EQ(Player().CurrentCreditsAmount(), 6000 - 1000);

    const int walls = CountBuildings(BuildingType::Wall);
    OpenTab("Structures");
    game.Tap(On("BtnFilter", "tab_3"));
    TapCard("empireWall1");
    for (int piece = 0; piece < 3; ++piece) {
        game.Tap("buttonAccept");
    }
    game.Tap("buttonCancel");
    game.Advance(1s);
    EXPECT_EQ(CountBuildings(BuildingType::Wall), walls + 3);
    EXPECT_EQ(Sent("player.building.construct"), 4);
}

// The first navigation center makes the next move free, and the server keeps it so: the move asks for neither stars
// nor crystals after a restart, and the stars of a won battle leave it free.
TEST_F(Store, TheFirstNavigationCentersFreeMoveOutlastsARestart) {
    StartRich();
    OpenTab("Structures");
    game.Tap(On("BtnFilter", "tab_2"));
    TapCard("empireNavigationCenter1");
    game.Tap("buttonAccept");
    game.Tap(Format("{0:D8}_{1}", RecordOf<PlanetVO>("planet2")->Order(), "planet2"));
    game.Tap("ButtonTutorialConfirm");
    game.Tap("BtnPrimary");
    game.Advance(40s);
    ASSERT_TRUE(Service::BuildingLookupController->HasNavigationCenter());
    EXPECT_TRUE(Player().IsRelocationFree());
    EXPECT_EQ(Sent("player.building.construct"), 1);

    game.Restart();
    EXPECT_TRUE(Player().IsPlanetUnlocked("planet2"));
    EXPECT_TRUE(Player().IsRelocationFree());
    ConfirmRelocateScreen::ShowModal(RecordOf<PlanetVO>("planet2"), nullptr, nullptr);
    game.Advance(0.5s);
    EXPECT_TRUE(game.CanTap("BtnPrimary_2option"));
    EXPECT_FALSE(game.IsShown("BtnSkip"));
}

// The planet picked for the first navigation center opens as the building is placed, and stays open through a restart
// during the building's construction.
TEST_F(Store, ThePlanetPickedForTheFirstNavigationCenterStaysOpenThroughARestartDuringItsBuild) {
    StartRich();
    OpenTab("Structures");
    game.Tap(On("BtnFilter", "tab_2"));
    TapCard("empireNavigationCenter1");
    game.Tap("buttonAccept");
    game.Tap(Format("{0:D8}_{1}", RecordOf<PlanetVO>("planet3")->Order(), "planet3"));
    game.Tap("ButtonTutorialConfirm");
    game.Tap("BtnPrimary");
    game.Advance(2s);
    ASSERT_TRUE(Player().IsPlanetUnlocked("planet3"));
    ASSERT_FALSE(Service::BuildingLookupController->HasNavigationCenter());
    game.SyncWithServer();

    game.Restart();
    EXPECT_FALSE(Service::BuildingLookupController->HasNavigationCenter());
    EXPECT_TRUE(Player().IsPlanetUnlocked("planet3"));
}

// Upgrading, a shield generator gives up its shield for a while, but not its place among the player's buildings: the
// headquarters allows one, and the store sells no second.
TEST_F(Store, AShieldGeneratorBeingUpgradedIsStillOwned) {
    StartRich({"empireShieldGenerator1"}, [](nlohmann::json& player) { Replace(player, HQ, "empireHQ4"); });
    Open("empireShieldGenerator1", "Upgrade");
    game.Tap("ButtonPrimary");
    ASSERT_TRUE(ContractOf("empireShieldGenerator1"));
    OpenTab("Structures");
    game.Tap(On("BtnFilter", "tab_3"));
    EXPECT_FALSE(game.IsShown(On("ContainerJewelItems", "empireShieldGenerator1")));
    TapCard("empireShieldGenerator1");
    game.Advance(1s);
    EXPECT_TRUE(Opened<StoreScreen>());
    EXPECT_EQ(Sent("player.building.construct"), 0);
}

// A creature trap comes with the faction's first creature, so that once the champion's story is past it offers its
// champion, and the server keeps the creature for the next start.
TEST_F(Store, ABoughtCreatureTrapHoldsItsFirstCreatureAfterARestart) {
    StartRich();
    Service::SharedPlayerPrefs->SetPref("PresChampionTut", "2");
    const std::string key = PlaceACreatureTrap(70s);
    ASSERT_FALSE(key.empty());
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "bought" : "after a restart");
        const CreatureTrapData* held = Player().GetCreatureTrapForBuilding(key);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->ChampionUid, "empireRavager1");
        EXPECT_FALSE(held->Ready);
        game.TapBuilding(key);
        game.Advance(1s);
        // The first touch of a building that was just finished is taken by its finished construction.
        if (!game.IsShown("ButtonContext (ButtonContextParent_Info)")) {
            game.TapBuilding(key);
            game.Advance(1s);
        }
        EXPECT_TRUE(game.IsShown("ButtonContext (ButtonContextParent_Champion)"));
        EXPECT_FALSE(game.IsShown("ButtonContext (ButtonContextParent_Creature_Trap_Capture)"));
        game.Restart();
    }
}

// A creature trap's construction carries the trap's own uid, as a capture in it does: a start while it is being built
// takes it up as the construction that it is, and the trap stands finished when the server's job ends.
TEST_F(Store, ACreatureTrapStillBeingBuiltGoesOnBeingBuiltAfterARestart) {
    StartRich();
    const std::string key = PlaceACreatureTrap(5s);
    ASSERT_FALSE(key.empty());
    ASSERT_TRUE(ContractOf(key));
    game.SyncWithServer();

    game.Restart();
    const Contract* building = ContractOf(key);
    ASSERT_TRUE(building);
    EXPECT_EQ(building->DeliveryType, DeliveryType::Building);
    EXPECT_EQ(building->ContractTO->ContractType, ContractType::Build);
    EXPECT_GT(building->GetRemainingTimeForView(), 40);
    EXPECT_TRUE(ContractUtils::IsBuildingConstructing(key));

    game.Advance(70s);
    EXPECT_FALSE(ContractOf(key));
    EXPECT_FALSE(ContractUtils::IsBuildingConstructing(key));
    // The game and the server agree on what stands: the next start finds nothing left to do in the trap.
    game.SyncWithServer();
    game.Restart();
    EXPECT_FALSE(ContractOf(key));
    EXPECT_TRUE(Player().GetCreatureTrapForBuilding(key));
}

// Given up, the choice of the first planet buys no navigation center, and leaves the stars as they were.
TEST_F(Store, AFirstPlanetChoiceGivenUpLeavesNoFreeMove) {
    StartRich({}, [](nlohmann::json& player) { player["relocationStarCount"] = 2; });
    OpenTab("Structures");
    game.Tap(On("BtnFilter", "tab_2"));
    TapCard("empireNavigationCenter1");
    game.Tap("buttonAccept");
    ASSERT_TRUE(Opened<NavigationCenterUpgradeScreen>());
    game.Tap("BtnClose");
    game.Advance(1s);
    EXPECT_FALSE(Service::BuildingLookupController->GetCurrentNavigationCenter());
    EXPECT_EQ(Player().GetRawRelocationStarsCount(), 2);
    EXPECT_EQ(Sent("player.building.construct"), 0);
    game.Restart();
    EXPECT_EQ(Player().GetRawRelocationStarsCount(), 2);
}

TEST_F(Store, ALockedCardExplainsItselfAndAnUnaffordableOneIsOffered) {
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "materials", 10); });
    OpenTab("Turrets");
    TapCard("empireLanceTurret1");
    EXPECT_TRUE(
        Says(LangUtils::GetBuildingString("STORE_MESSAGE_UNLOCK", RecordOf<BuildingTypeVO>("empireHQ4"), true)));
    EXPECT_TRUE(Opened<StoreScreen>());

    TapCard("empireMortarTurret1");
    game.Tap("buttonAccept");
    EXPECT_TRUE(Opened<PayMeScreen>());
    EXPECT_EQ(Sent("player.building.construct"), 0);
}

TEST_F(Store, ACurrencyPackIsBoughtWithCrystals) {
    game.Start();
    OpenTab("Treasure");
    const int price = std::stoi(game.TextOf(On("CostLabel", "Credits_1")));
    TapCard("Credits_1");
    game.Advance(1s);
    Look("store-confirm");
    game.Tap("BtnPrimary");
    EXPECT_EQ(Player().CurrentCreditsAmount(), 6000 + Player().MaxCreditsAmount() / 10);
    EXPECT_EQ(Player().CurrentCrystalsAmount(), 500 - price);
    EXPECT_EQ(Sent("player.store.buy"), 1);
}

TEST_F(Store, ProtectionRunsFromNowAndThenCoolsDown) {
    game.StartWith([](nlohmann::json& player) { player["protectedUntil"] = 1000; });
    const std::string pack = Concat(UXUtils::PROTECTION, "_1");
    OpenProtection();
    TapCard(pack);
    game.Tap("BtnPrimary");
    EXPECT_NEAR(Player().ProtectedUntil, ServerTime::Time() + 3600, 5);
    game.Advance(2s);
    Look("store-protection");
    EXPECT_TRUE(game.IsShown(On("SpriteDim", pack)));
}

// Another player on the server searches for opponents: the shield keeps him away while it lasts.
TEST_F(Store, AShieldKeepsOtherPlayersAwayWhileItLasts) {
    game.StartWith([](nlohmann::json& player) { player["protectedUntil"] = 1000; });
    OpenProtection();
    TapCard(Concat(UXUtils::PROTECTION, "_1"));
    game.Tap("BtnPrimary");
    ASSERT_EQ(Sent("player.store.buy"), 1);

    // The player puts his game down, or he would be offered to nobody anyway.
    const std::string playerId = PlayerCredentials::PlayerId();
    game.StayAway();
    ProtocolPlayer other = game.OtherPlayer();
    other.SignUp("rovuz");
    const auto offeredMe = [&] {
        bool offered = false;
        for (int search = 0; search < 40 && !offered; ++search) {
            offered = other.Search()["playerId"] == playerId;
        }
        other.Do("player.pvp.releaseTarget");
        return offered;
    };
    EXPECT_FALSE(offeredMe());
    game.Clock().Advance(61 * 60.0);
    EXPECT_TRUE(offeredMe());
}

TEST_F(Store, ADeviceClockThatIsAheadDoesNotEndTheCooldown) {
    game.options.serverAheadSeconds = -24 * 3600;
    game.Start();
    ASSERT_LT(ServerTime::Time() + 600, game.Clock().UtcNow().UnixSeconds());
    // A new player's first celebration holds the screens back until it has passed.
    game.Advance(10s);
    Player().AddProtectionCooldownUntil(1, ServerTime::Time() + 600);
    OpenProtection();
    game.Advance(2s);
    EXPECT_TRUE(game.IsShown(On("SpriteDim", Concat(UXUtils::PROTECTION, "_1"))));
}

TEST_F(Store, TurretsThatAreAllLimitedEditionsHaveNoHeader) {
    game.Start();
    std::string withoutTurrets = "uid, storeTab";
    for (const char* kind : {"Repeater", "Mortar", "Missile", "Lance"}) {
        withoutTurrets += Concat("\nempire", kind, "Turret1, army");
    }
    PatchSheet<BuildingTypeVO>("BuildingData", withoutTurrets);
    PatchSheet<LimitedEditionItemVO>("LimitedEditionItemData",
                                     "uid, storeTab, crystals:int, iconAssetName, endDate\nsouvenir, turrets, 5, "
                                     "repeater_emp-mod, \"00:00,01-01-2037\"");
    IndexAgain(Service::BuildingUpgradeCatalog);
    Service::LimitedEditionItemController->ValidLEIs.emplace_back(RecordOf<LimitedEditionItemVO>("souvenir"));
    OpenTab("Turrets");
    EXPECT_TRUE(game.IsShown(On("ButtonItemCard", "souvenir")));
    EXPECT_FALSE(game.IsShown("TurretCount"));
    game.Log().Take("souvenir");
}

TEST_F(Store, AStarshipShardIsShownAtTheResearchedLevel) {
    game.StartWith([](nlohmann::json& player) { player["upgrades"]["specialAttack"]["empireStrafer"] = 2; });
    EXPECT_EQ(ScreenHelpers::AtResearchedLevel(RecordOf<SpecialAttackTypeVO>("empireStrafer1"))->Uid(),
              "empireStrafer2");
}

}  // namespace
}  // namespace kelvos
