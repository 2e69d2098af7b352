#include "server/LocalServer.h"

#include <ctime>
#include <filesystem>

#include "server/AnalyticsCollector.h"
#include "server/BatchRunner.h"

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
constexpr int32_t HTTP_SERVER_ERROR = 500;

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
    const std::string url = request.url.substr(0, request.url.find('?'));
    const size_t schemeEnd = url.find("//");
    const size_t pathStart = std::min(url.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 2), url.size());
    const std::string path = url.substr(pathStart);

    if (request.method == "POST" && path == BATCH_PATH) {
        return ServeBatch(request, url.substr(0, pathStart));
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
    const std::scoped_lock lock(batchMutex);
    if (!HasAccessKey(request)) {
        options.log("Refused a batch: the access key is wrong");
        return {HTTP_FORBIDDEN, "Forbidden"};
    }
    try {
        return {HTTP_OK, batches->Answer(ParseBatchForm(request.body), origin).dump()};
    } catch (const Refusal& refusal) {
        options.log(Concat("Refused a batch: ", refusal.what()));
        return {HTTP_BAD_REQUEST, "Bad request"};
    } catch (const std::exception& error) {
        options.log(Concat("A batch failed: ", error.what()));
        return {HTTP_SERVER_ERROR, "Server error"};
    }
}

bool LocalServer::HasAccessKey(const Request& request) const {
    return std::ranges::any_of(request.headers, [this](const auto& header) {
        return Text::EqualsIgnoreCase(header.first, "Authorization") &&
               Crypto::SecretsEqual(header.second, "GAE " + options.accessKey);
    });
}

// The game's analytics events, from clients that hold the access key.
LocalServer::Response LocalServer::ServeAnalytics(const Request& request) {
    if (!HasAccessKey(request)) {
        options.log("Refused an analytics event: the access key is wrong");
        return {HTTP_FORBIDDEN, "Forbidden"};
    }
    if (!analytics->Take(request.body)) {
        options.log("Refused an analytics event: it is no JSON object of a sensible size");
        return {HTTP_BAD_REQUEST, "Bad request"};
    }
    return {HTTP_OK, "{}"};
}

// The hub knows a player by the token of his session, which travels in a header of its own.
LocalServer::Response LocalServer::ServeChat(const Request& request) {
    const std::scoped_lock lock(batchMutex);
    std::string token;
    for (const auto& [name, value] : request.headers) {
        if (Text::EqualsIgnoreCase(name, "X-Player-Token")) {
            token = value;
        }
    }
    try {
        return {HTTP_OK, batches->AnswerChat(token, Document::parse(request.body)).dump()};
    } catch (const Refusal& refusal) {
        options.log(Concat("Refused a chat request: ", refusal.what()));
        return {refusal.status == WireStatus::NotAuthorized ? HTTP_UNAUTHORIZED : HTTP_BAD_REQUEST, "Refused"};
    } catch (const Document::exception&) {
        options.log("Refused a chat request: it is no JSON of the right shape");
        return {HTTP_BAD_REQUEST, "Bad request"};
    } catch (const std::exception& error) {
        options.log(Concat("A chat request failed: ", error.what()));
        return {HTTP_SERVER_ERROR, "Server error"};
    }
}

LocalServer::Credentials LocalServer::CreatePlayer() {
    const std::scoped_lock lock(batchMutex);
    return batches->CreatePlayer();
}

void LocalServer::WithWorld(const std::function<void(World& world)>& use) {
    const std::scoped_lock lock(batchMutex);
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
