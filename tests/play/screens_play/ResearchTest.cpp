/*
 * Drives the laboratory, armory and creature trap windows by taps, and checks what comes of them
 * in the player's state, in the contract a building runs and in the actions sent to the server.
 * Each test begins with StartRich, which adds the buildings that it names, then reaches a window
 * through Open, Show or ShowInfoOf and lets time pass before it reads or taps anything there.
 * Tests of unusual records patch a sheet once the game runs and index its catalog again before
 * they show the unit. Time moves only as a test advances it, so research ends in the middle of a
 * test, with its window still open.
 */
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/screens/armory/EquipmentInfoScreen.h"
#include "game/ui/screens/armory/TrapCreatureSwapScreen.h"
#include "game/ui/screens/units/DeployableInfoScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

class Research : public ScreensTest {
protected:
    // LAB and TRAP serve both as the uid of the building to add and as the key to find it by
    // afterwards. KIT is no building but an equipment record, named by its group,
    // empireVeteranKit, with the level at the end.
    static constexpr const char* LAB = "empireOffenseLab3";
    static constexpr const char* ARMORY = "empireArmory3";
    static constexpr const char* TRAP = "empireCreatureTrap1";
    static constexpr const char* KIT = "empireVeteranKit1";

    // Serves as the edit for StartRich, or as a part of a longer one. The levels are kept by
    // group, so empireSkimmerGuns at 2 is the record empireSkimmerGuns2. The turret coils have
    // shards but no level, which makes them a piece that is not owned yet.
    static void OwnEquipment(nlohmann::json& player) {
        // Pairs that each begin with a string become a JSON object, so this and the next line
        // replace the whole maps and do not add to them.
        player["upgrades"]["equipment"] = {{"empireVeteranKit", 1}, {"empireSkimmerGuns", 2}};
        player["shards"] = {{"empireVeteranKit", 25}, {"empireSkimmerGuns", 7}, {"empireTurretCoils", 4}};
    }

    // A creature's card is the grid's item itself, which the grid names by order and uid.
    std::string CreatureCard(const std::string& uid) const {
        // The underscore is part of the match, so that a uid does not also match the tail of a
        // longer one. Only elements that can be tapped now are searched, so the window must be
        // open already.
        for (const std::string& name : game.TappableElements()) {
            if (name.ends_with("_" + uid)) {
                return name;
            }
        }
        return On("TemplateChampionCard", uid);
    }

    // Goes to the info screen without a laboratory, so that a record just patched can be shown
    // whatever the base holds.
    void ShowInfoOf(IDeployableVO* unit) {
        GameUtils::ShowDeployableInfoScreen(New<TroopUpgradeTag>(unit, true), {}, false, nullptr);
        game.Advance(1s);
    }
};

TEST_F(Research, AFinishedResearchMovesTheOpenWindowToTheNextLevel) {
    StartRich({LAB});
    Open(LAB, "Upgrade_Troops");
    Look("research-troops");
    game.Tap(On("ButtonTroopItemCard", "empireRifleman2"));
    game.Advance(1s);
    Look("research-offer");
    game.Tap("ButtonPrimaryAction");
    game.Advance(1s);
    // Sent is more than a look: it syncs with the server before it counts.
    EXPECT_EQ(Sent("player.deployable.upgrade.start"), 1);

    Open(LAB, "Upgrade_Troops");
    Look("research-running");
    game.Tap(On("ButtonTroopItemCard", "empireRifleman2"));
    // The research ends within these 45 seconds while its window stays open. The same button must
    // then order level 3 without the window being opened anew.
    game.Advance(45s);
    EXPECT_EQ(Player().UnlockedLevels->Troops->GetLevel("empireRifleman"), 2);
    game.Tap("ButtonPrimaryAction");
    EXPECT_EQ(ContractOf(LAB)->ProductUid, "empireRifleman3");
    // Level 2 took 1500 credits and level 3 took 9000, which leaves 39500.
    EXPECT_EQ(Player().CurrentCreditsAmount(), 50000 - 1500 - 9000);
}

TEST_F(Research, ABusyLabTakesNoSecondOrder) {
    // Raiders come out of the second barracks, whose research the lab then offers.
    StartRich({LAB}, [](nlohmann::json& player) { player["map"]["buildings"][6]["uid"] = "empireBarracks2"; });
    Open(LAB, "Upgrade_Troops");
    game.Tap(On("ButtonTroopItemCard", "empireRifleman2"));
    game.Advance(1s);
    // The point is kept while the button is surely there. TapAt needs no element, so the later tap
    // is made even if the button has gone or takes no touch by then.
    const Vec2 button = game.PointOfElement("ButtonPrimaryAction").value();
    // The order goes through the controller and not through the window, which was opened while the
    // laboratory was still free.
    Service::ISupportController->StartTroopUpgrade(RecordOf<TroopTypeVO>("empireRaider2"), game.Entity(LAB));
    game.TapAt(button);
    // One charge and one action are all there may be: had the tap ordered the rifleman too, a
    // second 1500 and a second action would show.
    EXPECT_EQ(Player().CurrentCreditsAmount(), 50000 - 1500);
    EXPECT_EQ(Sent("player.deployable.upgrade.start"), 1);
}

TEST_F(Research, AnUnaffordableResearchOffersToPay) {
    // The edit runs last in StartRich, after the 50000 credits are set, so the 100 stands.
    StartRich({LAB}, [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "credits", 100); });
    Open(LAB, "Upgrade_Troops");
    game.Tap(On("ButtonTroopItemCard", "empireRifleman2"));
    game.Advance(1s);
    game.Tap("ButtonPrimaryAction");
    EXPECT_TRUE(Opened<PayMeScreen>());
    // Until the player pays, nothing may have started in the laboratory.
    EXPECT_FALSE(ContractOf(LAB));

    game.Tap("BtnPay");
    game.Advance(1s);
    EXPECT_EQ(ContractOf(LAB)->ProductUid, "empireRifleman2");
    // The 100 held go towards the price of 1500 and the payment makes up the other 1400, so
    // neither the old credits nor a surplus remains.
    EXPECT_EQ(Player().CurrentCreditsAmount(), 0);
    EXPECT_EQ(Sent("player.deployable.upgrade.start"), 1);
}

TEST_F(Research, EveryUnitCanBeBrowsed) {
    StartRich({LAB, "empireFactory2", "empireFleetCommand3", "empireHeroMobilizer2", "empireCantina1", TRAP});
    Open(LAB, "Upgrade_Troops");
    game.Tap(On("ButtonTroopItemCard", "empireRifleman2"));
    std::set<std::string> titles;
    game.Advance(1s);
    // The insertion fails at the first title seen before, which ends the walk once the next button
    // has come round to the start. The walk relies on titles that differ: two units with one title
    // would end it early, which the count below is there to notice.
    while (titles.insert(game.TextOf("DialogBldgUpgradeTitle")).second) {
        Look(Concat("unit-", titles.size()));
        game.Tap("BtnTroopNext");
    }
    EXPECT_GE(titles.size(), 14u);
    game.Tap("BtnBack");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("LabelSelectTroop"));
    // Back on the laboratory's own full-screen window, the base stays out of sight.
    EXPECT_FALSE(WorldOverlaysShown());
}

TEST_F(Research, BrokenUnitRecordsDoNotBreakTheWindow) {
    StartRich({"empireNavigationCenter1"});
    // The row links the dropship to a unit that no sheet has. PatchSheet reads the sample sheets
    // first and this row after them, so only the columns named here change.
    PatchSheet<SpecialAttackTypeVO>("SpecialAttackData", "uid, linkedUnit\nempireDropship1, forgotten");
    // Has to follow the patch: the catalog was built from the records before it, and the info
    // screen is to find the new ones.
    IndexAgain(Service::StarshipUpgradeCatalog);
    ShowInfoOf(RecordOf<SpecialAttackTypeVO>("empireDropship1"));
    EXPECT_GE(game.Log().Take("unknown unit forgotten"), 1);
    EXPECT_TRUE(game.IsShown("pBar1"));
    EXPECT_FALSE(game.IsShown("pBar2"));
    // A dropship has no speed and no range of its own; their rows go whole, rules and all.
    EXPECT_FALSE(game.IsShown("MovementSpeed"));
    EXPECT_FALSE(game.IsShown("Range"));
    CloseScreen();

    // The medic is marked as unlocked by an event, but the row gives no shard for its upgrades. It
    // also gets an event button, which is tapped below.
    PatchSheet<TroopTypeVO>(
        "TroopData", "uid, unlockedByEvent:flag, eventButtonAction, eventButtonString\nempireMedic1, yes, planet, OK");
    IndexAgain(Service::TroopUpgradeCatalog);
    ShowInfoOf(RecordOf<TroopTypeVO>("empireMedic1"));
    game.Tap("BtnGalaxy");
    game.Advance(1s);
    // The tap must leave the window standing, with its button still there a second later.
    EXPECT_TRUE(game.IsShown("BtnGalaxy"));
    // Won in events, and yet without the shards to be upgraded by.
    EXPECT_GE(game.Log().Take("Deployable has unlockedByEvent but not upgradeShardUid TroopTypeVO empireMedic 1"), 1);
}

// Shown without upgrade controls, a prestige level marks its own gain over the level below, whatever comes next.
TEST_F(Research, APrestigeLevelBeforeAnotherShowsItsOwnGain) {
    StartRich();
    // Both levels are marked, so level 3 could be mistaken for the one whose gain is drawn. The
    // screen is opened for level 2, whose gain is the one over level 1.
    PatchSheet<TroopTypeVO>("TroopData", "uid, prestige:flag\nempireRifleman2, yes\nempireRifleman3, yes");
    IndexAgain(Service::TroopUpgradeCatalog);
    ShowInfoOf(RecordOf<TroopTypeVO>("empireRifleman2"));
    EXPECT_TRUE(game.IsShown("SpritepBarBkg1Prestige"));
    EXPECT_TRUE(game.IsShown("pBarCurrent1Prestige"));
    // The bar of the shown level is filled to its end, and the label for a next level stays empty
    // although level 3 exists.
    EXPECT_EQ(Opened<DeployableInfoScreen>()->GetElement<UXSlider>("pBarCurrent1Prestige")->Value(), 1.0f);
    EXPECT_EQ(game.TextOf("LabelpBar1NextPrestige"), "");
}

TEST_F(Research, AFinishedEquipmentResearchCannotBeOrderedAgain) {
    StartRich({LAB, ARMORY}, OwnEquipment);
    // Used twice: first to place the order, then to have the window open on the same piece when
    // its research ends.
    const auto openKit = [this] {
        Open(LAB, "Upgrade_Troops");
        game.Tap("Btn2");
        game.Advance(0.5s);
        Look("research-equipment");
        game.Tap(On("BtnEquipmentItemCard", KIT));
        game.Advance(1s);
    };
    openKit();
    Look("research-equipment-offer");
    // Kept before the order, because the button may no longer be found by name when the research
    // is over.
    const Vec2 button = game.PointOfElement("BtnNormal").value();
    game.Tap("BtnNormal");
    game.Advance(1s);
    openKit();
    game.Advance(35s);
    EXPECT_EQ(Player().UnlockedLevels->Equipment->GetLevel("empireVeteranKit"), 2);
    // Of the 25 shards, 20 went into level 2. The 5 left are set against the 40 for level 3, so a
    // tap where the button was must order nothing.
    EXPECT_EQ(game.TextOf("LabelProgress"), "5/40");
    game.TapAt(button);
    EXPECT_EQ(Sent("player.equipment.upgrade.start"), 1);
}

// A piece researched while it is active stays where it was among the active ones, in the game and after a restart.
TEST_F(Research, AnActivePieceResearchedKeepsItsPlaceInTheArmory) {
    StartRich({LAB, ARMORY}, [](nlohmann::json& player) {
        // The levels and shards come first, since a piece can only be active if it is owned.
        OwnEquipment(player);
        player["activeArmory"]["equipment"] = {KIT, "empireSkimmerGuns2"};
    });
    Open(LAB, "Upgrade_Troops");
    game.Tap("Btn2");
    game.Advance(0.5s);
    game.Tap(On("BtnEquipmentItemCard", KIT));
    game.Advance(1s);
    game.Tap("BtnNormal");
    game.Advance(40s);
    game.SyncWithServer();
    // The kit changes its uid with its level but stays first. Names compare in order, so a kit
    // taken out and put back at the end would fail here.
    const Names upgraded = {"empireVeteranKit2", "empireSkimmerGuns2"};
    EXPECT_EQ(Player().ActiveArmory->Equipment, upgraded);
    game.Restart();
    EXPECT_EQ(Player().ActiveArmory->Equipment, upgraded);
}

TEST_F(Research, TheArmoryActivatesOnlyWhatItsLevelAllows) {
    // An armory of level 1 and not ARMORY, which is level 3: the guns at level 2 have to be beyond
    // it.
    StartRich({"empireArmory1"}, OwnEquipment);
    Open("empireArmory1", "Armory");
    // One needs a higher armory, the other is not owned yet: neither card takes a touch.
    for (const char* locked : {"empireSkimmerGuns2", "empireTurretCoils1"}) {
        EXPECT_TRUE(game.IsShown(On("BtnEquipmentItemCard", locked))) << locked;
        // Checked apart from being shown, since a locked card stays in view and only refuses the
        // touch.
        EXPECT_FALSE(game.CanTap(On("BtnEquipmentItemCard", locked))) << locked;
    }
    game.Tap(On("BtnEquipmentItemCard", KIT));
    game.Advance(1s);
    Look("armory");
    EXPECT_EQ(Player().ActiveArmory->Equipment, Names{KIT});

    game.Tap(On("BtnEquipmentActiveItemCard", KIT));
    game.Advance(1s);
    Look("armory-info");
    // Leaves the piece's info for the armory below it, where the active card has its cancel
    // button.
    game.Tap("BtnBack");
    game.Tap(On("BtnEquipmentActiveCancel", KIT));
    EXPECT_EQ(Player().ActiveArmory->Equipment, Names{});
    EXPECT_EQ(Sent("player.equipment.activate"), 1);
    EXPECT_EQ(Sent("player.equipment.deactivate"), 1);
}

// An armory upgraded in the game has the room of its new level at once, on its server too: a piece that fits that
// room is switched on and stays on, where the server judged the room that it had saved at the login, refused the
// piece, and the game reloaded with it off.
TEST_F(Research, AnUpgradedArmoryTakesAPieceThatFitsItsNewRoom) {
    constexpr const char* FIRST_ARMORY = "empireArmory1";
    constexpr const char* COILS = "empireTurretCoils1";
    StartRich({FIRST_ARMORY}, [](nlohmann::json& player) {
        // Here the coils are owned, at level 1, so that only the armory's room can keep them out.
        player["upgrades"]["equipment"] = {{"empireVeteranKit", 1}, {"empireTurretCoils", 1}};
        player["activeArmory"]["equipment"] = {KIT};
    });
    Open(FIRST_ARMORY, "Upgrade");
    game.Tap("ButtonPrimary");
    EXPECT_EQ(Sent("player.building.upgrade"), 1);
    game.Advance(101s);
    // Stops the test if the upgrade is not done, as the rest means something only at level 2.
    ASSERT_EQ(game.Building(FIRST_ARMORY).Lvl(), 2);

    // The building keeps its key through the upgrade, so empireArmory1 still finds it at level 2.
    Open(FIRST_ARMORY, "Armory");
    game.Tap(On("BtnEquipmentItemCard", COILS));
    game.Advance(1s);
    const Names active = {KIT, COILS};
    EXPECT_EQ(Player().ActiveArmory->Equipment, active);
    EXPECT_EQ(Sent("player.equipment.activate"), 1);
    game.Restart();
    EXPECT_EQ(Player().ActiveArmory->Equipment, active);
}

TEST_F(Research, ClosingEquipmentInfoBringsBackTheScreenThatItHid) {
    StartRich({ARMORY}, OwnEquipment);
    Open(BARRACKS, "Train");
    Show(New<EquipmentInfoScreen>(RecordOf<EquipmentVO>(KIT)));
    EXPECT_FALSE(game.IsShown("BtnEditArmy"));
    CloseScreen();
    // CanTap asks for more than IsShown: the training screen must be back in use and not merely in
    // view.
    EXPECT_TRUE(game.CanTap("BtnEditArmy"));
}

TEST_F(Research, ACaptureIsPaidForFirst) {
    StartRich({TRAP}, [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "materials", 100); });
    Show(New<TrapCreatureSwapScreen>(game.Entity(TRAP)));
    // With no creature chosen yet there is nothing to order, so the button is missing until a card
    // is tapped.
    EXPECT_FALSE(game.IsShown("BtnChampionAction"));
    game.Tap(CreatureCard("empireRavager1"));
    Look("creature-choice");
    game.Tap("BtnChampionAction");
    ASSERT_TRUE(Opened<PayMeScreen>());
    EXPECT_FALSE(ContractOf(TRAP));

    game.Tap("BtnPay");
    game.Advance(2s);
    Look("creature-capture");
    // The 100 materials went into the price and the payment covered the rest.
    EXPECT_EQ(Player().CurrentMaterialsAmount(), 0);
    EXPECT_EQ(Sent("player.building.capture"), 1);
    // With the 2 seconds above, 48 have passed since the payment, enough for the capture to end.
    game.Advance(46s);
    EXPECT_TRUE(Player().GetCreatureTrapForBuilding(TRAP)->Ready);
}

TEST_F(Research, ATrapsCreatureThatIsNotOnOfferCannotBeCaptured) {
    StartRich({TRAP}, [](nlohmann::json& player) {
        // The list of pairs becomes one JSON object, which is added to the traps the player has.
        // The creature in it belongs to the other side, so this player's choice does not include
        // it.
        player["creatureTrapData"].push_back({{"buildingId", TRAP},
                                              {"championUid", "rovuzRavager1"},
                                              {"specialAttackUid", "empireCreatureCarrier1"},
                                              {"ready", false}});
    });
    Service::SharedPlayerPrefs->SetPref("PresChampionTut", "2");
    Show(New<TrapCreatureSwapScreen>(game.Entity(TRAP)));
    EXPECT_TRUE(game.IsShown("ChampionCurrentStatus"));
    // The trap's present creature is shown with its status but without an action, as it cannot be
    // ordered.
    EXPECT_FALSE(game.IsShown("BtnChampionAction"));

    game.Tap(CreatureCard("empireRavager1"));
    Look("creature-comparison");
    EXPECT_TRUE(game.IsShown("WidgetComparisonInfo"));
}

}  // namespace
}  // namespace kelvos
