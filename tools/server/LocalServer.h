#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Turns.h"

namespace kelvos::server {

class AnalyticsCollector;
class World;

// The least game server that lets the client be played on one machine. It keeps each player's progress, offers
// the sample bases as opponents and serves the packed content. It takes the client's word for currencies and
// battle results. There are no sockets in here; see SocketListener.
class LocalServer {
public:
    struct Options {
        // The packer's output.
        std::string contentFolder;
        std::string dataFolder;
        // What a client must present in its "Authorization" header.
        std::string accessKey;
        // What the local store signs its receipts with. Without one, nothing can be bought for money.
        std::string receiptKey = {};
        // "empire" or "rovuz" for a new player who starts past the first-time story, with a name and the starter
        // base of that side; when empty a new player starts in the story, nameless and without a side.
        std::string newPlayerFaction = {};
        // Seconds since 1970.
        std::function<int64_t()> clock = {};
        // Told of everything that is refused. Never given a secret or a token.
        std::function<void(const std::string&)> log = {};
        // What the residents of a new world will do follows from it; a random one when empty.
        std::optional<uint64_t> residentSeed = {};
    };

    struct Request {
        std::string method;
        // With scheme and host, from which the address of the content is made.
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers = {};
        std::string body = {};
        // The sender's network address. A caller in this process has none, and is bounded by no address's share.
        std::string address = {};
        // Takes room for an answer of so many bytes among those that the sender's listener holds until their clients
        // have taken them, and answers whether there was any. A batch or a chat request asks before it is kept: one
        // that finds none keeps nothing and is answered 503, which its client sends again. Empty for a caller that
        // holds no answers apart, such as one in this process.
        std::function<bool(size_t bytes)> holdAnswer = {};
    };

    struct Response {
        int32_t status = 0;
        std::string body;
    };

    // Throws std::runtime_error if the content cannot be read.
    explicit LocalServer(Options options);
    ~LocalServer();

    // May be called from several threads. What an answer acknowledges is on disk.
    Response Handle(const Request& request);
    // The refusal of a request whose line and headers do not let it in, which its body cannot change: a batch
    // and an analytics event need the access key, the chat hub a session's token and a size that it takes, and no
    // other request may have a body. Nothing for a request that may go on, whose body is then worth reading. It
    // waits for no batch.
    std::optional<Response> RefusalOfHead(const Request& head);

    // Makes a player, as a client's first start does.
    struct Credentials {
        std::string playerId;
        std::string secret;
    };
    Credentials CreatePlayer();

    // How long after his game's last batch a player still counts as in the game, and is offered to nobody.
    int64_t InTheGameSeconds() const;
    // How long an attack holds its base from its start, when its report does not end the hold before.
    int64_t AttackHoldSeconds() const;

    // Lets a caller read or change the world between batches, in a transaction of its own, which an exception
    // undoes. Players' documents are read anew for every batch.
    void WithWorld(const std::function<void(World& world)>& use);

private:
    class Batches;

    Response ServeFile(const std::string& path) const;
    Response ServeBatch(const Request& request, const std::string& origin);
    Response ServeChat(const Request& request);
    Response ServeAnalytics(const Request& request);
    std::optional<Response> KeyRefusal(const Request& request, const char* what) const;
    // The player whose session the request's token is.
    std::optional<std::string> ChatPlayerOf(const Request& request);
    // Whose turn a batch waits for: its player's, or its address's before it has a player.
    std::string WhoseBatch(const std::string& authKey, const std::string& address);

    Options options;
    // The world is one transaction at a time, and the players take turns at it.
    Turns turns;
    std::unique_ptr<Batches> batches;
    std::unique_ptr<AnalyticsCollector> analytics;
};

}  // namespace kelvos::server
