/*
 * Carries out HTTP requests through one libcurl multi handle. Send creates a CurlTransfer and
 * starts it, Poll moves them all along and returns the finished ones, and Abort drops one.
 * Transfers advance only inside Send and Poll, so Poll must be called regularly. A transfer joins
 * the multi handle in its constructor and leaves it in its destructor, so erasing it from the map
 * is enough to end it.
 */
#include <curl/curl.h>

#include "runtime/engine/io/WebTransport.h"

namespace kelvos::engine {

namespace {

constexpr long MAX_REDIRECTS = 5;
constexpr size_t MAX_RESPONSE_BYTES = 256 << 20;

// One request in libcurl's hands. It owns everything that libcurl points into.
class CurlTransfer {
public:
    CurlTransfer(CURLM* multi, HttpRequest httpRequest) : multi(multi), request(std::move(httpRequest)) {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Keeps libcurl from using signals for its timeouts, as those would affect the whole
        // process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        SetSafety();
        SetTimeout();
        SetPayload();
        curl_multi_add_handle(multi, easy);
    }

    // libcurl holds the addresses of body and of the request's data, so a transfer must stay where
    // it was built. Deleting the copy also leaves it without a move.
    CurlTransfer(const CurlTransfer&) = delete;

    ~CurlTransfer() {
        // The handle must leave the multi handle before it is cleaned up, and the headers are
        // freed last because the handle points to them.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    bool Uses(const CURL* handle) const { return handle == easy; }

    // Only a transfer that broke down is a failure; a 404 is a normal response with that status.
    // The body is moved out, so this can be called once.
    HttpResponse TakeResponse(CURLcode result) {
        if (result == CURLE_COULDNT_RESOLVE_HOST) {
            return {.failure = "Could not resolve host"};
        }
        if (result != CURLE_OK) {
            return {.failure = curl_easy_strerror(result)};
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return {.status = static_cast<int32_t>(status), .body = std::move(body)};
    }

private:
    static size_t Receive(char* data, size_t, size_t size, std::string* received) {
        if (received->size() + size > MAX_RESPONSE_BYTES) {
            // Taking fewer bytes than offered makes libcurl break off the transfer, so a body over
            // 256 MiB ends as a failure and not as a shortened response.
            return 0;
        }
        received->append(data, size);
        return size;
    }

    void SetSafety() {
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 demands that the certificate be for the host in the address.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect may not leave https, and a POST, which carries the player's token, follows none.
        const bool secure = Text::ToLower(request.url).starts_with("https:");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.method == "GET" ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    }

    void SetTimeout() {
        // Rounded up to whole seconds and at least 1, because libcurl takes 0 as "use the default"
        // or "no limit": 0.2 becomes 1, and 2.5 becomes 3.
        const long seconds = std::max(CeilToInt<long>(request.timeoutSeconds), 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, seconds);
        // There is no limit on the whole transfer. It is given up when it stays below 1 byte per
        // second for the given time, so a large download may take far longer than timeoutSeconds
        // while it keeps moving.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
    }

    void SetPayload() {
        for (const auto& [name, value] : request.headers) {
            // A line break would begin a header of its own.
            std::string line = name + ": " + value;
            std::erase_if(line, [](char character) { return character == '\r' || character == '\n'; });
            // libcurl copies the line, so it may go out of scope here.
            headers = curl_slist_append(headers, line.c_str());
        }
        // Without this, libcurl spends a round trip on asking before it posts a large body.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (request.method == "POST") {
            // The size is given because a body may contain zero bytes, where libcurl would
            // otherwise stop counting. The data itself is not copied, and is read from the request
            // while sending.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
    }

    CURLM* multi;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    HttpRequest request;
    std::string body;
};

class CurlTransport final : public WebTransport {
public:
    CurlTransport() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    ~CurlTransport() override {
        // The transfers go first, since their destructors still use the multi handle. Left to the
        // map's own destructor, they would run after its cleanup.
        transfers.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void Send(uint64_t id, const HttpRequest& request) override {
        // Built in place, as a transfer cannot be moved. An id already in use keeps its running
        // transfer, and the new request is not started.
        transfers.try_emplace(id, multi, request);
        Perform();
    }

    // An aborted request yields no completion, and an unknown id changes nothing.
    void Abort(uint64_t id) override { transfers.erase(id); }

    std::vector<Completion> Poll() override {
        Perform();
        std::vector<Completion> completions;
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            const auto transfer = std::ranges::find_if(
                transfers, [&](const auto& entry) { return entry.second.Uses(message->easy_handle); });
            if (message->msg == CURLMSG_DONE && transfer != transfers.end()) {
                // The result is read before the erase, because removing the handle makes the
                // message invalid.
                completions.push_back({transfer->first, transfer->second.TakeResponse(message->data.result)});
                transfers.erase(transfer);
            }
        }
        return completions;
    }

private:
    // One call moves a transfer by one step or one buffer, so it is repeated while sockets are ready.
    void Perform() {
        constexpr int MAX_ROUNDS = 64;
        int running = 0;
        int ready = 1;
        // The cap on rounds keeps a fast download from holding up the caller; what remains waits
        // for the next call. The poll below has a timeout of 0, so it only counts the ready
        // sockets and does not wait for them.
        for (int round = 0; round < MAX_ROUNDS && ready > 0; round++) {
            curl_multi_perform(multi, &running);
            if (running == 0 || curl_multi_poll(multi, nullptr, 0, 0, &ready) != CURLM_OK) {
                return;
            }
        }
    }

    CURLM* multi = nullptr;
    std::map<uint64_t, CurlTransfer> transfers;
};

}  // namespace

std::shared_ptr<WebTransport> MakeNetworkTransport() {
    return std::make_shared<CurlTransport>();
}

}  // namespace kelvos::engine
