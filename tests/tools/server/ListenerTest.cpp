#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "server/SocketListener.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/LoopbackClient.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using namespace std::chrono_literals;

constexpr size_t LARGE_FILE_BYTES = 12 << 20;
constexpr std::string_view LARGE_FILE_REQUEST = "GET /content/large.bin HTTP/1.1\r\n\r\n";
constexpr std::string_view SMALL_FILE_REQUEST = "GET /content/small.txt HTTP/1.1\r\n\r\n";
// Small enough that the listener cannot send a large file ahead of a reader who takes nothing.
constexpr int SLOW_RECEIVE_BUFFER = 4096;

// The listener before what strangers send it: how it frames requests, whom it lets in and for how long.
class Listener : public ServerFixture {
protected:
    // A content folder with a file that no socket's buffers hold, and a small one. The rest of the sample content
    // comes by links, which the server follows for its own rules but never serves.
    void UseALargeFile() {
        const std::string cdn = contentCopy.Path() + "/cdn";
        std::filesystem::create_directories(cdn);
        for (const auto& entry : std::filesystem::directory_iterator(PackedContentFolder() + "/cdn")) {
            std::filesystem::create_symlink(entry.path(), cdn + "/" + entry.path().filename().string());
        }
        std::filesystem::create_directory_symlink(PackedContentFolder() + "/server", contentCopy.Path() + "/server");
        Files::WriteAtomically(cdn + "/large.bin", std::string(LARGE_FILE_BYTES, 'x'));
        Files::WriteAtomically(cdn + "/small.txt", "small");
        contentFolder = contentCopy.Path();
        StartServer();
    }

    std::string BatchHead(size_t length, std::string_view extra = "") {
        return Concat("POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: ", length, "\r\n",
                      extra, "\r\n");
    }
};

// Reads until the listener closes, a little at a time while `slowly` holds and at once after, and answers with how
// many bytes came.
size_t ReadToTheEnd(int connection, const std::function<bool()>& slowly) {
    size_t received = 0;
    char buffer[64 * 1024];
    for (;;) {
        const bool isSlow = slowly();
        const ssize_t count = recv(connection, buffer, isSlow ? 1024 : sizeof(buffer), 0);
        if (count <= 0) {
            return received;
        }
        received += static_cast<size_t>(count);
        if (isSlow) {
            std::this_thread::sleep_for(10ms);
        }
    }
}

// Up to `most` bytes, or what came before the listener closed or ten seconds passed.
std::string Receive(int connection, size_t most = SIZE_MAX) {
    std::string received;
    char buffer[4096];
    while (received.size() < most) {
        const ssize_t count = recv(connection, buffer, std::min(sizeof(buffer), most - received.size()), 0);
        if (count <= 0) {
            break;
        }
        received.append(buffer, static_cast<size_t>(count));
    }
    return received;
}

size_t Occurrences(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

size_t ThreadsCountedBySystem() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Threads:")) {
            return std::stoul(line.substr(line.find(':') + 1));
        }
    }
    ADD_FAILURE() << "no count of threads";
    return 0;
}

// Those that have not begun to end. The system counts a thread a moment longer, after it has been joined. The list
// of them is read again when one came or went while it was read, for a walk through it may then pass one by; those
// counted here were all alive at once, when the list was read whole.
size_t ThreadsOfThisProcess() {
    // The kernel's flag for a task that has begun to exit, in the ninth field of its stat.
    constexpr uint64_t EXITING = 0x4;
    for (int attempt = 0;; ++attempt) {
        const size_t counted = ThreadsCountedBySystem();
        std::set<std::string> tasks;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
            tasks.insert(entry.path().string());
        }
        if (tasks.size() != counted || ThreadsCountedBySystem() != counted) {
            if (attempt < 100'000) {
                continue;
            }
            ADD_FAILURE() << "the threads never stood still while they were listed";
        }
        size_t live = 0;
        for (const std::string& task : tasks) {
            std::ifstream stat(task + "/stat");
            std::string text;
            std::getline(stat, text);
            const size_t nameEnd = text.rfind(')');
            if (nameEnd == std::string::npos) {
                continue;
            }
            std::istringstream fields(text.substr(nameEnd + 1));
            std::string field;
            for (int i = 3; i <= 9; ++i) {
                fields >> field;
            }
            live += (std::stoull(field) & EXITING) == 0;
        }
        return live;
    }
}

// Reads from each connection until `cutOff` of them have been closed by the listener and each of the others has
// been told to go on with its body, or a minute has passed. Answers with how many were closed.
size_t AwaitCutOffsAndGoOns(const std::vector<int>& connections, size_t cutOff) {
    constexpr std::string_view GO_ON = "HTTP/1.1 100 Continue\r\n\r\n";
    std::vector<std::string> said(connections.size());
    std::vector<bool> closed(connections.size());
    size_t closedCount = 0;
    const auto settled = [&] {
        for (size_t i = 0; i < connections.size(); ++i) {
            if (!closed[i] && said[i].size() < GO_ON.size()) {
                return false;
            }
        }
        return closedCount == cutOff;
    };
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!settled() && std::chrono::steady_clock::now() < deadline) {
        std::vector<pollfd> waiting;
        for (size_t i = 0; i < connections.size(); ++i) {
            waiting.push_back({closed[i] ? -1 : connections[i], POLLIN, 0});
        }
        if (poll(waiting.data(), waiting.size(), 100) <= 0) {
            continue;
        }
        for (size_t i = 0; i < connections.size(); ++i) {
            if (waiting[i].revents == 0) {
                continue;
            }
            char buffer[256];
            const ssize_t count = recv(connections[i], buffer, sizeof(buffer), 0);
            if (count <= 0) {
                closed[i] = true;
                ++closedCount;
            } else {
                said[i].append(buffer, static_cast<size_t>(count));
                EXPECT_TRUE(std::string_view(GO_ON).starts_with(said[i])) << said[i];
            }
        }
    }
    return closedCount;
}

TEST_F(Listener, ANewcomerIsAnsweredWhileSlowReadersHoldTheirAnswers) {
    UseALargeFile();
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.connectionsPerAddress = 1, .connections = 2});
    std::vector<int> slow;
    for (const char* source : {"127.0.0.2", "127.0.0.3"}) {
        slow.push_back(ConnectFrom(source, listener.Port(), SLOW_RECEIVE_BUFFER));
        SendText(slow.back(), LARGE_FILE_REQUEST);
        // Once its answer has begun, its client takes nothing.
        ASSERT_EQ(Receive(slow.back(), 12), "HTTP/1.1 200");
    }

    const int newcomer = ConnectFrom("127.0.0.1", listener.Port());
    SendText(newcomer, SMALL_FILE_REQUEST);
    EXPECT_TRUE(Receive(newcomer).starts_with("HTTP/1.1 200"));
    close(newcomer);
    // The one whose answer began first made room, and has the rest of it no more.
    EXPECT_LT(ReadToTheEnd(slow[0], [] { return false; }), LARGE_FILE_BYTES);
    for (const int connection : slow) {
        close(connection);
    }
}

// A reader who keeps taking a little holds neither a stop nor a place beyond the deadline of his answer.
TEST_F(Listener, AnAnswerIsCutOffAtItsDeadlineAndAtAStop) {
    UseALargeFile();
    for (const bool stops : {false, true}) {
        std::optional<SocketListener> listener;
        const SocketListener::Limits limits = {.answerDeadline = stops ? 600s : 1s, .answerPace = 1 << 30};
        listener.emplace(*server, 0, SocketListener::LOOPBACK, limits);
        const int reader = ConnectFrom("127.0.0.1", listener->Port(), SLOW_RECEIVE_BUFFER);
        SendText(reader, LARGE_FILE_REQUEST);
        std::atomic<bool> stopped = false;
        // Long past the deadline, a listener that has not cut it off is given the rest quickly.
        const auto started = std::chrono::steady_clock::now();
        const auto slowly = [&] { return !stopped && std::chrono::steady_clock::now() - started < 5s; };
        std::future<size_t> received = std::async(std::launch::async, [&] { return ReadToTheEnd(reader, slowly); });
        if (stops) {
            ASSERT_EQ(received.wait_for(200ms), std::future_status::timeout);
            listener.reset();
            stopped = true;
        }
        EXPECT_LT(received.get(), LARGE_FILE_BYTES) << stops;
        close(reader);
    }
}

// While a batch holds the lock, a chat head's token is checked all the same, and a burst of newcomers cuts off
// those who wait for their bodies without the listener ever holding more threads than its bound.
TEST_F(Listener, ChatHeadsWaitForNoBatchAndConnectionsStayWithinTheBound) {
    ProtocolPlayer member(*server, "key", [this] { return now; });
    member.SignUp();
    std::promise<void> held;
    std::promise<void> release;
    std::thread batch([&] {
        server->WithWorld([&](World&) {
            held.set_value();
            release.get_future().wait();
        });
    });
    held.get_future().wait();
    const size_t threadsBefore = ThreadsOfThisProcess();
    constexpr size_t BOUND = 4;
    constexpr size_t NEWCOMERS = 48;
    {
        const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.connections = BOUND});
        const int refused = ConnectFrom("127.0.0.1", listener.Port());
        SendText(refused, "POST /kelvos/chat HTTP/1.1\r\nX-Player-Token: nobody.00\r\nContent-Length: 10\r\n\r\n");
        EXPECT_TRUE(Receive(refused).starts_with("HTTP/1.1 401"));
        close(refused);

        // Counted all along from a thread of its own, which with the listener's acceptor makes two more.
        std::atomic<bool> counting = true;
        std::atomic<size_t> most = 0;
        std::thread counter([&] {
            while (counting) {
                const size_t threads = ThreadsOfThisProcess();
                if (threads > most) {
                    most = threads;
                }
            }
        });
        std::vector<int> waiting;
        for (size_t i = 0; i < NEWCOMERS; ++i) {
            waiting.push_back(ConnectFrom(fmt::format("127.0.0.{}", 2 + i % 32).c_str(), listener.Port()));
            SendText(waiting.back(), Concat("POST /kelvos/chat HTTP/1.1\r\nX-Player-Token: ", member.Token(),
                                            "\r\nContent-Length: 10\r\nExpect: 100-continue\r\n\r\n"));
        }
        // Each newcomer beyond the bound cuts one off, and those that stay are told to go on: once both have been
        // seen, the listener has taken every newcomer and starts no more threads.
        EXPECT_EQ(AwaitCutOffsAndGoOns(waiting, NEWCOMERS - BOUND), NEWCOMERS - BOUND);
        counting = false;
        counter.join();
        EXPECT_LE(most, threadsBefore + BOUND + 2);
        // Those cut off have ended.
        EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore + BOUND + 1);
        release.set_value();
        batch.join();
        for (const int connection : waiting) {
            close(connection);
        }
    }
}

TEST_F(Listener, AChatRequestTooLargeIsRefusedBeforeItsBody) {
    ProtocolPlayer member(*server, "key", [this] { return now; });
    member.SignUp();
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.requestDeadline = 2s});
    const int connection = ConnectFrom("127.0.0.1", listener.Port());
    SendText(connection, Concat("POST /kelvos/chat HTTP/1.1\r\nX-Player-Token: ", member.Token(),
                                "\r\nContent-Length: 16000000\r\n\r\n"));
    EXPECT_TRUE(Receive(connection).starts_with("HTTP/1.1 413"));
    close(connection);
}

TEST_F(Listener, AClientThatExpectsToContinueIsToldToOnlyOnceItsHeadIsLetIn) {
    SignUp();
    const std::string batch = FormOf({MakeCommand("player.keepAlive")});
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.requestDeadline = 2s});
    const int connection = ConnectFrom("127.0.0.1", listener.Port());
    SendText(connection, BatchHead(batch.size(), "Expect: 100-continue\r\n"));
    const std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
    EXPECT_EQ(Receive(connection, goOn.size()), goOn);
    SendText(connection, batch);
    EXPECT_TRUE(Receive(connection).starts_with("HTTP/1.1 200"));
    close(connection);

    const int refused = ConnectFrom("127.0.0.1", listener.Port());
    SendText(refused,
             "POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE wrong\r\nContent-Length: 10\r\n"
             "Expect: 100-continue\r\n\r\n");
    EXPECT_TRUE(Receive(refused).starts_with("HTTP/1.1 403"));
    close(refused);
}

TEST_F(Listener, AHeadThatComesAByteAtATimeIsLookedAtOnce) {
    for (const std::string_view piece : {"\r", "\n", "x\r\n"}) {
        SocketListener::HeadReader head;
        while (head.Received().size() < 64 * 1024) {
            head.Add(piece);
        }
        EXPECT_FALSE(head.End());
        EXPECT_LE(head.Examined(), 4 * head.Received().size()) << piece;
    }
    SocketListener::HeadReader head;
    for (const char byte : std::string_view("GET / HTTP/1.1\r\nHost: x\r\n\r\nafter")) {
        head.Add(std::string_view(&byte, 1));
    }
    EXPECT_EQ(head.End().value_or(0), 23u);
}

TEST_F(Listener, TheDataFolderIsMadeForItsOwnerAlone) {
    const std::string dataFolder = folder.Path() + "/made/data";
    const LocalServer made({.contentFolder = contentFolder, .dataFolder = dataFolder, .accessKey = "key"});
    EXPECT_EQ(std::filesystem::status(dataFolder).permissions(), std::filesystem::perms::owner_all);
}

// The bodies of all requests in flight hold a bounded amount together, by what their heads announce: a newcomer
// whose body would take them past it is answered 503 at once, and one that comes once room is free is let in.
TEST_F(Listener, TheBodiesInFlightAreBoundedTogether) {
    SignUp();
    const std::string batch = FormOf({MakeCommand("player.keepAlive", {{"padding", std::string(400'000, 'p')}})});
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.bodies = 2 * batch.size() + 1000});
    const std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
    // Let in, as the listener's go-ahead shows, with all of the body but its last byte.
    const auto heldOpen = [&](const char* address) {
        const int connection = ConnectFrom(address, listener.Port());
        SendText(connection, BatchHead(batch.size(), "Expect: 100-continue\r\n"));
        EXPECT_EQ(Receive(connection, goOn.size()), goOn) << address;
        SendText(connection, std::string_view(batch).substr(0, batch.size() - 1));
        return connection;
    };
    const int first = heldOpen("127.0.0.2");
    const int second = heldOpen("127.0.0.3");
    const int refused = ConnectFrom("127.0.0.4", listener.Port());
    SendText(refused, BatchHead(batch.size(), "Expect: 100-continue\r\n"));
    EXPECT_TRUE(Receive(refused).starts_with("HTTP/1.1 503"));
    close(refused);

    SendText(first, batch.substr(batch.size() - 1));
    EXPECT_TRUE(Receive(first).starts_with("HTTP/1.1 200"));
    close(first);
    const int newcomer = heldOpen("127.0.0.4");
    SendText(newcomer, batch.substr(batch.size() - 1));
    EXPECT_TRUE(Receive(newcomer).starts_with("HTTP/1.1 200"));
    close(newcomer);
    close(second);
}

// While a slow reader holds a large answer, an answer that would take those held past their bound is dropped for a
// 503, and a batch's before it is kept, so that its client sends it again; what fits is answered meanwhile.
TEST_F(Listener, TheAnswersHeldForTheirClientsAreBoundedTogether) {
    UseALargeFile();
    SignUp();
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.answers = LARGE_FILE_BYTES + 100});
    const auto exchange = [&](std::string_view request) {
        const int connection = ConnectFrom("127.0.0.3", listener.Port());
        SendText(connection, request);
        const std::string answer = Receive(connection);
        close(connection);
        return answer.substr(0, answer.find("\r\n"));
    };
    const int slow = ConnectFrom("127.0.0.2", listener.Port(), SLOW_RECEIVE_BUFFER);
    SendText(slow, LARGE_FILE_REQUEST);
    ASSERT_EQ(Receive(slow, 12), "HTTP/1.1 200");

    const std::string rename = FormOf({MakeCommand("player.name.set", {{"playerName", "Later"}})});
    const std::string batch = BatchHead(rename.size()) + rename;
    EXPECT_EQ(exchange(LARGE_FILE_REQUEST), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(exchange(batch), "HTTP/1.1 503 Service Unavailable");
    EXPECT_FALSE(Text::Contains(SavedText(), "Later"));
    EXPECT_EQ(exchange(SMALL_FILE_REQUEST), "HTTP/1.1 200 OK");

    // Once the slow reader has gone, the batch sent again is answered and kept.
    close(slow);
    std::string again;
    for (int attempt = 0; attempt < 200 && !again.starts_with("HTTP/1.1 200"); ++attempt) {
        std::this_thread::sleep_for(50ms);
        again = exchange(batch);
    }
    EXPECT_EQ(again, "HTTP/1.1 200 OK");
    EXPECT_TRUE(Text::Contains(SavedText(), "Later"));
}

// A chat line whose answer finds no room is not kept either: its client publishes it again after the 503, and the
// squad reads it once. The room left is less than the shortest answer of the hub.
TEST_F(Listener, AChatLineAnsweredBusyIsNotKept) {
    UseALargeFile();
    ProtocolPlayer member(*server, "key", [this] { return now; });
    member.SignUp();
    const std::string channel = ProtocolPlayer::ChatIdOf(member.FoundSquad({.name = "Talkers"}));
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.answers = LARGE_FILE_BYTES + 16});
    const std::string body =
        Json{{"userId", member.ChatUserId()}, {"publish", {{{"channel", channel}, {"message", "once"}}}}}.dump();
    const std::string publish = Concat("POST /kelvos/chat HTTP/1.1\r\nX-Player-Token: ", member.Token(),
                                       "\r\nContent-Length: ", body.size(), "\r\n\r\n", body);
    const auto exchange = [&] {
        const int connection = ConnectFrom("127.0.0.3", listener.Port());
        SendText(connection, publish);
        const std::string answer = Receive(connection);
        close(connection);
        return answer.substr(0, answer.find("\r\n"));
    };
    const auto linesHeard = [&] {
        return member.Chat({{"subscribe", {{{"channel", channel}, {"history", 50}}}}})
            .at("channels")
            .at(channel)
            .at("messages")
            .size();
    };
    const int slow = ConnectFrom("127.0.0.2", listener.Port(), SLOW_RECEIVE_BUFFER);
    SendText(slow, LARGE_FILE_REQUEST);
    ASSERT_EQ(Receive(slow, 12), "HTTP/1.1 200");

    EXPECT_EQ(exchange(), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(linesHeard(), 0u);
    close(slow);
    std::string again;
    for (int attempt = 0; attempt < 200 && !again.starts_with("HTTP/1.1 200"); ++attempt) {
        std::this_thread::sleep_for(50ms);
        again = exchange();
    }
    EXPECT_EQ(again, "HTTP/1.1 200 OK");
    EXPECT_EQ(linesHeard(), 1u);
}

// The local server in a process of its own, as ./run starts it, for what only its process shows: its resident memory.
class ServerProcess {
public:
    ServerProcess() {
        Files::WriteAtomically(data.Path() + "/settings.ini", "CLIENT_GAE_AUTH_HEADER = key\n");
        int output[2];
        EXPECT_EQ(pipe(output), 0);
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kelvos-server";
        const std::string content = PackedContentFolder();
        process = fork();
        if (process == 0) {
            dup2(output[1], STDOUT_FILENO);
            execl(program.c_str(), program.c_str(), "0", content.c_str(), data.Path().c_str(), nullptr);
            _exit(127);
        }
        close(output[1]);
        std::string said;
        char byte = 0;
        while (read(output[0], &byte, 1) == 1 && byte != '\n') {
            said += byte;
        }
        close(output[0]);
        port = ParseInt(said).value_or(0);
        EXPECT_GT(port, 0) << program;
    }
    ~ServerProcess() {
        kill(process, SIGTERM);
        waitpid(process, nullptr, 0);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // One request on a connection of its own; the answer's status and body.
    LocalServer::Response Exchange(const LocalServer::Request& request) const {
        std::string head =
            Concat(request.method, " ", request.url.substr(request.url.find("/kelvos")), " HTTP/1.1\r\n");
        for (const auto& [name, value] : request.headers) {
            head += Concat(name, ": ", value, "\r\n");
        }
        const int connection = ConnectFrom("127.0.0.1", port);
        SendText(connection, Concat(head, "Content-Length: ", request.body.size(), "\r\n\r\n", request.body));
        std::string received;
        char buffer[64 * 1024];
        for (ssize_t count = 0; (count = recv(connection, buffer, sizeof(buffer), 0)) > 0;) {
            received.append(buffer, static_cast<size_t>(count));
        }
        close(connection);
        const size_t bodyStart = received.find("\r\n\r\n");
        return {ParseInt(received.substr(9, 3)).value_or(0),
                bodyStart == std::string::npos ? "" : received.substr(bodyStart + 4)};
    }

    // "VmRSS" now, "VmHWM" the peak, in megabytes.
    double Megabytes(std::string_view field) const {
        std::ifstream status(Concat("/proc/", process, "/status"));
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field)) {
                return std::stod(line.substr(field.size() + 1)) / 1024;
            }
        }
        ADD_FAILURE() << "no " << field;
        return 0;
    }

private:
    TemporaryFolder data;
    pid_t process = -1;
    int32_t port = 0;
};

// Sixteen connections of one player at once, three times over, each with a batch of a megabyte of small values whose
// answer is as long as a batch's may be, each command changing the player so that its result is kept too, leave the
// server's memory within what the listener holds of answers of what it was once every answer has been taken, and
// its peak at about half of what it was, where the allocator kept an arena for each connection's thread and the
// server 830 MB for good, at a peak of 890 MB.
TEST(ListenerProcess, LongAnswersLeaveTheServersMemoryAsItWas) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator holds what is freed on purpose";
#endif
    const ServerProcess server;
    ProtocolPlayer player([&server](const LocalServer::Request& request) { return server.Exchange(request); }, "key",
                          [] { return static_cast<int64_t>(time(nullptr)); });
    player.SignUp();
    for (int part = 0; part < 4; ++part) {
        player.Do("player.preferences.set", {{"sharedPrefs", {{Concat("part", part), std::string(16'000, 'x')}}}});
    }
    // Each changes the player's amounts, so that its result is kept for a resend too.
    const ProtocolPlayer::Json before = player.Do("player.get");
    ProtocolPlayer::Json amounts = {{"cs", 1}};
    for (const char* currency : {"credits", "materials", "contraband", "crystals"}) {
        amounts[std::string("_") + currency] =
            before.at("playerModel").at("inventory").at("storage").at(currency).at("amount");
    }
    std::vector<ProtocolPlayer::Json> reads;
    for (int each = 0; each < 240; ++each) {
        amounts["_credits"] = amounts["_credits"].get<int64_t>() + (each % 2 == 0 ? 1 : -1);
        reads.push_back(player.Command("player.get", amounts));
    }
    const ProtocolPlayer::Json batch = {{"authKey", player.Token()},
                                        {"lastLoginTime", before.at("liveness").at("lastLoginTime")},
                                        {"commands", reads},
                                        {"padding", std::vector<std::string>(200'000, "ab")}};
    const LocalServer::Request request = {"POST",
                                          "http://localhost/kelvos/batch/json",
                                          {{"Authorization", "GAE key"}},
                                          "batch=" + Text::UrlEscape(batch.dump())};
    const double resident = server.Megabytes("VmRSS");

    constexpr int CONNECTIONS = 16;
    std::atomic<size_t> answered = 0;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::thread> connections;
        for (int each = 0; each < CONNECTIONS; ++each) {
            connections.emplace_back(
                [&] { answered += server.Exchange(request).body.size() > World::LONGEST_BATCH_ANSWER / 2 ? 1 : 0; });
        }
        for (std::thread& connection : connections) {
            connection.join();
        }
    }
    // An answer that finds no room among those that the listener holds is answered 503, as a slow machine may meet.
    EXPECT_GE(answered, static_cast<size_t>(CONNECTIONS));
    const double after = server.Megabytes("VmRSS");
    const double peak = server.Megabytes("VmHWM");
    EXPECT_LT(after, resident + 64) << "before " << resident << ", peak " << peak;
    EXPECT_LT(peak, resident + 600) << "before " << resident << ", after " << after;
}

// A connection whose work fails for want of memory, as a log line may, is told 503, and the server goes on.
TEST_F(Listener, AConnectionThatRunsOutOfMemoryEndsNothingElse) {
    TemporaryFolder otherData;
    LocalServer failing({.contentFolder = contentFolder,
                         .dataFolder = otherData.Path(),
                         .accessKey = "key",
                         .log = [](const std::string& line) {
                             if (Text::Contains(line, "access key")) {
                                 throw std::bad_alloc();
                             }
                         }});
    const SocketListener listener(failing, 0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int connection = ConnectFrom("127.0.0.1", listener.Port());
        SendText(connection,
                 "POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE wrong\r\nContent-Length: 5\r\n\r\nhello");
        EXPECT_TRUE(Receive(connection).starts_with("HTTP/1.1 503")) << attempt;
        close(connection);
    }
    const int connection = ConnectFrom("127.0.0.1", listener.Port());
    SendText(connection, "GET /content/manifest.json HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(Receive(connection).starts_with("HTTP/1.1 200"));
    close(connection);
}

// A Host header that is no host gives the answers the listener's own address, and a login through it is answered
// and kept, so that the player's next batch is his.
TEST_F(Listener, ALoginWhoseHostIsNoHostIsAnsweredAndKept) {
    SignUp();
    const SocketListener listener(*server, 0);
    // The answer's entries.
    const auto postThrough = [&](const JsonDocument& command) {
        const std::string batch = FormOf({command});
        const int connection = ConnectFrom("127.0.0.1", listener.Port());
        SendText(connection, BatchHead(batch.size(), "Host: \xC3\x28:8080\r\n") + batch);
        const std::string answer = Receive(connection);
        close(connection);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
        const size_t body = answer.find("\r\n\r\n");
        return body == std::string::npos ? JsonDocument()
                                         : JsonDocument::parse(answer.substr(body + 4), nullptr, false).at("data");
    };
    loginTime = 0;
    const JsonDocument login = postThrough(MakeCommand("player.login", {{"playerId", player.playerId}}));
    ASSERT_TRUE(login.is_array());
    loginTime = login.at(0).at("result").at("liveness").at("lastLoginTime");
    const JsonDocument content = postThrough(MakeCommand("player.content.get"));
    ASSERT_TRUE(content.is_array());
    EXPECT_EQ(content.at(0).at("result").at("secureCdnRoots").at(0),
              Concat("http://127.0.0.1:", listener.Port(), "/content/"));
    EXPECT_EQ(StatusOf("player.keepAlive"), 0);

    // An answer that cannot be written, here for a caller in this process who names such a host, keeps nothing.
    const std::string before = SavedText();
    const LocalServer::Response failed = server->Handle(
        {"POST",
         "http://\xC3\x28/kelvos/batch/json",
         {{"Authorization", "GAE key"}},
         FormOf({MakeCommand("player.fue.setQuest", {{"FueUid", "fue1"}}), MakeCommand("player.content.get")})});
    EXPECT_EQ(failed.status, 500);
    EXPECT_TRUE(SavedText() == before);
}

// What the listener has held to, and must go on holding.
TEST_F(Listener, RequestsAreFramedAsOneRequestToAConnection) {
    SignUp();
    const std::string batch = FormOf({MakeCommand("player.keepAlive")});
    std::string manyHeaders = "GET /content/manifest.json HTTP/1.1\r\n";
    for (int i = 0; i < 101; ++i) {
        manyHeaders += Concat("X-", i, ": x\r\n");
    }
    const std::pair<std::string, std::string_view> cases[] = {
        {BatchHead(batch.size(), "Transfer-Encoding: chunked\r\n") + batch, "501"},
        {"POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         "501"},
        {"POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: -1\r\n\r\n", "400"},
        {"POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: 1e3\r\n\r\n", "400"},
        {"POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: 99999999999999999999\r\n\r\n",
         "400"},
        {"POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: 16777217\r\n\r\n", "413"},
        {"GET /content/manifest.json HTTP/1.1\r\nX-Folded: a\r\n b\r\n\r\n", "400"},
        {"GET /content/manifest.json HTTP/1.1\r\nX-Spaced : a\r\n\r\n", "400"},
        {"GET /content/manifest.json\r\n\r\n", "400"},
        {"GET content/manifest.json HTTP/1.1\r\n\r\n", "400"},
        {"GET /content/manifest.json HTTP/2\r\n\r\n", "400"},
        {"GET /content/manifest.json HTTP/1.1\r\nX-Long: " + std::string(70'000, 'x') + "\r\n\r\n", "431"},
        {manyHeaders + "\r\n", "400"},
        // What follows a request is not read: one answer, and the connection closes.
        {"GET /content/manifest.json HTTP/1.1\r\n\r\nGET /content/manifest.json HTTP/1.1\r\n\r\n", "200"},
        {BatchHead(batch.size()) + batch + "GET /content/manifest.json HTTP/1.1\r\n\r\n", "200"},
    };
    const SocketListener listener(*server, 0);
    for (const auto& [request, status] : cases) {
        const int connection = ConnectFrom("127.0.0.1", listener.Port());
        SendText(connection, request);
        const std::string answer = Receive(connection);
        close(connection);
        EXPECT_TRUE(answer.starts_with(Concat("HTTP/1.1 ", status))) << request.substr(0, 120) << "\n" << answer;
        EXPECT_EQ(Occurrences(answer, "HTTP/1.1 "), 1u) << request.substr(0, 120);
    }
}

}  // namespace
}  // namespace kelvos::server
