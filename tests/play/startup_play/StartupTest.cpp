/*
 * Plays the game's start, reload, pause and restart through GameHarness, which steps frames, taps
 * controls and keeps the log and the list of actions sent to the server. Cases under Startup build
 * their own harness and so decide what is in place before the first launch, while those under
 * HomeBase use a harness whose player has already logged in once. Trouble is brought in through
 * the harness's interceptor, which sees a request before the server does and may answer it, change
 * the server's answer or hold it back. Since a reload replaces the objects behind Service, the
 * cases wait for the old Engine to go before they wait for the home state, and look up player and
 * buildings afresh afterwards.
 */
#include <nlohmann/json.hpp>

#include "game/battle/BattleInitializationData.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/Engine.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Spending.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/Dispatcher.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerConstants.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/tasks/ContentTasks.h"
#include "game/startup/world/CombineMeshManager.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/views/world/AssetMeshData.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/render/Renderer.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"
#include "support/SoakSettings.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

using engine::HttpRequest;
using engine::HttpResponse;

// Waits for the fatal alert, lets the trouble pass, and checks that its button leads to a working game.
void RecoverThroughFatalAlert(GameHarness& game, const std::string& message) {
    // The message is looked for as a part of a visible text, so a caller may pass a single word of
    // the alert, such as "connect".
    game.WaitUntil(
        [&] {
            return std::ranges::any_of(game.VisibleTexts(),
                                       [&](const std::string& text) { return Text::Contains(text, message); });
        },
        message, 90s);
    game.Screenshot("startup-alert");
    // The interceptor has to go before the tap: the button starts the game anew, and with the
    // trouble still in place that start would end in the same alert instead of the home state.
    game.interceptor = nullptr;
    game.Tap("BtnPrimary");
    game.Log().Take("");
    game.WaitForState<HomeState>();
}

// Builds an interceptor that gives a fixed answer to requests whose URL contains urlPart and
// passes the others on to the server. With "patches/" and status 404, for example, the manifest
// still loads and only the patches are missing.
GameHarness::Interceptor Replace(std::string urlPart, HttpResponse replacement) {
    // Captured by copy, since the returned function is called long after the arguments of Replace
    // are gone.
    return [=](const HttpRequest& request, const GameHarness::Serve& serve) {
        return Text::Contains(request.url, urlPart) ? replacement : serve(request);
    };
}

// The loading picture stands from the first frame, under the splash's logos and on through the main scene's
// loading screen, where the window stayed black until that screen came, and the logos, in no font, were never drawn.
TEST(Startup, TheLoadingPictureShowsFromTheFirstFrame) {
    GameHarness game;
    game.options.showSplash = true;
    game.Launch();
    bool logoSeen = false;
    // Both conditions count: the loop goes on after the main scene has come until its progress bar
    // is shown, so the change of scene itself is among the frames checked.
    for (int32_t frame = 1; engine::Application::SceneName() != Engine::MAIN_SCENE_NAME || !game.IsShown("PBarLoading");
         ++frame) {
        game.Step();
        // Checked after each single step, so one frame without the picture is enough to fail, and
        // the message tells which frame and scene it was.
        ASSERT_FALSE(game.AreasOf("Backdrop").empty())
            << "frame " << frame << " in " << engine::Application::SceneName();
        // Unlike the picture, the logo need not stand in each frame; having been seen once is kept
        // to the end of the loop.
        logoSeen = logoSeen || !game.AreasOf("Logo", 0.9f).empty();
        if (frame == 30) {
            game.Screenshot("splash-first-logo");
        }
        // Bounds the loop, which would otherwise run without end if the loading screen did not
        // come.
        ASSERT_LT(frame, 600) << "the main scene's loading screen never came";
    }
    EXPECT_TRUE(logoSeen);
    game.WaitForState<HomeState>();
}

TEST(Startup, OnlyTheFirstStartMakesAPlayer) {
    GameHarness game;
    game.options.showSplash = true;
    game.Start();
    const std::string playerId = Service::CurrentPlayer->PlayerId;
    EXPECT_FALSE(engine::Preferences().HasKey("prefPlayerSecret"));

    game.Restart();
    EXPECT_EQ(Service::CurrentPlayer->PlayerId, playerId);
    // The list of sent actions runs on across the restart, so the counts cover both starts: one
    // player made in all, but one login for each start.
    EXPECT_EQ(std::ranges::count(game.SentActions(), "auth.preauth.generatePlayer"), 1);
    EXPECT_EQ(std::ranges::count(game.SentActions(), "player.login"), 2);
}

// The id at the foot of the loading screen says what it is, as the settings say it.
TEST(Startup, TheLoadingScreenNamesThePlayersId) {
    GameHarness game;
    game.Launch();
    // The label can be on the screen before it has a text, so the wait asks for both.
    game.WaitUntil([&] { return game.IsShown("LabelPlayerID") && !game.TextOf("LabelPlayerID").empty(); },
                   "the player's id");
    EXPECT_EQ(game.TextOf("LabelPlayerID"), "Player id: " + Service::CurrentPlayer->PlayerId);
    game.WaitForState<HomeState>();
}

// Runs one broken start for each way in which the server or the content can let the game down, and
// expects the alert's button to lead out of each. The "manifest broken" answer arrives well, with
// status 200, and fails only when its content is read; "server down" has no answer at all, only a
// transport failure.
TEST(Startup, EachFailureEndsInItsAlertAndAReloadThatWorks) {
    const std::string unreachable = "connect";
    const std::string noContent = PlayerContentStartupTask::SERVER_FAILED_MESSAGE;
    // Each row holds the name for the trace, the interceptor that causes the trouble, and a part
    // of the message that the alert has to show.
    const std::tuple<const char*, GameHarness::Interceptor, std::string> cases[] = {
        {"server down", Replace("/batch/", {.failure = "Connection refused"}), unreachable},
        {"manifest broken", Replace("manifest", {.status = 200, .body = "{}"}),
         PlayerContentStartupTask::CONTENT_FAILED_MESSAGE},
        {"manifest missing", Replace("manifest", {.status = 404}), PlayerContentStartupTask::CONTENT_FAILED_MESSAGE},
        {"patch missing", Replace("patches/", {.status = 404}), unreachable},
        {"no patches",
         GameHarness::EditResult("player.content.get", [](nlohmann::json& result) { result.erase("patches"); }),
         noContent},
        {"no content root",
         GameHarness::EditResult("player.content.get", [](nlohmann::json& result) { result.erase("secureCdnRoots"); }),
         noContent},
        {"unreadable version",
         GameHarness::EditResult("player.content.get",
                                 [](nlohmann::json& result) { result["manifestVersion"] = "new"; }),
         noContent},
        {"player without a secret",
         GameHarness::EditResult("generatePlayer", [](nlohmann::json& result) { result.erase("secret"); }), "server"},
    };
    for (const auto& [name, interceptor, message] : cases) {
        SCOPED_TRACE(name);
        // A new harness for each row, with the interceptor set before the launch, so that the very
        // first request of the start already meets it.
        GameHarness game;
        game.interceptor = interceptor;
        game.Launch();
        RecoverThroughFatalAlert(game, message);
    }
}

// The server's word that the player may not go on, at one step of the start: once, as when another device's
// session has just ended, or for good.
GameHarness::Interceptor Refuse(std::string action, uint32_t status, bool once) {
    // Shared rather than held by value: the function below captures by copy and cannot change its
    // copies, and if it is itself copied, the copies still agree on whether the refusal has been
    // given.
    auto refused = std::make_shared<bool>(false);
    return [=](const HttpRequest& request, const GameHarness::Serve& serve) {
        // The server carries out the request first, and only the status in its answer is changed
        // afterwards. The rest of the answer stays as the server wrote it.
        HttpResponse response = serve(request);
        // With once set, the first request that names the action is refused and later ones pass;
        // without it, each such request is refused, however often the game tries.
        if (!(once && *refused) && Text::Contains(request.body, action)) {
            *refused = true;
            nlohmann::json answer = nlohmann::json::parse(response.body);
            // Only the first command's answer in the batch is changed; any behind it keep their
            // own status.
            answer["data"][0]["status"] = status;
            response.body = answer.dump();
        }
        return std::optional(response);
    };
}

// True if the text is contained in any visible text, so a player's id is found inside a longer
// sentence too.
bool Shows(GameHarness& game, const std::string& text) {
    return std::ranges::any_of(game.VisibleTexts(),
                               [&](const std::string& shown) { return Text::Contains(shown, text); });
}

TEST(Startup, AFatalRefusalAtTheStartIsShownAndTheStartGoesNoFurther) {
    const std::string otherDevice = "DESYNC_DUPLICATE_SESSION";
    const std::string banned = "DESYNC_BANNED";
    const std::tuple<const char*, uint32_t, std::string> cases[] = {
        {"auth.getAuthToken", ServerConstants::LOGIN_TIME_MISMATCH, otherDevice},
        {"auth.getAuthToken", ServerConstants::DESYNC_BANNED, banned},
        {"player.login", ServerConstants::DESYNC_BANNED, banned},
    };
    for (const auto& [action, status, textId] : cases) {
        SCOPED_TRACE(Concat(action, " ", status));
        GameHarness game;
        // A normal start comes first, so that the launch under test is that of a player who
        // already exists.
        game.Start();
        // The time mismatch is refused once and the ban for good. The first would let a second
        // attempt through, so the checks below also show that the game does not try again by
        // itself.
        game.interceptor = Refuse(action, status, status == ServerConstants::LOGIN_TIME_MISMATCH);
        game.Quit();
        game.Launch();
        // Polled from the launch on, when the texts may not be loaded yet, hence the test of
        // Service::Lang before its use.
        const auto says = [&] { return Service::Lang && Shows(game, Service::Lang->Get(textId)); };
        game.WaitUntil(says, textId, 60s);
        const std::string message = Service::Lang->Get(textId);
        // Time enough for a start that carried on behind the message to show itself: after it the
        // message must still stand and the state must still be the loading one.
        game.Advance(20s);
        EXPECT_TRUE(Shows(game, message));
        EXPECT_TRUE(Service::GameStateMachine->IsIn<ApplicationLoadState>());
        game.Screenshot(Concat("startup-refused-", status));
        if (status == ServerConstants::DESYNC_BANNED) {
            // With what support needs to recognise the player.
            EXPECT_TRUE(Shows(game, PlayerCredentials::PlayerId()));
            EXPECT_TRUE(game.CanTap("BtnSecondary"));
        }
        game.Log().Take("");
    }
}

TEST_F(HomeBase, ReloadsLeaveTheNumberOfObjectsLevel) {
    std::vector<size_t> levels;
    for (int32_t reload = 0; reload < SoakCount(50); ++reload) {
        Service::Engine->Reload();
        // Two waits are needed, as Reload does not replace the engine at once: without the first,
        // the second would be met by the old engine and the count would be taken before the
        // reload.
        game.WaitUntil([] { return !Service::Engine; }, "the reset");
        game.WaitUntil([] { return Service::Engine.Get(); }, "the new main scene");
        // Counted at the same point of each reload, as soon as the new engine is there and before
        // the base has loaded, so that the numbers can be compared.
        levels.push_back(Object::LiveCount());
        game.WaitForState<HomeState>();
    }
    // Measured from the second reload, so that what the first one adds once is no growth.
    // SoakCount must therefore give at least 2.
    EXPECT_EQ(levels.back(), levels[1]);
}

TEST_F(HomeBase, AReloadDropsTheOldGamesPendingCollection) {
    bool called = false;
    Service::Engine->ForceGarbageCollection(Callback([&] { called = true; }));
    Service::Engine->Reload();
    // Asked for twice before a frame has run, the reload still happens once: the count below is
    // the fixture's login and one more.
    Service::Engine->Reload();
    game.Step(2);
    game.WaitForState<HomeState>();
    EXPECT_FALSE(called);
    EXPECT_EQ(std::ranges::count(game.SentActions(), "player.login"), 2);
}

// A timer that reloads the game ends the frame's timers of both clocks: the next one due would act on a game that is
// being thrown away.
TEST_F(HomeBase, NoTimerFiresAfterOneThatReloads) {
    int fired = 0;
    const auto reload = [](uint32_t, const Cookie&) { Service::Engine->Reload(); };
    const auto count = [&fired](uint32_t, const Cookie&) { ++fired; };
    Service::ViewTimerManager->CreateViewTimer(0.01f, false, Callback(reload));
    // Same delay as the reloading timer and created after it, so both fall due together with the
    // counting one second in line.
    Service::ViewTimerManager->CreateViewTimer(0.01f, false, Callback(count));
    game.WaitUntil([] { return !Service::Engine; }, "the reset");
    game.WaitForState<HomeState>();
    // The same pair on the other clock, created anew because the first reload replaced the timer
    // managers. The counter is shared, so the one check at the end covers both clocks.
    Service::SimTimerManager->CreateSimTimer(1, false, Callback(reload));
    Service::SimTimerManager->CreateSimTimer(1, false, Callback(count));
    game.WaitUntil([] { return !Service::Engine; }, "the reset");
    game.WaitForState<HomeState>();
    EXPECT_EQ(fired, 0);
}

// A quit or a reload while a batch is on its way sends what waits behind it too: what the game showed as done was
// gone at the next start. That batch may still be lost at the quit, when what came behind it would land alone with
// the amounts of after it: the last one carries it again, and the server runs each command once.
TEST_F(HomeBase, AChangeBehindABatchOnItsWayOutlastsAQuitAndAReload) {
    game.StartWith([](nlohmann::json& player) {
        for (const char* currency : {"credits", "materials", "crystals"}) {
            PlayerEdits::SetCurrency(player, currency, 50000);
        }
        // Room for a worker bought in each case.
        player["inventory"]["storage"]["kobits"] = {{"amount", 1}, {"capacity", 5}};
        // The third storage and starport need the third headquarters.
        player["map"]["buildings"][0]["uid"] = "empireHQ3";
    });
    bool holding = true;
    // The first batch of the upgrade, and the same once it is to be lost on its way.
    std::string sent;
    std::string lost;
    // Decides for each request whether the server gets it. In the case of the lost CreditStorage
    // batch, the batch is held while holding is true; afterwards a request with exactly the same
    // body is still held, but one that carries the upgrade together with the purchase has another
    // body and passes.
    game.interceptor = [&](const HttpRequest& request, const GameHarness::Serve& serve) -> std::optional<HttpResponse> {
        const bool upgrade = Text::Contains(request.body, ServerAction::PLAYER_BUILDING_UPGRADE);
        if (sent.empty() && upgrade) {
            sent = request.body;
        }
        if ((!lost.empty() && request.body == lost) || (holding && upgrade)) {
            // Returns without calling serve, so the server does not learn of the batch.
            return std::nullopt;
        }
        return serve(request);
    };
    struct Case {
        bool quits;
        bool lost;
        const char* kind;
    };
    for (const Case& each : {Case{true, false, "Barracks"}, Case{false, false, "CreditGenerator"},
                             Case{true, true, "CreditStorage"}, Case{false, true, "Starport"}}) {
        SCOPED_TRACE(each.kind);
        // The key outlives the reload, while the entity and the player object belong to the game
        // that is thrown away; the checks at the end therefore go by key and through Service.
        const std::string key = game.KeyOf(each.kind);
        const int32_t kobits = Service::CurrentPlayer->CurrentKobitsAmount();
        SmartEntity* building = game.Entity(key);
        // Cleared so that the interceptor records this case's upgrade batch; it keeps only the
        // first one it sees.
        sent.clear();
        Service::ISupportController->StartBuildingUpgrade(
            Service::BuildingUpgradeCatalog->GetNextLevel(building->BuildingComp->BuildingType), building, false);
        Service::ServerAPI->Sync();
        // The upgrade's batch has to be under way by now, or the purchase that follows would not
        // be waiting behind it and the case would test nothing.
        ASSERT_FALSE(Service::ServerAPI->GetDispatcher()->IsFree());
        ASSERT_TRUE(GameUtils::BuyNextKobit(false));
        // Read after both changes, so it is the amount that the next game has to show again.
        const int32_t credits = Service::CurrentPlayer->Inventory->GetItemAmount("credits");

        // Lets the request reach the interceptor, which fills in sent before it is copied to lost.
        game.Advance(0.1s);
        lost = each.lost ? sent : std::string();
        // From here on upgrade batches get through, apart from the one marked as lost. It must
        // come before the quit or reload, which is when the waiting changes are sent.
        holding = false;
        if (each.quits) {
            game.Restart();
        } else {
            Service::Engine->Reload();
            game.WaitUntil([] { return !Service::Engine; }, "the reset");
            game.WaitForState<HomeState>();
        }
        EXPECT_EQ(Service::CurrentPlayer->CurrentKobitsAmount(), kobits + 1);
        EXPECT_TRUE(Service::ISupportController->FindBuildingContract(key));
        EXPECT_EQ(Service::CurrentPlayer->Inventory->GetItemAmount("credits"), credits);
        holding = true;
    }
}

TEST_F(HomeBase, OnlyALongPauseReloads) {
    for (const int32_t beyondLimit : {0, 1}) {
        game.Application().SetPaused(true);
        // Half a second short of the limit in the first round and half a second beyond it in the
        // second. The expected logins follow: 1 + 0 without a reload, then 1 + 1 with one.
        game.Clock().Advance(GameConstants::PAUSED_RELOAD_TIME - 0.5 + beyondLimit);
        game.Application().SetPaused(false);
        game.Advance(1s);
        game.WaitForState<HomeState>();
        EXPECT_EQ(std::ranges::count(game.SentActions(), "player.login"), 1 + beyondLimit);
    }
}

// A long pause reloads the game. The back key, held through the reload, asked the transitioner before the
// reloaded game's first change of world whether one was under way, which it logs as an error.
TEST_F(HomeBase, TheBackKeyWhileTheGameReloadsLogsNothing) {
    game.Application().SetPaused(true);
    game.Clock().Advance(GameConstants::PAUSED_RELOAD_TIME + 1);
    game.Application().SetPaused(false);
    // Waits first until the home state is left and then until it is back; with the second wait
    // alone, the old base would satisfy it at once.
    for (const bool home : {false, true}) {
        game.WaitUntil(
            [&] {
                engine::Input::QueueKey(engine::InputKey::Escape);
                // While the game reloads there may be no state machine at all, which counts as not
                // being home.
                return (Service::GameStateMachine && Service::GameStateMachine->IsIn<HomeState>()) == home;
            },
            home ? "the base again" : "the reload");
    }
    EXPECT_EQ(game.Log().Lines(), std::vector<std::string>());
}

TEST_F(HomeBase, APlayerWhoIsIdleForTooLongIsTakenOffline) {
    // The game runs all the while: frames that stop for as long as a pause may last start it again instead.
    constexpr int32_t STRIDES = 4;
    for (int32_t stride = 0; stride < STRIDES; ++stride) {
        // Four strides of a quarter of the limit and 1 more each, so the total passes the limit by
        // 4 while a single stride stays far below it.
        game.Clock().Advance(static_cast<double>(GameConstants::IDLE_RELOAD_TIME) / STRIDES + 1);
        game.Step();
    }
    game.Step(40);
    EXPECT_FALSE(Service::ServerAPI->Enabled);
    RecoverThroughFatalAlert(game, Service::Lang->Get("IDLE_MESSAGE"));
}

TEST_F(HomeBase, AChangeOfStateDuringAnotherIsRefused) {
    // An observer that asks for a second change of state from inside the notice of the first,
    // which is the moment at which the state machine must refuse.
    struct Meddler : Object, virtual IEventObserver {
        EatResponse OnEvent(EventId id, const Cookie&) override {
            // Taken off the list before it calls SetState, so that a notice raised by that call
            // could not bring it back here again and again.
            Service::EventManager->UnregisterObserver(this, id);
            Service::GameStateMachine->SetState(New<GalaxyState>());
            return EatResponse::NotEaten;
        }
    };
    Service::EventManager->RegisterObserver(New<Meddler>(), EventId::GameStateAboutToChange);
    // The outer change succeeds and its state is the one in force; the single log line below
    // belongs to the inner one.
    EXPECT_TRUE(Service::GameStateMachine->SetState(New<EditBaseState>(false)));
    EXPECT_TRUE(Service::GameStateMachine->IsIn<EditBaseState>());
    EXPECT_EQ(game.Log().Take("This state change has been ignored."), 1);
}

TEST_F(HomeBase, AnUnreadableBattleMapLeadsBackHome) {
    // One answer that brings no file, and one that is valid JSON but whose map is a list with a
    // number in it, so that both fetching and reading are made to fail.
    for (const HttpResponse& answer :
         {HttpResponse{.status = 404}, HttpResponse{.status = 200, .body = R"({"map":[1]})"}}) {
        game.interceptor = Replace("battles/", answer);
        const std::string battle = Service::StaticDataController->GetAll<BattleTypeVO>().front()->Uid();
        BattleStartState::GoToBattleStartState(BattleInitializationData::CreateFromBattleTypeVO(battle), nullptr);
        game.WaitForState<HomeState>();
        EXPECT_EQ(game.Log().Take("Failed to load map data"), 1);
        // Taken without a count, as the two answers need not both leave this line.
        game.Log().Take("Failed to fetch asset");
        // Opening and closing the store shows that the base answers to taps again and is not left
        // behind a loading screen.
        game.Tap("ButtonStore");
        game.Tap("BtnClose");
    }
}

TEST_F(HomeBase, AFetchedReplayThatCannotBeReadIsNotFound) {
    game.interceptor = [](const HttpRequest& request, const GameHarness::Serve& serve) {
        HttpResponse response = serve(request);
        if (Text::Contains(request.body, "player.battle.replay.get")) {
            nlohmann::json answer = nlohmann::json::parse(response.body);
            // The replay's answer is taken to be the last of its batch. Its status is set to 0
            // together with a result, so the game goes on to read the replay and fails there, not
            // at the server's refusal.
            answer["data"].back()["status"] = 0;
            answer["data"].back()["result"] = nlohmann::json::parse(R"({
                "battleLog": {"battleId": "lost", "stars": 1, "baseDamagePercent": 40, "manifestVersion": "1",
                              "attackDate": 1700000000, "looted": {}, "troopsExpended": {}, "attacker": null,
                              "defender": null},
                "replayData": {"battleType": "Pvp", "version": "broken"}
            })");
            response.body = answer.dump();
        }
        return response;
    };
    Service::PvpManager->ReplayBattle("lost", New<BattleParticipant>("neighbour", "Neighbour", FactionType::Rovuz), "");
    game.WaitUntil([&] { return Contains(game.VisibleTexts(), Service::Lang->Get("REPLAY_DATA_NOT_FOUND")); },
                   "the alert");
    EXPECT_TRUE(Service::GameStateMachine->IsIn<HomeState>());
    game.Tap("BtnPrimary");
    game.Log().Take("there is no such replay");
    EXPECT_EQ(game.Log().Take("Cannot read a replay"), 1);
    game.Advance(1s);
    // Looked at again a second after the alert is closed, so that a playback that began late would
    // be noticed.
    EXPECT_TRUE(Service::GameStateMachine->IsIn<HomeState>());
}

// As at the first launch into a battle, which names the battle and nothing else.
TEST_F(HomeBase, ABattleMapLoaderWithoutBattleDataListsItsPreloadsAndIsNoPrestigeBase) {
    BattleTypeVO* battle = Service::StaticDataController->GetAll<BattleTypeVO>().front();
    NpcMapDataLoader* loader = Service::NpcMapDataLoader->Initialize(battle);
    EXPECT_FALSE(loader->GetPreloads().empty());
    // Asked before a map has been loaded, and again below once one has been: the answer has to be
    // no both times.
    EXPECT_FALSE(loader->IsMapOwnerPrestige());

    bool loaded = false;
    // The failure callback fails the test at once, where the wait below would otherwise only run
    // out of time.
    loader->LoadMapData(Callback([&](Map*) { loaded = true; }), Callback([] { FAIL() << "the map failed"; }));
    game.WaitUntil([&] { return loaded; }, "the map");
    EXPECT_FALSE(loader->IsMapOwnerPrestige());
}

TEST(Startup, AFetchedReplayStopsListeningWhenItIsLeft) {
    constexpr const char* SIEGE = "empireSiege3";
    GameHarness game;
    game.StartWith([](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", SIEGE, 10); });
    game.Tap("ButtonBattle");
    game.Tap("BtnBattleAction");
    game.WaitForState<BattleStartState>();
    game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", SIEGE));
    // Ten taps for the ten units granted above, all on one cell.
    for (int unit = 0; unit < 10; ++unit) {
        game.TapCell(-4, -21);
    }
    // The button at the end of a battle also ends a replay, so the same condition serves for both
    // waits.
    const auto ended = [&] { return game.CanTap("ButtonPrimaryAction"); };
    game.WaitUntil(ended, "the end of the battle", 240s);
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();

    const BattleEntry* battle = Service::CurrentPlayer->BattleHistory->GetLatestValidPvPBattle();
    ASSERT_TRUE(battle);
    // Holds on to the playback states after the game has left them. The event manager is asked
    // about them by address at the end, which needs the objects to be still alive.
    std::vector<Ref<Object>> replays;
    for (int replay = 0; replay < 2; ++replay) {
        Service::PvpManager->ReplayBattle(battle->RecordID, battle->Defender, "");
        game.WaitForState<BattlePlaybackState>();
        // Taken while the replay runs, as the state machine moves on to another state when it is
        // left.
        replays.emplace_back(Cast<Object>(Service::GameStateMachine->CurrentState()));
        game.WaitUntil(ended, "the end of the replay", 240s);
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>();
    }
    for (const Ref<Object>& replay : replays) {
        auto* observer = Cast<IEventObserver>(replay.Get());
        for (const EventId id : {EventId::BattleRecordRetrieved, EventId::MapDataProcessingStart}) {
            EXPECT_FALSE(Service::EventManager->IsEventListenerRegistered(observer, id)) << ToString(id);
        }
    }
}

TEST(Startup, ABuildingSavedOnTopOfAnotherIsMovedForGood) {
    GameHarness game;
    game.StartWith([](nlohmann::json& model) {
        nlohmann::json& buildings = model["map"]["buildings"];
        // The second building gets the position of the first, so that only one of them can be
        // placed as saved.
        buildings[1]["x"] = buildings[0]["x"];
        buildings[1]["z"] = buildings[0]["z"];
    });
    EXPECT_EQ(game.Log().Take("Failed to add building"), 1);
    EXPECT_EQ(game.Log().Take("Fixed invalid position"), 1);
    // The corrected position has to reach the server before the restart, so that the next start
    // finds it there.
    game.SyncWithServer();
    game.Restart();
}

// A kind that a content update has taken away keeps nobody out: the game and its server both pass it by.
TEST(Startup, ABuildingOfAKindThatTheContentNoLongerHasIsPassedBy) {
    GameHarness game;
    game.StartWith([](nlohmann::json& model) {
        nlohmann::json& buildings = model["map"]["buildings"];
        // A copy of a real building, so that all its other fields are valid and only the unknown
        // uid is at issue. The key is changed as well, to keep it distinct from the original.
        nlohmann::json gone = buildings[0];
        gone["key"] = "bld_900";
        gone["uid"] = "empireRetiredWatchtower1";
        gone["x"] = 20;
        gone["z"] = 20;
        buildings.push_back(gone);
    });
    // Each side says so in its log.
    EXPECT_EQ(game.Log().Take("Passed by bld_900 (empireRetiredWatchtower1)"), 1);
    game.Log().Take("empireRetiredWatchtower1");
    // Passed by means that no entity was made, so looking one up by the key throws.
    EXPECT_ANY_THROW(game.Entity("bld_900"));
    game.Restart();
    // Logged again at the second start, which shows that the entry was left in the player's data
    // and not deleted.
    EXPECT_EQ(game.Log().Take("Passed by bld_900"), 1);
    game.Log().Take("empireRetiredWatchtower1");
}

// So does a contract of a unit that the content no longer has, due or not: the game passes it by, and the server
// refused every command of the start with it and kept the player reloading into the same refusal.
TEST(Startup, AContractOfAUnitThatTheContentNoLongerHasIsPassedBy) {
    // Noon UTC on 1 June 2024 in Unix seconds. Against it, one contract ended ten seconds before
    // the start and the other ends a minute after it.
    constexpr int64_t HARNESS_START = 1'717'243'200;
    GameHarness game;
    game.StartWith([](nlohmann::json& model) {
        const std::string barracks = "bld_7";
        for (const int64_t endTime : {HARNESS_START - 10, HARNESS_START + 60}) {
            model["contracts"].push_back({{"contractType", "Troop"},
                                          {"uid", "empireRetiredTrooper1"},
                                          {"buildingId", barracks},
                                          {"endTime", endTime}});
        }
    });
    EXPECT_EQ(game.Log().Take("Passed by the contract Troop empireRetiredTrooper1 on bld_7"), 2);
    EXPECT_EQ(game.Log().Take("Contract for empireRetiredTrooper1 skipped"), 2);
    // Goes past the end of the second contract, 60 seconds in, while the game runs. After the
    // restart both are overdue, and both are still passed by, so the count stays 2.
    game.Advance(90s);
    game.Restart();
    EXPECT_EQ(game.Log().Take("Passed by the contract Troop empireRetiredTrooper1"), 2);
    EXPECT_EQ(game.Log().Take("Contract for empireRetiredTrooper1 skipped"), 2);
}

TEST_F(HomeBase, WallsAreMergedExceptWhileTheBaseIsEdited) {
    // Looks the wall up at each call instead of keeping it, and judges by the renderer of its
    // mesh's first selectable object.
    const auto isWallMerged = [&] {
        SmartEntity* wall = game.Entity(game.KeyOf("Wall"));
        const auto* meshData = wall->SceneObjectViewComp->MainSceneObject()->GetComponent<AssetMeshData>();
        return Service::CombineMeshManager->IsRendererCombined(
            wall, meshData->SelectableObjects[0]->GetComponent<engine::Renderer>());
    };
    EXPECT_TRUE(isWallMerged());
    Service::GameStateMachine->SetState(New<EditBaseState>(false));
    // Checked directly after the change of state with no frame in between, so the walls have to be
    // separated, and merged again on the way back, within the change itself.
    EXPECT_FALSE(isWallMerged());
    HomeState::GoToHomeState(nullptr, false);
    EXPECT_TRUE(isWallMerged());
}

}  // namespace
}  // namespace kelvos
