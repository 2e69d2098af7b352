#pragma once

#include <memory>
#include <thread>

#include "server/LocalServer.h"

namespace httplib {
class Server;
}

namespace kelvos::server {

// Puts a LocalServer on a port, from its construction to its destruction.
class SocketListener {
public:
    static constexpr const char* LOOPBACK = "127.0.0.1";

    // Port 0 takes a free one. Throws std::runtime_error if the port cannot be had. Another address than the
    // loopback one lets other machines in.
    SocketListener(LocalServer& server, int32_t port, const std::string& address = LOOPBACK);
    ~SocketListener();

    int32_t Port() const { return boundPort; }

private:
    std::unique_ptr<httplib::Server> http;
    int32_t boundPort = 0;
    std::thread thread;
};

}  // namespace kelvos::server
