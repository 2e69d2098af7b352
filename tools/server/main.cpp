#include <csignal>

#include "server/SocketListener.h"

namespace {

using namespace kelvos;

// The server shares the client's settings file, which holds lines of "NAME = value".
std::string ReadAccessKey(const std::string& settingsFile) {
    for (const std::string& line : Text::Split(Files::Read(settingsFile).value_or(""), '\n')) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && Text::Trim(line.substr(0, equals)) == "CLIENT_GAE_AUTH_HEADER") {
            return Text::Trim(line.substr(equals + 1));
        }
    }
    throw std::runtime_error("there is no CLIENT_GAE_AUTH_HEADER in " + settingsFile);
}

void ServeUntilStopped(int32_t port, const std::string& contentFolder, const std::string& dataFolder) {
    // Blocked before the threads start, so that they all leave these signals to sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::LocalServer server({contentFolder, dataFolder, ReadAccessKey(dataFolder + "/settings.ini")});
    const server::SocketListener listener(server, port);
    fmt::print("{}\n", listener.Port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<int32_t> port = argc == 4 ? ParseInt(argv[1]) : std::nullopt;
    if (!port || !std::in_range<uint16_t>(*port)) {
        fmt::print(
            stderr,
            "Usage: kelvos-server PORT CONTENT-FOLDER DATA-FOLDER\nPort 0 takes a free one. The port is printed.\n");
        return 2;
    }
    try {
        ServeUntilStopped(*port, argv[2], argv[3]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "kelvos-server: {}\n", error.what());
        return 1;
    }
    return 0;
}
