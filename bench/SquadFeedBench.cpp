#include <benchmark/benchmark.h>

#include <ctime>

#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squads/screens/SquadMsgChatDisplay.h"
#include "game/squads/screens/SquadScreenChatView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

double FeedThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A player in another player's squad, with a feed as full as the squad's message limit allows.
void JoinASquadWithAFullFeed(GameHarness& game) {
    game.StartWith([](nlohmann::json& model) {
        model["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 14}, {"z", 14}});
    });
    // Read before: the perks' tutorial would otherwise open over the panel that is measured.
    Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
    ProtocolPlayer other(game.Server(), GameHarness::ServerAccessKey(), [&game] { return game.ServerNow(); });
    other.SignUp("empire");
    const std::string squadId = other
                                    .Do(ServerAction::GUILD_CREATE, {{"openEnrollment", true},
                                                                     {"minScoreAtEnrollment", 0},
                                                                     {"icon", "s2"},
                                                                     {"name", "Talkers"},
                                                                     {"description", ""}})
                                    .at("id");
    Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "bench", nullptr, {}));
    game.Advance(2s);
    const uint32_t now = Service::ServerAPI->ServerTime();
    std::vector<SquadMsg*> lines;
    for (int32_t i = 0; i < 2 * Service::SquadController->MessageLimit; ++i) {
        auto* line = New<SquadMsg>();
        line->Type = SquadMsgType::Chat;
        line->NotifId = Concat("bench-", std::to_string(i));
        line->TimeSent = now - 1000 + static_cast<uint32_t>(i);
        line->OwnerData = SqmOwnerData{other.Id(), "Somebody Else"};
        line->ChatData = SqmChatData{Concat("A line of the squad's chat, number ", std::to_string(i)), {}, {}};
        lines.push_back(line);
    }
    Service::SquadController->MsgManager->OnNewSquadMsgs(lines);
    game.Step();
}

// Opening the squad panel on a full feed, from the tap on the slide button until every row stands. The rows
// are made ten at a time so that no frame is long: "maxFrameMs" is the longest frame by the processor's time,
// which must stay below 16 ms, and "rows" what the feed holds at the end.
void OpenAFullSquadFeed(benchmark::State& state) {
    try {
        double longest = 0.0;
        int32_t rows = 0;
        for (auto _ : state) {
            GameHarness game;
            JoinASquadWithAFullFeed(game);
            auto* panel = Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>();
            if (!panel) {
                throw std::runtime_error("The squad panel was not made");
            }
            double total = 0.0;
            panel->ToggleSquadSlideScren();
            for (int32_t frame = 0; frame < 300 && !(panel->IsOpen() && panel->ChatView()->ChatDisplaySetup() &&
                                                     !ProcessingScreen::IsShowing());
                 ++frame) {
                const double start = FeedThreadSeconds();
                game.Step();
                const double spent = FeedThreadSeconds() - start;
                total += spent;
                longest = std::max(longest, spent);
            }
            rows = panel->ChatView()->ChatDisplay()->ItemCount();
            state.SetIterationTime(total);
        }
        state.counters["maxFrameMs"] = 1000.0 * longest;
        state.counters["rows"] = rows;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(OpenAFullSquadFeed)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvos
