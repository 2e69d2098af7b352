#include <benchmark/benchmark.h>

#include <ctime>

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/screens/LeaderboardsScreen.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/board/SquadWarBoardElements.h"
#include "game/squadwar/board/WarBoardBuildingController.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

double SocialThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The frames of one opening, by the processor's time of the game's thread. The harness answers the game's
// requests on that thread, but for a player the server is a program of its own, so its share is left out.
struct Opening {
    explicit Opening(GameHarness& game) {
        game.interceptor = [this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            const double start = SocialThreadSeconds();
            engine::HttpResponse response = serve(request);
            serverSeconds += SocialThreadSeconds() - start;
            return std::optional(std::move(response));
        };
    }

    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

    // Forgets the frames so far.
    void Begin() {
        longest = 0.0;
        total = 0.0;
        frames = 0;
    }

    double longest = 0.0;
    double total = 0.0;
    double serverSeconds = 0.0;
    int32_t frames = 0;

    // Steps the game until `done`, and then for `settle` frames more, in which what came last fades in.
    void Run(GameHarness& game, const std::function<bool()>& done, int32_t settle, const char* what) {
        constexpr int32_t MOST_FRAMES = 3000;
        int32_t left = settle;
        while (left > 0) {
            if (frames == MOST_FRAMES) {
                throw std::runtime_error(Concat(what, " did not open"));
            }
            Frame([&game] { game.Step(); });
            if (done()) {
                --left;
            }
        }
    }

    // A tap on the element once it can be tapped, its press and its release each a frame of their own.
    void Tap(GameHarness& game, std::string_view element) {
        Run(game, [&] { return game.CanTap(element); }, 1, "a button");
        const std::optional<Vec2> point = game.PointOfElement(element);
        Frame([&] { game.Press(*point); });
        Frame([&] { game.Release(*point); });
    }

    void Frame(const std::function<void()>& step) {
        const double start = SocialThreadSeconds();
        const double served = serverSeconds;
        step();
        const double spent = SocialThreadSeconds() - start - (serverSeconds - served);
        total += spent;
        longest = std::max(longest, spent);
        ++frames;
    }

    void Report(benchmark::State& state, double worst) const {
        state.counters["maxFrameMs"] = 1000.0 * worst;
        state.counters["frames"] = frames;
    }
};

// Rows fade in a few at a time; five seconds see a full list in.
constexpr int32_t SETTLE_FRAMES = 150;

LeaderboardsScreen* Leaderboards() {
    return Service::ScreenController->GetHighestLevelScreen<LeaderboardsScreen>();
}

// Opening the leaderboards from the home base's button, on the conflict that runs, until its rows have faded in;
// then the tab of the top squads. The local world's residents fill both. "maxFrameMs" is the longest frame by
// the processor's time, which must stay below 16 ms.
void OpenTheLeaderboards(benchmark::State& state) {
    try {
        double worst = 0.0;
        for (auto _ : state) {
            GameHarness game;
            Opening opening(game);
            game.Start();
            opening.Tap(game, "ButtonLeaderboard");
            opening.Run(
                game, [] { return Leaderboards() && Leaderboards()->CurrentTab() != SocialTabs::Empty; }, SETTLE_FRAMES,
                "the leaderboards");
            opening.Tap(game, "BtnSquads");
            opening.Run(
                game, [] { return Leaderboards()->CurrentTab() == SocialTabs::Squads; }, SETTLE_FRAMES,
                "the top squads");
            worst = std::max(worst, opening.longest);
            state.SetIterationTime(opening.total);
            opening.Report(state, worst);
            state.counters["rows"] = static_cast<double>(Leaderboards()->RowViews().size());
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(OpenTheLeaderboards)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

bool WarBoardStands() {
    const auto& buildings = Service::WarBoardBuildingController->GetCurrentParticipantBuildingList();
    return !buildings.empty() && std::ranges::all_of(buildings, [](const auto& building) {
        return building->Building->ChildCount() > 0 && building->PlayerInfo->IsLayoutLoaded();
    });
}

// An officer of a squad of three, the two others speaking the protocol, which the server has matched with a
// squad of residents.
void MeetARivalSquad(GameHarness& game, std::vector<std::unique_ptr<ProtocolPlayer>>& others) {
    // A war wants headquarters of some level on both sides.
    const auto raiseHeadquarters = [](nlohmann::json& model, const char* uid) {
        for (nlohmann::json& building : model["map"]["buildings"]) {
            if (building["uid"].get<std::string>().find("HQ") != std::string::npos) {
                building["uid"] = uid;
            }
        }
    };
    game.StartWith([&](nlohmann::json& model) {
        raiseHeadquarters(model, "empireHQ4");
        model["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 14}, {"z", 14}});
    });
    // Read before: the perks' tutorial would otherwise stand before the squad screen of the sign-up.
    Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
    for (int32_t i = 0; i < 2; ++i) {
        others.push_back(std::make_unique<ProtocolPlayer>(game.Server(), GameHarness::ServerAccessKey(),
                                                          [&game] { return game.ServerNow(); }));
        others.back()->SignUp("empire");
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json document = world.Player(others.back()->Id());
            raiseHeadquarters(document["playerModel"], "empireHQ3");
            world.SavePlayer(others.back()->Id(), document);
        });
    }
    const std::string squadId = others[0]
                                    ->Do(ServerAction::GUILD_CREATE, {{"openEnrollment", true},
                                                                      {"minScoreAtEnrollment", 0},
                                                                      {"icon", "s2"},
                                                                      {"name", "Warband"},
                                                                      {"description", ""}})
                                    .at("id");
    others[1]->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "bench", nullptr, {}));
    game.Advance(1s);
    others[0]->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Service::CurrentPlayer->PlayerId}});
    game.Advance(31s);

    SquadWarManager* war = Service::SquadController->WarManager;
    war->StartMatchMakingPreparation();
    game.Advance(1s);
    game.Tap("BtnStartWarConfirm");
    game.SyncWithServer();
    game.Advance(91s);
    game.WaitUntil([war] { return war->WarExists(); }, "the war", 90s);
}

// Entering the war board from the home base, until every base of the squad stands on it with its model and
// name, and a second more. "maxFrameMs" as for the leaderboards.
void OpenTheWarBoard(benchmark::State& state) {
    try {
        double worst = 0.0;
        for (auto _ : state) {
            GameHarness game;
            Opening opening(game);
            std::vector<std::unique_ptr<ProtocolPlayer>> others;
            MeetARivalSquad(game, others);
            opening.Begin();
            Service::SquadController->WarManager->EnterWarBoardMode();
            opening.Run(
                game,
                [] {
                    return Service::GameStateMachine->IsIn<WarBoardState>() && Service::WarBoardBuildingController &&
                           WarBoardStands();
                },
                SETTLE_FRAMES, "the war board");
            worst = std::max(worst, opening.longest);
            state.SetIterationTime(opening.total);
            opening.Report(state, worst);
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(OpenTheWarBoard)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvos
