/*
 * Plays the HUD of the home base: which controls each state shows, what the buttons of a selected
 * building do, and how counters, upgrade flags and the layout tool follow the player's state.
 * Tests usually start the game, with edits to the player's JSON where the starter base is not
 * enough, then act by taps or straight through the services, and let game time pass before they
 * look. Buildings are addressed by key, and an entity found by key should be looked up again after
 * a restart.
 */
#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TrackingComponent.h"
#include "game/board/views/UpgradeFlagViewComponent.h"
#include "game/core/EventId.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/values/HudConfig.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/HUDResourceView.h"
#include "game/ui/hud/overlays/UpgradeFlagManager.h"
#include "play/hud_play/HudFixture.h"
#include "runtime/kits/Kits.h"
#include "runtime/kits/LocalCrashReporter.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

using HomeHud = HudTest;

TEST_F(HomeHud, EachStateAtHomeHasItsOwnControls) {
    game.Start();
    const Names atHome = {"PlayerInfo",  "Currency",  "Shield",        "ButtonBattle",
                          "ButtonStore", "ButtonLog", "ButtonSettings"};
    EXPECT_EQ(ShownControls(), atHome);
    game.Screenshot("hud-home");

    Select(game.KeyOf("Barracks"));
    game.Screenshot("hud-selected");
    TapContextButton("Move");
    game.WaitForState<EditBaseState>();
    EXPECT_EQ(ShownControls(), (Names{"PlayerInfo", "Currency", "ButtonStore", "ButtonExitEdit", "BtnActivateStash"}));
    game.Screenshot("hud-edit");

    OpenLayoutTool();
    EXPECT_EQ(ShownControls(), Names{"BtnSaveLayout"});

    // The way back has two steps: cancelling the layout tool leads to editing, and only from there
    // does the exit button lead home.
    game.Tap("BtnCancelStash");
    game.WaitForState<EditBaseState>();
    game.Tap("ButtonExitEdit");
    game.WaitForState<HomeState>();
    // The same list as at the start, so a control that editing hid and did not bring back fails
    // here.
    EXPECT_EQ(ShownControls(), atHome);
}

TEST_F(HomeHud, ControlsCanBeReachedOnEveryShapeOfScreen) {
    // Two sizes of the same 4:3 shape, 2048 by 1536 and 1024 by 768, and one wide screen of 20:9,
    // 2400 by 1080.
    for (const auto& [width, height] : {std::pair(2048, 1536), std::pair(1024, 768), std::pair(2400, 1080)}) {
        SCOPED_TRACE(width);
        // The size is set before Start, and the game quits at the end of each pass so that the
        // next one starts at its own size.
        game.options.width = width;
        game.options.height = height;
        game.Start();
        // A building has to be selected, or there is no Info button to reach for the last name in
        // the list.
        Select(game.KeyOf("HQ"));
        for (const char* name : {"ButtonBattle", "ButtonStore", "ButtonClans", "ButtonLeaderboard", "Shield", "Kobits",
                                 "Medals", "ButtonContext (ButtonContextParent_Info)"}) {
            EXPECT_TRUE(game.CanTap(name)) << name;
        }
        game.Screenshot(Concat("hud-home-", width));
        game.Quit();
    }
}

TEST_F(HomeHud, ACounterTicksToItsNewAmount) {
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "crystals", 100); });
    EXPECT_EQ(game.TextOf("LabelCrystalsValueHome"), "100");

    Service::CurrentPlayer->Inventory->ModifyCrystals(800);
    // Three steps are enough for the counter to leave 100 and too few for it to reach 100 + 800 =
    // 900, so the amount shown must lie strictly between them.
    game.Step(3);
    const int midway = std::stoi(game.TextOf("LabelCrystalsValueHome"));
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 900);
    game.Advance(6s);
    EXPECT_EQ(game.TextOf("LabelCrystalsValueHome"), "900");
}

TEST_F(HomeHud, AnAmountSetDuringATickIsShownAsItIs) {
    game.Start();
    UXLabel* label = Hud()->GetElement<UXLabel>("LabelGoal");
    // This counter belongs to the test and only borrows the label, so it moves by the Update calls
    // below and by no game step.
    const Ref<HUDResourceView> counter = New<HUDResourceView>("crystals", nullptr, label, nullptr);
    counter->SetAmount(0, HUDResourceView::NO_MAXIMUM, false);
    // The last argument chooses between ticking to the amount (true) and showing it at once
    // (false).
    counter->SetAmount(900, HUDResourceView::NO_MAXIMUM, true);
    counter->Update(0.1f);
    // The tick towards 900 is still under way here. Setting 50 has to end it, or the next Update
    // would write an amount on the way to 900 over the 50.
    counter->SetAmount(50, HUDResourceView::NO_MAXIMUM, false);
    counter->Update(0.1f);
    EXPECT_EQ(label->Text(), "50");
}

TEST_F(HomeHud, EachKindOfBuildingOffersItsOwnButtons) {
    // Each entry pairs a building with the ids of its buttons in the order they stand. The names
    // here serve both as the type to add and as the key to select by, while the starters below are
    // looked up by kind through KeyOf.
    const std::pair<std::string, Names> added[] = {
        {"empireFactory1", {"Info", "Move", "Upgrade", "Build"}},
        {"empireFleetCommand1", {"Info", "Move", "Upgrade", "Commission"}},
        {"empireHeroMobilizer1", {"Info", "Move", "Upgrade", "Mobilize"}},
        {"empireCantina1", {"Info", "Move", "Upgrade", "Hire"}},
        {"empireArmory1", {"Info", "Move", "Upgrade", "Armory"}},
        {"empireOffenseLab1", {"Info", "Move", "Upgrade", "Upgrade_Troops"}},
        {"empireNavigationCenter1", {"Info", "Move", "Upgrade", "Navigate"}},
        {"empireSquadBuilding1", {"Info", "Move", "Join", "Upgrade"}},
        {"empireMortarTurret5", {"Info", "Move", "Swap"}},
    };
    const std::pair<std::string, Names> starters[] = {
        {"HQ", {"Info", "Move", "Upgrade", "Inventory"}},
        {"Barracks", {"Info", "Move", "Upgrade", "Train"}},
        {"CreditGenerator", {"Info", "Move", "Upgrade", "Credits"}},
        {"KobitHut", {"Info", "Move", "Buy_Kobit"}},
        {"Wall", {"Info", "Move", "Upgrade"}},
        {"rockSmall", {"Clear"}},
    };
    game.StartWith([&](nlohmann::json& player) {
        for (int index = 0; index < CountOf(added); ++index) {
            // Two rows, five cells apart, keep the nine buildings from overlapping: index 4 stands
            // at (6, -20), index 5 starts the second row at (-14, -15), and index 8 ends it at (1,
            // -15).
            PlayerEdits::AddBuilding(player, added[index].first, -14 + 5 * (index % 5), index < 5 ? -20 : -15);
        }
    });
    for (const auto& [key, buttons] : added) {
        Select(key);
        EXPECT_EQ(Hud()->ShownContextIds(), buttons) << key;
    }
    for (const auto& [kind, buttons] : starters) {
        Select(game.KeyOf(kind));
        EXPECT_EQ(Hud()->ShownContextIds(), buttons) << kind;
    }
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    EXPECT_EQ(Hud()->ShownContextIds(), Names{});
}

TEST_F(HomeHud, WorkOnABuildingCanBeFinishedForCrystals) {
    game.Start();
    const std::string key = game.KeyOf("Barracks");
    // The upgrade is started through the service, not by the Upgrade button, so nothing is
    // selected yet and Select below brings up the buttons for a building already at work.
    Service::ISupportController->StartBuildingUpgrade(
        Service::BuildingUpgradeCatalog->GetNextLevel(game.Entity(key)->BuildingComp->BuildingType), game.Entity(key),
        false);
    Select(key);
    EXPECT_EQ(Hud()->ShownContextIds(), (Names{"Info", "Move", "Cancel", "Finish_Now"}));
    game.Screenshot("hud-upgrading");

    const int crystals = Service::CurrentPlayer->CurrentCrystalsAmount();
    // Read before the tap, while the button with its price is still there. stoi throws if the
    // label holds no number.
    const int price = std::stoi(game.TextOf("LabelHardCost (ButtonContextParent_Finish_Now)"));
    TapContextButton("Finish_Now");
    // The payment prompt does not have to appear, so it is answered only if it is there.
    if (game.CanTap("BtnPay")) {
        game.Tap("BtnPay");
    }
    game.WaitUntil([&] { return game.Building(key).Lvl() == 2; }, "the upgrade");
    EXPECT_EQ(Service::CurrentPlayer->CurrentCrystalsAmount(), crystals - price);
}

// Two upgrades finished for crystals one after the other ask the server for new offers sooner than the content lets
// a request go, which the game tells in a warning: a warning is no failure, and the player's last-failure report
// keeps to failures, where it took the warning as the failure of his session.
TEST_F(HomeHud, AWarningWritesNoFailureReport) {
    // A headquarters that lets both storages rise.
    game.StartWith([](nlohmann::json& player) {
        for (nlohmann::json& building : player["map"]["buildings"]) {
            const std::string uid = building["uid"];
            // Only a uid that ends in HQ and one more character is changed. In "empireHQ1" the HQ
            // stands at 6 and 6 + 3 is the length 9, so it becomes "empireHQ4"; a uid with two
            // characters after HQ is left alone.
            if (const size_t hq = uid.rfind("HQ"); hq != std::string::npos && hq + 3 == uid.size()) {
                building["uid"] = uid.substr(0, hq) + "HQ4";
            }
        }
    });
    int32_t warnings = 0;
    const int listener = RuntimeLog::AddListener([&](RuntimeLog::Severity severity, std::string_view text) {
        // The comparison adds 1 for a warning with this text and 0 for anything else, so other
        // warnings are not counted.
        warnings += severity == RuntimeLog::Severity::Warning && Text::Contains(text, "GetNewOffers too frequently");
    });
    // The listener holds a reference to warnings, and an ASSERT that fails returns from the test
    // early. The guard takes the listener away on that path too, and being declared after warnings
    // it runs before the counter is gone.
    const ScopeGuard unlisten([listener] { RuntimeLog::RemoveListener(listener); });
    for (const char* kind : {"CreditStorage", "MaterialsStorage"}) {
        const std::string key = game.KeyOf(kind);
        const int32_t level = game.Building(key).Lvl();
        Service::ISupportController->StartBuildingUpgrade(
            Service::BuildingUpgradeCatalog->GetNextLevel(game.Entity(key)->BuildingComp->BuildingType),
            game.Entity(key), false);
        Select(key);
        TapContextButton("Finish_Now");
        if (game.CanTap("BtnPay")) {
            game.Tap("BtnPay");
        }
        // The first storage has to be finished before the second begins, as the two requests for
        // offers must follow one another.
        game.WaitUntil([&] { return game.Building(key).Lvl() == level + 1; }, "the upgrade");
    }
    // Without a warning the empty report below would prove nothing.
    ASSERT_GT(warnings, 0);
    const auto* reporter = dynamic_cast<kits::LocalCrashReporter*>(kits::CrashReporter.Get());
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(reporter->LastReport(), "");

    // The other half of the proof: a real error does reach the report, so it was not empty merely
    // because nothing is ever written to it.
    Service::Logger->Error("a failure of the test's own");
    EXPECT_EQ(game.Log().Take("a failure of the test's own"), 1);
    EXPECT_TRUE(Text::Contains(reporter->LastReport(), "a failure of the test's own"));
}

// The content prices the second Kobit at nothing: a player with one hires it without paying, and keeps it.
TEST_F(HomeHud, AKobitPricedAtNothingIsHired) {
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "kobits", 1); });
    const int crystals = Service::CurrentPlayer->CurrentCrystalsAmount();
    HireKobitAtTheHut();
    EXPECT_EQ(Service::CurrentPlayer->CurrentKobitsAmount(), 2);
    EXPECT_EQ(Service::CurrentPlayer->CurrentCrystalsAmount(), crystals);

    // The hire is sent to the server before the restart, so that the checks after it look at what
    // was kept and not at what was in memory.
    game.SyncWithServer();
    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->CurrentKobitsAmount(), 2);
    EXPECT_EQ(Service::CurrentPlayer->CurrentCrystalsAmount(), crystals);
}

TEST_F(HomeHud, TheLayoutToolStashesBuildingsAndGivesThemBack) {
    game.Start();
    OpenLayoutToolFromHome();
    game.Tap("BtnStashAll");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf("LabelQuantityStash (empireRepeaterTurret1)"), "2");

    // Tapping a stashed kind takes one building of it out of the stash, so the count falls from 2
    // to 1.
    game.Tap("CheckboxStash (empireRepeaterTurret1)");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf("LabelQuantityStash (empireRepeaterTurret1)"), "1");
    game.Screenshot("hud-layout-tool");

    // Other buildings are still in the stash, so saving has to answer with the message about an
    // unfinished base.
    game.Tap("BtnSaveLayout");
    game.Advance(1s);
    EXPECT_TRUE(Says(Service::Lang->Get("blt_unfinished_base_body")));
}

// Saving a layout leads home from the tool itself, without a world load: the generators fill again from there, and
// the turrets look about again, as after editing.
TEST_F(HomeHud, AfterASavedLayoutGeneratorsFillAndTurretsLookAbout) {
    game.Start();
    const std::string generator = game.KeyOf("CreditGenerator");
    // The same entity is followed from before the tool until after the save, which holds only as
    // long as no world load replaces it.
    const Ref<SmartEntity> turret = game.Entity(game.KeyOf("RepeaterTurret"));
    OpenLayoutToolFromHome();
    game.Tap("BtnSaveLayout");
    game.Advance(1s);
    game.Tap("BtnPrimary_2option");
    game.WaitForState<HomeState>();

    // Both values are taken after the return home, so only what happens there in the next 60
    // seconds can change them.
    const int32_t stored = Service::CurrentPlayer->Map->GetBuildingByKey(generator)->AccruedCurrency;
    const float yaw = turret->TrackingComp->TargetYaw;
    game.Advance(60s);
    EXPECT_GT(Service::CurrentPlayer->Map->GetBuildingByKey(generator)->AccruedCurrency, stored);
    EXPECT_NE(turret->TrackingComp->TargetYaw, yaw);
}

// In the base layout tool the Kobit counter stands beside a selected building, and follows what its buttons do there.
TEST_F(HomeHud, TheLayoutToolsKobitCounterFollowsAHireAndAClearing) {
    game.Start();
    OpenLayoutToolFromHome();
    // The text the counter should show, worked out afresh at each call: free Kobits, then all of
    // them. With 3 Kobits and 1 clearing a rock, the arguments are 2 and 3.
    const auto shown = [] {
        const int total = Service::CurrentPlayer->CurrentKobitsAmount();
        return Service::Lang->Get("FRACTION", total - ContractUtils::CalculateKobitsInUse(KobitType::Construction),
                                  total);
    };

    HireKobitAtTheHut();
    ASSERT_EQ(Service::CurrentPlayer->CurrentKobitsAmount(), 3);
    EXPECT_EQ(game.TextOf("LabelKobitsAdd"), shown());

    Select(game.KeyOf("rockSmall"));
    TapContextButton("Clear");
    game.Advance(1s);
    // This makes sure that the clearing has taken a Kobit; otherwise the counter could pass below
    // without having followed anything.
    ASSERT_EQ(ContractUtils::CalculateKobitsInUse(KobitType::Construction), 1);
    EXPECT_EQ(game.TextOf("LabelKobitsAdd"), shown());
}

TEST_F(HomeHud, TheNewsButtonReturnsAfterAPreparationThatEndedElsewhere) {
    game.Start();
    Hud()->OnEvent(EventId::TelvaneContentPrepareStarted, {});
    EXPECT_FALSE(game.IsShown("Newspaper"));

    // Kept so that the home controls can be put back as they were after the narrower set below.
    const Ref<HudConfig> home = Hud()->CurrentHudConfig;
    Hud()->ConfigureControls(New<HudConfig>(Names{"PlayerInfo"}));
    // The preparation ends while the controls have no place for the news button. It must stay
    // hidden now and still come back with the home controls, though no further event arrives.
    Hud()->OnEvent(EventId::AllTelvaneContentPrepared, {});
    EXPECT_FALSE(game.IsShown("Newspaper"));
    Hud()->ConfigureControls(home);
    EXPECT_TRUE(game.IsShown("Newspaper"));
}

TEST_F(HomeHud, OnlyBuildingsWithANextLevelThatIsUnlockedGetAFlag) {
    game.StartWith([](nlohmann::json& player) { PlayerEdits::AddBuilding(player, "empireMortarTurret5", 8, 8); });
    const auto readiness = [&](const std::string& key) {
        // The check runs for this one building at once, without waiting for the walk over all
        // buildings, and leaves its answer in the building's UpgradeReady.
        Service::UXController->UpgradeFlagManager->CheckIfUpgradeReady(game.Entity(key));
        return game.Entity(key)->BuildingComp->BuildingTO->UpgradeReady;
    };
    EXPECT_EQ(readiness(game.KeyOf("Barracks")), UpgradeFlagType::Normal);
    EXPECT_EQ(readiness("empireMortarTurret5"), UpgradeFlagType::None);
}

TEST_F(HomeHud, NoFlagStandsOverABuildingThatCannotBeUpgradedNow) {
    // A flag component may be there without being initialized, and that counts as no flag.
    const auto flagged = [&](SmartEntity* building) {
        const auto* flag = building->Get<UpgradeFlagViewComponent>();
        return flag && flag->IsInitialized;
    };
    const auto upgrade = [&](const std::string& key) {
        Service::ISupportController->StartBuildingUpgrade(
            Service::BuildingUpgradeCatalog->GetNextLevel(game.Entity(key)->BuildingComp->BuildingType),
            game.Entity(key), false);
        game.Advance(0.5s);
    };
    game.Start();
    const std::string barracks = game.KeyOf("Barracks");
    const std::string hq = game.KeyOf("HQ");
    ASSERT_TRUE(flagged(game.Entity(barracks)));

    upgrade(barracks);
    EXPECT_FALSE(flagged(game.Entity(barracks)));
    // Cancelling the contract frees the building again, so its flag must return without the
    // upgrade having happened.
    Service::ISupportController->CancelCurrentBuildingContract(
        Service::ISupportController->FindBuildingContract(barracks), game.Entity(barracks));
    game.Advance(0.5s);
    EXPECT_TRUE(flagged(game.Entity(barracks)));

    Service::BuildingController->PrepareAndPurchaseNewBuilding(
        Service::StaticDataController->Get<BuildingTypeVO>("empireCreditGenerator1"));
    game.Advance(2s);
    // Taken while the purchase is still open and held from here on, since the same entity is
    // checked through three stages: not yet accepted, under construction, and finished.
    const Ref<SmartEntity> bought = Service::BuildingController->PurchasingBuilding();
    EXPECT_FALSE(flagged(bought));
    game.Tap("buttonAccept");
    game.Advance(0.5s);
    EXPECT_FALSE(flagged(bought));
    game.Screenshot("hud-flags");
    game.WaitUntil(
        [&] { return !Service::ISupportController->FindBuildingContract(bought->BuildingComp->BuildingTO->Key); },
        "the construction");
    game.Advance(0.5s);
    EXPECT_TRUE(flagged(bought));

    // Work that was already running when the base loads.
    upgrade(hq);
    // The restart loads the base anew, so both buildings are looked up by key again. The barracks
    // show that flags do come up after a load, and that only the busy headquarters goes without.
    game.Restart();
    EXPECT_FALSE(flagged(game.Entity(hq)));
    EXPECT_TRUE(flagged(game.Entity(barracks)));
}

TEST_F(HomeHud, EditingFlagsWallsUntilTheToggleTakesTheirFlagsAway) {
    const auto flagged = [&](const std::string& key) {
        const auto* flag = game.Entity(key)->Get<UpgradeFlagViewComponent>();
        return flag && flag->IsInitialized;
    };
    const auto edit = [&] {
        Select(game.KeyOf("HQ"));
        TapContextButton("Move");
        game.WaitForState<EditBaseState>();
    };
    const auto leave = [&] {
        game.Tap("ButtonExitEdit");
        game.WaitForState<HomeState>();
    };
    game.Start();
    const std::string wall = game.KeyOf("Wall");
    const std::string hq = game.KeyOf("HQ");

    // The flags of the login are still up: editing keeps them as they are, walls without.
    edit();
    EXPECT_TRUE(flagged(hq));
    EXPECT_FALSE(flagged(wall));
    // The first tap on the toggle adds the walls' flags to those already up.
    game.Tap("BtnToggleWalls");
    EXPECT_TRUE(flagged(wall));
    leave();
    // Leaving the editing state takes the flags down, the headquarters' as well.
    EXPECT_FALSE(flagged(hq));

    // Editing a second time brings the flags back, and the walls' with them: the toggle's setting
    // outlasts the way home.
    edit();
    EXPECT_TRUE(flagged(hq));
    EXPECT_TRUE(flagged(wall));
    game.Tap("BtnToggleWalls");
    EXPECT_FALSE(flagged(wall));
    EXPECT_TRUE(flagged(hq));
    // With the walls' flags gone, the button offers to show them again.
    EXPECT_EQ(game.TextOf("BtnToggleWalls"), Service::Lang->Get("upgrade_flag_wall_show"));
}

TEST_F(HomeHud, AfterAnUpgradeReadinessIsWorkedOutFiveBuildingsAFrame) {
    game.Start();
    const std::vector<SmartEntity*> buildings =
        Service::BuildingLookupController->GetBuildingListByType(BuildingType::Any);
    // No building of the starter base has a prestige level next, so this marks those not yet looked at.
    for (SmartEntity* building : buildings) {
        building->BuildingComp->BuildingTO->UpgradeReady = UpgradeFlagType::Prestige;
    }
    // Counts the buildings whose mark has been overwritten, that is, those the check has reached
    // so far.
    const auto examined = [&] {
        return std::ranges::count_if(buildings, [](SmartEntity* building) {
            return building->BuildingComp->BuildingTO->UpgradeReady != UpgradeFlagType::Prestige;
        });
    };
    // A row of walls upgraded at once asks many times in one frame.
    Service::UXController->UpgradeFlagManager->StartUpgradeCheck();
    // The second request must neither add a second walk, which would reach ten buildings a frame,
    // nor start the first one over.
    Service::UXController->UpgradeFlagManager->StartUpgradeCheck();
    // More than ten buildings make the walk last at least three frames, so the pace can be seen.
    ASSERT_GT(CountOf(buildings), 10);
    for (int frame = 1; examined() < CountOf(buildings); ++frame) {
        game.Step();
        // Frame by frame the count rises by five until the buildings run out: with 12 of them it
        // would read 5, 10, 12.
        EXPECT_EQ(examined(), std::min(5 * frame, CountOf(buildings))) << frame;
    }
}

TEST_F(HomeHud, ThePerformanceFiguresComeAndGo) {
    game.Start();
    Hud()->TogglePerformanceDisplay(true);
    Hud()->TogglePerformanceDisplay(false);
    // The figure is shown as time per frame: 1000 ms / 50 frames = 20.00 ms.
    Hud()->OnPerformanceFPS(50);
    // The expected text keeps only whole millions, so 2'900'000 reads 2.0 and not 2.9.
    Hud()->OnPerformanceMemAnimation(2'900'000);
    EXPECT_TRUE(Says("20.00 ms"));
    EXPECT_TRUE(Says("2.0 Animation"));
    // The figures were up after the two calls above, and this further call has to take them off
    // the screen.
    Hud()->TogglePerformanceDisplay(true);
    EXPECT_FALSE(Says("20.00 ms"));
}

}  // namespace
}  // namespace kelvos
