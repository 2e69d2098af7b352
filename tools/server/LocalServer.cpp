#include "server/LocalServer.h"

#include <ctime>
#include <filesystem>

#include "server/AnalyticsCollector.h"
#include "server/Batches.h"
#include "server/MissionActions.h"
#include "server/Residents.h"

namespace kelvos::server {

namespace {

constexpr std::string_view BATCH_PATH = "/kelvos/batch/json";
constexpr std::string_view CHAT_PATH = "/kelvos/chat";
constexpr std::string_view ANALYTICS_PATH = "/kelvos/analytics";

constexpr int32_t HTTP_OK = 200;
constexpr int32_t HTTP_BAD_REQUEST = 400;
constexpr int32_t HTTP_UNAUTHORIZED = 401;
constexpr int32_t HTTP_FORBIDDEN = 403;
constexpr int32_t HTTP_NOT_FOUND = 404;
constexpr int32_t HTTP_TOO_LARGE = 413;
constexpr int32_t HTTP_SERVER_ERROR = 500;
constexpr int32_t HTTP_UNAVAILABLE = 503;

// The most lines that a chat request may publish, each of the longest envelope, with room to spare.
constexpr size_t LARGEST_CHAT_REQUEST = 256 << 10;

// With scheme and host, or without.
std::string PathOf(const std::string& url) {
    const std::string path = url.substr(0, url.find('?'));
    const size_t schemeEnd = path.find("//");
    return path.substr(std::min(path.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 2), path.size()));
}

// Nothing for a path that leads out of the folder, by ".." or through a link.
std::optional<std::string> ReadFileWithin(const std::string& folder, const std::string& path) {
    std::error_code error;
    const std::string root = std::filesystem::canonical(folder, error).string() + "/";
    if (error || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const std::string file = std::filesystem::canonical(root + path, error);
    if (error || !file.starts_with(root) || !std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return Files::Read(file);
}

}  // namespace

LocalServer::LocalServer(Options givenOptions) : options(std::move(givenOptions)) {
    if (!options.clock) {
        options.clock = [] { return std::time(nullptr); };
    }
    if (!options.log) {
        options.log = [](const std::string& line) { fmt::print(stderr, "kelvos-server: {}\n", line); };
    }
    batches = std::make_unique<Batches>(options);
    analytics = std::make_unique<AnalyticsCollector>(options.dataFolder);
}

LocalServer::~LocalServer() = default;

LocalServer::Response LocalServer::Handle(const Request& request) {
    const std::string path = PathOf(request.url);
    if (request.method == "POST" && path == BATCH_PATH) {
        const std::string url = request.url.substr(0, request.url.find('?'));
        return ServeBatch(request, url.substr(0, url.size() - path.size()));
    }
    if (request.method == "POST" && path == CHAT_PATH) {
        return ServeChat(request);
    }
    if (request.method == "POST" && path == ANALYTICS_PATH) {
        return ServeAnalytics(request);
    }
    if (request.method == "GET" && path.starts_with(CONTENT_PATH)) {
        return ServeFile(path.substr(std::string_view(CONTENT_PATH).size()));
    }
    return {HTTP_NOT_FOUND, "Not found"};
}

// The address of a file in the manifest begins with its version, which only serves to defeat caches.
LocalServer::Response LocalServer::ServeFile(const std::string& path) const {
    const std::string folder = options.contentFolder + "/cdn";
    std::optional<std::string> bytes = ReadFileWithin(folder, path);
    if (!bytes) {
        bytes = ReadFileWithin(folder, path.substr(path.find('/') + 1));
    }
    return bytes ? Response{HTTP_OK, std::move(*bytes)} : Response{HTTP_NOT_FOUND, "Not found"};
}

LocalServer::Response LocalServer::ServeBatch(const Request& request, const std::string& origin) {
    if (std::optional<Response> refused = KeyRefusal(request, "a batch")) {
        return std::move(*refused);
    }
    try {
        // Read before its turn, which every other batch waits for.
        const Document batch = ParseBatchForm(request.body);
        const Turns::Turn turn = turns.Take(WhoseBatch(OptionalTextIn(batch, "authKey"), request.address));
        return {HTTP_OK, batches->Answer(batch, origin, request.address, request.holdAnswer)};
    } catch (const Refusal& refusal) {
        options.log(Concat("Refused a batch: ", refusal.what()));
        return {HTTP_BAD_REQUEST, "Bad request"};
    } catch (const NoRoomForAnswer& busy) {
        options.log(Concat("Put off a batch: ", busy.what()));
        return {HTTP_UNAVAILABLE, "Busy"};
    } catch (const std::exception& error) {
        options.log(Concat("A batch failed: ", error.what()));
        return {HTTP_SERVER_ERROR, "Server error"};
    }
}

// A player's batches wait behind each other, however many connections he sends them through, and those of a client that
// has no player yet behind the others of its address. By what was last committed, without waiting for a turn.
std::string LocalServer::WhoseBatch(const std::string& authKey, const std::string& address) {
    if (const std::optional<std::string> playerId = batches->PlayerOfToken(authKey)) {
        return "player " + *playerId;
    }
    return "address " + address;
}

std::optional<LocalServer::Response> LocalServer::RefusalOfHead(const Request& head) {
    const std::string path = PathOf(head.url);
    const bool post = head.method == "POST";
    if (post && path == BATCH_PATH) {
        return KeyRefusal(head, "a batch");
    }
    if (post && path == ANALYTICS_PATH) {
        return KeyRefusal(head, "an analytics event");
    }
    const auto length = std::ranges::find_if(
        head.headers, [](const auto& header) { return Text::EqualsIgnoreCase(header.first, "Content-Length"); });
    const int64_t announced = length != head.headers.end() ? ParseInt64(length->second).value_or(-1) : 0;
    if (post && path == CHAT_PATH) {
        if (announced < 0 || static_cast<uint64_t>(announced) > LARGEST_CHAT_REQUEST) {
            options.log("Refused a chat request: it is too large");
            return Response{HTTP_TOO_LARGE, "Refused"};
        }
        if (!ChatPlayerOf(head)) {
            options.log("Refused a chat request: it has no valid token");
            return Response{HTTP_UNAUTHORIZED, "Refused"};
        }
        return std::nullopt;
    }
    // Nothing else reads a body, so none is let in whoever sends it.
    if (announced != 0) {
        options.log("Refused a request: it has a body that nothing reads");
        return Response{HTTP_BAD_REQUEST, "Bad request"};
    }
    return std::nullopt;
}

std::optional<LocalServer::Response> LocalServer::KeyRefusal(const Request& request, const char* what) const {
    const bool hasKey = std::ranges::any_of(request.headers, [this](const auto& header) {
        return Text::EqualsIgnoreCase(header.first, "Authorization") &&
               Crypto::SecretsEqual(header.second, "GAE " + options.accessKey);
    });
    if (hasKey) {
        return std::nullopt;
    }
    options.log(Concat("Refused ", what, ": the access key is wrong"));
    return Response{HTTP_FORBIDDEN, "Forbidden"};
}

// The game's analytics events, from clients that hold the access key.
LocalServer::Response LocalServer::ServeAnalytics(const Request& request) {
    if (std::optional<Response> refused = KeyRefusal(request, "an analytics event")) {
        return std::move(*refused);
    }
    if (!analytics->Take(request.body)) {
        options.log("Refused an analytics event: it is no JSON object of a sensible size and depth");
        return {HTTP_BAD_REQUEST, "Bad request"};
    }
    return {HTTP_OK, "{}"};
}

// The hub knows a player by the token of his session, which travels in a header of its own. It is checked before any
// turn at the world, so that no stranger waits for a batch with a thread and a connection of the listener's.
std::optional<std::string> LocalServer::ChatPlayerOf(const Request& request) {
    std::string token;
    for (const auto& [name, value] : request.headers) {
        if (Text::EqualsIgnoreCase(name, "X-Player-Token")) {
            token = value;
        }
    }
    try {
        return batches->PlayerOfToken(token);
    } catch (const std::exception& error) {
        options.log(Concat("A chat request's token could not be checked: ", error.what()));
        return std::nullopt;
    }
}

// Whoever sent it, a body is read only once its size and its token have passed, and before its turn at the world,
// which every batch waits for.
LocalServer::Response LocalServer::ServeChat(const Request& request) {
    if (request.body.size() > LARGEST_CHAT_REQUEST) {
        options.log("Refused a chat request: it is too large");
        return {HTTP_TOO_LARGE, "Refused"};
    }
    const std::optional<std::string> playerId = ChatPlayerOf(request);
    if (!playerId) {
        options.log("Refused a chat request: it has no valid token");
        return {HTTP_UNAUTHORIZED, "Refused"};
    }
    try {
        const Document body = ParseOutsideJson(request.body);
        if (body.is_discarded()) {
            options.log("Refused a chat request: it is no JSON");
            return {HTTP_BAD_REQUEST, "Bad request"};
        }
        const Turns::Turn turn = turns.Take("player " + *playerId);
        return {HTTP_OK, batches->AnswerChat(*playerId, body, request.holdAnswer)};
    } catch (const Refusal& refusal) {
        options.log(Concat("Refused a chat request: ", refusal.what()));
        return {refusal.status == ServerConstants::STATUS_CODE_NOT_AUTHORIZED ? HTTP_UNAUTHORIZED : HTTP_BAD_REQUEST,
                "Refused"};
    } catch (const Document::exception&) {
        options.log("Refused a chat request: it is no JSON of the right shape");
        return {HTTP_BAD_REQUEST, "Bad request"};
    } catch (const NoRoomForAnswer& busy) {
        options.log(Concat("Put off a chat request: ", busy.what()));
        return {HTTP_UNAVAILABLE, "Busy"};
    } catch (const std::exception& error) {
        options.log(Concat("A chat request failed: ", error.what()));
        return {HTTP_SERVER_ERROR, "Server error"};
    }
}

LocalServer::Credentials LocalServer::CreatePlayer() {
    const Turns::Turn turn = turns.Take({});
    return batches->CreatePlayer();
}

int64_t LocalServer::InTheGameSeconds() const {
    return server::InTheGameSeconds(batches->Rules());
}

int64_t LocalServer::AttackHoldSeconds() const {
    return server::mission_actions::AttackHoldSeconds(batches->Rules());
}

void LocalServer::WithWorld(const std::function<void(World& world)>& use) {
    const Turns::Turn turn = turns.Take({});
    World& world = batches->world;
    world.Begin();
    try {
        use(world);
        world.Commit();
    } catch (...) {
        world.Rollback();
        throw;
    }
}

}  // namespace kelvos::server
