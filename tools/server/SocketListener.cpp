#include "server/SocketListener.h"

#include <httplib.h>

namespace kelvos::server {

namespace {

constexpr size_t LARGEST_BODY = 16 * 1024 * 1024;

}  // namespace

SocketListener::SocketListener(LocalServer& server, int32_t port, const std::string& address)
    : http(std::make_unique<httplib::Server>()) {
    const auto serve = [this, &server](const httplib::Request& request, httplib::Response& response, std::string body) {
        // The content's address is made from the one that the client used.
        const std::string host = request.get_header_value("Host");
        const std::string url = host.empty() || host.find_first_of("/?#@ ") != std::string::npos
                                    ? fmt::format("http://{}:{}{}", LOOPBACK, boundPort, request.path)
                                    : fmt::format("http://{}{}", host, request.path);
        const LocalServer::Response answer =
            server.Handle({request.method, url, {request.headers.begin(), request.headers.end()}, std::move(body)});
        response.status = answer.status;
        response.set_content(answer.body, "application/octet-stream");
    };
    http->Get(".*",
              [serve](const httplib::Request& request, httplib::Response& response) { serve(request, response, ""); });
    // Left to read a form itself, the library refuses one over 8 KB, which a battle's report exceeds.
    http->Post(".*", [serve](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& read) {
        std::string body;
        const bool isWhole = !request.is_multipart_form_data() && read([&body](const char* data, size_t size) {
            body.append(data, size);
            return body.size() <= LARGEST_BODY;
        });
        serve(request, response, isWhole ? std::move(body) : std::string());
    });
    http->set_payload_max_length(LARGEST_BODY);
    http->set_tcp_nodelay(true);
    // An idle connection occupies a thread, and delays the stop.
    http->set_keep_alive_max_count(1);
    // The library's own options would let a second server share the port.
    http->set_socket_options([](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });

    boundPort = port == 0 ? http->bind_to_any_port(address) : (http->bind_to_port(address, port) ? port : -1);
    if (boundPort < 0) {
        throw std::runtime_error(fmt::format("cannot listen on port {}", port));
    }
    thread = std::thread([this] { http->listen_after_bind(); });
    // A stop that came before the start would be lost.
    while (!http->is_running()) {
        std::this_thread::yield();
    }
}

SocketListener::~SocketListener() {
    http->stop();
    thread.join();
}

}  // namespace kelvos::server
