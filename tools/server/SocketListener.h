#pragma once

#include <memory>
#include <thread>

#include "server/LocalServer.h"

namespace httplib {
class Server;
}

namespace kelvos::server {

// Puts a LocalServer on a loopback port, from its construction to its destruction.
class SocketListener {
public:
    // Port 0 takes a free one. Throws std::runtime_error if the port cannot be had.
    SocketListener(LocalServer& server, int32_t port);
    ~SocketListener();

    int32_t Port() const { return boundPort; }

private:
    std::unique_ptr<httplib::Server> http;
    int32_t boundPort = 0;
    std::thread thread;
};

}  // namespace kelvos::server
