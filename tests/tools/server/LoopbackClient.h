#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "support/TestBasics.h"

namespace kelvos::server {

// A connection to a listener on this machine, from one of the loopback network's addresses. Reading from it waits
// ten seconds at most, so that a test that fails does not hang. A receive buffer of `receiveBuffer` bytes, when it
// is not 0, keeps what the listener can send ahead of the reader small.
inline int ConnectFrom(const char* source, int32_t port, int receiveBuffer = 0) {
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from = {};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval wait = {10, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    if (receiveBuffer > 0) {
        setsockopt(connection, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    }
    EXPECT_EQ(bind(connection, reinterpret_cast<sockaddr*>(&from), sizeof(from)), 0);
    EXPECT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&to), sizeof(to)), 0);
    return connection;
}

inline void SendText(int connection, std::string_view text) {
    EXPECT_EQ(send(connection, text.data(), text.size(), MSG_NOSIGNAL), std::ssize(text));
}

// What a listener said to a sender who gave it a byte at a time, and how many of them he gave before it had
// answered or closed.
struct Trickled {
    std::string answer;
    size_t bytesSent = 0;
};

// A byte a tenth of a second, so that no read of the listener ever waits long.
inline Trickled Trickle(int connection, std::string_view bytes) {
    Trickled trickled;
    for (;;) {
        pollfd waiting = {connection, POLLIN, 0};
        if (poll(&waiting, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t count = recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                return trickled;
            }
            trickled.answer.append(buffer, static_cast<size_t>(count));
        } else if (trickled.bytesSent == bytes.size() ||
                   send(connection, bytes.data() + trickled.bytesSent, 1, MSG_NOSIGNAL) != 1) {
            return trickled;
        } else {
            ++trickled.bytesSent;
        }
    }
}

}  // namespace kelvos::server
