#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "server/LocalServer.h"

namespace kelvos::server {

// Puts a LocalServer on a port, from its construction to its destruction, over HTTP/1.1 with one request to a
// connection. Strangers may reach the port, and none of them may hold up the others: a request's head and body
// must arrive within a deadline, and its answer be taken within another, one address holds only so many
// connections at once, and a body is read only once the head has been let in (see LocalServer::RefusalOfHead).
// A stop waits for the answers that are being worked out, not for the clients who take them. What a connection
// cannot have, memory among it, costs that connection alone.
class SocketListener {
public:
    static constexpr const char* LOOPBACK = "127.0.0.1";

    struct Limits {
        // From a connection's acceptance to the last byte of its request's body.
        std::chrono::milliseconds requestDeadline = std::chrono::seconds(30);
        // A client has a batch, a chat request and a few downloads in flight at a time; a connection beyond
        // these is answered 503 at once.
        size_t connectionsPerAddress = 16;
        // Each connection has a thread, whatever its address. When all are open, the one that has waited longest
        // for its head, or else for its body, or else the one whose answer began longest ago, is cut off for a
        // newcomer, whose thread starts once the other's has ended. Only those whose answers are being worked out
        // are never cut off.
        size_t connections = 256;
        // From an answer's first byte to its last: this, and a second more for each `answerPace` bytes of it.
        std::chrono::milliseconds answerDeadline = std::chrono::seconds(30);
        size_t answerPace = 16 * 1024;
        // What the bodies of all requests that are read or worked out may hold together, by the lengths that their
        // heads announce: a request whose body would take them past it is answered 503 once its head is in.
        size_t bodies = 64 * 1024 * 1024;
        // What the answers that are being sent may hold together, from their making until their clients have taken
        // them: a batch whose answer would take them past it keeps nothing and is answered 503, which its client
        // sends again, and any other answer beyond is dropped for a 503.
        size_t answers = 64 * 1024 * 1024;
    };

    // Gathers a request's head as it comes, in pieces of any size, looking at each byte about once for the blank
    // line that ends it.
    class HeadReader {
    public:
        void Add(std::string_view piece);
        // Where the blank line that ends the head begins, once it has come.
        std::optional<size_t> End() const { return end; }
        const std::string& Received() const { return received; }
        // How many bytes the search for the end has looked at, counting those looked at again.
        size_t Examined() const { return examined; }

    private:
        std::string received;
        std::optional<size_t> end;
        size_t examined = 0;
    };

    // Port 0 takes a free one. Throws std::runtime_error if the port cannot be had. Another address than the
    // loopback one lets other machines in.
    SocketListener(LocalServer& server, int32_t port, const std::string& address = LOOPBACK);
    SocketListener(LocalServer& server, int32_t port, const std::string& address, Limits limits);
    ~SocketListener();
    SocketListener(const SocketListener&) = delete;
    SocketListener& operator=(const SocketListener&) = delete;

    int32_t Port() const { return boundPort; }

private:
    class Connections;

    void Accept();
    void Serve(int connection, const std::string& address);
    // Sends a whole answer, unless its client does not take it by its deadline, it is cut off or the listener
    // stops while it waits for the client.
    void Answer(int connection, int32_t status, std::string_view body);
    // 503, sent at once as far as the client's buffers take it, for a connection that cannot be served.
    static void SayBusy(int connection);

    LocalServer& server;
    const Limits limits;
    int listening = -1;
    // Written to once, to stop the accepting.
    int stopSignal = -1;
    int32_t boundPort = 0;
    std::unique_ptr<Connections> connections;
    std::thread acceptor;
};

}  // namespace kelvos::server
