#pragma once

namespace kelvos::engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    double timeoutSeconds = 30.0;  // Without any progress.
};

struct HttpResponse {
    int32_t status = 0;  // 0 when no answer came.
    std::string body;
    std::string failure;  // Why none came.
};

// Carries requests to servers without ever blocking.
class WebTransport {
public:
    struct Completion {
        uint64_t id = 0;
        HttpResponse response;
    };

    virtual ~WebTransport() = default;

    virtual void Send(uint64_t id, const HttpRequest& request) = 0;
    virtual void Abort(uint64_t id) = 0;
    // Called once a frame.
    virtual std::vector<Completion> Poll() = 0;
};

// Hands each request to a function at the next poll, so that tests reach a server without sockets.
// Where the function gives nothing, it is asked again at the poll after.
class InProcessTransport final : public WebTransport {
public:
    using Handler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    explicit InProcessTransport(Handler handler) : handler(std::move(handler)) {}

    void Send(uint64_t id, const HttpRequest& request) override { waiting[id] = request; }
    void Abort(uint64_t id) override { waiting.erase(id); }
    std::vector<Completion> Poll() override;

private:
    Handler handler;
    std::map<uint64_t, HttpRequest> waiting;
};

// Real HTTP and HTTPS. Certificates are always verified.
std::shared_ptr<WebTransport> MakeNetworkTransport();

}  // namespace kelvos::engine
