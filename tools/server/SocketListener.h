#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "server/LocalServer.h"

namespace kelvos::server {

// Puts a LocalServer on a port, from its construction to its destruction, over HTTP/1.1 with one request to a
// connection. Strangers may reach the port, and none of them may hold up the others: a request's head and body
// must arrive within a deadline, one address holds only so many connections at once, and a body is read only
// once the head has been let in (see LocalServer::RefusalOfHead).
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
        // for its head, or else for its body, is cut off for a newcomer.
        size_t connections = 256;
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
    void Serve(int connection);

    LocalServer& server;
    const Limits limits;
    int listening = -1;
    // Written to once, to stop the accepting.
    int stopSignal = -1;
    int32_t boundPort = 0;
    std::shared_ptr<Connections> connections;
    std::thread acceptor;
};

}  // namespace kelvos::server
