/*
 * Runs the local server as a program of its own until SIGINT or SIGTERM arrives. The command line
 * gives the port and folders, the settings file in the data folder gives the keys, and a socket
 * listener then passes connections to the server object. The port goes to stdout for a calling
 * program to read, while messages go to stderr. Exit status is 2 for bad arguments, 1 for an
 * exception and 0 after a stop signal.
 */
#include <csignal>
#include <filesystem>

#include "server/SaveFolder.h"
#include "server/SocketListener.h"

namespace {

using namespace kelvos;

constexpr const char* ACCESS_KEY_SETTING = "CLIENT_GAE_AUTH_HEADER";
// Written as hex, 16 bytes make a key of 32 characters.
constexpr size_t ACCESS_KEY_BYTES = 16;

// Empty for a setting that the file does not have.
std::string ReadSetting(const std::string& settingsFile, const std::string& name) {
    for (const std::string& line : Text::Split(Files::Read(settingsFile).value_or(""), '\n')) {
        // Only the first equals sign divides the line, so "A = b=c" gives "b=c". The first line
        // with a matching name wins.
        const size_t equals = line.find('=');
        if (equals != std::string::npos && Text::Trim(line.substr(0, equals)) == name) {
            return Text::Trim(line.substr(equals + 1));
        }
    }
    return {};
}

// The server shares the client's settings file, which holds lines of "NAME = value". A server started alone in
// a new data folder makes the key, which those who join are given.
std::string ReadAccessKey(const std::string& settingsFile) {
    const std::string settings = Files::Read(settingsFile).value_or("");
    for (const std::string& line : Text::Split(settings, '\n')) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && Text::Trim(line.substr(0, equals)) == ACCESS_KEY_SETTING) {
            return Text::Trim(line.substr(equals + 1));
        }
    }
    const std::string key = Text::ToUpper(Text::ToHex(Crypto::RandomBytes(ACCESS_KEY_BYTES)));
    // Without this, a last line "A = 1" that lacks its newline would run into the new setting's
    // name.
    const std::string separator = settings.empty() || settings.ends_with('\n') ? "" : "\n";
    // This replaces the whole file, so the old settings are written back ahead of the key.
    if (!Files::WriteAtomically(settingsFile, Concat(settings, separator, ACCESS_KEY_SETTING, " = ", key, "\n"),
                                Files::Access::OwnerOnly)) {
        throw std::runtime_error("cannot write " + settingsFile);
    }
    fmt::print(stderr, "kelvos-server: made an access key in {}\n", settingsFile);
    return key;
}

void ServeUntilStopped(int32_t port, const std::string& contentFolder, const std::string& dataFolder,
                       const std::string& address) {
    // Blocked before the threads start, so that they all leave these signals to sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Comes first because ReadAccessKey may have to write the settings file into this folder.
    server::SaveFolder::MakeDataFolder(dataFolder);
    const std::string settings = dataFolder + "/settings.ini";
    server::LocalServer server({.contentFolder = contentFolder,
                                .dataFolder = dataFolder,
                                .accessKey = ReadAccessKey(settings),
                                .receiptKey = ReadSetting(settings, "LOCAL_STORE_RECEIPT_KEY")});
    // Declared after the server it refers to, so it is destroyed before it.
    const server::SocketListener listener(server, port, address);
    fmt::print("{}\n", listener.Port());
    // Stdout to a pipe is buffered, and the wait below would hold the port back from its reader.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<int32_t> port = argc == 4 || argc == 5 ? ParseInt(argv[1]) : std::nullopt;
    // Accepts 0 to 65535, so 70000 or -1 prints the usage.
    if (!port || !std::in_range<uint16_t>(*port)) {
        fmt::print(stderr,
                   "Usage: kelvos-server PORT CONTENT-FOLDER DATA-FOLDER [ADDRESS]\n"
                   "Port 0 takes a free one. The port is printed. It listens on the loopback address unless another\n"
                   "is given, such as 0.0.0.0 for every network of this machine.\n");
        return 2;
    }
    try {
        ServeUntilStopped(*port, argv[2], argv[3], argc == 5 ? argv[4] : server::SocketListener::LOOPBACK);
    } catch (const std::exception& error) {
        fmt::print(stderr, "kelvos-server: {}\n", error.what());
        return 1;
    }
    return 0;
}
