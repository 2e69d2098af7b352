#include "game/board/BuildingController.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/events/TelvaneScreen.h"
#include "game/squads/screens/AbstractLeaderboardRowView.h"
#include "game/squads/screens/LeaderboardsScreen.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/account/SettingsScreen.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/IUserInputObserver.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/world/PlanetView.h"
#include "play/views_play/ViewsFixture.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

class Touches : public Views {
protected:
    void Pinch(float fromGap, float toGap) {
        constexpr Vec2 MIDDLE{640.0f, 200.0f};
        constexpr int MOVES = 10;
        const auto finger = [&](float side, float gap) { return MIDDLE + Vec2(side * gap / 2.0f, 0.0f); };
        game.Press(finger(-1, fromGap), 0);
        game.Press(finger(1, fromGap), 1);
        for (int move = 1; move <= MOVES; ++move) {
            const float gap = Lerp(fromGap, toGap, static_cast<float>(move) / MOVES);
            game.MoveTo(finger(-1, gap), 0);
            game.MoveTo(finger(1, gap), 1);
        }
        game.Release(finger(-1, toGap), 0);
        game.Release(finger(1, toGap), 1);
        game.Advance(2s);
    }

    // How far the ground drawn at a screen corner lies beyond the map's outline, in world units; 0 inside.
    static float BeyondTheMap(Vec2 screenCorner) {
        const auto [nearLeft, nearRight, farLeft, farRight] = PlanetView::DEFAULT_CORNER_LOCATORS;
        const std::array outline = {nearLeft, farLeft, farRight, nearRight};
        const Ray ray = Eye()->Camera()->ScreenPointToRay(screenCorner);
        const Vec3 ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        float beyond = 0.0f;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec3 edge = outline[(i + 1) % outline.size()] - outline[i];
            beyond = std::max(beyond, Cross(ground - outline[i], edge).y / edge.Length());
        }
        return beyond;
    }

    static float Height() { return Eye()->CurrentCameraPosition().y; }
};

// Counts presses, and may do something in the middle of one.
class PressListener final : public Object, public virtual IUserInputObserver {
public:
    explicit PressListener(UserInputLayer layer) { Service::UserInputManager->RegisterObserver(this, layer); }

    EatResponse OnPress(int32_t, engine::SceneObject*, Vec2, Vec3) override {
        ++Presses;
        DuringPress();
        return EatResponse::NotEaten;
    }
    EatResponse OnDrag(int32_t, engine::SceneObject*, Vec2, Vec3) override { return EatResponse::NotEaten; }
    EatResponse OnRelease(int32_t) override {
        ++Releases;
        return EatResponse::NotEaten;
    }
    EatResponse OnScroll(float, Vec2) override { return EatResponse::NotEaten; }

    int Presses = 0;
    int Releases = 0;
    std::function<void()> DuringPress = [] {};
};

TEST_F(Touches, TheGroundStaysUnderADraggingFinger) {
    game.Start();
    Vec3 held;
    ASSERT_TRUE(Eye()->GetGroundPosition(Vec3(OPEN_GROUND), held));
    const Vec2 target = OPEN_GROUND + Vec2(120.0f, 40.0f);
    game.Press(OPEN_GROUND);
    for (int move = 1; move <= 10; ++move) {
        game.MoveTo(Lerp(OPEN_GROUND, target, static_cast<float>(move) / 10.0f));
    }
    game.Advance(1s);
    EXPECT_LT((Vec2(Eye()->Camera()->WorldToScreenPoint(held)) - target).Length(), 12.0f);
}

TEST_F(Touches, PanningEndsAtTheEdgeOfTheMap) {
    game.Start();
    for (Vec2 stroke : {Vec2(400, 0), Vec2(-400, 0), Vec2(0, 300), Vec2(0, -300)}) {
        const Vec3 start = Eye()->CurrentLookatPosition();
        // Pushing on against the edge may slide the view along it, never over it.
        for (int times : {10, 5}) {
            for (int i = 0; i < times; ++i) {
                game.Drag(Vec2(640, 360) - stroke / 2.0f, Vec2(640, 360) + stroke / 2.0f);
            }
            game.Advance(3s);
            for (Vec2 corner : {Vec2(0, 0), Vec2(1280, 0), Vec2(0, 720), Vec2(1280, 720)}) {
                EXPECT_LT(BeyondTheMap(corner), 0.5f)
                    << stroke.x << "," << stroke.y << " at " << corner.x << "," << corner.y;
            }
        }
        EXPECT_GT((Eye()->CurrentLookatPosition() - start).Length(), 20.0f);
        game.Screenshot(Concat("camera-edge-", stroke.x, "-", stroke.y));
    }
}

TEST_F(Touches, PinchAndWheelZoomBetweenTheSameLimits) {
    game.Start();
    const float start = Height();
    for (int i = 0; i < 4; ++i) {
        Pinch(100, 600);
    }
    const float lowest = Height();
    game.Screenshot("camera-lowest");
    for (int i = 0; i < 4; ++i) {
        Pinch(600, 100);
    }
    const float highest = Height();
    game.Screenshot("camera-highest");
    EXPECT_LT(lowest, start - 10.0f);
    EXPECT_GT(highest, start + 10.0f);

    for (const auto& [notches, limit] : {std::pair(1.0f, lowest), std::pair(-1.0f, highest)}) {
        for (int i = 0; i < 60; ++i) {
            engine::Input::QueueWheel(notches);
            game.Step(2);
        }
        game.Advance(3s);
        EXPECT_NEAR(Height(), limit, 3.0f);
    }
}

// On a squarish screen the map lets the camera rise higher than anywhere else; the highest place it lets the
// camera reach, and the glides away from it, must never count as the camera being lost.
TEST_F(Touches, TheHighestZoomOnASquareScreenIsNeverTakenForALostCamera) {
    constexpr float CAMERA_CEILING = 700.0f;
    game.Start();
    engine::Screen::Resize(1000, 1000);
    // As a new ground does: the map's limits are taken anew for this screen.
    Service::WorldInitializer->View->ComputeCornerLocators();
    for (int i = 0; i < 60; ++i) {
        engine::Input::QueueWheel(-1.0f);
        game.Step(2);
    }
    game.Advance(3s);
    EXPECT_GT(Height(), 500.0f);
    EXPECT_LE(Height(), CAMERA_CEILING);

    // The galaxy puts the base's camera as high as the map allows, and the way home zooms in from there.
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(2s);
    game.Tap("BtnClosePlanetView");
    game.WaitForState<HomeState>();
    game.Advance(3s);
    EXPECT_GT(Height(), 400.0f);
    EXPECT_LE(Height(), CAMERA_CEILING);
    EXPECT_TRUE(game.Log().Lines().empty()) << game.Log().Lines().front();
}

// The limits of the picture follow the screen. On a screen that turned tall, and then far wider than high,
// zooming out all the way and the galaxy's trip home keep the picture over the map and never lose the camera.
TEST_F(Touches, AfterAResizeThePictureStaysOverTheMap) {
    game.Start();
    for (const auto& [width, height] : {std::pair(800, 1400), std::pair(2143, 618)}) {
        engine::Screen::Resize(width, height);
        game.Advance(2s);
        const auto pictureOverTheMap = [&](std::string_view when) {
            const Vec2 size(static_cast<float>(width), static_cast<float>(height));
            for (Vec2 corner : {Vec2(0, 0), Vec2(size.x, 0), Vec2(0, size.y), size}) {
                EXPECT_LT(BeyondTheMap(corner), 0.5f)
                    << width << "x" << height << " " << when << " at " << corner.x << "," << corner.y;
            }
        };
        for (int i = 0; i < 60; ++i) {
            engine::Input::QueueWheel(-1.0f);
            game.Step(2);
        }
        game.Advance(3s);
        pictureOverTheMap("zoomed out");

        game.Tap("ButtonBattle");
        game.WaitForState<GalaxyState>(90s);
        game.Advance(2s);
        game.Tap("BtnClosePlanetView");
        game.WaitForState<HomeState>();
        game.Advance(3s);
        pictureOverTheMap("back from the galaxy");
        ASSERT_TRUE(game.Log().Lines().empty()) << game.Log().Lines().front();
    }
}

// A jump of the camera cuts a glide short: the camera stays where it landed, or the speed of the glide would carry
// it past the heights that the landing place was chosen within.
TEST_F(Touches, TheCameraStaysWhereItJumpsToInTheMiddleOfAGlide) {
    game.Start();
    MainCamera* eye = Eye();
    const Vec3 start = eye->CurrentCameraPosition();
    eye->AnchorCamera(start + Vec3(0.0f, 60.0f, 0.0f));
    game.Step(3);
    ASSERT_TRUE(eye->IsStillMoving());
    const Vec3 landing = eye->CurrentCameraPosition() + Vec3(0.0f, 10.0f, 0.0f);
    eye->PositionCamera(landing);
    game.Step(5);
    EXPECT_LT((eye->CurrentCameraPosition() - landing).Length(), 0.01f);
}

// Looking down from the top, as the editor does, on a wide screen that lets the camera rise but little, a long zoom
// out, as a fast wheel or pad gives it, rises to the highest place: not lower than it was, and never under the
// ground, where the camera would be taken for lost.
TEST_F(Touches, ALongZoomOutFromTheTopRisesToTheHighestPlace) {
    game.Start();
    game.TapBuilding(game.KeyOf("HQ"));
    game.Advance(1s);
    game.Tap("ButtonContext (ButtonContextParent_Move)");
    game.WaitForState<EditBaseState>();
    engine::Screen::Resize(2400, 600);
    game.Advance(2s);
    // Over the interface the wheel is the lists', so the pointer rests on the map, away from the buttons.
    engine::Input::QueuePointerMove(Vec2(1200.0f, 300.0f));
    game.Advance(1s);
    const float start = Height();
    std::optional<float> highest;
    for (const float notches : {-10.0f, -50.0f, -200.0f}) {
        const float before = Height();
        engine::Input::QueueWheel(notches);
        game.Advance(2s);
        ASSERT_TRUE(game.Log().Lines().empty()) << notches << ": " << game.Log().Lines().front();
        EXPECT_GE(Height(), before - 0.5f) << notches;
        EXPECT_NEAR(Height(), highest.value_or(Height()), 0.5f) << notches;
        highest = Height();
    }
    EXPECT_GT(Height(), start + 1.0f);
}

TEST_F(Touches, DeniedInputReachesNeitherButtonsNorBuildingsUntilAllowedAgain) {
    game.Start();
    const Vec2 store = game.PointOfElement("ButtonStore").value();
    Service::UserInputInhibitor->DenyAllForSeconds(3.0f);
    game.TapAt(store);
    game.TapBuilding(TURRET);
    EXPECT_FALSE(Service::ScreenController->GetHighestLevelScreen<StoreScreen>());
    EXPECT_FALSE(Service::BuildingController->SelectedBuilding());

    game.Advance(3s);
    game.TapBuilding(TURRET);
    EXPECT_EQ(Service::BuildingController->SelectedBuilding(), game.Entity(TURRET));
}

// A finger held on a button of the HUD presses the button alone, also where it holds the button's badge, which
// stands out of the button's corner: a hold that reached the ground there began editing the base.
TEST_F(Touches, AHoldOnAButtonOrItsBadgeDoesNotReachTheBaseBeneath) {
    game.Start();
    game.Advance(2s);
    std::vector<Vec2> points;
    for (const char* button : {"Newspaper", "ButtonLog", "ButtonSettings", "ButtonStore", "ButtonBattle"}) {
        points.push_back(game.PointOfElement(button).value());
    }
    const std::vector<Rect> badges = game.AreasOf("SpriteJewel");
    ASSERT_FALSE(badges.empty());
    for (const Rect& badge : badges) {
        for (const Vec2 corner : {badge.Min(), badge.Max(), Vec2(badge.x, badge.YMax()), Vec2(badge.XMax(), badge.y)}) {
            points.push_back(Lerp(badge.Center(), corner, 0.8f));
        }
    }
    const auto home = [&] {
        while (!Service::GameStateMachine->IsIn<HomeState>() ||
               Service::ScreenController->GetHighestLevelScreen<ScreenBase>()) {
            Service::GameStateMachine->IsIn<EditBaseState>() ? game.Tap("ButtonExitEdit") : game.Back();
            game.Advance(2s);
        }
    };
    for (const Vec2 point : points) {
        game.Hold(point, 1200ms);
        game.Advance(2s);
        EXPECT_FALSE(Service::GameStateMachine->IsIn<EditBaseState>()) << point.x << ", " << point.y;
        home();
    }

    // A tap on the news' badge, beside its button, opens the news.
    const std::vector<Rect> news = game.AreasOf("SpriteJewelNewsHolo");
    ASSERT_EQ(news.size(), 1u);
    game.TapAt(Lerp(news[0].Center(), Vec2(news[0].x, news[0].YMax()), 0.8f));
    game.Advance(2s);
    EXPECT_TRUE(Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>());
    home();

    // A badge that lies on a card beside the card's button, not on the button, leaves its touches to the button.
    game.Tap("ButtonStore");
    game.Tap("TabStructures");
    game.Advance(2s);
    const std::vector<Rect> counts = game.AreasOf("SpriteJewelItems");
    ASSERT_FALSE(counts.empty());
    game.TapAt(counts[0].Center());
    game.Advance(1s);
    EXPECT_TRUE(Service::BuildingController->IsPurchasing());
}

// Input turned off under a held finger, as by a button that changes the world, lets the finger go for those
// that heard its press. A release given to the world for a press on a button had the base editor select the
// building of an earlier touch, which the change of world had taken apart.
TEST_F(Touches, InputTurnedOffReleasesAFingerOnlyWhereItsPressWasHeard) {
    game.Start();
    const Ref<PressListener> screen = New<PressListener>(UserInputLayer::Screen);
    const Ref<PressListener> world = New<PressListener>(UserInputLayer::World);
    for (const Vec2 point : {game.PointOfElement("ButtonStore").value(), OPEN_GROUND}) {
        game.Press(point);
        Service::UserInputManager->Enable(false);
        EXPECT_EQ(screen->Releases, screen->Presses);
        EXPECT_EQ(world->Releases, world->Presses);
        Service::UserInputManager->Enable(true);
        game.Release(point);
        game.Advance(200ms);
    }
    EXPECT_EQ(screen->Presses, 2);
}

// The question is the game's own dialog, where the desktop's own box came up in a small system font unlike every
// other dialog: its no and the back key leave the game playing, and its yes quits.
TEST_F(Touches, BackClosesTheScreenAndThenAsksBeforeQuitting) {
    game.Start();
    game.Tap("ButtonStore");
    game.Advance(1s);
    ASSERT_TRUE(Service::ScreenController->GetHighestLevelScreen<StoreScreen>());
    game.Back();
    game.Advance(1s);
    EXPECT_FALSE(Service::ScreenController->GetHighestLevelScreen<StoreScreen>());

    const std::string question = Service::Lang->Get("EXIT_APP_SCREEN_MESSAGE");
    const auto asks = [&] {
        const std::vector<std::string> texts = game.VisibleTexts();
        return std::ranges::find(texts, question) != texts.end();
    };
    for (const std::string answer : {"BtnSecondary", "back", "BtnPrimary_2option"}) {
        SCOPED_TRACE(answer);
        game.Back();
        game.Advance(1s);
        ASSERT_TRUE(asks());
        if (answer == "back") {
            game.Back();
        } else {
            game.Screenshot("quit-question");
            game.Tap(answer);
        }
        game.Advance(1s);
        EXPECT_FALSE(asks());
        EXPECT_EQ(game.Application().QuitRequested(), answer == "BtnPrimary_2option");
    }
    EXPECT_TRUE(engine::CurrentBackend().host->Alerts.empty());
}

// While the world is being changed there is nothing to go back to: neither a back press nor the planet's close
// button, just after a battle was chosen in the galaxy, may also start the way home.
TEST_F(Touches, NothingLeavesForHomeWhileABattleIsBeingEntered) {
    StartWithArmy();
    for (const bool back : {true, false}) {
        game.Tap("ButtonBattle");
        game.WaitUntil([&] { return game.CanTap("BtnClosePlanetView") && game.CanTap("BtnBattleAction"); },
                       "the planet's buttons");
        game.Advance(1s);
        // Quicker than the harness's taps, which wait for the game to settle and the button to go.
        const auto tap = [&](const char* button) {
            const Vec2 point = game.PointOfElement(button).value();
            game.Press(point);
            game.Release(point);
        };
        if (back) {
            game.Tap("BtnBattleAction");
            game.Back();
        } else {
            tap("BtnBattleAction");
            tap("BtnClosePlanetView");
        }
        game.WaitForState<BattleStartState>(90s);
        ASSERT_TRUE(game.Log().Lines().empty()) << (back ? "back: " : "close: ") << game.Log().Lines().front();
        game.Restart();
    }
}

// Once the way home from a scouted base has begun, neither the next battle nor home again may start another.
TEST_F(Touches, TheBattleButtonsDoNothingWhileTheWayHomeRuns) {
    StartWithArmy();
    Scout();
    const Vec2 home = game.PointOfElement("ButtonHome").value();
    const Vec2 next = game.PointOfElement("ButtonNextBattle").value();
    for (const Vec2 point : {home, next, home}) {
        game.Press(point);
        game.Release(point);
    }
    game.WaitForState<HomeState>(90s);
    EXPECT_TRUE(game.Log().Lines().empty()) << game.Log().Lines().front();
}

// From the moment a change of world is asked for until it is done, no touch reaches the game, so that no
// button can begin a second change that the first would refuse half way, with an error: each way to another
// world is taken while every button that was there before, and the back key, are pressed again and again.
TEST_F(Touches, NoTouchReachesTheGameWhileTheWorldChanges) {
    // The loading screen's pictures come late, as over a slow network: until they are there no wipe has begun.
    game.assetDelay = [](const std::string& asset) {
        return asset.starts_with("gui_battleTrans") || asset.starts_with("planet_loading") ? 20 : 0;
    };
    StartWithArmy();
    const Ref<PressListener> listener = New<PressListener>(UserInputLayer::Screen);
    const auto changing = [] {
        const WorldTransitioner* worlds = Service::WorldTransitioner;
        return worlds->IsTransitioning() || worlds->IsSoftWiping();
    };
    int stormed = 0;
    int reached = 0;
    const auto takeUnderFire = [&](const char* entry) {
        game.Advance(1s);
        std::vector<Vec2> points;
        for (const std::string& name : game.TappableElements()) {
            points.push_back(game.PointOfElement(name).value());
        }
        const Vec2 start = game.PointOfElement(entry).value();
        game.Press(start);
        game.Release(start);
        for (int round = 0; round < 40 && changing(); ++round) {
            engine::Input::QueueKey(engine::InputKey::Escape);
            for (size_t tap = 0; tap < points.size() && changing(); ++tap, ++stormed) {
                const int before = listener->Presses;
                game.Press(points[tap]);
                reached += changing() ? listener->Presses - before : 0;
                game.Release(points[tap]);
            }
        }
    };

    game.Tap("ButtonBattle");
    takeUnderFire("BtnBattleAction");
    game.WaitForState<BattleStartState>(90s);
    takeUnderFire("ButtonNextBattle");
    game.WaitForState<BattleStartState>(90s);
    takeUnderFire("ButtonHome");
    game.WaitForState<HomeState>(90s);
    EXPECT_GT(stormed, 40);
    EXPECT_EQ(reached, 0);
}

// A screen that closes as the world begins to change ends its closing animation, which holds touches back while it
// runs, before the wipe has begun: the buttons behind it stay untouchable, and a tap there opens nothing and
// begins no second change.
TEST_F(Touches, AScreenThatClosesAsTheWorldChangesLetsNoTouchThrough) {
    game.assetDelay = [](const std::string& asset) { return asset.starts_with("gui_battleTrans") ? 40 : 0; };
    game.Start();
    game.Tap("ButtonLeaderboard");
    const auto leaderboards = [] { return Service::ScreenController->GetHighestLevelScreen<LeaderboardsScreen>(); };
    game.WaitUntil([&] { return leaderboards() && !leaderboards()->RowViews().empty(); }, "the leaderboards");
    game.Advance(2s);
    const AbstractLeaderboardRowView* first = leaderboards()->RowViews().front();
    game.Tap(first->GetItem()->RootName());
    game.Advance(1s);
    game.Tap(first->primaryButton->RootName());
    game.WaitUntil([&] { return Service::WorldTransitioner->IsTransitioning() && !leaderboards(); },
                   "the way to the other base, without the leaderboards");
    game.Advance(0.5s);
    ASSERT_TRUE(Service::WorldTransitioner->IsTransitioning()) << "the wipe came too soon to try";
    const Vec2 settings = game.PointOfElement("ButtonSettings").value();
    game.Press(settings);
    game.Release(settings);
    EXPECT_EQ(Service::ScreenController->GetHighestLevelScreen<SettingsScreen>(), nullptr);
    game.WaitForState<NeighborVisitState>(90s);
    EXPECT_EQ(leaderboards(), nullptr);
    EXPECT_EQ(game.Log().Lines(), std::vector<std::string>());
}

// Each screen's animation holds touches back while it plays. Of two that overlap, the store opening while the
// settings close, the first to end gives nothing back while the other still plays, so that neither screen can be
// tapped in its animation; touches come back with the end of the last.
TEST_F(Touches, OverlappingScreenAnimationsGiveTouchesBackOnlyWithTheLast) {
    game.Start();
    const auto uiTakesTouches = [] { return Service::CameraManager->UXCamera()->ReceiveEvents(); };
    game.Tap("ButtonSettings");
    const auto settings = [] { return Service::ScreenController->GetHighestLevelScreen<SettingsScreen>(); };
    game.WaitUntil([&] { return settings() && settings()->TransitionedIn(); }, "the settings");
    game.Advance(1s);
    bool settingsClosed = false;
    settings()->OnModalResult = Callback([&](const Cookie&, const Cookie&) { settingsClosed = true; });

    const Ref<StoreScreen> store = New<StoreScreen>();
    Service::ScreenController->AddScreen(store);
    game.WaitUntil([&] { return store->IsLoaded() && !uiTakesTouches(); }, "the store's opening");
    settings()->Close({});
    int32_t framesWithOneStillPlaying = 0;
    for (int32_t frame = 0; frame < 60 && !(settingsClosed && store->TransitionedIn()); ++frame) {
        game.Step();
        if (settingsClosed != store->TransitionedIn()) {
            ++framesWithOneStillPlaying;
            EXPECT_FALSE(uiTakesTouches()) << "frame " << frame;
        }
    }
    ASSERT_TRUE(settingsClosed && store->TransitionedIn());
    ASSERT_GT(framesWithOneStillPlaying, 0) << "the two animations did not overlap";
    EXPECT_TRUE(uiTakesTouches());
    game.Tap("BtnClose");
    EXPECT_TRUE(store->IsClosing());
}

TEST_F(Touches, EachObserverHearsAPressOnceWhateverTheOthersDoMeanwhile) {
    game.Start();
    UserInputManager* input = Service::UserInputManager;
    const Ref bystander = New<PressListener>(UserInputLayer::UX);
    const std::vector<Ref<PressListener>> listeners = {New<PressListener>(UserInputLayer::Screen),
                                                       New<PressListener>(UserInputLayer::Screen),
                                                       New<PressListener>(UserInputLayer::Screen)};
    const std::function<void()> disturbances[] = {
        [&] { input->UnregisterObserver(bystander, UserInputLayer::UX); }, [&] { input->ReleaseAllFingers(); },
        [&] { input->UnregisterObserver(listeners[1], UserInputLayer::Screen); }};
    int presses = 0;
    for (const std::function<void()>& disturb : disturbances) {
        listeners[1]->DuringPress = disturb;
        game.TapAt(OPEN_GROUND);
        ++presses;
        for (const PressListener* listener : listeners) {
            EXPECT_EQ(listener->Presses, presses);
        }
    }
}

TEST_F(Touches, ATapDeploysOneUnitAndAHoldFiveASecond) {
    StartWithArmy();
    Scout();
    Choose(RIFLEMAN);
    game.TapAt(game.PointOfCell(0, 0));
    EXPECT_EQ(RiflemenLeft(), 20);
    game.Screenshot("camera-refused-deploy");

    game.TapAt(LandingPoint());
    EXPECT_EQ(RiflemenLeft(), 19);
    game.Advance(1s);
    game.Hold(LandingPoint(), 2s);
    EXPECT_NEAR(RiflemenLeft(), 10, 1);
    const int32_t left = RiflemenLeft();
    game.Advance(1s);
    EXPECT_EQ(RiflemenLeft(), left);
}

}  // namespace
}  // namespace kelvos
