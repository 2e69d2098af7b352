#include "game/battle/pvp/PvpManager.h"
#include "game/core/EventId.h"
#include "game/core/Service.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/Planet.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/galaxy/details/ObjectiveViewData.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/galaxy/details/PlanetDetailsTournamentsViewModule.h"
#include "game/galaxy/details/PlanetLootTableScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerTime.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

class Galaxy : public testing::Test {
protected:
    // With a navigation center, troops, and the second planet unlocked.
    void StartAsTraveller() {
        game.StartWith([](nlohmann::json& player) {
            PlayerEdits::AddBuilding(player, "empireNavigationCenter1", 8, 8);
            PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 5);
            player["unlockedPlanets"] = {"planet2"};
            player["relocationStarCount"] = 99;
        });
    }

    // No file whose address contains the text can be downloaded, nor the shipped bundle of that name.
    void Withhold(const std::string& urlPart) {
        game.options.withheldBundles = {urlPart.ends_with('.') ? urlPart.substr(0, urlPart.size() - 1) : urlPart};
        game.interceptor = [urlPart](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            return Text::Contains(request.url, urlPart) ? engine::HttpResponse{.status = 404} : serve(request);
        };
    }

    void WaitForView(GalaxyViewState state) {
        game.WaitUntil([state] { return Service::GalaxyViewController->State() == state; }, "the galaxy's camera", 90s);
        game.Advance(1.5s);
    }

    void OpenDetails() {
        game.Tap("ButtonBattle");
        game.WaitForState<GalaxyState>(90s);
        WaitForView(GalaxyViewState::PlanetView);
    }

    void OpenOverview() {
        OpenDetails();
        game.Tap("BtnBackToGalaxy");
        WaitForView(GalaxyViewState::ManualRotate);
    }

    void StepTo(const std::string& planetUid) {
        for (int step = 0; step < 3 && Details()->viewingPlanetVO->Uid() != planetUid; ++step) {
            game.Tap("BtnPlanetNext");
            WaitForView(GalaxyViewState::PlanetView);
        }
        ASSERT_EQ(Details()->viewingPlanetVO->Uid(), planetUid);
    }

    // Confirmed with the stars gathered, or by paying crystals for those missing with "BtnSkip".
    void Relocate(const std::string& confirm = "BtnPrimary_2option") {
        OpenDetails();
        StepTo("planet2");
        game.Tap("BtnRelocate");
        game.Advance(1s);
        game.Screenshot("galaxy-relocate");
        game.Tap(confirm);
        game.Advance(2s);
        game.Screenshot("galaxy-jump");
        game.Advance(1.5s);
        game.Screenshot("galaxy-arrival");
        game.WaitUntil([] { return !Service::PlanetRelocationController->IsRelocationInProgress(); }, "the arrival",
                       90s);
        game.WaitForState<HomeState>();
    }

    void Swipe(int finger) {
        game.Press({900, 200}, finger);
        for (float x = 820; x >= 500; x -= 80) {
            game.MoveTo({x, 200}, finger);
        }
        game.Release({500, 200}, finger);
        game.Advance(2s);
    }

    static PlanetDetailsScreen* Details() {
        return Service::ScreenController->GetHighestLevelScreen<PlanetDetailsScreen>();
    }
    static Planet* PlanetInFront() { return Service::GalaxyPlanetController->ForegroundedPlanet(); }
    // Round the galaxy's centre, in degrees.
    static float CameraRotation() { return Service::CameraManager->MainCamera()->RotationSpring().Position().x; }
    static Vec2 PointOf(const Planet* planet) {
        return Vec2(
            Service::CameraManager->MainCamera()->WorldPositionToScreenPoint(planet->PlanetSceneObject->Position()));
    }

    GameHarness game;
};

TEST_F(Galaxy, TheBattleButtonLeadsToAnOpponent) {
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 5); });
    const int credits = Service::CurrentPlayer->CurrentCreditsAmount();
    OpenDetails();
    game.Screenshot("galaxy-first-visit");
    EXPECT_FALSE(game.IsShown("BtnBackToGalaxy"));
    EXPECT_LT(
        Distance(PointOf(PlanetInFront()), Vec2(Details()->GetElement<UXElement>("PlanetSize")->UnScaledPosition())),
        10.0f);

    game.Tap("BtnBattleAction");
    game.WaitForState<BattleStartState>();
    EXPECT_TRUE(Service::PvpManager->CurrentPvpTarget);
    EXPECT_EQ(Service::CurrentPlayer->CurrentCreditsAmount(), credits - Service::PvpManager->GetPvpMatchCost());
}

// The headquarters' celebration takes the player home from the galaxy. The search's offer of crystals for the
// missing credits goes with the galaxy: left standing at home, it took the crystals for a search that never began.
TEST_F(Galaxy, TheSearchsOfferOfCreditsGoesHomeWithTheGalaxy) {
    game.StartWith([&](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 5);
        PlayerEdits::SetCurrency(player, "credits", 0);
        player["contracts"] = {{{"contractType", "Upgrade"},
                                {"uid", "empireHQ2"},
                                {"buildingId", "bld_1"},
                                {"endTime", game.Clock().UtcNow().UnixSeconds() + 60}}};
    });
    OpenDetails();
    game.Tap("BtnBattleAction");
    game.Advance(1s);
    ASSERT_TRUE(game.CanTap("BtnPay"));

    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the headquarters' celebration", 90s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
    game.Advance(2s);
    EXPECT_FALSE(game.CanTap("BtnPay"));
    EXPECT_TRUE(game.CanTap("ButtonBattle"));
}

// The PvE card shows the campaign's picture, and the campaign button its banner.
TEST_F(Galaxy, EveryCampaignHasItsPictures) {
    game.Start();
    for (const CampaignVO* campaign : Service::StaticDataController->GetAll<CampaignVO>()) {
        for (const std::string& picture : {campaign->Uid(), "chap_btn_" + campaign->Uid()}) {
            EXPECT_TRUE(Service::AssetManager->IsInManifest(picture)) << picture;
        }
    }
}

TEST_F(Galaxy, NobodyIsSoughtWithoutTroops) {
    game.StartWith([](nlohmann::json& player) {
        player["inventory"]["subStorage"]["troop"]["storage"] = nlohmann::json::object();
    });
    OpenDetails();
    game.Tap("BtnBattleAction");
    game.Advance(1s);
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("NOT_ENOUGH_TROOPS_FOR_ATTACK")));
    game.Tap("BtnPrimary");
    game.Tap("BtnClosePlanetView");
    game.WaitForState<HomeState>();
    EXPECT_TRUE(game.CanTap("ButtonBattle"));
}

TEST_F(Galaxy, OnlyTheHomePlanetOffersABattleAndOnlyAnUnlockedOneAMove) {
    StartAsTraveller();
    OpenDetails();
    const std::pair<const char*, const char*> offers[] = {
        {"planet2", "BtnRelocate"}, {"planet3", "LockedInfo"}, {"planet1", "BtnBattleAction"}};
    for (const auto& [planet, offered] : offers) {
        StepTo(planet);
        game.Screenshot(Concat("galaxy-", planet));
        for (const auto& [other, element] : offers) {
            EXPECT_EQ(game.IsShown(element), other == planet) << planet << " " << element;
        }
    }
}

TEST_F(Galaxy, TheOverviewTurnsWithASwipeOfAnyFingerAndOpensThePlanetTapped) {
    StartAsTraveller();
    OpenOverview();
    game.Screenshot("galaxy-overview");
    // The conflict on planet2 is live, and the ticker tells of it.
    EXPECT_TRUE(game.IsShown("TickerBody"));
    // The first finger rests on the close button, so the galaxy's first touch is the second finger's.
    const Vec2 resting = *game.PointOfElement("BtnCloseGalaxy");
    for (int finger : {1, 0}) {
        if (finger == 1) {
            game.Press(resting, 0);
        }
        const std::string before = PlanetInFront()->VO->Uid();
        Swipe(finger);
        if (finger == 1) {
            game.MoveTo(resting - Vec2(0, 120), 0);
            game.Release(resting - Vec2(0, 120), 0);
        }
        ASSERT_NE(PlanetInFront()->VO->Uid(), before) << finger;
    }
    game.Screenshot("galaxy-turned");

    const std::string tapped = PlanetInFront()->VO->Uid();
    game.TapAt(PointOf(PlanetInFront()));
    WaitForView(GalaxyViewState::PlanetView);
    EXPECT_EQ(Details()->viewingPlanetVO->Uid(), tapped);

    game.Tap("BtnBackToGalaxy");
    game.Tap("BtnCloseGalaxy");
    game.WaitForState<HomeState>();
}

TEST_F(Galaxy, TheLootTableShowsBesideThePlanet) {
    StartAsTraveller();
    OpenDetails();
    game.Tap("BtnActionRewards");
    WaitForView(GalaxyViewState::LeftView);
    game.Screenshot("galaxy-loot");
    EXPECT_LT(PointOf(PlanetInFront()).x, 560);
    // Each card names its kind of reward as a title, with no place left open for a number.
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_TRUE(std::ranges::count(texts, "Unit fragments") > 0) << Text::Join(texts, " | ");
    EXPECT_TRUE(std::ranges::none_of(texts, [](const std::string& text) { return Text::Contains(text, "{0}"); }))
        << Text::Join(texts, " | ");

    // An invitation must not put the count of friends in the squadmates' place, nor mind a closed screen.
    const Ref<PlanetLootTableScreen> loot = Service::ScreenController->GetHighestLevelScreen<PlanetLootTableScreen>();
    PlanetInFront()->NumSquadmatesOnPlanet = 7;
    loot->InviteFriendsCallback();
    EXPECT_EQ(game.TextOf("LabelSquadmatesValue"), "7");
    game.Tap("BtnBack");
    WaitForView(GalaxyViewState::PlanetView);
    loot->InviteFriendsCallback();
    EXPECT_TRUE(game.CanTap("BtnBattleAction"));
}

// The planet information opened before the camera has come round to the planet tapped still brings that planet to
// the front, beside the loot table and in its frame once the table closes, where it stands after a flight left to
// end; the camera used to rest part way round.
TEST_F(Galaxy, ThePlanetsInformationOpenedDuringTheFlightStillBringsItToTheFront) {
    StartAsTraveller();
    OpenOverview();
    ASSERT_EQ(PlanetInFront()->VO->Uid(), "planet1");
    // A third of the way round.
    Planet* tapped = Service::GalaxyPlanetController->GetPlanet("planet2");
    ASSERT_GT(Service::GalaxyViewController->GetPlanetDistToForeground(tapped), 100.0f);
    game.TapAt(PointOf(tapped));
    game.WaitUntil([this] { return game.CanTap("BtnActionRewards"); }, "the planet's details", 30s);
    ASSERT_EQ(Service::GalaxyViewController->State(), GalaxyViewState::PlanetTransitionTowardCamera);
    game.Tap("BtnActionRewards");
    WaitForView(GalaxyViewState::LeftView);
    game.Screenshot("galaxy-loot-opened-in-flight");
    EXPECT_LT(PointOf(tapped).x, 560);

    game.Tap("BtnBack");
    WaitForView(GalaxyViewState::PlanetView);
    const Vec2 afterTheTable = PointOf(tapped);
    const float turnedTo = CameraRotation();
    // Round the three planets and back, each flight left to end.
    for (int step = 0; step < 3; ++step) {
        game.Tap("BtnPlanetNext");
        WaitForView(GalaxyViewState::PlanetView);
    }
    ASSERT_EQ(Details()->viewingPlanetVO->Uid(), "planet2");
    EXPECT_LT(Distance(PointOf(tapped), afterTheTable), 2.0f);
    EXPECT_LT(std::abs(DeltaAngle(CameraRotation(), turnedTo)), 0.5f);
}

// Beside a planet, the next planet is flown to from where the camera is: it turns round the galaxy at the side
// view's distance, where it used to spring back out to the details' distance and come in again.
TEST_F(Galaxy, TheNextPlanetBesideTheTableIsReachedFromWhereTheCameraIs) {
    StartAsTraveller();
    OpenDetails();
    game.Tap("BtnActionRewards");
    WaitForView(GalaxyViewState::LeftView);
    const MainCamera* camera = Service::CameraManager->MainCamera();
    const auto reach = [camera] {
        const Vec3 eye = camera->GameObj->Position() - camera->RotateAboutPoint;
        return std::hypot(eye.x, eye.z);
    };
    const float beside = reach();
    const Vec2 besideTheTable = PointOf(PlanetInFront());
    const std::string before = Details()->viewingPlanetVO->Uid();
    game.Tap("BtnPlanetNext");
    float farthest = 0;
    for (int frame = 0; frame < 150 && Service::GalaxyViewController->State() != GalaxyViewState::LeftView; ++frame) {
        game.Step();
        farthest = std::max(farthest, std::abs(reach() - beside));
    }
    WaitForView(GalaxyViewState::LeftView);
    EXPECT_NE(Details()->viewingPlanetVO->Uid(), before);
    EXPECT_LT(farthest, 0.02f * beside) << "the camera left the side view's distance, at " << beside;
    EXPECT_LT(std::abs(reach() - beside), 0.01f * beside);
    // The next planet stands where the first stood, beside the table.
    EXPECT_LT(Distance(PointOf(PlanetInFront()), besideTheTable), 8.0f);
    game.Screenshot("galaxy-next-planet-beside-the-table");
}

TEST_F(Galaxy, RelocatingMovesTheBaseForGood) {
    StartAsTraveller();
    Relocate();
    game.Screenshot("galaxy-new-home");
    EXPECT_EQ(Service::CurrentPlayer->PlanetId(), "planet2");
    EXPECT_TRUE(game.CanTap("ButtonBattle"));
    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->PlanetId(), "planet2");
}

// Relocation tables with a bad entry are dropped, and the game asks its fallback: 50 stars, or 15 crystals for the
// whole move. The server asked 15 crystals for each star missing, refused the move of a player with fewer, and the game
// reloaded on its old planet.
TEST_F(Galaxy, AMoveThatMalformedPriceTablesLeaveToTheFallbackCostsWhatTheGameAsks) {
    game.options.contentPatch = {{"GameConstants",
                                  "uid,value\n"
                                  "crystals_per_relocation_star,\"5,five,5\"\n"
                                  "stars_per_relocation,\"3,3,3\""}};
    game.StartWith([](nlohmann::json& player) {
        PlayerEdits::AddBuilding(player, "empireNavigationCenter1", 8, 8);
        player["unlockedPlanets"] = {"planet2"};
        player["relocationStarCount"] = 0;
        player["inventory"]["storage"]["crystals"]["amount"] = 100;
    });
    Relocate("BtnSkip");
    EXPECT_EQ(Service::CurrentPlayer->PlanetId(), "planet2");
    EXPECT_EQ(Service::CurrentPlayer->CurrentCrystalsAmount(), 85);
    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->PlanetId(), "planet2");
    EXPECT_EQ(Service::CurrentPlayer->CurrentCrystalsAmount(), 85);
    // At each start, and wherever the dialog reads the price.
    EXPECT_EQ(game.Log().Take("RelocationCrystalsAndStarCost Parse Error"), 2);
    EXPECT_GT(game.Log().Take("index out of bounds! index: 1"), 0);
    // The move asks for offers again sooner after the start than their frequency limit lets a request go.
    game.Log().Take("Querying GetNewOffers too frequently");
}

// A piece of equipment that the new planet does not take goes off with the move, and stays off after a restart;
// one that it takes stays on.
TEST_F(Galaxy, RelocatingTurnsOffForGoodTheEquipmentThatTheNewPlanetDoesNotTake) {
    game.options.contentPatch = {{"EquipmentData", "uid,planetIDs:list\nempireVeteranKit1,planet1"}};
    game.StartWith([](nlohmann::json& player) {
        PlayerEdits::AddBuilding(player, "empireNavigationCenter1", 8, 8);
        PlayerEdits::AddBuilding(player, "empireArmory1", 14, -14);
        player["unlockedPlanets"] = {"planet2"};
        player["relocationStarCount"] = 99;
        player["upgrades"]["equipment"] = {{"empireVeteranKit", 1}, {"empireSkimmerGuns", 1}};
        player["activeArmory"]["equipment"] = {"empireVeteranKit1", "empireSkimmerGuns1"};
    });
    ASSERT_EQ(Service::CurrentPlayer->ActiveArmory->Equipment.size(), 2u);
    Relocate();
    const std::vector<std::string> kept = {"empireSkimmerGuns1"};
    EXPECT_EQ(Service::CurrentPlayer->ActiveArmory->Equipment, kept);
    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->ActiveArmory->Equipment, kept);
}

// A move that the squad's relocation perk makes cheaper, confirmed in the perk's last seconds by the game's clock,
// moves, as the server judges the move by the time that it carries; one confirmed once the perk has ended, while the
// dialog still showed its discount, is told so and sends nothing, where the move went out, was refused for the stars
// that it lacked without the discount, and the game reloaded. The dialog looks at the perk's end on a timer that
// falls up to a second after it.
TEST_F(Galaxy, AMoveConfirmedInTheRelocationPerksLastSecondsMovesAndOneAtItsEndIsToldEnded) {
    // The move that is told stays on the first planet, from which the next one starts.
    for (const int32_t secondsLeftAtTheTap : {0, 2}) {
        SCOPED_TRACE(secondsLeftAtTheTap);
        const int64_t end = game.ServerNow() + 300;
        game.StartWith([&](nlohmann::json& player) {
            if (secondsLeftAtTheTap == 0) {
                PlayerEdits::AddBuilding(player, "empireNavigationCenter1", 8, 8);
            }
            player["unlockedPlanets"] = {"planet2"};
            player["perksInfo"]["perks"]["activatedPerks"] = {
                {{"perkId", "perk_relocation2"}, {"startTime", end - 3600}, {"endTime", end}}};
        });
        // The stars that the move needs with the discount, which are too few without it.
        CurrentPlayer& player = *Service::CurrentPlayer;
        const int32_t stars = player.GetRequiredRelocationStars();
        player.SetRelocationStartsCount(stars);
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json saved = world.Player(player.PlayerId);
            saved["playerModel"]["relocationStarCount"] = stars;
            world.SavePlayer(player.PlayerId, saved);
        });
        OpenDetails();
        StepTo("planet2");
        // The dialog opens half a second into a second of the game's clock.
        const uint32_t second = ServerTime::Time();
        game.WaitUntil([&] { return ServerTime::Time() != second; }, "the next second");
        game.Advance(0.5s);
        game.Tap("BtnRelocate");
        game.Advance(std::chrono::seconds(end - secondsLeftAtTheTap - 1 - ServerTime::Time()));
        game.WaitUntil([&] { return ServerTime::Time() + secondsLeftAtTheTap >= end; }, "the tap's second");
        ASSERT_TRUE(game.CanTap("BtnPrimary_2option"));
        ASSERT_TRUE(game.IsShown("LabelPerkMsg"));
        game.Tap("BtnPrimary_2option");
        if (secondsLeftAtTheTap > 0) {
            game.WaitUntil([] { return !Service::PlanetRelocationController->IsRelocationInProgress(); }, "the arrival",
                           90s);
            game.WaitForState<HomeState>();
            EXPECT_EQ(player.PlanetId(), "planet2");
            game.Log().Take("Querying GetNewOffers too frequently");
        } else {
            game.Advance(1s);
            EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("RELOCATION_PERK_ENDED_BEFORE_MOVE")));
            game.Screenshot("galaxy-relocation-perk-ended");
            EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::PLAYER_PLANET_RELOCATE)));
            EXPECT_EQ(player.PlanetId(), "planet1");
        }
        game.Quit();
    }
}

TEST_F(Galaxy, RelocatingArrivesEvenWithoutTheHyperspaceScene) {
    Withhold("planets_lightspeed_transition");
    StartAsTraveller();
    Relocate();
    EXPECT_EQ(game.Log().Take("Hyperspace animator missing"), 1);
    EXPECT_EQ(Service::CurrentPlayer->PlanetId(), "planet2");
    EXPECT_TRUE(game.CanTap("ButtonBattle"));
    game.Log().Take("lightspeed");
}

class GalaxyWithout : public Galaxy, public testing::WithParamInterface<const char*> {};

TEST_P(GalaxyWithout, ItStillOpensAndCloses) {
    Withhold(GetParam());
    StartAsTraveller();
    OpenOverview();
    EXPECT_TRUE(Service::GalaxyPlanetController->AreAllPlanetsLoaded());
    game.Tap("BtnCloseGalaxy");
    game.WaitForState<HomeState>();
    EXPECT_GT(game.Log().Take(GetParam()), 0);
    game.Log().Take("Failed to Load");
}

INSTANTIATE_TEST_SUITE_P(Asset, GalaxyWithout, testing::Values("planet_mir.", "fx_planetGlow", "planets_starfield."));

TEST_F(Galaxy, GoingHomeWhileTheDetailsLoadIsHarmless) {
    StartAsTraveller();
    bool held = true;
    game.interceptor = [&held](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
        return held && Text::Contains(request.url, "gui_planet_view") ? std::nullopt : std::optional(serve(request));
    };
    // The galaxy is left only from its own game state, which a direct visit enters once the details have
    // loaded; from the overview, a tapped planet's details load within it. The layout comes a frame later.
    Service::GalaxyViewController->GoToGalaxyView();
    game.WaitForState<GalaxyState>(90s);
    WaitForView(GalaxyViewState::ManualRotate);
    Service::GalaxyViewController->OnGalaxyObjectClicked(PlanetInFront()->PlanetSceneObject);
    ASSERT_TRUE(Details());
    ASSERT_FALSE(Details()->IsLoaded());
    Service::GalaxyViewController->GoToHome();
    game.Advance(1s);
    held = false;
    game.WaitForState<HomeState>();
    EXPECT_FALSE(Details());
}

TEST_F(Galaxy, TheConflictPanelsDelayedStepsEndWithIt) {
    StartAsTraveller();
    OpenDetails();
    const auto stateAfterReturningToView = [&](bool destroyed) {
        const Ref<PlanetDetailsTournamentsViewModule> panel = New<PlanetDetailsTournamentsViewModule>(Details());
        panel->OnScreenLoaded();
        panel->OnEvent(EventId::GalaxyPlanetInfoButton, {});
        if (destroyed) {
            panel->Destroy();
        }
        game.Advance(0.5s);
        panel->Destroy();
        return Details()
            ->GetElement<UXElement>("EventInfo")
            ->Root()
            ->GetComponent<engine::Animator>()
            ->CurrentStateName();
    };
    EXPECT_EQ(stateAfterReturningToView(true), "Resting");
    EXPECT_EQ(stateAfterReturningToView(false), "Appearing");
}

TEST_F(Galaxy, AnObjectivesRowGivesUpBothItsProjectors) {
    StartAsTraveller();
    OpenDetails();
    const auto projectOnto = [](const char* sprite) {
        return Ref(ProjectorUtils::GenerateProjector(
            ProjectorUtils::GenerateGeometryConfig(Service::StaticDataController->Get<TroopTypeVO>("empireRifleman1"),
                                                   Details()->GetElement<UXSprite>(sprite))));
    };
    const Ref<GeometryProjector> crate = projectOnto("SpriteSupplyCrate");
    const Ref<GeometryProjector> unit = projectOnto("SpriteUnit");
    const Ref<ObjectiveViewData> row = New<ObjectiveViewData>();
    row->GeoControlCrate = crate;
    row->GeoControlIcon = unit;
    row->Clear();
    EXPECT_FALSE(crate->Config);
    EXPECT_FALSE(unit->Config);
}

}  // namespace
}  // namespace kelvos
