#include <benchmark/benchmark.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/server/ServerActions.h"
#include "server/Database.h"
#include "server/LocalServer.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

constexpr size_t BENCH_RESIDENTS = 50;
constexpr int32_t BENCH_FEED_MESSAGES = 50;

// The local server with fifty residents, and a player who has joined the squad of the first. The content lists
// fewer residents; the others are copies of them under ids of their own, in the same squads.
class BenchWorld {
public:
    BenchWorld()
        : server({.contentFolder = PackedContentFolder(),
                  .dataFolder = folder.Path(),
                  .accessKey = "bench",
                  .clock = [this] { return now; },
                  .log = [](const std::string&) {},
                  .residentSeed = 1}) {
        server.WithWorld([this](server::World& world) { AddResidents(world); });
        player.SignUp();
        server.WithWorld([this](server::World& world) {
            const std::string squadId = world.MembershipOf(world.ResidentIds().front())->squadId;
            world.AddMember(squadId, player.Id(), server::SquadRank::Member, now);
            for (int32_t message = 0; message < BENCH_FEED_MESSAGES; ++message) {
                world.PostMessage({.squadId = squadId, .type = "chat", .senderId = player.Id(), .time = now});
            }
        });
    }

    // Each batch a second later than the last, so that the residents take their turns on the way.
    void Tick() { ++now; }

    int64_t now = 1'700'000'000;
    TemporaryFolder folder;
    server::LocalServer server;
    ProtocolPlayer player{server, "bench", [this] { return now; }};

private:
    void AddResidents(server::World& world) const {
        const std::vector<std::string> residents = world.ResidentIds();
        for (size_t copy = residents.size(); copy < BENCH_RESIDENTS; ++copy) {
            const std::string& original = residents[copy % residents.size()];
            nlohmann::json document = world.Player(original);
            document["name"] = Concat("Bench Resident ", copy);
            const std::string residentId = Text::ToHex(Crypto::Sha256(Concat("bench ", copy)).substr(0, 16));
            world.AddPlayer(residentId, "", document, true);
            if (const std::optional<server::SquadMembership> member = world.MembershipOf(original)) {
                world.AddMember(member->squadId, residentId, server::SquadRank::Member, now);
            }
        }
    }
};

void LogInToAWorldOfFiftyResidents(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) {
        world.Tick();
        benchmark::DoNotOptimize(world.player.LogIn());
    }
    state.counters["batchesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(LogInToAWorldOfFiftyResidents)->Unit(benchmark::kMillisecond)->UseRealTime();

void PollTheSquadInAWorldOfFiftyResidents(benchmark::State& state) {
    BenchWorld world;
    const nlohmann::json poll = {{"since", 0}, {"battleVersion", ""}};
    if (world.player.StatusOf(ServerAction::GUILD_NOTIFICATIONS_GET, poll) != 0) {
        state.SkipWithError("the server does not answer a squad poll");
        return;
    }
    for (auto _ : state) {
        world.Tick();
        benchmark::DoNotOptimize(world.player.Do(ServerAction::GUILD_NOTIFICATIONS_GET, poll));
    }
    state.counters["batchesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PollTheSquadInAWorldOfFiftyResidents)->Unit(benchmark::kMillisecond)->UseRealTime();

// A squad of `members`, the bench player among them, whose feed holds `kept` messages: a member whose game holds its
// place at the feed's start keeps them, as far as the feed's bound allows; with 50, nobody holds any.
class HeldFeed {
public:
    HeldFeed(BenchWorld& bench, int64_t kept, int64_t members) : bench(bench) {
        bench.server.WithWorld([&](server::World& world) {
            world.RemoveMember(bench.player.Id());
            squadId = world.AddSquad({.name = "Bench Feed", .faction = "empire", .created = bench.now});
            world.AddMember(squadId, bench.player.Id(), server::SquadRank::Owner, bench.now);
            const nlohmann::json document = world.Player(world.ResidentIds().front());
            for (int64_t member = 1; member < members; ++member) {
                const std::string id = Text::ToHex(Crypto::Sha256(Concat("feed member ", member)).substr(0, 16));
                // Players, not residents, who would take turns on the server's clock and post to the feed.
                world.AddPlayer(id, "", document);
                world.AddMember(squadId, id, server::SquadRank::Member, bench.now);
            }
            if (kept > static_cast<int64_t>(server::World::FEED_LENGTH) && members > 1) {
                server::SquadMembership holder = world.MembersOf(squadId).back();
                holder.extra[server::World::FEED_POLLED_UP_TO] = 0;
                holder.extra[server::World::FEED_HELD_UNTIL] = bench.now + 365 * 86'400;
                world.SaveMember(holder);
            }
            for (int64_t message = 0; message < kept; ++message) {
                Post(world);
            }
        });
    }

    void Post(server::World& world) {
        world.PostMessage({.squadId = squadId, .type = "chat", .senderId = bench.player.Id(), .time = bench.now});
    }

    int64_t Kept() {
        int64_t count = 0;
        bench.server.WithWorld([&](server::World& world) {
            count = server::Database::Int(
                world.Store().QueryOne("SELECT COUNT(*) FROM messages WHERE squadId = ?", {squadId}).value());
        });
        return count;
    }

    // The id of the message so many before the newest.
    int64_t IdBeforeTheNewest(int64_t back) {
        int64_t id = 0;
        bench.server.WithWorld([&](server::World& world) { id = world.NewestMessageId(squadId) - back; });
        return id;
    }

    BenchWorld& bench;
    std::string squadId;
};

// A post, in a transaction of its own as in a batch, to a feed of so many messages kept and a squad of so many members:
// the trimming that it runs walks the feed once.
void PostToAHeldSquadFeed(benchmark::State& state) {
    BenchWorld bench;
    HeldFeed feed(bench, state.range(0), state.range(1));
    for (auto _ : state) {
        bench.server.WithWorld([&](server::World& world) { feed.Post(world); });
    }
    state.counters["keptMessages"] = static_cast<double>(feed.Kept());
}
BENCHMARK(PostToAHeldSquadFeed)
    ->ArgsProduct({{50, 1'000, 5'000}, {2, 10, 50}})
    ->ArgNames({"kept", "members"})
    ->Unit(benchmark::kMicrosecond);

// A member's poll of the same feeds, a batch of its own: from his place, ten messages before the newest, as a game
// that polls at its interval asks, and from the feed's start, as a game asks that has just started.
void PollAHeldSquadFeed(benchmark::State& state) {
    BenchWorld bench;
    HeldFeed feed(bench, state.range(0), state.range(1));
    const bool fromTheStart = state.range(2) != 0;
    const nlohmann::json poll = {
        {"afterId", fromTheStart ? 0 : feed.IdBeforeTheNewest(10)}, {"since", 0}, {"battleVersion", ""}};
    size_t answered = 0;
    for (auto _ : state) {
        bench.Tick();
        answered = bench.player.Do(ServerAction::GUILD_NOTIFICATIONS_GET, poll).size();
    }
    state.counters["keptMessages"] = static_cast<double>(feed.Kept());
    state.counters["answeredMessages"] = static_cast<double>(answered);
    state.counters["batchesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PollAHeldSquadFeed)
    ->ArgsProduct({{50, 1'000, 5'000}, {2, 10, 50}, {0, 1}})
    ->ArgNames({"kept", "members", "fromTheStart"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A player's keep-alive while another player sends batches of four leaderboard reads through sixteen connections at
// once: it waits for about one of them, however many the other sends.
void KeepAliveWhileAnotherPlayerFloodsSixteenConnections(benchmark::State& state) {
    constexpr int CONNECTIONS = 16;
    BenchWorld world;
    ProtocolPlayer flooder{world.server, "bench", [&world] { return world.now; }};
    flooder.SignUp();
    std::vector<nlohmann::json> reads;
    for (int read = 0; read < 4; ++read) {
        reads.push_back(flooder.Command(ServerAction::PLAYER_LEADERBOARD_GET_LEADERS, {{"planetUid", ""}}));
    }
    int64_t loginTime = 0;
    world.server.WithWorld(
        [&](server::World& store) { loginTime = store.Player(flooder.Id())["liveness"]["lastLoginTime"]; });
    const nlohmann::json batch = {{"authKey", flooder.Token()}, {"lastLoginTime", loginTime}, {"commands", reads}};
    const server::LocalServer::Request flood = {"POST",
                                                "http://localhost/kelvos/batch/json",
                                                {{"Authorization", "GAE bench"}},
                                                "batch=" + Text::UrlEscape(batch.dump()),
                                                "127.0.0.2"};
    std::atomic<bool> stop = false;
    std::vector<std::thread> connections;
    for (int connection = 0; connection < CONNECTIONS; ++connection) {
        connections.emplace_back([&] {
            while (!stop) {
                benchmark::DoNotOptimize(world.server.Handle(flood));
            }
        });
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.player.Do(ServerAction::PLAYER_KEEP_ALIVE));
    }
    stop = true;
    for (std::thread& connection : connections) {
        connection.join();
    }
}
BENCHMARK(KeepAliveWhileAnotherPlayerFloodsSixteenConnections)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelvos
