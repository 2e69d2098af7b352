#include <nlohmann/json.hpp>

#include "fuzz/Fuzzing.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/LoginResponse.h"
#include "game/staticdata/json/JsonParser.h"
#include "runtime/engine/io/WebTransport.h"
#include "support/GameHarness.h"

namespace kelvos::fuzzing {

// Boots the game up to its login, and leaves it waiting there for good.
std::vector<std::string> Prepare() {
    static std::string answer;
    auto* game = new GameHarness();
    game->interceptor = [](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (!Text::Contains(request.body, "player.login")) {
            return serve(request);
        }
        answer = nlohmann::ordered_json::parse(serve(request).body).at("data").back().at("result").dump();
        return std::nullopt;
    };
    game->Launch();
    game->WaitUntil([] { return !answer.empty(); }, "the login");
    Service::Logger->ErrorLevels = LogLevel::None;
    return {answer};
}

void Read(std::string_view input) {
    try {
        // Each answer is read into a new player, as at a start of the game.
        Service::CurrentPlayer.Clear();
        New<CurrentPlayer>()->Init();
        New<LoginResponse>()->FromObject(JsonParser(input).Parse());
    } catch (const std::exception&) {
        // The dispatcher counts any exception from a result as a failed exchange.
    }
}

}  // namespace kelvos::fuzzing
