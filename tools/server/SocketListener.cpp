#include "server/SocketListener.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>

namespace kelvos::server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t LARGEST_BODY = 16 * 1024 * 1024;
constexpr size_t LARGEST_HEAD = 64 * 1024;
constexpr size_t MOST_HEADERS = 100;
constexpr int BACKLOG = 128;
// Each connection has a thread, and the allocator would give each thread that meets another in it an arena of its
// own, up to eight for each core, which keeps what its thread freed for the threads that use it next: sixteen
// connections that read long batches and carried long answers held a gigabyte for good. The threads share two, as
// the world serves one batch at a time.
constexpr int CONNECTION_ARENAS = 2;
// After a connection that held this much, what the allocator holds free is handed back to the system.
constexpr size_t LONG_EXCHANGE = 1024 * 1024;
constexpr std::string_view HEAD_END = "\r\n\r\n";
constexpr std::string_view GO_ON = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::string_view BUSY = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

std::string_view ReasonOf(int32_t status) {
    static const std::map<int32_t, std::string_view> REASONS = {
        {200, "OK"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {408, "Request Timeout"},
        {413, "Content Too Large"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {503, "Service Unavailable"},
    };
    const auto reason = REASONS.find(status);
    return reason != REASONS.end() ? reason->second : "Status";
}

// What the client's buffers take goes at once; for the rest it waits until the deadline, or until the stop signal
// or a shutdown of the connection ends the wait. A client who takes a little now and then holds it no longer.
bool SendAll(int connection, std::string_view bytes, Clock::time_point deadline, int stopSignal) {
    while (!bytes.empty()) {
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            return false;
        }
        const int64_t left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd waiting[] = {{connection, POLLOUT, 0}, {stopSignal, POLLIN, 0}};
        const int ready = poll(waiting, std::size(waiting), static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
        if ((ready < 0 && errno != EINTR) || waiting[1].revents != 0) {
            return false;
        }
    }
    return true;
}

// Adds what has come, at most `most` bytes, waiting for it until the deadline. False once the deadline has passed
// or the peer has gone.
bool ReadMore(int connection, Clock::time_point deadline, std::string& into, size_t most) {
    char buffer[16 * 1024];
    for (;;) {
        const int64_t left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd waiting = {connection, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            continue;
        }
        const ssize_t count = ready < 0 ? -1 : recv(connection, buffer, std::min(sizeof(buffer), most), 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        into.append(buffer, static_cast<size_t>(count));
        return true;
    }
}

const std::string* HeaderIn(const LocalServer::Request& request, std::string_view name) {
    for (const auto& [each, value] : request.headers) {
        if (Text::EqualsIgnoreCase(each, name)) {
            return &value;
        }
    }
    return nullptr;
}

// The request line and the headers; nothing for what is no HTTP/1.1 request of ours.
std::optional<LocalServer::Request> ParseHead(std::string_view head) {
    const std::vector<std::string> lines = Text::Split(head, "\r\n");
    const std::vector<std::string> start = Text::Split(lines.front(), ' ');
    if (start.size() != 3 || !start[1].starts_with('/') || !start[2].starts_with("HTTP/1.") ||
        lines.size() > MOST_HEADERS + 1) {
        return std::nullopt;
    }
    LocalServer::Request request = {start[0], start[1]};
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t colon = lines[i].find(':');
        if (colon == 0 || colon == std::string::npos || lines[i].find_first_of(" \t") < colon) {
            return std::nullopt;
        }
        request.headers.emplace_back(lines[i].substr(0, colon), Text::Trim(lines[i].substr(colon + 1)));
    }
    return request;
}

// Only an HTTP/1.1 client waits to be told to send its body.
bool ExpectsToContinue(const LocalServer::Request& request, std::string_view head) {
    const std::string* expectation = HeaderIn(request, "Expect");
    return expectation && Text::EqualsIgnoreCase(*expectation, "100-continue") &&
           head.substr(0, head.find("\r\n")).ends_with(" HTTP/1.1");
}

std::string AddressOf(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* address = peer.ss_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(peer).sin_addr);
    return inet_ntop(peer.ss_family, address, text, sizeof(text)) ? text : "";
}

}  // namespace

// The connections that are open, by their addresses, and the threads that serve them. One that still reads its
// request is cut off at a stop, under the lock, so that no descriptor is shut down after it has been closed and given
// to somebody else.
class SocketListener::Connections {
public:
    // Gives the connection a thread that runs `serve`, unless the address holds its share already, or the server all
    // that it can and every one of its connections has its answer worked out. Addresses are many, and those who hold
    // a request or its answer back are no reason to turn the others away: the one that has waited longest for its
    // head is cut off for a newcomer, or if every head is in, the one that has waited longest for its body, or if
    // every request is in, the one whose answer began longest ago. The newcomer's thread starts only once the thread
    // of the one cut off has ended, so that however fast newcomers come, the threads stay within the bound.
    bool Open(int connection, const std::string& address, const Limits& limits, std::function<void()> serve) {
        std::unique_lock lock(mutex);
        JoinEnded(lock);
        const auto held = byAddress.find(address);
        if (stopping || (held != byAddress.end() && held->second >= limits.connectionsPerAddress)) {
            return false;
        }
        if (threads.size() >= limits.connections) {
            const auto& longest = !waitingForHead.empty()   ? waitingForHead
                                  : !waitingForBody.empty() ? waitingForBody
                                                            : answering;
            if (longest.empty()) {
                return false;
            }
            const int oldest = longest.begin()->second;
            shutdown(oldest, SHUT_RDWR);
            StopWaiting(oldest);
            cutOff.insert(oldest);
            // Shut down, it ends without waiting for anything or anybody.
            ended.wait(lock, [&] { return !threads.contains(oldest); });
            JoinEnded(lock);
        }
        // What the connection needs is had before its thread starts, which nothing then undoes.
        const auto own = threads.try_emplace(connection).first;
        try {
            ++byAddress[address];
            reading.insert(connection);
            waitingForHead.emplace(++sequence, connection);
            own->second = std::thread(std::move(serve));
        } catch (const std::exception&) {
            StopWaiting(connection);
            reading.erase(connection);
            if (const auto held = byAddress.find(address); held != byAddress.end() && --held->second == 0) {
                byAddress.erase(held);
            }
            threads.erase(own);
            return false;
        }
        return true;
    }

    // Takes room for a body of so many bytes among all that are held, unless there is not so much left.
    bool HoldBody(size_t bytes, const Limits& limits) { return Hold(bodiesHeld, bytes, limits.bodies); }
    void ReleaseBody(size_t bytes) { Release(bodiesHeld, bytes); }
    // The same for an answer, from its making until its client has taken it or been cut off.
    bool HoldAnswer(size_t bytes, const Limits& limits) { return Hold(answersHeld, bytes, limits.answers); }
    void ReleaseAnswer(size_t bytes) { Release(answersHeld, bytes); }

    void HeadRead(int connection) {
        const std::scoped_lock lock(mutex);
        const auto waiting =
            std::ranges::find(waitingForHead, connection, &decltype(waitingForHead)::value_type::second);
        if (waiting != waitingForHead.end()) {
            waitingForBody.insert(*waiting);
            waitingForHead.erase(waiting);
        }
    }

    void DoneReading(int connection) {
        const std::scoped_lock lock(mutex);
        StopWaiting(connection);
        reading.erase(connection);
    }

    void Answering(int connection) {
        const std::scoped_lock lock(mutex);
        StopWaiting(connection);
        reading.erase(connection);
        if (!cutOff.contains(connection)) {
            answering.emplace(++sequence, connection);
        }
    }

    // The last that a connection's thread does, which needs no memory.
    void Close(int connection, const std::string& address) {
        const std::scoped_lock lock(mutex);
        StopWaiting(connection);
        reading.erase(connection);
        cutOff.erase(connection);
        close(connection);
        if (const auto held = byAddress.find(address); held != byAddress.end() && --held->second == 0) {
            byAddress.erase(held);
        }
        endedThreads.insert(threads.extract(connection));
        ended.notify_all();
    }

    // Those whose answers are being worked out are let finish, and the stop signal ends the wait of those whose
    // clients do not take their answers.
    void StopAndWait() {
        std::unique_lock lock(mutex);
        stopping = true;
        for (const int connection : reading) {
            shutdown(connection, SHUT_RD);
        }
        ended.wait(lock, [this] { return threads.empty(); });
        JoinEnded(lock);
    }

private:
    bool Hold(size_t& held, size_t bytes, size_t most) {
        const std::scoped_lock lock(mutex);
        if (bytes > most - std::min(held, most)) {
            return false;
        }
        held += bytes;
        return true;
    }

    void Release(size_t& held, size_t bytes) {
        const std::scoped_lock lock(mutex);
        held -= std::min(held, bytes);
    }

    // Outside the lock, which the threads that end may still be leaving, until none that has ended is left: then
    // those in `threads` are all that run.
    void JoinEnded(std::unique_lock<std::mutex>& lock) {
        while (!endedThreads.empty()) {
            std::multimap<int, std::thread> joining = std::move(endedThreads);
            endedThreads.clear();
            lock.unlock();
            for (auto& [connection, each] : joining) {
                each.join();
            }
            lock.lock();
        }
    }

    void StopWaiting(int connection) {
        std::erase_if(waitingForHead, [connection](const auto& each) { return each.second == connection; });
        std::erase_if(waitingForBody, [connection](const auto& each) { return each.second == connection; });
        std::erase_if(answering, [connection](const auto& each) { return each.second == connection; });
    }

    std::mutex mutex;
    std::condition_variable ended;
    std::map<std::string, size_t> byAddress;
    std::set<int> reading;
    // By the order of their opening.
    std::map<uint64_t, int> waitingForHead;
    std::map<uint64_t, int> waitingForBody;
    // By the order in which their answers began.
    std::map<uint64_t, int> answering;
    // Those cut off for newcomers, which are about to close.
    std::set<int> cutOff;
    // A thread counts against the bound from its start until it has been joined.
    std::map<int, std::thread> threads;
    // Moved over from `threads` whole, so that a thread that ends allocates nothing. A descriptor may be taken
    // again before the thread that had it has been joined.
    std::multimap<int, std::thread> endedThreads;
    size_t bodiesHeld = 0;
    size_t answersHeld = 0;
    uint64_t sequence = 0;
    bool stopping = false;
};

SocketListener::SocketListener(LocalServer& server, int32_t port, const std::string& address)
    : SocketListener(server, port, address, Limits()) {}

SocketListener::SocketListener(LocalServer& server, int32_t port, const std::string& address, Limits limits)
    : server(server), limits(limits), connections(std::make_unique<Connections>()) {
    // Before the first connection's thread starts; the rest of the process lives with the bound too.
    mallopt(M_ARENA_MAX, CONNECTION_ARENAS);
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) == 0) {
        for (const addrinfo* each = found; each && listening < 0; each = each->ai_next) {
            const int candidate = socket(each->ai_family, each->ai_socktype | SOCK_CLOEXEC, each->ai_protocol);
            const int yes = 1;
            // Unlike SO_REUSEPORT, this lets no second server share the port.
            if (candidate >= 0 && setsockopt(candidate, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes)) == 0 &&
                bind(candidate, each->ai_addr, each->ai_addrlen) == 0 && listen(candidate, BACKLOG) == 0) {
                listening = candidate;
            } else if (candidate >= 0) {
                close(candidate);
            }
        }
        freeaddrinfo(found);
    }
    stopSignal = eventfd(0, EFD_CLOEXEC);
    sockaddr_storage bound = {};
    socklen_t size = sizeof(bound);
    if (listening < 0 || stopSignal < 0 || getsockname(listening, reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
        if (listening >= 0) {
            close(listening);
        }
        if (stopSignal >= 0) {
            close(stopSignal);
        }
        throw std::runtime_error(fmt::format("cannot listen on port {}", port));
    }
    boundPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                                                  : reinterpret_cast<const sockaddr_in&>(bound).sin_port);
    acceptor = std::thread([this] { Accept(); });
}

SocketListener::~SocketListener() {
    const uint64_t stop = 1;
    [[maybe_unused]] const ssize_t written = write(stopSignal, &stop, sizeof(stop));
    acceptor.join();
    close(listening);
    connections->StopAndWait();
    close(stopSignal);
}

void SocketListener::Accept() {
    for (;;) {
        pollfd waiting[] = {{listening, POLLIN, 0}, {stopSignal, POLLIN, 0}};
        if (poll(waiting, std::size(waiting), -1) < 0 && errno != EINTR) {
            return;
        }
        if (waiting[1].revents != 0) {
            return;
        }
        sockaddr_storage peer = {};
        socklen_t size = sizeof(peer);
        const int connection = (waiting[0].revents & POLLIN)
                                   ? accept4(listening, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC)
                                   : -1;
        if (connection < 0) {
            // Out of descriptors: the others may free some.
            if (errno == EMFILE || errno == ENFILE) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            continue;
        }
        bool isOpen = false;
        try {
            const std::string address = AddressOf(peer);
            const int yes = 1;
            setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
            const auto serve = [this, connection, address] {
                try {
                    Serve(connection, address);
                } catch (const std::exception&) {
                    // Out of memory, most likely: this connection is told so, and the others go on.
                    SayBusy(connection);
                }
                connections->Close(connection, address);
            };
            isOpen = connections->Open(connection, address, limits, serve);
        } catch (const std::exception&) {
            isOpen = false;
        }
        if (!isOpen) {
            // Said at once, without a thread and without reading what it sent.
            SayBusy(connection);
            close(connection);
        }
    }
}

void SocketListener::SayBusy(int connection) {
    [[maybe_unused]] const ssize_t sent = send(connection, BUSY.data(), BUSY.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void SocketListener::HeadReader::Add(std::string_view piece) {
    if (end) {
        received.append(piece);
        return;
    }
    // The blank line may have begun in what came before.
    const size_t from = received.size() - std::min(received.size(), HEAD_END.size() - 1);
    received.append(piece);
    const size_t found = received.find(HEAD_END, from);
    examined += (found == std::string::npos ? received.size() : found + HEAD_END.size()) - from;
    if (found != std::string::npos) {
        end = found;
    }
}

void SocketListener::Answer(int connection, int32_t status, std::string_view body) {
    connections->Answering(connection);
    const Clock::time_point deadline = Clock::now() + limits.answerDeadline +
                                       std::chrono::seconds(body.size() / std::max<size_t>(limits.answerPace, 1));
    if (SendAll(connection,
                fmt::format("HTTP/1.1 {} {}\r\nContent-Type: application/octet-stream\r\n"
                            "Content-Length: {}\r\nConnection: close\r\n\r\n",
                            status, ReasonOf(status), body.size()),
                deadline, stopSignal)) {
        SendAll(connection, body, deadline, stopSignal);
    }
}

// Reads one request whole within the deadline, its body only once its head has been let in, and answers it.
void SocketListener::Serve(int connection, const std::string& address) {
    const Clock::time_point deadline = Clock::now() + limits.requestDeadline;
    const auto cutOff = [&] {
        if (Clock::now() >= deadline) {
            Answer(connection, 408, "Too slow");
        }
    };
    HeadReader head;
    while (!head.End()) {
        const size_t size = head.Received().size();
        if (size > LARGEST_HEAD) {
            Answer(connection, 431, "Too large");
            return;
        }
        std::string piece;
        if (!ReadMore(connection, deadline, piece, LARGEST_HEAD + HEAD_END.size() - size)) {
            cutOff();
            return;
        }
        head.Add(piece);
    }
    connections->HeadRead(connection);
    const std::string_view received = head.Received();
    std::optional<LocalServer::Request> request = ParseHead(received.substr(0, *head.End()));
    if (!request) {
        Answer(connection, 400, "Bad request");
        return;
    }
    // The content's address is made from the one that the client used.
    const std::string target = request->url;
    const std::string path = Text::UrlUnescape(Text::Replace(target.substr(0, target.find('?')), "+", "%2B"));
    // A host is printable ASCII, which goes back into the answers as it came; for what is none, the listener's own.
    const std::string* host = HeaderIn(*request, "Host");
    const bool isHost = host && !host->empty() && host->find_first_of("/?#@") == std::string::npos &&
                        std::ranges::all_of(*host, [](char c) { return c > ' ' && c < 0x7F; });
    request->url =
        isHost ? fmt::format("http://{}{}", *host, path) : fmt::format("http://{}:{}{}", LOOPBACK, boundPort, path);

    const std::string* lengthText = HeaderIn(*request, "Content-Length");
    const std::optional<int64_t> length = lengthText ? ParseInt64(*lengthText) : std::optional<int64_t>(0);
    if (HeaderIn(*request, "Transfer-Encoding")) {
        Answer(connection, 501, "Not implemented");
        return;
    }
    if (!length || *length < 0) {
        Answer(connection, 400, "Bad request");
        return;
    }
    if (static_cast<uint64_t>(*length) > LARGEST_BODY) {
        Answer(connection, 413, "Too large");
        return;
    }
    if (std::optional<LocalServer::Response> refused = server.RefusalOfHead(*request)) {
        connections->DoneReading(connection);
        Answer(connection, refused->status, refused->body);
        return;
    }
    const size_t wanted = static_cast<size_t>(*length);
    // Held from here until the answer has been worked out, so that the bodies of all requests stay within the bound.
    if (!connections->HoldBody(wanted, limits)) {
        connections->DoneReading(connection);
        SayBusy(connection);
        return;
    }
    LocalServer::Response answer;
    // Held from the answer's making until its client has taken it, so that the answers stay within their bound too.
    size_t answerHeld = 0;
    const ScopeGuard releaseAnswer([&] {
        connections->ReleaseAnswer(answerHeld);
        std::string().swap(answer.body);
        if (wanted + answerHeld >= LONG_EXCHANGE) {
            malloc_trim(0);
        }
    });
    {
        const ScopeGuard release([&] { connections->ReleaseBody(wanted); });
        std::string body;
        // Whole at once, so that it never grows while it comes.
        body.reserve(wanted);
        body.append(received.substr(*head.End() + HEAD_END.size()));
        if (body.size() < wanted && ExpectsToContinue(*request, received) &&
            !SendAll(connection, GO_ON, deadline, stopSignal)) {
            return;
        }
        while (body.size() < wanted) {
            if (!ReadMore(connection, deadline, body, wanted - body.size())) {
                cutOff();
                return;
            }
        }
        // One request to a connection: what may follow it is not read.
        body.resize(wanted);
        connections->DoneReading(connection);
        request->body = std::move(body);
        // Never empty, so that the server bounds what each outside address makes.
        request->address = address.empty() ? "unknown" : address;
        request->holdAnswer = [&](size_t bytes) {
            const bool held = connections->HoldAnswer(bytes, limits);
            answerHeld += held ? bytes : 0;
            return held;
        };
        answer = server.Handle(*request);
        std::string().swap(request->body);
    }
    // An answer that keeps nothing, such as a file's, is dropped when it finds no room.
    if (answer.body.size() > answerHeld) {
        if (!connections->HoldAnswer(answer.body.size() - answerHeld, limits)) {
            SayBusy(connection);
            return;
        }
        answerHeld = answer.body.size();
    }
    Answer(connection, answer.status, answer.body);
}

}  // namespace kelvos::server
